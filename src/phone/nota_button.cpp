#include "phone/nota_button.h"

#include "engine/world.h"
#include "phone/play_button.h"

namespace toy {

NotaButton::NotaButton() : BounceCarrier("nota") {}

void NotaButton::on_create() {
  set_sprite("spr_nota");
  played = 0;
}

void NotaButton::on_tap() {
  if (world().flags().canclick != 1) return;
  world().play_sound("snd_click", 0, false);
  bounce_.start();
  auto* play = world().first_named_as<PlayButton>("play");
  if (played == 0) {
    if (play) play->arm_timer(PlayButton::kForwardWaveTimer, 1);
    played = 1;
  } else {
    if (play) play->arm_timer(PlayButton::kBackwardWaveTimer, 1);
    played = 0;
  }
}

void NotaButton::watch_vars(VarList& out) const {
  BounceCarrier::watch_vars(out);
  out.emplace_back("played", played);
}

}  // namespace toy
