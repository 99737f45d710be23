/*
 * Turns touch and key events into held states plus edges that last one frame. begin_frame has to
 * run before a frame's events are written, since it wipes the edges they set. A press and release
 * within one frame leaves both edges set and held false.
 */
#include "engine/input.h"

#include <cstddef>

namespace toy {

namespace {
const TouchPoint kIdle{};
}

const TouchPoint& Input::touch(int point) const {
  if (point < 0 || point >= kTouchPoints) return kIdle;
  if (point == kPrimary && primary_cleared_) return cleared_primary_;
  return touches_[point];
}

void Input::clear_primary() {
  // The position is a snapshot: later moves in this frame reach touches_ but not what touch(0)
  // returns.
  cleared_primary_ = TouchPoint{false, false, false, touches_[0].x, touches_[0].y};
  primary_cleared_ = true;
}

void Input::begin_frame() {
  primary_cleared_ = false;
  for (auto& t : touches_) {
    t.pressed = false;
    t.released = false;
  }
  for (auto& k : keys_) k.pressed = false;
}

void Input::touch_down(int point, double x, double y) {
  if (point < 0 || point >= kTouchPoints) return;
  auto& t = touches_[point];
  // Tested before held is set, so a repeated down event gives no second press.
  if (!t.held) t.pressed = true;
  t.held = true;
  t.x = x;
  t.y = y;
}

void Input::touch_move(int point, double x, double y) {
  if (point < 0 || point >= kTouchPoints) return;
  touches_[point].x = x;
  touches_[point].y = y;
}

void Input::touch_up(int point) {
  if (point < 0 || point >= kTouchPoints) return;
  auto& t = touches_[point];
  if (t.held) t.released = true;
  t.held = false;
}

Input::KeyState* Input::key(int code) {
  // A key's index in kKnownKeys is also its index in keys_; other codes get nullptr and are
  // ignored.
  for (size_t i = 0; i < kKnownKeys.size(); ++i)
    if (kKnownKeys[i] == code) return &keys_[i];
  return nullptr;
}

const Input::KeyState* Input::key(int code) const { return const_cast<Input*>(this)->key(code); }

bool Input::key_held(int code) const {
  const KeyState* k = key(code);
  return k && k->held;
}

bool Input::key_pressed(int code) const {
  const KeyState* k = key(code);
  return k && k->pressed;
}

void Input::key_down(int code) {
  KeyState* k = key(code);
  if (!k) return;
  if (!k->held) k->pressed = true;
  k->held = true;
}

void Input::key_up(int code) {
  KeyState* k = key(code);
  if (k) k->held = false;
}

}  // namespace toy
