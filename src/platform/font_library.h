#pragma once
// The part of SDL2_ttf the canvas uses, reached through one table.
//
// On Linux SDL2_ttf is not linked into the program: it and what it brings
// (FreeType, HarfBuzz with GLib and Graphite, Brotli) are loaded when a
// canvas first opens a font. The main screen's first frame shows pictures
// only, so the window is on the screen before they are loaded, and a
// headless run without screenshots never loads them. Elsewhere the table
// holds the linked functions themselves.
#include <SDL_ttf.h>

namespace toy {

struct FontLibrary {
  int (*init)();
  void (*quit)();
  TTF_Font* (*open_font_rw)(SDL_RWops* source, int free_source, int point_size);
  void (*close_font)(TTF_Font* font);
  SDL_Surface* (*render_utf8_blended)(TTF_Font* font, const char* text, SDL_Color colour);
};

// SDL2_ttf, loaded on the first call and kept for the life of the
// process; nullptr, then and on every later call, when it cannot be loaded
// or lacks a function of the table.
const FontLibrary* font_library();

// Whether SDL2_ttf is in the process yet (always true where it is linked).
bool font_library_loaded();

}  // namespace toy
