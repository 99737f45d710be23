#pragma once
// What the desktop's services take from SDL: its link opener and debug log
// for a window, and SDL_image's decoding of campaign pictures.
#include "platform/desktop_services.h"

namespace toy {

SystemServices sdl_system_services(RunKind kind);

}  // namespace toy
