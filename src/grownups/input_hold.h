#pragma once
// The hold the arithmetic gate keeps on the main screen's input flags while
// it is up. Taking them clears canclick and canclick1; giving them back
// returns what was found at the opening, since the contact book may already
// have shut the keys. A flag that someone else set while the gate was up
// (the book closing under it, a call ending) is theirs and stays as it is.
#include "engine/shared_flags.h"

namespace toy {

class InputHold {
 public:
  void take(SharedFlags& flags);
  // The gate's own change while it holds them: its guard is over and taps
  // on it count.
  void let_taps_in(SharedFlags& flags);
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
