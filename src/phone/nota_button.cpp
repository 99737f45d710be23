/*
 * Starts the melody wave through the play button and alternates its direction with each accepted
 * tap.
 */
#include "phone/nota_button.h"

#include "common/shared_flags.h"
#include "engine/world.h"
#include "phone/play_button.h"

namespace toy {

NotaButton::NotaButton() : BounceCarrier(kName) {}

void NotaButton::on_create() {
  set_sprite("spr_nota");
  played_ = 0;
}

void NotaButton::on_tap() {
  // A refused tap returns before the toggle below, so it does not use up a direction.
  if (shared_flags(world()).canclick != 1) return;
  world().play_sound("snd_click", 0, false);
  bounce_.start();
  // Every second tap runs the wave backwards.
  if (auto* play = world().first<PlayButton>()) play->start_wave(played_ == 0);
  played_ = played_ == 0 ? 1 : 0;
}

void NotaButton::watch_vars(VarList& out) const {
  BounceCarrier::watch_vars(out);
  out.emplace_back("played", played_);
}

}  // namespace toy
