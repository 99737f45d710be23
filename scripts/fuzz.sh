#!/usr/bin/env bash
# Runs every fuzz target of BUILD_DIR (built by `make build-fuzz`) side by
# side for SECONDS each, starting from the seed inputs in fuzz/corpus/ and
# keeping what it finds new in BUILD_DIR/corpus/. Fails, showing the
# fuzzer's report and the input that broke it, when any target finds a
# crash, a sanitizer error, a leak or a hang.
#   scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?usage: scripts/fuzz.sh BUILD_DIR SECONDS}"
seconds="${2:?usage: scripts/fuzz.sh BUILD_DIR SECONDS}"
fuzzers=(script records)

pids=()
for name in "${fuzzers[@]}"; do
  mkdir -p "$build/corpus/$name" "$build/findings"
  "$build/toyphone_fuzz_$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
    -dict="$here/fuzz/$name.dict" -artifact_prefix="$build/findings/$name-" \
    -print_final_stats=1 \
    "$build/corpus/$name" "$here/fuzz/corpus/$name" >"$build/fuzz-$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!fuzzers[@]}"; do
  name="${fuzzers[$i]}"
  status=0
  wait "${pids[$i]}" || status=$?
  # A target that stopped on a finding leaves its scratch folder behind.
  rm -rf "/dev/shm/toyphone-fuzz-$name-${pids[$i]}" "${TMPDIR:-/tmp}/toyphone-fuzz-$name-${pids[$i]}"
  if ((status == 0)); then
    runs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/fuzz-$name.log" | grep -o '[0-9]*$' || true)"
    echo "fuzz: $name: nothing found in ${seconds} s (${runs:-?} inputs)"
  else
    failed=1
    echo "fuzz: $name FOUND A PROBLEM; its report ($build/fuzz-$name.log):" >&2
    tail -n 60 "$build/fuzz-$name.log" >&2
  fi
done
exit "$failed"
