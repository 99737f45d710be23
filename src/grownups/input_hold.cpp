/*
 * Remembers for each flag the value to restore and the value last written, so take() has to run
 * before the other calls.
 */
#include "grownups/input_hold.h"

#include "common/shared_flags.h"

namespace toy {

void InputHold::Held::take(int& flag) {
  found = flag;
  write(flag, 0);
}

void InputHold::Held::write(int& flag, int value) {
  flag = value;
  written = value;
}

void InputHold::Held::give_back(int& flag) const {
  // After let_taps_in() `written` is 1: a canclick1 still at 1 returns to `found`, while a 0 set
  // elsewhere stays.
  if (flag == written) flag = found;
}

void InputHold::take(SharedFlags& flags) {
  canclick_.take(flags.canclick);
  canclick1_.take(flags.canclick1);
}

void InputHold::let_taps_in(SharedFlags& flags) { canclick1_.write(flags.canclick1, 1); }

void InputHold::keep_for_later(int SharedFlags::*flag, int value) {
  if (flag == &SharedFlags::canclick) canclick_.found = value;
  if (flag == &SharedFlags::canclick1) canclick1_.found = value;
}

void InputHold::give_back(SharedFlags& flags) const {
  canclick_.give_back(flags.canclick);
  canclick1_.give_back(flags.canclick1);
}

}  // namespace toy
