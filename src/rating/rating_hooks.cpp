/*
 * Appends the rating check behind entry hooks the main screen already has.
 */
#include "rating/rating_hooks.h"

#include "rating/rate_prompt.h"

namespace toy {

void add_rating_to_main_screen(MainScreenHooks& hooks) { hooks.on_entry.push_back(run_rating_check); }

}  // namespace toy
