#include "engine/frame.h"

#include "engine/world.h"

namespace toy {

bool play_frame(World& world, FrameInput& input, const FrameSettings& settings) {
  world.input().begin_frame();
  if (!input.feed(world)) return false;
  // Requests sent while the last events were handled finish before this
  // frame too, so every completion lands between the same two frames on
  // every run.
  if (settings.settle_network) world.settle_network(settings.settle_seconds);
  // What the input source queued belongs between the last frame and this one.
  world.deliver_events();
  world.step_frame();
  if (settings.settle_network) world.settle_network(settings.settle_seconds);
  world.deliver_events();
  return true;
}

}  // namespace toy
