#pragma once
// The window's full screen: F11 and Alt+Enter switch it on and off, the
// choice is kept in the data folder (the record "fullscreen.dat", "1" or
// "0") for the next start, and --fullscreen starts in it whatever was kept.
// Full screen covers the whole display, so a toddler's tap beside the phone
// lands on the game's bars, not on the desktop.
//
// In full screen the mouse pointer is hidden until the mouse itself moves or
// clicks, and hidden again as soon as a finger touches: a child playing with
// fingers, or a screen with no mouse at all, never sees an arrow over the
// phone. In a window the pointer always shows.
#include <SDL.h>

#include <string>

#include "platform/file_store.h"

namespace toy {

class FullScreen {
 public:
  static constexpr const char* kRecord = "fullscreen.dat";

  // `store` keeps the choice (a store without a folder keeps none).
  FullScreen(SDL_Window* window, FileStore& store);

  // At start: full screen when asked for, or when the kept choice says so.
  void start(bool asked);
  // The player's F11 or Alt+Enter: switches and keeps the new choice.
  void toggle();
  // What the player is pointing with, for the pointer's visibility.
  void mouse_used();
  void fingers_used();

  bool on() const { return on_; }
  bool pointer_shown() const { return pointer_shown_; }

 private:
  void apply(bool on);
  void show_pointer(bool shown);

  SDL_Window* window_;
  FileStore& store_;
  bool on_ = false;
  bool pointer_shown_ = true;
  int window_w_ = 0, window_h_ = 0;  // the window's size before full screen
};

// Whether a key press asks for full screen to switch: F11, or Enter with Alt.
bool is_full_screen_key(const SDL_KeyboardEvent& key);

}  // namespace toy
