#!/usr/bin/env bash
# Writes the names of the pictures (one file name a line, such as
# bg_main.png) that the game's first screen shows to FIRST: the only ones a
# page fetches before its first frame; and to NEAR those its first taps
# bring up (the book's first page, a call), which it fetches first of the
# rest. They are found by playing: the native game runs headless on a copy
# of the assets without any pictures, drawing a frame in three, and names
# each picture it could not open. The first screen is ten seconds of three
# launches on one data folder, so that the rating dialog of a third launch
# is among them; the first taps open the book and call the first animal.
#   scripts/web/first-screen.sh NATIVE_GAME NATIVE_ASSETS FIRST NEAR
set -euo pipefail
usage="usage: first-screen.sh NATIVE_GAME NATIVE_ASSETS FIRST NEAR"
game="${1:?$usage}"
assets="${2:?$usage}"
first="${3:?$usage}"
near="${4:?$usage}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets" "$work/shots"
for entry in "$assets"/*; do
  [[ $(basename "$entry") == sprites ]] || cp -a "$entry" "$work/assets/"
done
printf '%s\n' '15 tap 300 930' '70 tap 155 220' >"$work/taps.txt"

# The names of the pictures a headless run (its options given) could not
# open, sorted. The game names each once: "cannot use asset
# ROOT/sprites/NAME.png or sprites/1x/NAME.png: Couldn't open ...".
missing() {
  local frames="$1" shots=() frame
  shift
  for frame in $(seq 1 3 "$frames"); do shots+=(--screenshot "$frame:$work/shots/$frame.png"); done
  SDL_LOGGING=app=info "$game" --headless --offline --frames "$frames" --assets "$work/assets" "${shots[@]}" "$@" \
    2>&1 >/dev/null | sed -n 's/^.*cannot use asset \([^:]*\):.*$/\1/p' | tr ' ' '\n' | grep '\.png$' |
    sed 's|.*/||' || true
}

mkdir "$work/data"
for _launch in 1 2 3; do missing 300 --data-dir "$work/data"; done | sort -u >"$first.new"
if [[ ! -s $first.new ]]; then
  echo "first-screen.sh: the game named no picture of its first screen" >&2
  exit 1
fi
mkdir "$work/taps"
missing 400 --data-dir "$work/taps" --script "$work/taps.txt" | sort -u | comm -23 - "$first.new" >"$near.new"
if [[ ! -s $near.new ]]; then
  echo "first-screen.sh: the first taps brought up no picture (has the book moved?)" >&2
  exit 1
fi
mv "$first.new" "$first"
mv "$near.new" "$near"
