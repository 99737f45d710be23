#pragma once
// An object that carries the bounce: it steps its bounce every frame and
// shows `clicking` in the trace. Derived objects start the bounce from their
// taps or timers, and call on_step() of this base where their own per-frame
// work needs it in a particular order.
#include "engine/object.h"
#include "phone/bounce.h"

namespace toy {

class BounceCarrier : public Object {
 public:
  using Object::Object;

  void on_step() override { bounce_.step(*this); }
  void watch_vars(VarList& out) const override { out.emplace_back("clicking", bounce_.clicking); }
  int clicking() const { return bounce_.clicking; }

 protected:
  Bounce bounce_;
};

}  // namespace toy
