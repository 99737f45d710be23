#!/usr/bin/env bash
# Sorts the native build's assets into the web edition's packages, each a
# folder of STAGE that file_packager packs on its own:
#   game/        everything but the pictures (the sounds all Ogg Vorbis)
#   1x/ 2x/      the pictures at the room's own size and at twice it
#   LANG-1x/ LANG-2x/  a language's pictures with words in them, the same
# A page fetches only the pictures of the size its screen shows. The WAV
# sounds (kept as WAV for the desktop) are encoded as Ogg here: a tenth of
# the bytes to fetch, decoded whole into the same sound when first played.
#   scripts/web/stage-assets.sh NATIVE_ASSETS STAGE
set -euo pipefail
assets="${1:?usage: stage-assets.sh NATIVE_ASSETS STAGE}"
stage="${2:?usage: stage-assets.sh NATIVE_ASSETS STAGE}"
rm -rf "$stage.new"
mkdir -p "$stage.new/game" "$stage.new/1x" "$stage.new/2x"
for entry in "$assets"/*; do
  [[ $(basename "$entry") == sprites ]] || cp -a "$entry" "$stage.new/game/"
done
for wav in "$stage.new"/game/sounds/*.wav; do
  [[ -e $wav ]] || continue
  sox "$wav" -C 6 "${wav%.wav}.ogg"
  rm "$wav"
done
cp -a "$assets"/sprites/1x/. "$stage.new/1x/"
find "$assets/sprites" -maxdepth 1 -type f -exec cp -a {} "$stage.new/2x/" \;
for dir in "$assets"/sprites/*/; do
  code="$(basename "$dir")"
  [[ $code =~ ^[a-z][a-z][a-z]?$ ]] || continue
  mkdir -p "$stage.new/$code-1x" "$stage.new/$code-2x"
  if [[ -d $dir/1x ]]; then cp -a "$dir"/1x/. "$stage.new/$code-1x/"; fi
  find "$dir" -maxdepth 1 -type f -exec cp -a {} "$stage.new/$code-2x/" \;
done
rm -rf "$stage"
mv "$stage.new" "$stage"
