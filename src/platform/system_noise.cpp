#include "platform/system_noise.h"

#include <cstdlib>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace toy {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {

// The handler ALSA calls for each error message; this one drops it.
void drop_sound_library_message(const char*, int, const char*, int, const char*, ...) {}

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

void quiet_sound_library() {
  // SDL loads ALSA itself when it needs it; loading it first, and keeping
  // it loaded, lets the handler be set on the very library SDL will use.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set_handler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set_handler(drop_sound_library_message);
}

std::string no_display_before_start() {
  // A video driver chosen by name (SDL's dummy or offscreen ones, for
  // tests) needs no display.
  if (set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER")) return {};
  return "no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

#else

void quiet_sound_library() {}
std::string no_display_before_start() { return {}; }

#endif

}  // namespace toy
