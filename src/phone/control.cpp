#include "phone/control.h"

#include <array>

#include "common/shared_flags.h"
#include "engine/world.h"
#include "phone/exit_prompt.h"
#include "phone/rooms.h"
#include "phone/screen_roles.h"

namespace toy {

namespace {
constexpr std::array<int, 3> kIncomingCallDelays = {1200, 1500, 2100};
constexpr int kPromptDelay = 2;
}  // namespace

Control::Control(std::vector<std::function<void(World&)>> on_created)
    : Object(kName), on_created_(std::move(on_created)) {}

void Control::on_create() {
  SharedFlags& f = shared_flags(world());
  f.canclick = 1;
  f.start_call = 0;
  f.isexit = 0;
  f.canclick1 = 1;
  for (const auto& hook : on_created_) hook(world());
  // Drawn from the shared source as it stands; no reseed for this draw.
  const int pick = world().random().below_or_equal(static_cast<int>(kIncomingCallDelays.size()) - 1);
  arm_timer(kIncomingCallTimer, kIncomingCallDelays[static_cast<size_t>(pick)]);
}

void Control::on_timer(int slot) {
  if (slot == kIncomingCallTimer) {
    // With the book open or a call under way the call is dropped for the
    // rest of this visit; the timer is not armed again.
    if (any_animal_on_screen(world())) {
      world().stop_all_sounds();
      return;
    }
    // The screen changes at the end of this frame, and a key or the music
    // may still start a sound before then; the silence comes as the screen
    // ends, so nothing of it sounds over the ring.
    leaving_for_call_ = true;
    world().goto_room(kRoomIncoming);
  } else if (slot == kPromptTimer) {
    world().create<ExitPrompt>(300, 500);
  }
}

void Control::on_room_end() {
  if (leaving_for_call_) world().stop_all_sounds();
}

void Control::on_key_held(int code) {
  if (code != kKeyBack) return;
  World& w = world();
  if (w.room() != kRoomMain) return;
  // The book, the gate and the rating dialog handle Back themselves.
  if (w.first<TakesBackKey>()) return;
  SharedFlags& f = shared_flags(w);
  f.canclick1 = 1;
  if (f.isexit == 0) {
    // Re-armed while the key is held: the prompt comes two frames after it
    // is let go.
    arm_timer(kPromptTimer, kPromptDelay);
  } else {
    f.isexit = 2;
    w.quit();
  }
}

bool any_animal_on_screen(const World& world) { return world.first<ContactAnimal>() != nullptr; }

}  // namespace toy
