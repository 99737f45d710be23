#pragma once
// The headless driver: no window, no sound device, no display. The same
// three calls as the window's (platform/window_runner.h):
//
//   HeadlessDriver driver(game, services, options);
//   if (driver.start()) while (driver.frame()) {}
//   return driver.finish();
//
// start() reads and checks the script, reads the assets, opens the services
// and, for screenshots, the pictures `open_pictures` gives (a program that
// draws none passes nullptr, and a run that asks for screenshots fails
// there), then makes the world and
// starts the game. frame() replays the script's input of the next frame,
// plays it as fast as it can and saves the screenshots it asks for.
// finish() closes the trace and gives the exit status: 2 for a bad script,
// 1 for what could not be read or written, 128 + the signal that stopped
// the run, else 0.
#include <memory>

#include "engine/game_description.h"
#include "platform/game_services.h"
#include "platform/headless_pictures.h"
#include "platform/run_options.h"

namespace toy {

class HeadlessDriver {
 public:
  // `game` and `services` must outlive the driver.
  HeadlessDriver(const GameDescription& game, GameServices& services, const RunOptions& options,
                 OpenHeadlessPictures open_pictures);
  ~HeadlessDriver();  // finishes, if finish() was not called
  HeadlessDriver(const HeadlessDriver&) = delete;
  HeadlessDriver& operator=(const HeadlessDriver&) = delete;

  // False when the run cannot start; finish() then gives the exit status.
  bool start();
  // Plays the next frame; false once no frame was played: all frames are
  // run, the game quit, or SIGINT or SIGTERM came.
  bool frame();
  int finish();

  // Between start() and finish().
  World& world();

 private:
  struct Parts;
  const GameDescription& game_;
  GameServices& services_;
  const RunOptions& options_;
  OpenHeadlessPictures open_pictures_;
  std::unique_ptr<Parts> parts_;
  int status_ = 0;
  bool started_ = false;
  bool finished_ = false;
};

// The headless loop on those three calls; the exit status.
int run_headless(const GameDescription& game, GameServices& services, const RunOptions& options,
                 OpenHeadlessPictures open_pictures);

}  // namespace toy
