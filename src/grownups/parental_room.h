#pragma once
// The grown-ups' screen, rm_parental: `other` above, `credits` in the
// middle, `back` below. Entering it stops every sound still playing from
// the main screen. Its credits page
// (grownups/credits_pages.h) leads back to it.
#include "engine/room.h"

namespace toy {

RoomDef parental_room();

}  // namespace toy
