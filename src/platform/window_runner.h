#pragma once
// The window's driver, in three calls, so that whoever owns the loop can
// drive it: the desktop's run_window() loops on frame() itself, a host with
// a loop of its own (a browser's animation frames, a phone's activity) calls
// frame() from it, one frame at a time.
//
//   WindowDriver driver(game, services, options);
//   if (driver.start()) while (driver.frame()) {}
//   return driver.finish();
//
// start() takes the data folder's lock, opens SDL, the window and its
// renderer, reads the assets, opens the services, makes the world and
// starts the game; the sound and the window's icon come once the first
// frame is shown. frame() feeds the window's input, plays one frame, draws
// it (presenting only a frame that changed) and, unless the host paces the
// frames, waits out the rest of the frame's time. finish() closes the
// services (the trace) and everything start() opened, and gives the exit
// status.
#include <cstdint>
#include <memory>

#include "engine/frame.h"
#include "engine/game_description.h"
#include "platform/game_services.h"
#include "platform/run_options.h"

struct SDL_Window;

namespace toy {

class FullScreen;
class SdlAudio;
class WindowInput;

// Who keeps the frames at the game's frame rate.
enum class Pacing {
  driver,  // frame() waits out the rest of the frame's time
  host,    // the caller does (its own clock, or none: as fast as it can)
};

class WindowDriver {
 public:
  // `game` and `services` must outlive the driver.
  WindowDriver(const GameDescription& game, GameServices& services, const RunOptions& options);
  ~WindowDriver();  // finishes, if finish() was not called
  WindowDriver(const WindowDriver&) = delete;
  WindowDriver& operator=(const WindowDriver&) = delete;

  // False when the game cannot run (no display, no window, no assets, the
  // data folder in use); finish() then gives the exit status.
  bool start();
  // Plays one frame on the window's own input, or on `input` (which feeds
  // the window's input itself when it wants it). False once the game is
  // over: it quit or the window was closed.
  bool frame(Pacing pacing = Pacing::driver);
  bool frame(FrameInput& input, Pacing pacing = Pacing::driver);
  // Waits out the rest of the frame's time, as frame() does with
  // Pacing::driver: for a host that measures a frame's work alone.
  void pace();
  // Ends the run; the exit status (0, or 1 when the run could not start or
  // its trace was not written whole). Later calls give the same answer.
  int finish();

  // Between start() and finish():
  World& world();
  WindowInput& input();
  SDL_Window* window();
  FullScreen& full_screen();
  SdlAudio& audio();
  // How many frames were presented (the others equalled the one shown).
  int64_t presents() const;
  // Asset files have appeared since the start (a page fetches most of them
  // behind its first frame): the pictures and sounds that could not be
  // opened are tried again when next used, and the screen is drawn anew.
  void assets_arrived();

 private:
  struct Parts;
  void after_first_frame();
  const GameDescription& game_;
  GameServices& services_;
  const RunOptions& options_;
  std::unique_ptr<Parts> parts_;
  int status_ = -1;  // -1 while not finished
  bool started_ = false;
};

// The desktop's loop on those three calls; the exit status.
int run_window(const GameDescription& game, GameServices& services, const RunOptions& options);

}  // namespace toy
