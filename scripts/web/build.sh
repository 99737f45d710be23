#!/usr/bin/env bash
# Builds the web edition in WEB_BUILD from a native build folder that
# already holds the assets and icons (`make web` builds those first):
#   scripts/web/build.sh NATIVE_BUILD WEB_BUILD [JOBS]
# The web libraries are built from Debian's sources into WEB_BUILD/deps
# (once: a rebuild reuses them; the source entries are switched on only
# while they are fetched, see scripts/windows/fetch-sources.sh),
# then the game and its page with emscripten into WEB_BUILD/web, and the
# tests' node packages (tests/web) are installed.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
native="${1:?usage: build.sh NATIVE_BUILD WEB_BUILD [JOBS]}"
out="${2:?usage: build.sh NATIVE_BUILD WEB_BUILD [JOBS]}"
jobs="${3:-$(nproc)}"
mkdir -p "$out"
native="$(cd "$native" && pwd)"
out="$(cd "$out" && pwd)"

"$here/scripts/web/build-deps.sh" "$out/deps" "$jobs"
# shellcheck source=emsdk-env.sh
. "$here/scripts/web/emsdk-env.sh"
emcmake cmake -S "$here" -B "$out" -DCMAKE_BUILD_TYPE=Release \
  -DTOYPHONE_WEB_PREFIX="$out/deps/prefix" -DTOYPHONE_NATIVE_BUILD="$native" >/dev/null
cmake --build "$out" -j "$jobs"

tests="$here/tests/web"
if [[ ! -d $tests/node_modules || $tests/package-lock.json -nt $tests/node_modules ]]; then
  (cd "$tests" && npm ci --no-audit --no-fund --loglevel=error && touch node_modules)
fi
