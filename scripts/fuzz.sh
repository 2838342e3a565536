#!/usr/bin/env bash
# Usage: scripts/fuzz.sh [SECONDS [TARGET...]]. Builds the fuzz preset, then runs each target (all by default) over its
# seeds, made from the generated data of the release build, and its regression inputs in tests/fuzz/regressions, and
# fuzzes it afresh for SECONDS (20 by default), three at a time. Fails on any finding; each one is left in
# build/fuzz/findings/<target>/, with the target's log beside it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-20}
shift || true
# Others share a developer's machine; CI has it to itself.
jobs=${FUZZ_JOBS:-$([ "${CI:-}" = true ] && nproc || echo 3)}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}"
[ -d build/release/bin/assets ] || { cmake --preset release >/dev/null && cmake --build --preset release --target assets; }

work=build/fuzz/work
findings=build/fuzz/findings
rm -rf "$work/seeds" "$findings"
mkdir -p "$work" "$findings"
python3 scripts/fuzz_seeds.py build/release/bin/assets "$work/seeds"
cp tests/e2e/data/*.edp "$work/seeds/records/"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in build/fuzz/bin/fuzz_*; do targets+=("${program##*/fuzz_}"); done
fi

run() {
    local target=$1
    local corpus=$work/corpus/$target regressions=tests/fuzz/regressions/$target
    mkdir -p "$corpus" "$regressions" "$work/seeds/$target" "$findings/$target"
    # The saves report each damaged file on stderr, as the game does, which would fill the log; the fuzzer's own
    # output, and a finding's report, still reach it.
    local quiet=()
    [ "$target" = saves ] && quiet=(-close_fd_mask=2)
    # An input that runs 10 s, or asks for a gigabyte at once, is a finding too.
    if build/fuzz/bin/fuzz_"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3072 -malloc_limit_mb=1024 \
        -print_final_stats=1 -artifact_prefix="$findings/$target/" "${quiet[@]}" \
        "$corpus" "$work/seeds/$target" "$regressions" >"$findings/$target.log" 2>&1; then
        echo "fuzz $target: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$findings/$target.log" | grep -o '[0-9]*$') runs, no finding"
    else
        echo "fuzz $target: FINDING, see $findings/$target.log"
        tail -40 "$findings/$target.log"
        return 1
    fi
}
export -f run
export work findings seconds

status=0
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run {}' | tee "$work/summary.txt" || status=1
failed=$(grep -c FINDING "$work/summary.txt" || true)
echo "fuzz: $((${#targets[@]} - failed)) passed, $failed failed"
exit "$status"
