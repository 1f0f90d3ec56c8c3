#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz") and runs each for SECONDS (default 60), one after
# the other, under AddressSanitizer and UndefinedBehaviorSanitizer with libFuzzer's leak,
# time-out (10 s per input) and memory (512 MB) checks. Exits non-zero when any target finds
# a fault; the input that shows it is kept under build/fuzz/run/artifacts/<target>/.
#
# Seeds are written afresh by the project's own writers (tests/fuzz/SeedCorpus.cpp), with the
# Paradox samples of ../shared/paradox-samples and the language files of the tree when there
# are any; what a run finds beyond them stays in build/fuzz/run/corpus/<target>/ for the next.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
targets=(programfile profile sign_decoder program_json)
# Program files with their BLOB files run to megabytes (a sample .mb holds 2 MB): inputs stay
# below 256 KiB so the run explores structure rather than copying bytes. The others take the
# size of their largest seed (at least 4 KiB), libFuzzer's default.
declare -A maxLen=([programfile]=262144)
# A smaller quarantine of freed memory keeps the resident size well below the 512 MB limit.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=64}

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=build/fuzz/tests/fuzz
run=build/fuzz/run
mapfile -t languageDirs < <(find . -path ./build -prune -o -type d -iname language -print)
"$bin/fuzz_seeds" "$run/seeds" ../shared/paradox-samples "${languageDirs[@]}"

failed=()
summary=()
for target in "${targets[@]}"; do
  mkdir -p "$run/corpus/$target" "$run/artifacts/$target"
  log="$run/$target.log"
  echo "== fuzz_$target for ${seconds} s"
  status=0
  lenOption=()
  [ -n "${maxLen[$target]:-}" ] && lenOption=(-max_len="${maxLen[$target]}")
  "$bin/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=512 -timeout=10 "${lenOption[@]}" \
    -print_final_stats=1 -artifact_prefix="$run/artifacts/$target/" \
    "$run/corpus/$target" "$run/seeds/$target" >"$log" 2>&1 || status=$?
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[^ ]+' "$log" | tail -1 || true)
  summary+=("$(printf '%-14s %10s execs %7s/s  %s' "$target" "${execs:-?}" "${rate:-?}" "$cov")")
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    tail -n 60 "$log"
  fi
done

echo "== fuzz summary (${seconds} s each)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "FAULT FOUND by: ${failed[*]} (inputs under $run/artifacts/)"
  exit 1
fi
