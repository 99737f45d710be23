/*
 * Steps the window's driver with a ReportRun as its input until a frame returns false, timing each
 * frame and marking where the idle phase starts and ends. The figures and the run's verdict are
 * printed after the loop. A failed start returns through finish as well, without printing
 * anything.
 */
#include "app/report/window_report.h"

#include <iostream>

#include "app/report/report_run.h"
#include "engine/world.h"
#include "platform/run_figures.h"
#include "platform/window_input.h"
#include "platform/window_runner.h"

namespace toy {

int run_window_report(const GameDescription& game, GameServices& services, const RunOptions& options) {
  WindowDriver driver(game, services, options);
  if (!driver.start()) return driver.finish();
  ReportRun run(driver.input(), options.report_idle_seconds);
  FigureRecorder recorder(options.started, options.started_kib);
  bool idle = false;
  for (;;) {
    // A frame's work is measured without the wait that paces it.
    recorder.frame_began();
    if (!driver.frame(run, Pacing::host)) break;
    recorder.frame_ended(driver.world().frame(), run.phase());
    // Acts only when the idle state changes, so the recorder hears of each start and end once.
    if (run.idle() != idle) {
      idle = run.idle();
      if (idle) {
        recorder.idle_began();
      } else {
        recorder.idle_ended();
      }
    }
    if (run.paced()) driver.pace();
  }
  recorder.finish(driver.presents());
  print_figures(std::cout, recorder.figures());
  std::cout << "run " << (run.went_as_planned() ? "as planned" : run.went_wrong()) << std::endl;
  return driver.finish();
}

}  // namespace toy
