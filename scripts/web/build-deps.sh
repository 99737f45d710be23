#!/usr/bin/env bash
# Builds the libraries the web game needs from Debian's source packages with
# Debian's emscripten, as static libraries, into DEPS/prefix (lib/*.a,
# include/, CMake package files in lib/cmake/). The sources are fetched by
# the Windows build's script. Each library is built once: a stamp in
# DEPS/prefix/stamps holds what it was built from (the Debian version, its
# options and the emscripten version), and a library whose stamp still
# matches is not built again.
#   scripts/web/build-deps.sh DEPS [JOBS]
#
# Only what the game uses is switched on, as for Windows: PNG through
# SDL2_image's own stb_image, Ogg Vorbis through SDL2_mixer's own
# stb_vorbis and WAV, FreeType without zlib, bzip2, PNG, HarfBuzz or Brotli.
# Emscripten's own ports of these libraries are never used: they are
# downloaded when first asked for, and this build reaches no network but
# Debian's archives.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
deps="${1:?usage: build-deps.sh DEPS [JOBS]}"
jobs="${2:-$(nproc)}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
src="$deps/src"
prefix="$deps/prefix"
mkdir -p "$prefix/stamps" "$deps/build"
# shellcheck source=emsdk-env.sh
. "$here/scripts/web/emsdk-env.sh"
emversion="$(emcc --version | head -1)"

"$here/scripts/windows/fetch-sources.sh" "$src" libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype

# build PACKAGE CMAKE-OPTION...
build() {
  local pkg="$1"
  shift
  local stamp="$prefix/stamps/$pkg"
  local want
  want="$(printf '%s\n' "$(cat "$src/$pkg/.toyphone-fetched")" "$@" "$emversion")"
  if [[ -f $stamp && "$(cat "$stamp")" == "$want" ]]; then
    return
  fi
  echo "web build-deps: building $pkg $(cat "$src/$pkg/.toyphone-fetched")"
  local started=$SECONDS
  local work="$deps/build/$pkg"
  rm -rf "$work"
  emcmake cmake -S "$src/$pkg" -B "$work" -G "Unix Makefiles" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$work.configure.log" 2>&1 || { tail -30 "$work.configure.log" >&2; exit 1; }
  cmake --build "$work" -j "$jobs" >"$work.build.log" 2>&1 || { tail -40 "$work.build.log" >&2; exit 1; }
  cmake --install "$work" >"$work.install.log" 2>&1 || { tail -20 "$work.install.log" >&2; exit 1; }
  rm -rf "$work"
  echo "$want" >"$stamp"
  echo "web build-deps: built $pkg in $((SECONDS - started)) s"
}

sdl() {
  # SDL draws through WebGL (or in software onto the canvas); no threads, no
  # game controllers, sensors or battery state.
  build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF -DSDL_VULKAN=OFF
  build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
}

fonts() {
  build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
}

# Side by side: much of a library's build is CMake's configure step, which
# runs one compiler at a time. SDL2_ttf needs both.
sdl &
first=$!
fonts &
second=$!
failed=0
wait "$first" || failed=1
wait "$second" || failed=1
((failed == 0)) || exit 1
# The toolchain re-roots every search under its own sysroot, so SDL2_ttf is
# told where FreeType is.
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIR_ft2build="$prefix/include/freetype2" \
  -DFREETYPE_INCLUDE_DIR_freetype2="$prefix/include/freetype2"
echo "web build-deps: the web libraries are in $prefix"
