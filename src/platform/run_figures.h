#pragma once
// The figures `toyphone --report` and the bare window it is compared with
// print, so that one run of each can be set side by side: how long the
// first frame took from the start of the program, how much CPU an idle
// screen costs, the largest the process grew, and its longest frame.
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace toy {

using SteadyTime = std::chrono::steady_clock::time_point;

// CPU time this process has used, user and system, in seconds.
double process_cpu_seconds();
// The most memory the process has held at once (resident), in KiB.
long peak_resident_kib();

struct RunFigures {
  double first_frame_ms = 0;  // from the start of main() to the first frame shown
  double idle_cpu_percent = 0;  // of one core, over the idle seconds
  double idle_seconds = 0;
  long start_kib = 0;           // the peak when main() began
  long idle_peak_kib = 0;       // the peak by the end of the idle seconds
  long peak_kib = 0;            // the peak by the end of the run
  double longest_frame_ms = 0;  // the work of one frame, waiting left out
  int64_t longest_frame = 0;
  std::string longest_frame_phase;
  int64_t frames = 0;
  int64_t frames_presented = 0;
  // The CPU of each phase of the run, of one core, in the order they came.
  struct PhaseCpu {
    std::string phase;
    double seconds = 0;
    double cpu_percent = 0;
  };
  std::vector<PhaseCpu> phases;
};

// Measures a window's run frame by frame.
class FigureRecorder {
 public:
  // `program_kib`: the peak resident memory when main() began, before any
  // window: what the window adds is counted from there.
  FigureRecorder(SteadyTime program_start, long program_kib) : start_(program_start) {
    figures_.start_kib = program_kib;
  }

  // Call around each frame's work (input, logic, drawing, presenting).
  void frame_began() { frame_start_ = std::chrono::steady_clock::now(); }
  void frame_ended(int64_t frame, const std::string& phase);
  void idle_began();
  void idle_ended();
  void finish(int64_t frames_presented);
  const RunFigures& figures() const { return figures_; }

 private:
  SteadyTime start_;
  SteadyTime frame_start_{};
  SteadyTime idle_start_{};
  double idle_cpu_start_ = 0;
  // The phase under way since these.
  void end_phase(SteadyTime now);
  std::string phase_;
  SteadyTime phase_start_{};
  double phase_cpu_start_ = 0;
  RunFigures figures_;
};

// One "name value" line a figure, so that a script can set runs side by side.
void print_figures(std::ostream& out, const RunFigures& f);

}  // namespace toy
