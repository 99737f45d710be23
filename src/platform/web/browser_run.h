#pragma once
// The web game's run: the game in the page's canvas on the window's driver,
// one game frame on an animation frame of the browser whenever one is due,
// at the game's own 30 frames a second on a screen of any refresh rate.
#include <cstdint>

#include "engine/game_description.h"
#include "platform/run_options.h"

namespace toy {

// Starts the game and returns; the browser then runs it, one animation
// frame at a time. The data folder (options.data_dir) is read in from the
// browser's storage first. A script (options.script_path) makes the page's
// only input; `frames` above 0 stops the game after that frame. Non-zero
// when it cannot start.
int run_in_browser(const GameDescription& game, const RunOptions& options, int64_t frames);

}  // namespace toy
