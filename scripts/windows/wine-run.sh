#!/usr/bin/env bash
# Runs a Windows program under Debian's Wine in a Wine prefix of its own:
#   scripts/windows/wine-run.sh PREFIX [PROGRAM.exe [ARGUMENT...]]
# The build uses it to run its test program (CMake's cross-compiling
# emulator). The prefix is made on first use, or alone when no program is
# named (the build does that while it compiles). Wine's own messages are
# off, and SDL gets its drivers that need no screen and no sound device,
# unless the caller chose others. The program's output and exit status are
# passed on.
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
# Wine's first program of a session starts the session's own processes
# (services, explorer and the like), which keep that program's output open
# until the session ends: a caller that reads the output to its end, as
# CTest does, would wait for every later program too. So the program
# writes into files, which are passed on once it has exited.
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
status=0
"$wine" "$@" >"$out" 2>"$err" || status=$?
cat "$out"
cat "$err" >&2
if ((status != 0)) && [[ ! -s $out && ! -s $err ]]; then
  echo "wine-run: $1 exited with status $status and printed nothing" >&2
fi
exit "$status"
