#!/usr/bin/env bash
# Measures the game's window against the floor in one run, and prints each
# figure beside the floor's and as a ratio to it:
#
#   bench/report.sh [BUILD_DIR] [IDLE_SECONDS]
#
# The floor (toyphone_floor) is a bare SDL2 window that loads the main
# screen's pictures at 2x and draws them every frame; the game makes the
# scripted run of `toyphone --report`. Without a display it starts a virtual
# one (Xvfb, SCREEN as its size, 1280x1024x24 unless set) for the two runs
# and stops it afterwards. The sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise, so that the mixer runs as it would on a
# device.
set -euo pipefail
build="${1:-build}"
idle="${2:-5}"
game="$build/toyphone"
floor="$build/toyphone_floor"
for program in "$game" "$floor"; do
  [[ -x "$program" ]] || { echo "report: $program is not built (make build)" >&2; exit 1; }
done

xvfb_pid=""
stop_display() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; true; }
trap stop_display EXIT
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  command -v Xvfb >/dev/null || { echo "report: no display and no Xvfb (apt-get install xvfb)" >&2; exit 1; }
  for n in $(seq 90 120); do
    [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] && continue
    Xvfb ":$n" -screen 0 "${SCREEN:-1280x1024x24}" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$n" ]] && break; sleep 0.1; done
    export DISPLAY=":$n"
    break
  done
  [[ -n "$xvfb_pid" ]] || { echo "report: no free display number for Xvfb" >&2; exit 1; }
fi
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"

floor_out="$("$floor" --idle "$idle" 2>/dev/null)"
game_out="$("$game" --report --report-idle "$idle" 2>/dev/null)"

figure() { awk -v k="$2" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$1"; }
row() {  # label, key, unit, divisor
  local g f
  g="$(figure "$game_out" "$2")"
  f="$(figure "$floor_out" "$2")"
  awk -v l="$1" -v g="$g" -v f="$f" -v u="$3" -v d="$4" 'BEGIN {
    printf "%-34s %12.2f %-4s %12.2f %-4s %8s\n", l, g / d, u, f / d, u, (f > 0 ? sprintf("%.3f", g / f) : "-") }'
}
printf "%-34s %17s %17s %8s\n" "" "game" "floor" "ratio"
row "start to first frame" first_frame_ms ms 1
row "idle CPU, main screen (of a core)" idle_cpu_percent % 1
row "peak memory, idle main screen" idle_peak_kib MiB 1024
awk -v g="$(figure "$game_out" idle_peak_kib)" -v gs="$(figure "$game_out" start_kib)" \
    -v f="$(figure "$floor_out" idle_peak_kib)" -v fs="$(figure "$floor_out" start_kib)" 'BEGIN {
  printf "%-34s %12.2f %-4s %12.2f %-4s %8.3f\n", "  of it, the window (from main())", (g - gs) / 1024, "MiB", (f - fs) / 1024, "MiB", (g - gs) / (f - fs) }'
row "peak memory, whole run" peak_kib MiB 1024
awk -v g="$(figure "$game_out" longest_frame_ms)" -v f="$(figure "$floor_out" longest_frame_ms)" \
    -v at="$(figure "$game_out" longest_frame)" -v phase="$(figure "$game_out" longest_frame_phase)" 'BEGIN {
  printf "%-34s %12.2f %-4s %12.2f %-4s %8.3f  (x the 33.3 ms budget; frame %s, %s)\n", "longest frame", g, "ms", f, "ms", g / (1000 / 30), at, phase }'
echo "game: $(figure "$game_out" frames) frames, $(figure "$game_out" frames_presented) presented; run $(figure "$game_out" run)"
echo "floor: $(figure "$floor_out" frames) frames, all presented"
