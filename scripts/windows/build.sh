#!/usr/bin/env bash
# Builds the Windows game in WINDOWS_BUILD from a native build folder that
# already holds the assets (`make windows` builds that first):
#   scripts/windows/build.sh NATIVE_BUILD WINDOWS_BUILD [JOBS]
# The Windows libraries are built from Debian's sources into
# WINDOWS_BUILD/deps (once: a rebuild reuses them; the source entries are
# switched on only while they are fetched, see fetch-sources.sh),
# then the game, its tests and the zip are built with cmake/mingw-w64.cmake.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
native="${1:?usage: build.sh NATIVE_BUILD WINDOWS_BUILD [JOBS]}"
out="${2:?usage: build.sh NATIVE_BUILD WINDOWS_BUILD [JOBS]}"
jobs="${3:-$(nproc)}"
mkdir -p "$out"
native="$(cd "$native" && pwd)"
out="$(cd "$out" && pwd)"

"$here/scripts/windows/build-deps.sh" "$out/deps" "$jobs"
cmake -S "$here" -B "$out" -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" \
  -DTOYPHONE_WINDOWS_PREFIX="$out/deps/prefix" -DTOYPHONE_NATIVE_BUILD="$native" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOYPHONE_BENCH=OFF >/dev/null
cmake --build "$out" -j "$jobs"
