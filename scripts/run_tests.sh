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
here="$(cd "$(dirname "$0")/.." && pwd)"

# Tests, and the program they start, write only into their scratch folders: what appears in the root folder, in the
# repository (outside the build folders) or in the user's folders while they run fails the test command.
stray_marker="$(mktemp)"
stray_listing() {
    ls -A / | sed "s|^|/|"
    git -C "$here" status --porcelain --untracked-files=all 2>/dev/null
    ls -A "$HOME" 2>/dev/null | sed "s|^|$HOME/|"
}
stray_before="$(stray_listing)"
stray_found() {
    comm -13 <(printf '%s\n' "$stray_before" | sort) <(stray_listing | sort)
    find / -maxdepth 1 -type f -newer "$stray_marker" 2>/dev/null
    for folder in "$HOME/Documents" "$HOME/Desktop" "$HOME/.config" "$HOME/.local/share"; do
        [ -d "$folder" ] && find "$folder" -newer "$stray_marker" -not -type d 2>/dev/null
    done
}
stray_check() {
    local found
    found="$(stray_found | sed '/^$/d' | sort -u)"
    rm -f "$stray_marker"
    if [ -n "$found" ]; then
        echo "files written outside the tests' scratch folders:" >&2
        printf '%s\n' "$found" | sed 's/^/  /' >&2
        return 1
    fi
}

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

stray_check
stray=$?

if [ "$unit" -ne 0 ] || [ "$sanitizer" -ne 0 ] || [ "$x11rc" -ne 0 ] || [ "$stray" -ne 0 ]; then
    echo "failed: unit tests $unit, X tests $x11rc, sanitizer run $sanitizer, files left outside scratch $stray" >&2
    exit 1
fi
