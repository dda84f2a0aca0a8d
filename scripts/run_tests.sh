#!/usr/bin/env bash
# scripts/run_tests.sh TEST_BUILD JOBS SANITIZER_COMMAND...
# Runs every test of the test build, then the sanitizer run (the command given). The unit tests run first; the X
# tests, which walk the real program under their own X servers, run next, four at a time, the longest first, and
# with nothing else beside them: a machine busy with other tests or a build made their windows miss their waits.
# Fails when any part fails.
set -u
build="$1"
jobs="$2"
shift 2

(cd "$build" && ctest --output-on-failure -LE x11 -j "$jobs")
unit=$?
(cd "$build" && ctest --output-on-failure -L x11 -j 4)
x11rc=$?
"$@"
sanitizer=$?

if [ "$unit" -ne 0 ] || [ "$sanitizer" -ne 0 ] || [ "$x11rc" -ne 0 ]; then
    echo "failed: unit tests $unit, X tests $x11rc, sanitizer run $sanitizer" >&2
    exit 1
fi
