#!/usr/bin/env bash
# scripts/x11_weekdays.sh TEST_BUILD [JOBS]
# Runs the X tests of the test build once with the clock on each of the seven days of the week: today, then one to
# six days ahead, through libfaketime (`faketime -f +Nd`, which scripts/setup.sh installs). A relative offset keeps
# the clock running, so the program's timers and the walks' waits go on as usual; the monotonic clock is left to
# libfaketime too (with DONT_FAKE_MONOTONIC set, Python's sleep fails). JOBS X tests run at a time (4 by default, as
# the test command runs them). Reports each day's result, wall time and test times, keeps a failed day's output in
# the build folder, and fails when a day failed.
set -u
. "$(dirname "$0")/x11_runs.sh"
build="$(cd "${1:?usage: x11_weekdays.sh TEST_BUILD [JOBS]}" && pwd)"
jobs="${2:-4}"
if ! command -v faketime >/dev/null 2>&1; then
    echo "x11_weekdays: faketime is missing; scripts/setup.sh installs it" >&2
    exit 1
fi
scratch="$(mktemp -d "${TMPDIR:-/tmp}/pelagor-weekdays-XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
trap 'exit 130' INT TERM
unset DONT_FAKE_MONOTONIC

failed=0
summary=()
for offset in 0 1 2 3 4 5 6; do
    # The day as the faked clock gives it, read through libfaketime itself.
    day="$(faketime -f "+${offset}d" date '+%A %Y-%m-%d')"
    started=$SECONDS
    log="$scratch/day-$offset.log"
    (cd "$build" && faketime -f "+${offset}d" ctest --output-on-failure -L x11 -j "$jobs") > "$log" 2>&1
    rc=$?
    took=$((SECONDS - started))
    result="passed"
    [ "$rc" -ne 0 ] && result="FAILED" && failed=$((failed + 1))
    line="$day (+${offset}d): $result in ${took} s"
    x11_run_report "$line" "$log" "$rc" "$build/x11-weekday-$offset.log"
done
echo "--- the X tests on the seven weekdays: $((7 - failed)) passed, $failed failed"
printf '%s\n' "${summary[@]}"
[ "$failed" -eq 0 ]
