#!/usr/bin/env bash
# scripts/run_tests.sh TEST_BUILD JOBS SANITIZER_COMMAND...
# Runs every test of the test build, then the sanitizer run (the command given). The X tests walk the real program
# under their own X servers and spend most of their time waiting for its windows: they run beside the unit tests,
# at normal priority while those run niced, and the sanitizer build starts once they are done, so that a window
# never waits long for the processor on a machine with two cores. Fails when any part fails; the X tests' output
# comes last.
set -u
build="$1"
jobs="$2"
shift 2

mkdir -p "$build/Testing"
log="$(cd "$build" && pwd)/Testing/x11-tests.log"
(cd "$build" && ctest --output-on-failure -L x11 -j 3 > "$log" 2>&1) &
x11=$!

(cd "$build" && nice -n 10 ctest --output-on-failure -LE x11 -j "$jobs")
unit=$?
# The sanitizer build compiles on every core: it waits for the X tests, whose windows must not wait for it.
wait "$x11"
x11rc=$?
nice -n 10 "$@"
sanitizer=$?

echo "---- the X tests ----"
cat "$log"
if [ "$unit" -ne 0 ] || [ "$sanitizer" -ne 0 ] || [ "$x11rc" -ne 0 ]; then
    echo "failed: unit tests $unit, sanitizer run $sanitizer, X tests $x11rc" >&2
    exit 1
fi
