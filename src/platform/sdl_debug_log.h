#pragma once
// Debug lines of a window or page go to SDL's log at debug priority: quiet
// unless someone asks for them (SDL_LOGGING or SDL_LogSetPriority). In the
// browser SDL's log is the console.
#include <SDL.h>

#include <string>

#include "engine/debug_log.h"

namespace toy {

class SdlDebugLog : public DebugLog {
 public:
  void line(const std::string& text) override { SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", text.c_str()); }
};

}  // namespace toy
