#pragma once
// The melody button: presses all twelve keys one after another, 4 frames
// apart, through the play button's wave timers; every second tap runs the
// wave backwards.
#include "engine/object.h"
#include "phone/bounce.h"

namespace toy {

class NotaButton : public Object {
 public:
  NotaButton();

  void on_create() override;
  void on_tap() override;
  void on_step() override;
  void watch_vars(VarList& out) const override;

  int played = 0;  // 0: the next tap runs the wave forwards, 1: backwards

 private:
  Bounce bounce_;
};

}  // namespace toy
