#include "platform/font_library.h"

#include "platform/shared_library.h"

namespace toy {

namespace {

// The soname of every SDL2_ttf 2 release.
constexpr const char* kSoname = "libSDL2_ttf-2.0.so.0";

// Each field of the table beside the function that fills it.
#define TOY_FONT_FUNCTIONS(X)     \
  X(init, TTF_Init)               \
  X(quit, TTF_Quit)               \
  X(open_font_rw, TTF_OpenFontRW) \
  X(close_font, TTF_CloseFont)    \
  X(render_utf8_blended, TTF_RenderUTF8_Blended)

bool load(FontLibrary& lib) {
#if defined(__linux__)
  // It finds SDL itself among the program's own libraries, so both share
  // one SDL.
  void* handle = open_shared_library(kSoname);
  if (!handle) return false;
#define TOY_RESOLVE(field, function) &&resolve_shared_function(handle, #function, lib.field)
  return true TOY_FONT_FUNCTIONS(TOY_RESOLVE);
#undef TOY_RESOLVE
#else
#define TOY_LINK(field, function) lib.field = &::function;
  TOY_FONT_FUNCTIONS(TOY_LINK)
#undef TOY_LINK
  return true;
#endif
}

}  // namespace

const FontLibrary* font_library() {
  static const FontLibrary* const ready = []() -> const FontLibrary* {
    static FontLibrary lib{};
    return load(lib) ? &lib : nullptr;
  }();
  return ready;
}

bool font_library_loaded() { return shared_library_loaded(kSoname); }

}  // namespace toy
