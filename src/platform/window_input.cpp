#include "platform/window_input.h"

#include <algorithm>

#include "engine/world.h"

namespace toy {

namespace {

int key_code(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_BACKSPACE:
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return kKeyBack;
    case SDLK_SPACE:
      return kKeySpace;
    default:
      return 0;
  }
}

std::size_t key_index(int code) { return code == kKeyBack ? 0 : 1; }

}  // namespace

void WindowInput::begin_frame(Input& input) {
  input.begin_frame();
  went_down_.fill(false);
  key_went_down_.fill(false);
  for (int p : deferred_ups_) input.touch_up(p);
  deferred_ups_.clear();
  for (int code : deferred_key_ups_) input.key_up(code);
  deferred_key_ups_.clear();
}

void WindowInput::to_room(float wx, float wy, double& x, double& y) const {
  float lx = wx, ly = wy;
  SDL_RenderWindowToLogical(renderer_, static_cast<int>(wx), static_cast<int>(wy), &lx, &ly);
  x = lx;
  y = ly;
}

void WindowInput::down(Input& input, int point, double x, double y) {
  input.touch_down(point, x, y);
  went_down_[size_t(point)] = true;
}

void WindowInput::up(Input& input, int point) {
  if (went_down_[size_t(point)]) {
    deferred_ups_.push_back(point);
  } else {
    input.touch_up(point);
  }
}

int WindowInput::finger_slot(SDL_FingerID id, bool claim) {
  for (int i = 0; i < Input::kTouchPoints; ++i)
    if (finger_used_[size_t(i)] && fingers_[size_t(i)] == id) return i;
  if (!claim) return -1;
  for (int i = 0; i < Input::kTouchPoints; ++i) {
    if (!finger_used_[size_t(i)]) {
      finger_used_[size_t(i)] = true;
      fingers_[size_t(i)] = id;
      return i;
    }
  }
  return -1;  // a sixth finger is ignored
}

bool WindowInput::feed(World& world) {
  begin_frame(world.input());
  bool open = true;
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (came_back(ev)) world.post(PauseReport{});
    if (!handle(ev, world.input())) open = false;
  }
  return open;
}

bool WindowInput::came_back(const SDL_Event& ev) {
  bool back = false;
  if (ev.type == SDL_APP_WILLENTERBACKGROUND) away_ = true;
  if (ev.type == SDL_APP_DIDENTERFOREGROUND) back = away_;
  if (ev.type == SDL_WINDOWEVENT) {
    const auto what = ev.window.event;
    if (what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_HIDDEN) away_ = true;
    if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) back = away_;
  }
  if (back) away_ = false;
  return back;
}

bool WindowInput::handle(const SDL_Event& ev, Input& input) {
  switch (ev.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
        down(input, Input::kPrimary, ev.button.x, ev.button.y);
      break;
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT) up(input, Input::kPrimary);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) input.touch_move(Input::kPrimary, ev.motion.x, ev.motion.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(renderer_, &w, &h);
      int ww = 0, wh = 0;
      SDL_Window* win = SDL_RenderGetWindow(renderer_);
      if (win) SDL_GetWindowSize(win, &ww, &wh);
      double x = 0, y = 0;
      to_room(ev.tfinger.x * float(ww), ev.tfinger.y * float(wh), x, y);
      const int slot = finger_slot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      if (ev.type == SDL_FINGERDOWN) {
        down(input, slot, x, y);
      } else if (ev.type == SDL_FINGERMOTION) {
        input.touch_move(slot, x, y);
      } else {
        input.touch_move(slot, x, y);
        up(input, slot);
        finger_used_[size_t(slot)] = false;
      }
      break;
    }
    case SDL_KEYDOWN:
      if (int code = key_code(ev.key.keysym.sym); code != 0 && !ev.key.repeat) {
        input.key_down(code);
        key_went_down_[key_index(code)] = true;
      }
      break;
    case SDL_KEYUP:
      if (int code = key_code(ev.key.keysym.sym); code != 0) {
        if (key_went_down_[key_index(code)]) {
          deferred_key_ups_.push_back(code);
        } else {
          input.key_up(code);
        }
      }
      break;
    default:
      break;
  }
  return true;
}

}  // namespace toy
