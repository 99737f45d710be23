#pragma once
// Puts the whole game on a world: defines its rooms and wires the subsystems
// into the main screen. start_game() then enters the first room.
namespace toy {

class World;

void install_game(World& world);
void start_game(World& world);

}  // namespace toy
