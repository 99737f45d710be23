#include "platform/font_library.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace toy {

namespace {

#if defined(__linux__)

// The soname of every SDL2_ttf 2 release.
constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";

template <class Function>
bool resolve(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}

bool load(FontLibrary& lib) {
  // RTLD_LOCAL: its symbols serve only this table. It finds SDL itself
  // among the program's own libraries, so both share one SDL.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  return resolve(handle, "TTF_Init", lib.init) && resolve(handle, "TTF_Quit", lib.quit) &&
         resolve(handle, "TTF_OpenFontRW", lib.open_font_rw) && resolve(handle, "TTF_CloseFont", lib.close_font) &&
         resolve(handle, "TTF_RenderUTF8_Blended", lib.render_utf8_blended);
}

#else

bool load(FontLibrary& lib) {
  lib.init = &::TTF_Init;
  lib.quit = &::TTF_Quit;
  lib.open_font_rw = &::TTF_OpenFontRW;
  lib.close_font = &::TTF_CloseFont;
  lib.render_utf8_blended = &::TTF_RenderUTF8_Blended;
  return true;
}

#endif

}  // namespace

const FontLibrary* font_library() {
  static const FontLibrary* const ready = []() -> const FontLibrary* {
    static FontLibrary lib{};
    return load(lib) ? &lib : nullptr;
  }();
  return ready;
}

bool font_library_loaded() {
#if defined(__linux__)
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // only the reference NOLOAD took
  return handle != nullptr;
#else
  return true;
#endif
}

}  // namespace toy
