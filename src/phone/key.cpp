/*
 * Touches and the wave timer both only start the bounce; stepping it later arms the action timer,
 * which sounds the key and reports its number.
 */
#include "phone/key.h"

#include "common/shared_flags.h"
#include "engine/world.h"
#include "phone/find_key_game.h"

namespace toy {

Key::Key(const KeyDef& def) : BounceCarrier(def.object), def_(def) {}

void Key::on_create() {
  set_sprite(def_.sprite);
  bounce_ = Bounce{};
  angle = 0;
}

void Key::on_step() {
  if (shared_flags(world()).canclick == 1) {
    const Rect box = bbox();
    for (int p = 0; p < Input::kTouchPoints; ++p) {
      const TouchPoint& t = world().input().touch(p);
      if (t.pressed && box.contains(t.x, t.y)) {
        bounce_.start();  // several touches on one key count once
        break;
      }
    }
  }
  // Stepped even while canclick is not 1, so a bounce already started still runs on to its sound.
  if (bounce_.step(*this)) arm_timer(kActionTimer, 1);
}

void Key::on_timer(int slot) {
  if (slot == kActionTimer) {
    world().play_sound(def_.sound, 1, false);
    // Reported whoever pressed the key, so a melody wave can find the target too.
    okbtn(world(), def_.number);
  } else if (slot == kWaveTimer) {
    bounce_.start();  // the wave presses keys whatever canclick says
  }
}

Key* find_key(World& world, int number) {
  for (Key* k : world.all_of<Key>())
    if (k->number() == number) return k;
  return nullptr;
}

}  // namespace toy
