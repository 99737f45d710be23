#!/usr/bin/env bash
# Runs one phase of the build or of the tests with what it prints kept in a
# log, so that a person reads a line when it starts and a line when it
# passes (with the compiler's warnings, the test count and the fuzzers'
# findings), and everything it printed when it fails, less the lines of
# tests that passed.
#   scripts/phase.sh NAME LOG COMMAND [ARG...]
set -uo pipefail
name="${1:?usage: scripts/phase.sh NAME LOG COMMAND [ARG...]}"
log="${2:?usage: scripts/phase.sh NAME LOG COMMAND [ARG...]}"
shift 2
mkdir -p "$(dirname "$log")"
echo "$name: started"
start=$SECONDS
"$@" >"$log" 2>&1
status=$?
took=$((SECONDS - start))
# The lines worth a look even when the phase passed.
worth='(^(setup|fuzz|windows|toyphone):)|(^[0-9]+% tests passed)|(warning:)'
if ((status == 0)); then
  grep -E "$worth" "$log" | sort -u
  echo "$name: passed in ${took} s"
else
  # CTest's lines for tests that passed, and make's folder changes, say nothing about the failure.
  grep -v -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* +Passed +[0-9.]+ sec$|(Entering|Leaving) directory' "$log" >&2
  echo "$name: FAILED (exit $status) after ${took} s; its whole output is in $log" >&2
fi
exit "$status"
