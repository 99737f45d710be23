#include "phone/exit_prompt.h"

#include "common/shared_flags.h"
#include "engine/world.h"

namespace toy {

ExitPrompt::ExitPrompt() : Object(kName) { depth = -900; }

void ExitPrompt::on_create() {
  set_sprite("spr_exit");
  SharedFlags& f = shared_flags(world());
  if (f.canclick1 == 1) {
    f.isexit = 1;
    arm_timer(kLifetimeTimer, kLifetime);
  } else {
    // Something took the dialog input (the arithmetic gate) between the Back
    // press and now; a prompt without a lifetime would swallow every tap
    // forever, so it goes at once.
    destroy();
  }
}

void ExitPrompt::on_begin_frame() { world().input().clear_primary(); }

void ExitPrompt::on_timer(int slot) {
  if (slot != kLifetimeTimer) return;
  shared_flags(world()).isexit = 0;
  destroy();
}

void dismiss_exit_prompt(World& world) {
  const auto prompts = world.all_of<ExitPrompt>();
  for (ExitPrompt* p : prompts) p->destroy();
  if (!prompts.empty()) shared_flags(world).isexit = 0;
}

}  // namespace toy
