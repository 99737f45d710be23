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

 private:
  const KeyDef& def_;
};

// Finds the key with a key number on the current screen, or nullptr.
Key* find_key(World& world, int number);

}  // namespace toy
