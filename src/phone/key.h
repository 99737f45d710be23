#pragma once
// One key of the keypad. Any of the five touch points going down on it starts
// its bounce; one frame after the bottom of the bounce it plays its sound and
// reports its number to the find-the-key game. The melody wave presses it
// through its wave timer.
#include "phone/bounce_carrier.h"
#include "phone/keypad_table.h"

namespace toy {

class Key : public BounceCarrier {
 public:
  enum Timer { kActionTimer = 0, kWaveTimer = 1 };

  explicit Key(const KeyDef& def);

  void on_create() override;
  void on_step() override;
  void on_timer(int slot) override;

  int number() const { return def_.number; }

  // The melody wave presses the key `frames` frames from now, as a tap would.
  void press_in(int frames) { arm_timer(kWaveTimer, frames); }
  // The find-the-key game rocks its target; returns the new angle.
  double turn_by(double degrees) { return angle += degrees; }
  void straighten() { angle = 0; }

 private:
  const KeyDef& def_;
};

// Finds the key with a key number on the current screen, or nullptr.
Key* find_key(World& world, int number);

}  // namespace toy
