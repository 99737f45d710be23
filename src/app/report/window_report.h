#pragma once
// `toyphone --report`: the game's own road (report_run.h) played in the
// window, frame by frame on the window's driver, with every frame measured;
// prints the figures and whether the road went as planned.
#include "engine/game_description.h"
#include "platform/game_services.h"
#include "platform/run_options.h"

namespace toy {

// The exit status, as the window's.
int run_window_report(const GameDescription& game, GameServices& services, const RunOptions& options);

}  // namespace toy
