/*
 * Ends a round of the find-the-key game when the number a key reports equals the shared target.
 */
#include "phone/find_key_game.h"

#include "common/shared_flags.h"
#include "engine/world.h"
#include "phone/play_button.h"

namespace toy {

void okbtn(World& world, int number) {
  if (number != shared_flags(world).current_btn) return;  // -4 never matches a key
  if (auto* play = world.first<PlayButton>()) play->target_found();
}

}  // namespace toy
