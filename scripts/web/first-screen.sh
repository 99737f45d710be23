#!/usr/bin/env bash
# Writes the names of the pictures the game's first screen shows (one file
# name a line, such as bg_main.png), the only ones a page fetches before
# its first frame. They are found by playing: the native game runs
# headless on a copy of the assets without any pictures, drawing a frame
# in three for ten seconds, and names each picture it could not open. It
# runs three launches on one data folder, so that the rating dialog of a
# third launch is among them.
#   scripts/web/first-screen.sh NATIVE_GAME NATIVE_ASSETS OUT
set -euo pipefail
game="${1:?usage: first-screen.sh NATIVE_GAME NATIVE_ASSETS OUT}"
assets="${2:?usage: first-screen.sh NATIVE_GAME NATIVE_ASSETS OUT}"
out="${3:?usage: first-screen.sh NATIVE_GAME NATIVE_ASSETS OUT}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/assets" "$work/data" "$work/shots"
for entry in "$assets"/*; do
  [[ $(basename "$entry") == sprites ]] || cp -a "$entry" "$work/assets/"
done
shots=()
for frame in $(seq 1 3 300); do shots+=(--screenshot "$frame:$work/shots/$frame.png"); done
for _launch in 1 2 3; do
  # The game names a picture it cannot use once: "cannot use asset
  # ROOT/sprites/NAME.png or sprites/1x/NAME.png: Couldn't open ...".
  SDL_LOGGING=app=info "$game" --headless --offline --frames 300 --assets "$work/assets" \
    --data-dir "$work/data" "${shots[@]}" 2>&1 >/dev/null |
    sed -n 's/^.*cannot use asset \([^:]*\):.*$/\1/p' | tr ' ' '\n' | grep '\.png$' >>"$work/names" || true
done
sed 's|.*/||' "$work/names" | sort -u >"$out.new"
if [[ ! -s $out.new ]]; then
  echo "first-screen.sh: the game named no picture of its first screen" >&2
  exit 1
fi
mv "$out.new" "$out"
