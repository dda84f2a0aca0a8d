#!/usr/bin/env bash
# scripts/x11_busy_disk.sh TEST_BUILD [RUNS [CPUS]]
# Runs the X tests of the test build RUNS times (5 by default), four at a time as the test command does, while
# another program loads the disk: a loop writing a 64 MB file with fsync (dd conv=fsync), as a compiler or a copy
# to a USB stick does, in a scratch folder beside the tests' own (the system's temporary folder). The writer holds
# one file at a time, stops after the runs or after 3 hours at most, and its folder goes with it. CPUS, when
# given (e.g. 0,1), binds the X tests to those processors (taskset), the writer staying outside them where the
# machine has more. Reports each run (its result, its wall time, each test's time, what the writer wrote meanwhile)
# and fails when a run failed.
set -u
. "$(dirname "$0")/x11_runs.sh"
build="$(cd "${1:?usage: x11_busy_disk.sh TEST_BUILD [RUNS [CPUS]]}" && pwd)"
runs="${2:-5}"
cpus="${3:-}"
scratch="$(mktemp -d "${TMPDIR:-/tmp}/pelagor-busy-disk-XXXXXX")"
writer_pid=""
stop_writer() {
    if [ -n "$writer_pid" ]; then
        kill "$writer_pid" 2>/dev/null
        wait "$writer_pid" 2>/dev/null
        writer_pid=""
    fi
    rm -rf "$scratch"
}
trap stop_writer EXIT
trap 'exit 130' INT TERM

# The writer: one 64 MB file written and synced, removed, again; each round counted in the folder. Ended, with the
# dd under way, by TERM.
writer='
    dd=""
    trap "[ -n \"\$dd\" ] && kill \$dd 2>/dev/null; exit 0" TERM
    end=$((SECONDS + 3 * 3600)); rounds=0
    while [ "$SECONDS" -lt "$end" ]; do
        dd if=/dev/zero of="$1/load" bs=1M count=64 conv=fsync status=none & dd=$!
        wait $dd || exit 0
        dd=""
        rm -f "$1/load"
        rounds=$((rounds + 1))
        echo "$rounds" > "$1/rounds"
    done'
written_mb() {
    echo $(( $(cat "$scratch/rounds" 2>/dev/null || echo 0) * 64 ))
}

bind=()
writer_bind=()
if [ -n "$cpus" ]; then
    bind=(taskset -c "$cpus")
    # The writer on the processors the tests do not use, where there are any.
    others="$(python3 -c "import os, sys
chosen = set()
for part in sys.argv[1].split(','):
    a, _, b = part.partition('-')
    chosen |= set(range(int(a), int(b or a) + 1))
print(','.join(str(c) for c in sorted(os.sched_getaffinity(0) - chosen)))" "$cpus")"
    [ -n "$others" ] && writer_bind=(taskset -c "$others")
fi

"${writer_bind[@]}" bash -c "$writer" writer "$scratch" &
writer_pid=$!
echo "writer: 64 MB files with fsync in $scratch (pid $writer_pid)${cpus:+, the X tests on processors $cpus}"

failed=0
summary=()
for run in $(seq 1 "$runs"); do
    before_mb="$(written_mb)"
    started=$SECONDS
    log="$scratch/run-$run.log"
    (cd "$build" && "${bind[@]}" ctest --output-on-failure -L x11 -j 4) > "$log" 2>&1
    rc=$?
    took=$((SECONDS - started))
    mb=$(( $(written_mb) - before_mb ))
    result="passed"
    [ "$rc" -ne 0 ] && result="FAILED" && failed=$((failed + 1))
    line="run $run: $result in ${took} s; the writer wrote $mb MB meanwhile ($((mb / (took > 0 ? took : 1))) MB/s)"
    x11_run_report "$line" "$log" "$rc" "$build/x11-busy-disk-run-$run.log"
done
echo "--- $runs runs of the X tests beside the disk writer: $((runs - failed)) passed, $failed failed"
printf '%s\n' "${summary[@]}"
[ "$failed" -eq 0 ]
