# Sourced by the scripts that run the X tests again and again (x11_weekdays.sh, x11_busy_disk.sh).
# x11_run_report LINE LOG RC KEPT: prints LINE (a run's result) and each test's time from the ctest output LOG,
# adds LINE to the array `summary`; for a run that failed (RC not 0) also the output's failure lines, and keeps
# LOG as KEPT.
x11_run_report() {
    local line="$1" log="$2" rc="$3" kept="$4"
    summary+=("$line")
    echo "$line"
    grep -E "^ *[0-9]+/[0-9]+ Test +#[0-9]+: " "$log" | sed -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /    /'
    if [ "$rc" -ne 0 ]; then
        grep -E "FAILED|Failure|fault|timed out" "$log" | head -20 | sed 's/^/    /'
        cp "$log" "$kept"
        echo "    (the whole output: $kept)"
    fi
}
