#!/usr/bin/env bash
# Runs a Windows program under Debian's Wine in a Wine prefix of its own:
#   scripts/windows/wine-run.sh PREFIX [PROGRAM.exe [ARGUMENT...]]
# The build uses it to run its test program (CMake's cross-compiling
# emulator). The prefix is made on first use, or alone when no program is
# named (the build does that while it compiles). Wine's own messages are
# off, and SDL gets its drivers that need no screen and no sound device,
# unless the caller chose others. The program's exit status is passed on.
set -euo pipefail
prefix="${1:?usage: wine-run.sh PREFIX [PROGRAM [ARGUMENT...]]}"
shift
mkdir -p "$prefix"
export WINEPREFIX="$(cd "$prefix" && pwd)"
export WINEDEBUG="${WINEDEBUG:--all}"
# No Mono or Gecko install prompts: the programs need neither.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-dummy}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
unset DISPLAY WAYLAND_DISPLAY
wine="$(command -v wine || command -v wine64 || true)"
if [[ -z $wine ]]; then
  echo "wine-run: wine is not installed (Debian: wine wine64)" >&2
  exit 127
fi
# The first run makes the prefix; runs started side by side wait for it.
if [[ ! -f $WINEPREFIX/.toyphone-ready ]]; then
  (
    flock 9
    if [[ ! -f $WINEPREFIX/.toyphone-ready ]]; then
      "$wine" wineboot --init >/dev/null 2>&1 || true
      wineserver --wait || true
      touch "$WINEPREFIX/.toyphone-ready"
    fi
  ) 9>"$WINEPREFIX/.toyphone-lock"
fi
(($#)) || exit 0
exec "$wine" "$@"
