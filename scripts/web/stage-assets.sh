#!/usr/bin/env bash
# Sorts the native build's assets into the web edition's packages, each a
# folder of STAGE that file_packager packs on its own. A page fetches what
# its first screen needs before the game starts, and the rest behind the
# first frame:
#   game/          fonts, texts, the catalogue and the sounds the first
#                  screen plays at once (keys, clicks, music)
#   1x/ 2x/        the first screen's pictures (FIRST_SCREEN names them,
#                  see first-screen.sh) at the room's own size and at twice it
#   LANG-1x/ LANG-2x/  the same of a language with pictures of its own
#   later-sounds/  every other sound (the calls' and the animals')
#   later-1x/ later-2x/  every other picture, at each size
#   LANG-later-1x/ LANG-later-2x/  a language's other pictures
# The WAV sounds (kept as WAV for the desktop) are encoded as Ogg here: a
# tenth of the bytes to fetch, decoded whole into the same sound when
# first played.
#   scripts/web/stage-assets.sh NATIVE_ASSETS FIRST_SCREEN STAGE
set -euo pipefail
assets="${1:?usage: stage-assets.sh NATIVE_ASSETS FIRST_SCREEN STAGE}"
first="${2:?usage: stage-assets.sh NATIVE_ASSETS FIRST_SCREEN STAGE}"
stage="${3:?usage: stage-assets.sh NATIVE_ASSETS FIRST_SCREEN STAGE}"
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
# STAGE/FIRST or STAGE/LATER, as FIRST_SCREEN names them or not.
split_pictures() {
  local from="$1" to_first="$stage.new/$2" to_later="$stage.new/$3" file name
  mkdir -p "$to_first" "$to_later"
  [[ -d $from ]] || return 0
  for file in "$from"/*.png; do
    [[ -e $file ]] || continue
    name="$(basename "$file")"
    if grep -qxF "$name" "$first"; then cp -a "$file" "$to_first/"; else cp -a "$file" "$to_later/"; fi
  done
}
split_pictures "$assets/sprites/1x" 1x later-1x
split_pictures "$assets/sprites" 2x later-2x
for dir in "$assets"/sprites/*/; do
  code="$(basename "$dir")"
  [[ $code =~ ^[a-z][a-z][a-z]?$ ]] || continue
  split_pictures "$dir/1x" "$code-1x" "$code-later-1x"
  split_pictures "$dir" "$code-2x" "$code-later-2x"
done
rm -rf "$stage"
mv "$stage.new" "$stage"
