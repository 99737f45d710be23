#pragma once
// The grown-ups' screen, rm_parental: `other` above, `back` below. Entering
// it stops every sound still playing from the main screen.
#include "engine/room.h"

namespace toy {

RoomDef parental_room();

}  // namespace toy
