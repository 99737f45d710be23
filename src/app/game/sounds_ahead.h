#pragma once
// What the window should decode ahead of the game's screen as it is now:
// the sounds a call under way or an incoming call will start within
// seconds, each of which takes milliseconds to decode.
#include <string>
#include <vector>

namespace toy {

class World;

std::vector<std::string> sounds_to_hold_ready(World& world);

}  // namespace toy
