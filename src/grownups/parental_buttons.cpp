/*
 * Gives each button its picture and the action behind it, either a change of room or a store link.
 */
#include "grownups/parental_buttons.h"

#include "engine/world.h"
#include "grownups/store_link.h"
#include "common/room_names.h"

namespace toy {

// Only the pointer is kept, so the name has to outlive the button.
ParentalBack::ParentalBack(const char* to_room) : PressButton(kName, "spr_back"), to_room_(to_room) {}

void ParentalBack::on_key_pressed(int code) {
  // The delay passes through the timer, so the room does not change inside the key handler.
  if (code == kKeyBack) arm_timer(kActionTimer, kBackKeyDelay);
}

void ParentalBack::action() { world().goto_room(to_room_); }

ParentalCredits::ParentalCredits() : PressButton(kName, "spr_credits") {}

void ParentalCredits::action() { world().goto_room(kRoomCredits); }

ParentalOther::ParentalOther() : PressButton(kName, "spr_other") {}

void ParentalOther::action() {
  // Platforms without a store page give only the click and the press.
  if (auto link = developer_page_link(world().platform())) world().open_link(*link);
}

}  // namespace toy
