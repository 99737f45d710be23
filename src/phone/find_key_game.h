#pragma once
// The find-the-key game's hook into the keypad: every key reports its number
// here when it sounds.
namespace toy {

class World;

// A key with `number` has just sounded. If it is the rocking target, the
// rocking stops and the play button picks the next target 3 frames later.
void okbtn(World& world, int number);

}  // namespace toy
