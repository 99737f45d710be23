/*
 * Drains SDL's event queue once a game frame and turns it into touches and keys of the world's
 * input. feed calls begin_frame first, then looks at each event for a return from away and for a
 * lost picture before handle applies it. A release that follows its press within the frame is put
 * in a deferred list, and the next begin_frame applies it. A caller that uses handle without feed
 * has to call begin_frame itself, and gets no pause reports or window-change calls.
 */
#include "platform/window_input.h"

#include <algorithm>

#include "engine/world.h"
#include "platform/full_screen.h"

namespace toy {

namespace {

// 0 stands for a key the game does not use; handle drops it.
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

// A place in key_went_down_, which has two: every code but kKeyBack shares the second, so a third
// key would need a place of its own.
std::size_t key_index(int code) { return code == kKeyBack ? 0 : 1; }

}  // namespace

void WindowInput::begin_frame(Input& input) {
  // Has to come before the held-over releases below, or it would forget the edges they make.
  input.begin_frame();
  // A mark left over from the last frame would put off the release of a press that has already
  // been seen.
  went_down_.fill(false);
  key_went_down_.fill(false);
  for (int p : deferred_ups_) input.touch_up(p);
  deferred_ups_.clear();
  for (int code : deferred_key_ups_) input.key_up(code);
  deferred_key_ups_.clear();
}

// With a logical size set, SDL's renderer has already rewritten the finger's
// position before we see it: x and y are fractions of the letterboxed picture
// (a finger on the bars is held to its edge), not of the window. The room
// position is that fraction of the logical size; converting it once more as
// a window position would apply the letterbox twice.
void WindowInput::finger_to_room(const SDL_TouchFingerEvent& finger, double& x, double& y) const {
  int w = 0, h = 0;
  SDL_RenderGetLogicalSize(renderer_, &w, &h);
  if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(renderer_, &w, &h);  // no letterbox: fractions of the output
  // With a logical width of 400, a fraction of 0.25 gives 100.
  x = double(finger.x) * w;
  y = double(finger.y) * h;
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

// Looks for the finger's own slot first, so that no finger holds two, and takes the lowest free
// one only when `claim` is set. Only a finger going down claims: the later moves and release of
// one that found no slot get -1 and are ignored.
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
    if (window_changed_ && picture_may_be_lost(ev)) window_changed_();
    // The loop runs on after a request to close, so the queue is still emptied.
    if (!handle(ev, world.input())) open = false;
  }
  return open;
}

bool WindowInput::picture_may_be_lost(const SDL_Event& ev) {
  if (ev.type == SDL_RENDER_TARGETS_RESET || ev.type == SDL_RENDER_DEVICE_RESET || ev.type == SDL_DISPLAYEVENT)
    return true;
  if (ev.type != SDL_WINDOWEVENT) return false;
  switch (ev.window.event) {
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      return true;
    default:
      return false;
  }
}

// A return counts only after the window went away, so a window first shown at the start reports
// nothing. Clearing away_ makes one report of several events: a minimised window that is restored
// and then shown gives true for the first and false for the second.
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
  if (pointing_) {
    // SDL also makes mouse events out of touches, marked SDL_TOUCH_MOUSEID; without this test,
    // here and below, a finger would count as the mouse too.
    const bool mouse = (ev.type == SDL_MOUSEBUTTONDOWN && ev.button.which != SDL_TOUCH_MOUSEID) ||
                       (ev.type == SDL_MOUSEMOTION && ev.motion.which != SDL_TOUCH_MOUSEID);
    if (mouse) pointing_(true);
    if (ev.type == SDL_FINGERDOWN) pointing_(false);
  }
  // Taken before the switch, so this press never reaches the game's input, even when no callback
  // is set.
  if (ev.type == SDL_KEYDOWN && is_full_screen_key(ev.key)) {
    if (full_screen_key_) full_screen_key_();
    return true;
  }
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
      double x = 0, y = 0;
      finger_to_room(ev.tfinger, x, y);
      const int slot = finger_slot(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      if (ev.type == SDL_FINGERDOWN) {
        down(input, slot, x, y);
      } else if (ev.type == SDL_FINGERMOTION) {
        input.touch_move(slot, x, y);
      } else {
        // The point is moved to where the finger lifted before it is released there.
        input.touch_move(slot, x, y);
        up(input, slot);
        finger_used_[size_t(slot)] = false;
      }
      break;
    }
    case SDL_KEYDOWN:
      // Repeats of a held key are dropped, so holding it makes a single press.
      if (int code = key_code(ev.key.keysym.sym); code != 0 && !ev.key.repeat) {
        input.key_down(code);
        key_went_down_[key_index(code)] = true;
      }
      break;
    case SDL_KEYUP:
      if (int code = key_code(ev.key.keysym.sym); code != 0) {
        // The same hold-over as for touches in up.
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
