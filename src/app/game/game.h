#pragma once
// Puts the whole game on a world: defines its rooms and wires the subsystems
// into the main screen. start_game() then enters the first room.
#include <string>
#include <vector>

#include "engine/game_description.h"

namespace toy {

class World;

void install_game(World& world);
void start_game(World& world);

// How many frames one picture of the window may stand for now (see
// RecordingCanvas::set_pace): while nothing but a gentle loop moves and no
// finger is down, 4 for the incoming screen's caller pulsing as the phone
// rings and for the rings around an animal whose line rings; 1 otherwise.
int frames_per_picture(World& world);

// Whether the screen's motion lasts so that the window keeps its frame
// (GameDescription::motion_lasts): from the tap on an animal in the book to
// the end of its call.
bool motion_lasts(World& world);

// All of the above, as the drivers take it.
GameDescription toy_phone_game();

}  // namespace toy
