#pragma once
// The hold the arithmetic gate keeps on the main screen's input flags while
// it is up. Taking them clears canclick and canclick1; giving them back
// returns what the screen beneath wants by then: what was found at the
// opening (the contact book may already have shut the keys), or what the
// screen set meanwhile through the hold (the book closing under the gate, a
// call ending, the rating dialog going). A flag written past the hold is
// that writer's and stays as it is.
#include "common/shared_flags.h"

namespace toy {

class InputHold {
 public:
  void take(SharedFlags& flags);
  // The gate's own change while it holds them: its guard is over and taps
  // on it count.
  void let_taps_in(SharedFlags& flags);
  // The screen beneath wants `flag` to be `value` once the gate has gone.
  void keep_for_later(int SharedFlags::*flag, int value);
  void give_back(SharedFlags& flags) const;

 private:
  struct Held {
    int found = 1;
    int written = 0;  // what the gate last put there
    void take(int& flag);
    void write(int& flag, int value);
    void give_back(int& flag) const;
  };
  Held canclick_;
  Held canclick1_;
};

}  // namespace toy
