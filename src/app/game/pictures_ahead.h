#pragma once
// What the window should hold ready on the game's screen as it is now: the
// sprites that one tap, one gesture or the incoming call can bring up next,
// likeliest first. Everything else the screen does not show may be let go.
#include <string>
#include <vector>

#include "engine/game_description.h"

namespace toy {

class World;

// How many frames before the incoming call's screen opens its pictures
// are held ready: time enough to decode them on a busy machine, short
// enough that they are not held through the whole wait for the call.
inline constexpr int kIncomingCallLead = 60;

std::vector<HeldPicture> pictures_to_hold_ready(World& world);

// Whether the incoming call's timer will open its screen within the lead
// time (with the book open or a call under way the call is dropped).
bool incoming_call_near(const World& world);

// The caller the incoming-call screen would show if it opened in the next
// frame (the same random draw, known ahead), as a sprite name.
std::string next_caller_sprite(World& world);

}  // namespace toy
