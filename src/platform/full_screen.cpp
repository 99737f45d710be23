#include "platform/full_screen.h"

namespace toy {

FullScreen::FullScreen(SDL_Window* window, FileStore& store) : window_(window), store_(store) {}

void FullScreen::start(bool asked) { apply(asked || store_.read(kRecord) == "1"); }

void FullScreen::toggle() {
  apply(!on_);
  // A choice that cannot be kept still holds for this run.
  store_.write(kRecord, on_ ? "1" : "0");
}

void FullScreen::apply(bool on) {
  if (on && !on_) SDL_GetWindowSize(window_, &window_w_, &window_h_);
  // The desktop's own resolution: no mode switch, no flicker, and the room
  // letterboxed in it as in any window.
  if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    SDL_Log("toyphone: cannot switch full screen: %s", SDL_GetError());
    return;
  }
  // Back in a window, the size it had: not every video driver restores it.
  if (!on && on_ && window_w_ > 0 && window_h_ > 0) SDL_SetWindowSize(window_, window_w_, window_h_);
  on_ = on;
  show_pointer(!on_);
}

void FullScreen::mouse_used() { show_pointer(true); }

void FullScreen::fingers_used() {
  if (on_) show_pointer(false);
}

void FullScreen::show_pointer(bool shown) {
  if (shown == pointer_shown_) return;
  pointer_shown_ = shown;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool is_full_screen_key(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  const SDL_Keycode sym = key.keysym.sym;
  const bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER || sym == SDLK_RETURN2;
  return sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
}

}  // namespace toy
