#!/usr/bin/env bash
# Sorts the native build's assets into the web edition's packages, each a
# folder of STAGE that file_packager packs on its own. A page fetches what
# its first screen needs before the game starts, and the rest behind the
# first frame:
#   game/          fonts, texts, the catalogue and the sounds the first
#                  screen plays at once (keys, clicks, music)
#   1x/ 2x/        the first screen's pictures (FIRST names them, see
#                  first-screen.sh) at the room's own size and at twice it
#   LANG-1x/ LANG-2x/  the same of a language with pictures of its own
#   near-1x/ near-2x/  the pictures the first taps bring up (NEAR names them)
#   later-sounds/  every other sound (the calls' and the animals')
#   later-1x/ later-2x/  every other picture, at each size
#   LANG-later-1x/ LANG-later-2x/  a language's other pictures
# The WAV sounds (kept as WAV for the desktop) are encoded as Ogg here: a
# tenth of the bytes to fetch, decoded whole into the same sound when
# first played. The pictures are packed again by optipng, a fifth smaller
# (a quarter at 2x) for the same pixels: its kind of pixel, depth and
# palette are kept, so that they decode exactly as the desktop's do.
#   STAGE_JOBS=N scripts/web/stage-assets.sh NATIVE_ASSETS FIRST NEAR STAGE
# (optipng runs N at a time, 4 unless told)
set -euo pipefail
usage="usage: stage-assets.sh NATIVE_ASSETS FIRST NEAR STAGE"
assets="${1:?$usage}"
first="${2:?$usage}"
near="${3:?$usage}"
stage="${4:?$usage}"
rm -rf "$stage.new"
mkdir -p "$stage.new/game" "$stage.new/later-sounds/sounds"
for entry in "$assets"/*; do
  [[ $(basename "$entry") == sprites ]] || cp -a "$entry" "$stage.new/game/"
done
for wav in "$stage.new"/game/sounds/*.wav; do
  [[ -e $wav ]] || continue
  sox "$wav" -C 6 "${wav%.wav}.ogg"
  rm "$wav"
done
# The first screen's sounds, by the mix the catalogue gives each.
python3 - "$assets/manifest.json" "$stage.new/game/sounds" "$stage.new/later-sounds/sounds" <<'PY'
import json, os, sys
sounds = json.load(open(sys.argv[1]))["sounds"]
for name, entry in sounds.items():
    if entry.get("mix") in ("key", "click", "music"):
        continue
    for ext in (".ogg", ".wav"):
        path = os.path.join(sys.argv[2], name + ext)
        if os.path.exists(path):
            os.rename(path, os.path.join(sys.argv[3], name + ext))
PY

# Copies the picture files of folder FROM (not its subfolders) into
# STAGE/TO_FIRST, STAGE/TO_NEAR or STAGE/TO_LATER, as FIRST or NEAR names
# them or neither.
split_pictures() {
  local from="$1" to_first="$stage.new/$2" to_near="$stage.new/$3" to_later="$stage.new/$4" file name
  mkdir -p "$to_first" "$to_near" "$to_later"
  [[ -d $from ]] || return 0
  for file in "$from"/*.png; do
    [[ -e $file ]] || continue
    name="$(basename "$file")"
    if grep -qxF "$name" "$first"; then
      cp -a "$file" "$to_first/"
    elif grep -qxF "$name" "$near"; then
      cp -a "$file" "$to_near/"
    else
      cp -a "$file" "$to_later/"
    fi
  done
}
split_pictures "$assets/sprites/1x" 1x near-1x later-1x
split_pictures "$assets/sprites" 2x near-2x later-2x
# (The first taps bring up no picture with words: a language's others
# come in one package.)
for dir in "$assets"/sprites/*/; do
  code="$(basename "$dir")"
  [[ $code =~ ^[a-z][a-z][a-z]?$ ]] || continue
  split_pictures "$dir/1x" "$code-1x" "$code-later-1x" "$code-later-1x"
  split_pictures "$dir" "$code-2x" "$code-later-2x" "$code-later-2x"
done
find "$stage.new" -name '*.png' -print0 | xargs -0 -r -n 8 -P "${STAGE_JOBS:-4}" optipng -quiet -o2 -nc -nb -np
rm -rf "$stage"
mv "$stage.new" "$stage"
