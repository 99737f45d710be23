/*
 * Runs a press as a chain of one-frame timers: a tap arms the first step, each step arms the next,
 * and the last arms the action. The state keeps a second tap from starting another chain midway.
 * Derived classes supply the action and receive the timer slots not used here.
 */
#include "phone/press_button.h"

#include "engine/approx.h"
#include "engine/world.h"

namespace toy {

namespace {
constexpr double kStep = 0.05;
constexpr double kBottom = 0.85;
}  // namespace

PressButton::PressButton(std::string name, std::string sprite)
    : Object(std::move(name)), sprite_name_(std::move(sprite)) {}

void PressButton::on_create() {
  set_sprite(sprite_name_);
  state_ = PressState::idle;
}

void PressButton::on_tap() {
  world().play_sound("snd_click", 0, false);
  // A tap during the animation still clicks but does not restart it.
  if (state_ != PressState::idle) return;
  state_ = PressState::shrinking;
  // The press steps run in the timer stage of each following frame.
  arm_timer(kStepTimer, 1);
}

void PressButton::on_timer(int slot) {
  if (slot == kStepTimer) {
    press_step();
  } else if (slot == kActionTimer) {
    action();
  } else {
    on_button_timer(slot);
  }
}

void PressButton::press_step() {
  if (state_ == PressState::shrinking) {
    if (above(xscale, kBottom)) {
      xscale -= kStep;
      yscale -= kStep;
      arm_timer(kStepTimer, 1);
      return;
    }
    // Three steps bring 1.0 down to 0.85; the fourth turns here and already grows to 0.90.
    state_ = PressState::growing;  // and grow in this same frame
  }
  if (state_ == PressState::growing) {
    if (below(xscale, 1.0)) {
      xscale += kStep;
      yscale += kStep;
      arm_timer(kStepTimer, 1);
    } else {
      // Set exactly, so rounding left by the 0.05 steps does not carry into the next press.
      xscale = yscale = 1.0;
      state_ = PressState::idle;
      arm_timer(kActionTimer, 1);
    }
  }
}

void PressButton::watch_vars(VarList& out) const { out.emplace_back("press", static_cast<int>(state_)); }

}  // namespace toy
