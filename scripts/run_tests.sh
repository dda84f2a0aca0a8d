#!/usr/bin/env bash
# scripts/run_tests.sh TEST_BUILD JOBS SANITIZER_COMMAND...
# Runs every test of the test build and the sanitizer run (the command given). The unit tests run first. The X
# tests, which walk the real program under their own X servers, run next, four at a time, the longest first; the
# sanitizer run (a build, then its tests) goes on beside them at the lowest priority, so that it takes only the
# processor time the X tests leave: a machine busy at their priority made their windows miss their waits. Its
# output is shown when both have ended. Fails when any part fails.
set -u
build="$1"
jobs="$2"
shift 2

(cd "$build" && ctest --output-on-failure -LE x11 -j "$jobs")
unit=$?
log="$build/sanitizer-run.log"
nice -n 19 "$@" > "$log" 2>&1 &
sanitizer_pid=$!
(cd "$build" && ctest --output-on-failure -L x11 -j 4)
x11rc=$?
wait "$sanitizer_pid"
sanitizer=$?
echo "--- the sanitizer run ($log)"
cat "$log"

if [ "$unit" -ne 0 ] || [ "$sanitizer" -ne 0 ] || [ "$x11rc" -ne 0 ]; then
    echo "failed: unit tests $unit, X tests $x11rc, sanitizer run $sanitizer" >&2
    exit 1
fi
