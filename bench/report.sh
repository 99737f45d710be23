#!/usr/bin/env bash
# Measures the game's window against the floor, at both picture sizes, and
# prints each figure's median over the runs with its min..max, beside the
# floor's and as a ratio of the medians:
#
#   bench/report.sh [BUILD_DIR] [IDLE_SECONDS] [RUNS]
#
# The floor (toyphone_floor) is a bare SDL2 window that loads the main
# screen's pictures at the size the game shows them and draws them every
# frame; the game makes the scripted run of `toyphone --report`. Each size
# gets a virtual display of its own (Xvfb): SCREEN_1X (1280x1024x24, a
# window showing the room below its own size: the 1x pictures) and
# SCREEN_2X (1280x1600x24: the 2x pictures). Floor and game run by turns,
# RUNS times each (5 unless set), so that whatever else the machine does
# falls on both alike; with taskset on the PATH both are pinned to the CPUs
# of REPORT_CPUS (2 unless set). The sound goes to SDL's dummy driver unless
# SDL_AUDIODRIVER says otherwise, so that the mixer runs as it would on a
# device. With REPORT_BEFORE set to another build of the game (an earlier
# commit's build/toyphone), it runs by turns too, and its figures are shown
# beside the game's: "before" and the game's ratio to it.
set -euo pipefail
build="${1:-build}"
idle="${2:-5}"
runs="${3:-5}"
game="$build/toyphone"
floor="$build/toyphone_floor"
for program in "$game" "$floor"; do
  [[ -x "$program" ]] || { echo "report: $program is not built (make build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "report: no Xvfb (apt-get install xvfb)" >&2; exit 1; }
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
pin=()
command -v taskset >/dev/null && pin=(taskset -c "${REPORT_CPUS:-2}")

xvfb_pid=""
stop_display() { [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; xvfb_pid=""; true; }
trap stop_display EXIT
start_display() {  # SCREEN
  for n in $(seq 90 120); do
    [[ -e "/tmp/.X11-unix/X$n" || -e "/tmp/.X$n-lock" ]] && continue
    Xvfb ":$n" -screen 0 "$1" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do [[ -e "/tmp/.X11-unix/X$n" ]] && break; sleep 0.1; done
    export DISPLAY=":$n"
    return 0
  done
  echo "report: no free display number for Xvfb" >&2
  exit 1
}

figure() { awk -v k="$2" '$1 == k { $1 = ""; sub(/^ /, ""); print; exit }' <<<"$1"; }

# Median (min..max) of the numbers on stdin, each divided by $1.
spread() {
  awk NF | sort -g | awk -v d="$1" '{ v[NR] = $1 / d } END {
    if (NR == 0) { print "-"; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f (%.2f..%.2f)", m, v[1], v[NR] }'
}
median() { awk NF | sort -g | awk -v d="$1" '{ v[NR] = $1 / d } END { if (NR) print ((NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

report_size() {  # label, SCREEN
  start_display "$2"
  local g=() f=() b=() i
  for ((i = 0; i < runs; i++)); do
    f+=("$("${pin[@]}" "$floor" --idle "$idle" 2>/dev/null)")
    g+=("$("${pin[@]}" "$game" --report --report-idle "$idle" 2>/dev/null)")
    if [[ -n "${REPORT_BEFORE:-}" ]]; then
      b+=("$("${pin[@]}" "$REPORT_BEFORE" --report --report-idle "$idle" 2>/dev/null)")
    fi
  done
  stop_display
  values() {  # key, outputs...
    local key="$1" out
    shift
    for out in "$@"; do figure "$out" "$key"; done
  }
  window_values() {  # outputs...: peak from main() on
    local out
    for out in "$@"; do echo "$(( $(figure "$out" idle_peak_kib) - $(figure "$out" start_kib) ))"; done
  }
  ratio() { awk -v g="$1" -v f="$2" 'BEGIN { print (f > 0 ? sprintf("%.3f", g / f) : "-") }'; }
  row() {  # label, unit, divisor, key (or a function of the outputs), floor too (1 or 0)
    local get=(values "$4") gv fv="" bv="" line
    [[ "$4" == *_values ]] && get=("$4")
    gv="$("${get[@]}" "${g[@]}")"
    if [[ "${5:-1}" == 1 ]]; then fv="$("${get[@]}" "${f[@]}")"; fi
    if ((${#b[@]})); then bv="$("${get[@]}" "${b[@]}")"; fi
    line="$(printf "%-36s %-26s %-26s %-7s" "$1 ($2)" "$(spread "$3" <<<"$gv")" "$(spread "$3" <<<"$fv")" \
      "$(ratio "$(median "$3" <<<"$gv")" "$(median "$3" <<<"$fv")")")"
    if ((${#b[@]})); then
      line+="$(printf " %-26s %s" "$(spread "$3" <<<"$bv")" "$(ratio "$(median "$3" <<<"$gv")" "$(median "$3" <<<"$bv")")")"
    fi
    echo "$line"
  }
  echo "$1, $2 ($runs runs each, median (min..max))"
  local head
  head="$(printf "%-36s %-26s %-26s %-7s" "" "game" "floor" "ratio")"
  if ((${#b[@]})); then head+="$(printf " %-26s %s" "before" "ratio")"; fi
  echo "$head"
  row "start to first frame" ms 1 first_frame_ms
  row "idle CPU, main screen" "% of a core" 1 idle_cpu_percent
  row "peak memory, idle main screen" MiB 1024 idle_peak_kib
  row "  of it, from main() on" MiB 1024 window_values
  row "peak memory, whole run" MiB 1024 peak_kib 0
  row "longest frame of work" ms 1 longest_frame_ms
  row "CPU, the incoming screen ringing" "% of a core" 1 cpu_percent.incoming 0
  row "CPU, a call from the book" "% of a core" 1 cpu_percent.call 0
  local out
  for out in "${g[@]}"; do
    echo "  game: longest frame $(figure "$out" longest_frame_ms) ms at frame $(figure "$out" longest_frame)" \
         "($(figure "$out" longest_frame_phase)); $(figure "$out" frames) frames," \
         "$(figure "$out" frames_presented) presented; run $(figure "$out" run)"
  done
  echo
}

report_size 1x "${SCREEN_1X:-1280x1024x24}"
report_size 2x "${SCREEN_2X:-1280x1600x24}"
