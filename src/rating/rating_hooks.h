#pragma once
// How the rating prompt joins the main screen.
#include "phone/rooms.h"

namespace toy {

void add_rating_to_main_screen(MainScreenHooks& hooks);

}  // namespace toy
