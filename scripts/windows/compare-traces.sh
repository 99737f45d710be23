#!/usr/bin/env bash
# Runs one scripted road through the Linux game and through the Windows game
# unpacked from its zip (under Wine, so every DLL it needs must be in the
# zip), and checks that both write the same trace, byte for byte:
#   scripts/windows/compare-traces.sh LINUX_GAME ZIP WINE_PREFIX ROAD [ARGUMENT...]
# The ARGUMENTs (--frames, --seed) go to both runs, which are offline and
# watch every object, so that each object's state in every frame is
# compared. The Windows game is told nothing of its platform: it must take
# itself for Windows, as the Linux game is told it is.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
usage="usage: compare-traces.sh LINUX_GAME ZIP WINE_PREFIX ROAD [ARGUMENT...]"
linux_game="${1:?$usage}"
zip="${2:?$usage}"
prefix="${3:?$usage}"
road="${4:?$usage}"
shift 4
for f in "$linux_game" "$zip" "$road"; do
  [[ -f $f ]] || { echo "compare-traces: $f is missing" >&2; exit 1; }
done
linux_game="$(realpath "$linux_game")"
zip="$(realpath "$zip")"
road="$(realpath "$road")"

work="$(mktemp -d "${TMPDIR:-/tmp}/toyphone-traces.XXXXXX")"
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip")
windows_game="$(find "$work" -name toyphone-headless.exe -print -quit)"
[[ -n $windows_game ]] || { echo "compare-traces: the zip holds no toyphone-headless.exe" >&2; exit 1; }

common=(--headless --offline --watch all "$@")
"$linux_game" "${common[@]}" --platform windows --script "$road" \
  --trace "$work/linux.jsonl" --data-dir "$work/linux-data" >"$work/linux.log" 2>&1 ||
  { cat "$work/linux.log" >&2; echo "compare-traces: the Linux run failed" >&2; exit 1; }
# Wine sees this machine's root as the drive Z:.
"$here/wine-run.sh" "$prefix" "$windows_game" "${common[@]}" --script "Z:$road" \
  --trace "Z:$work/windows.jsonl" --data-dir "Z:$work/windows-data" >"$work/windows.log" 2>&1 ||
  { cat "$work/windows.log" >&2; echo "compare-traces: the Windows run failed" >&2; exit 1; }

# The road must still go where it is meant to, or the comparison says little.
for sign in '"name":"snd_horse"' '"captcha\":\"seccess\"' '"ev":"room","name":"rm_parental"'; do
  grep -qF "$sign" "$work/linux.jsonl" ||
    { echo "compare-traces: the road no longer gets there: no $sign in the trace" >&2; exit 1; }
done
if ! cmp -s "$work/linux.jsonl" "$work/windows.jsonl"; then
  echo "compare-traces: the traces differ (Linux <, Windows >):" >&2
  diff "$work/linux.jsonl" "$work/windows.jsonl" | head -20 >&2
  exit 1
fi
echo "compare-traces: the same $(wc -l <"$work/linux.jsonl") trace lines from both games"
