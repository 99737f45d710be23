#pragma once
// A window driver's options for a test that runs the real window on SDL's
// dummy video and sound drivers: nothing shows, nothing sounds, and the
// driver is told that is what the test wants.
#include <SDL.h>

#include <string>

#include "platform/run_options.h"

namespace toy::testing {

inline RunOptions dummy_window_options(const std::string& data_dir) {
  SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SDL_setenv("TOYPHONE_WINDOW_WITHOUT_DISPLAY", "1", 1);
  RunOptions options;
  options.data_dir = data_dir;
  options.assets_dir = TOYPHONE_ASSETS_DIR;
  options.offline = true;
  return options;
}

}  // namespace toy::testing
