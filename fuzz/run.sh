#!/usr/bin/env bash
# fuzz/run.sh HARNESS SECONDS [libFuzzer options...]
# Builds the libFuzzer harnesses (clang, AddressSanitizer + UndefinedBehaviorSanitizer) into build-fuzz/ and runs
# one of them for SECONDS on its corpus. Installs clang and the libFuzzer runtime first when they are missing.
# Not part of the test command. Example: fuzz/run.sh rtf 600      fuzz/run.sh registry 3600 -runs=1000000
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
# The harnesses are the ones Harnesses.cmake names.
mapfile -t HARNESSES < <(sed -n 's/^pelagor_harness(\([a-z0-9]*\).*/\1/p' "$here/Harnesses.cmake")
build="${FUZZ_BUILD:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-2}"

usage() {
    echo "usage: fuzz/run.sh HARNESS SECONDS [libFuzzer options...]" >&2
    echo "harnesses: ${HARNESSES[*]}" >&2
    exit 2
}
[ $# -ge 2 ] || usage
harness="$1"
seconds="$2"
shift 2
[[ " ${HARNESSES[*]} " == *" $harness "* ]] || usage
[[ "$seconds" =~ ^[0-9]+$ ]] || usage

# clang and compiler-rt's fuzzer runtime, plus what the layer's units need (Qt Core, libgcab).
fuzzer_runtime_present() {
    command -v clang++ >/dev/null 2>&1 &&
        find "$(clang++ -print-resource-dir)" -name 'libclang_rt.fuzzer-*.a' 2>/dev/null | grep -q .
}
packages=(clang libclang-rt-dev cmake ninja-build pkg-config qt6-base-dev libgcab-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ] || ! fuzzer_runtime_present; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    echo "fuzz: installing ${missing[*]:-clang libclang-rt-dev}"
    $SUDO apt-get update
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends \
        "${missing[@]:-clang}" libclang-rt-dev
fi
fuzzer_runtime_present || { echo "fuzz: no libFuzzer runtime (libclang_rt.fuzzer) for clang++" >&2; exit 1; }

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$jobs" --target "fuzz_$harness"

# The working corpus grows in the build folder; the seeds in fuzz/corpus/ stay as they were written. The readers
# of downloaded and exported files also start from seeds of the sizes users' files have (large_seeds.py), and may
# grow inputs that large: a DL7 download is up to 700 KB, a species archive past its 1,200 records some 420 KB.
corpus="$build/corpus/$harness"
artifacts="$build/artifacts/$harness"
mkdir -p "$corpus" "$artifacts"
python3 "$here/large_seeds.py" "$build/large-seeds"
seeds=("$here/corpus/$harness")
[ -d "$build/large-seeds/$harness" ] && seeds+=("$build/large-seeds/$harness")
options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1)
case "$harness" in
    dl7 | dl7rewrite | dl7append | divelogimport | divelogreading | logbookcsv | memorylog | csvexport | \
        xmldialects | xmldive | organismarchive)
        options+=(-max_len=1048576) ;;
    gfs | gfscompute)
        options+=(-max_len=24706) ;;
esac
[ -f "$here/dict/$harness.dict" ] && options+=(-dict="$here/dict/$harness.dict")

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export QT_QPA_PLATFORM=offscreen
exec "$build/fuzz_$harness" "${options[@]}" "$@" "$corpus" "${seeds[@]}"
