#!/usr/bin/env bash
# Builds the libraries the Windows game needs from Debian's source packages
# with the mingw-w64 toolchain, into DEPS/prefix (DLLs in bin/, import
# libraries in lib/, CMake package files in lib/cmake/). Each library is
# built once: a stamp in DEPS/prefix/stamps holds what it was built from (the
# Debian version, its options and the toolchain file), and a library whose
# stamp still matches is not built again.
#   scripts/windows/build-deps.sh DEPS [JOBS]
#
# Only what the game uses is switched on, so that nothing else has to be
# found or built: PNG through SDL2_image's own stb_image (loading) and
# miniz (saving), Ogg Vorbis through SDL2_mixer's own stb_vorbis and WAV,
# FreeType without zlib, bzip2, PNG, HarfBuzz or Brotli, and libcurl for
# HTTP and HTTPS only, with Windows' own TLS (Schannel) and so Windows' own
# certificate store: no CA bundle of this machine is compiled in.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
deps="${1:?usage: build-deps.sh DEPS [JOBS]}"
jobs="${2:-$(nproc)}"
mkdir -p "$deps"
deps="$(cd "$deps" && pwd)"
src="$deps/src"
prefix="$deps/prefix"
toolchain="$here/cmake/mingw-w64.cmake"
mkdir -p "$prefix/stamps"

"$here/scripts/windows/fetch-sources.sh" "$src" \
  libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype curl googletest cpp-httplib

# build PACKAGE CMAKE-OPTION...
build() {
  local pkg="$1"
  shift
  local stamp="$prefix/stamps/$pkg"
  local want
  want="$(printf '%s\n' "$(cat "$src/$pkg/.toyphone-fetched")" "$@" && sha256sum "$toolchain" | cut -d' ' -f1)"
  if [[ -f $stamp && "$(cat "$stamp")" == "$want" ]]; then
    return
  fi
  echo "build-deps: building $pkg $(cat "$src/$pkg/.toyphone-fetched")"
  local started=$SECONDS
  local work="$deps/build/$pkg"
  rm -rf "$work"
  cmake -S "$src/$pkg" -B "$work" -G "Unix Makefiles" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DTOYPHONE_WINDOWS_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=ON "$@" >"$work.configure.log" 2>&1 ||
    { tail -30 "$work.configure.log" >&2; exit 1; }
  cmake --build "$work" -j "$jobs" >"$work.build.log" 2>&1 || { tail -40 "$work.build.log" >&2; exit 1; }
  cmake --install "$work" >"$work.install.log" 2>&1 || { tail -20 "$work.install.log" >&2; exit 1; }
  rm -rf "$work"
  echo "$want" >"$stamp"
  echo "build-deps: built $pkg in $((SECONDS - started)) s"
}
mkdir -p "$deps/build"

# SDL, the two libraries of it that need nothing else, and the tests'.
sdl_and_tests() {
  # SDL without the parts the game never uses: game controllers and their
  # rumble and sensors, the battery state, and OpenGL and Vulkan (it draws
  # with Direct3D, or in software).
  build libsdl2 -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
    -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF
  build libsdl2-image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
    -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
  # SDL2_image's package file asks its users for libpng whenever PNG is on,
  # even when stb_image reads the PNGs and no libpng was used: it is told
  # that the stb backend needs none.
  # (Only once: a package file that changes makes the game's build
  # configure itself again.)
  local config="$prefix/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  local unpatched='^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND'
  if grep -q "$unpatched" "$config"; then
    sed -i "s/$unpatched/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND/" "$config"
  fi
  build libsdl2-mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF
  # The tests' libraries: GoogleTest and GoogleMock as static libraries, so
  # that the test program needs no more DLLs than the game.
  build googletest -DBUILD_SHARED_LIBS=OFF -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON -Dgtest_disable_pthreads=OFF
}

# FreeType and libcurl, which need no SDL.
fonts_and_network() {
  build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON
  build curl -DBUILD_CURL_EXE=OFF -DBUILD_TESTING=OFF -DHTTP_ONLY=ON -DCURL_ENABLE_SSL=ON -DCURL_USE_SCHANNEL=ON \
    -DCURL_USE_OPENSSL=OFF -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF \
    -DCURL_ZLIB=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF -DENABLE_MANUAL=OFF -DCURL_DISABLE_LDAP=ON \
    -DENABLE_UNICODE=ON -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none
}

# The two side by side, as they take about as long: much of a library's
# build is CMake's configure step, which runs one compiler at a time and
# would leave cores idle. SDL2_ttf needs both.
sdl_and_tests &
first=$!
fonts_and_network &
second=$!
failed=0
wait "$first" || failed=1
wait "$second" || failed=1
((failed == 0)) || exit 1
build libsdl2-ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF

# cpp-httplib is a header; it is used as one, without OpenSSL, zlib or
# Brotli, so it needs no build.
mkdir -p "$prefix/include"
# Copied only when it differs, so that a rebuild compiles nothing again.
cmp -s "$src/cpp-httplib/httplib.h" "$prefix/include/httplib.h" ||
  cp "$src/cpp-httplib/httplib.h" "$prefix/include/httplib.h"
echo "build-deps: the Windows libraries are in $prefix"
