#include "app/game/sounds_ahead.h"

#include "app/game/pictures_ahead.h"
#include "calls/animal.h"
#include "calls/incoming_call.h"
#include "common/room_names.h"
#include "common/shared_flags.h"
#include "engine/world.h"

namespace toy {

std::vector<std::string> sounds_to_hold_ready(World& world) {
  std::vector<std::string> sounds;
  const std::string& room = world.room();
  if (room == kRoomMain) {
    // The ring starts with the incoming screen's first frame.
    if (incoming_call_near(world)) sounds.push_back("snd_call");
    if (shared_flags(world).start_call == 1) {
      // A call: its tone once the animal is on its spot, then the pick-up
      // and the animal's voice.
      sounds.push_back("snd_calling");
      sounds.push_back("snd_pick");
      for (const Animal* animal : world.all_of<Animal>()) sounds.push_back(animal->kind().voice);
    }
  } else if (room == kRoomIncoming) {
    // Answered: the pick-up, then the caller's voice.
    sounds.push_back("snd_pick");
    if (std::string voice = caller_voice(world); !voice.empty()) sounds.push_back(std::move(voice));
  }
  return sounds;
}

}  // namespace toy
