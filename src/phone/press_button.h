#pragma once
// The press button: a button whose action runs only after a complete, gentle
// press animation (shrink to 0.85, grow back to 1, then act one frame later).
// Dialog and navigation buttons derive from it and give only their action.
#include <string>

#include "engine/object.h"

namespace toy {

class PressButton : public Object {
 public:
  enum class PressState { idle, shrinking, growing };

  // Timer slots the base uses; derived buttons use slots below kStepTimer.
  static constexpr int kStepTimer = 10;
  static constexpr int kActionTimer = 11;

  PressButton(std::string name, std::string sprite);

  void on_create() override;
  void on_tap() override;
  void on_timer(int slot) override;
  void watch_vars(VarList& out) const override;

  PressState press_state() const { return state_; }

 protected:
  virtual void action() = 0;
  virtual void on_button_timer(int /*slot*/) {}

 private:
  void press_step();

  std::string sprite_name_;
  PressState state_ = PressState::idle;
};

}  // namespace toy
