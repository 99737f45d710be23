/*
 * Measures a run's CPU time, memory and frame times and prints them as text. FigureRecorder notes
 * the clock, and for phases and idle time the CPU time too, when a stretch begins, and turns the
 * differences into figures when it ends. The caller pairs frame_began() with frame_ended() and
 * idle_began() with idle_ended(), then calls finish() to close the last phase before the figures
 * are read.
 */
#include "platform/run_figures.h"

#include <ostream>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace toy {

namespace {

double ms_between(SteadyTime a, SteadyTime b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

#if defined(_WIN32)
double process_cpu_seconds() {
  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) return 0;
  auto seconds = [](const FILETIME& t) {
    // FILETIME counts 100 ns ticks in two 32-bit halves: high 0 and low 25000000 give 2.5 seconds.
    return double((uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

long peak_resident_kib() {
  PROCESS_MEMORY_COUNTERS counters{};
  // The kernel32 name, so that nothing more needs linking.
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return 0;
  return long(counters.PeakWorkingSetSize / 1024);
}
#else
double process_cpu_seconds() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(u.ru_utime) + seconds(u.ru_stime);
}

long peak_resident_kib() {
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) != 0) return 0;
#if defined(__APPLE__)
  return long(u.ru_maxrss / 1024);  // bytes there
#else
  return long(u.ru_maxrss);
#endif
}
#endif

void FigureRecorder::frame_ended(int64_t frame, const std::string& phase) {
  const SteadyTime now = std::chrono::steady_clock::now();
  ++figures_.frames;
  if (figures_.frames == 1) {
    // The first frame is the start-up's: it counts there, not as a frame.
    figures_.first_frame_ms = ms_between(start_, now);
    return;
  }
  // A change is noticed at the end of the first frame that names the new phase, so that frame's
  // CPU time falls before the new phase's start. The start-up frame returned above and opens no
  // phase.
  if (phase != phase_) {
    end_phase(now);
    phase_ = phase;
    phase_start_ = now;
    phase_cpu_start_ = process_cpu_seconds();
  }
  const double took = ms_between(frame_start_, now);
  // Strictly greater, so of equally long frames the earliest is kept.
  if (took > figures_.longest_frame_ms) {
    figures_.longest_frame_ms = took;
    figures_.longest_frame = frame;
    figures_.longest_frame_phase = phase;
  }
}

void FigureRecorder::idle_began() {
  idle_start_ = std::chrono::steady_clock::now();
  idle_cpu_start_ = process_cpu_seconds();
}

void FigureRecorder::idle_ended() {
  const double wall = ms_between(idle_start_, std::chrono::steady_clock::now()) / 1000.0;
  figures_.idle_seconds = wall;
  // CPU seconds over wall seconds: 0.5 in 5 gives 10. Several busy threads can take it past 100.
  figures_.idle_cpu_percent = wall > 0 ? 100.0 * (process_cpu_seconds() - idle_cpu_start_) / wall : 0;
  // The peak covers the process's whole life so far, not the idle stretch alone.
  figures_.idle_peak_kib = peak_resident_kib();
}

void FigureRecorder::end_phase(SteadyTime now) {
  // An empty name means no phase is open, as before the second frame.
  if (phase_.empty()) return;
  const double wall = ms_between(phase_start_, now) / 1000.0;
  const double cpu = wall > 0 ? 100.0 * (process_cpu_seconds() - phase_cpu_start_) / wall : 0;
  figures_.phases.push_back(RunFigures::PhaseCpu{phase_, wall, cpu});
  // Cleared only after the name is copied into the entry; a further call then records nothing.
  phase_.clear();
}

void FigureRecorder::finish(int64_t frames_presented) {
  // The last phase has no following change to close it, so it is recorded here.
  end_phase(std::chrono::steady_clock::now());
  figures_.peak_kib = peak_resident_kib();
  figures_.frames_presented = frames_presented;
}

void print_figures(std::ostream& out, const RunFigures& f) {
  out << "first_frame_ms " << f.first_frame_ms << "\n"
      << "idle_cpu_percent " << f.idle_cpu_percent << "\n"
      << "idle_seconds " << f.idle_seconds << "\n"
      << "start_kib " << f.start_kib << "\n"
      << "idle_peak_kib " << f.idle_peak_kib << "\n"
      << "peak_kib " << f.peak_kib << "\n"
      << "longest_frame_ms " << f.longest_frame_ms << "\n"
      << "longest_frame " << f.longest_frame << "\n"
      << "longest_frame_phase " << (f.longest_frame_phase.empty() ? "-" : f.longest_frame_phase) << "\n"
      << "frames " << f.frames << "\n"
      << "frames_presented " << f.frames_presented << "\n";
  // One line a phase, its name joined by underscores: "cpu_percent.page_2 31.5".
  for (const RunFigures::PhaseCpu& p : f.phases) {
    // Phases are not merged: a name that came back later prints its key again.
    std::string key = p.phase;
    for (char& c : key)
      if (c == ' ') c = '_';
    out << "cpu_percent." << key << " " << p.cpu_percent << "\n";
  }
}

}  // namespace toy
