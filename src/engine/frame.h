#pragma once
// One frame of the game, the same for the window, the headless runner and
// the tests: the input source writes the frame's input (and may queue
// events from outside), the queued events are delivered, the frame runs and
// draws, then what arrived meanwhile is delivered.
namespace toy {

class World;

class FrameInput {
 public:
  virtual ~FrameInput() = default;
  // Writes the input of the world's next frame. False: there is no next
  // frame (the window was closed).
  virtual bool feed(World& world) = 0;
};

struct FrameSettings {
  // Wait for every network request in flight after each frame, so that a
  // run against a local server repeats exactly.
  bool settle_network = false;
  double settle_seconds = 10;
};

// Plays the world's next frame; false when the input source had none.
bool play_frame(World& world, FrameInput& input, const FrameSettings& settings = {});

}  // namespace toy
