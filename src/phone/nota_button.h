#pragma once
// The melody button: presses all twelve keys one after another, 4 frames
// apart, through the play button's wave timers; every second tap runs the
// wave backwards.
#include "phone/bounce_carrier.h"

namespace toy {

class NotaButton : public BounceCarrier {
 public:
  static constexpr const char* kName = "nota";

  NotaButton();

  void on_create() override;
  void on_tap() override;
  void watch_vars(VarList& out) const override;

 private:
  int played_ = 0;  // 0: the next tap runs the wave forwards, 1: backwards
};

}  // namespace toy
