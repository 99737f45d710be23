#!/usr/bin/env bash
# Checks what Windows reads from the two programs' headers and resources,
# which no run under Wine shows: the game opens no console window (the
# Windows GUI subsystem) while the headless runner is a console program, and
# both carry the game's icon in every size, the version and the manifest.
#   scripts/windows/check-programs.sh GAME.exe HEADLESS.exe ICON.ico VERSION
set -euo pipefail
usage="usage: check-programs.sh GAME.exe HEADLESS.exe ICON.ico VERSION"
game="${1:?$usage}"
headless="${2:?$usage}"
icon="${3:?$usage}"
version="${4:?$usage}"
work="$(mktemp -d "${TMPDIR:-/tmp}/toyphone-programs.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "check-programs: $*" >&2
  failed=1
}

subsystem() { x86_64-w64-mingw32-objdump -p "$1" | awk '$1 == "Subsystem" { print $3, $4 }'; }
[[ $(subsystem "$game") == "(Windows GUI)" ]] || fail "$game is not a Windows GUI program: $(subsystem "$game")"
[[ $(subsystem "$headless") == "(Windows CUI)" ]] || fail "$headless is not a console program: $(subsystem "$headless")"

icotool -l "$icon" >"$work/built-icon"
for program in "$game" "$headless"; do
  name="$(basename "$program")"
  wrestool -x --type=group_icon -o "$work/$name.ico" "$program" 2>/dev/null || true
  if [[ -s $work/$name.ico ]]; then
    icotool -l "$work/$name.ico" >"$work/$name-icon"
    cmp -s "$work/built-icon" "$work/$name-icon" || fail "$name carries an icon of other sizes: $(cat "$work/$name-icon")"
  else
    fail "$name carries no icon"
  fi
  # The version resource's texts are UTF-16.
  wrestool -x --raw --type=version "$program" 2>/dev/null | strings -e l -n 1 >"$work/$name-version" || true
  grep -qx "$version" "$work/$name-version" || fail "$name carries no version $version"
  grep -qx "Toy Phone" "$work/$name-version" || fail "$name does not name the product"
  wrestool -l --type=24 "$program" | grep -q . || fail "$name carries no manifest"
done
exit "$failed"
