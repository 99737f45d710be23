#pragma once
// The main screen's input flags (canclick, canclick1) as the screen itself
// sets them: the contact book and a call closing, the rating dialog going.
// While a hold has the screen (the arithmetic gate over it), the keys stay
// shut whatever closes beneath: the hold keeps what the screen now wants and
// puts it in place when it goes.
#include "common/shared_flags.h"

namespace toy {

class World;

class MainInputHold {
 public:
  virtual ~MainInputHold() = default;
  // What the screen beneath now wants `flag` to be once the hold has gone.
  virtual void keep_for_later(int SharedFlags::*flag, int value) = 0;
};

// Sets `flag` to `value`, or hands it to the hold while one has the screen.
void set_main_input(World& world, int SharedFlags::*flag, int value);

}  // namespace toy
