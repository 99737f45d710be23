#pragma once
// What a call looks like beyond the animal itself: green rings pulse out
// around it while the line rings, one ring stays still once it has picked
// up, and a speech bubble shows beside it while its voice plays. Drawing
// only: the cues change no object and no timing.
#include <cstdint>

namespace toy {

class Canvas;
class World;

enum class CallPhase { none, ringing, on_the_line };

struct CallLook {
  CallPhase phase = CallPhase::none;
  bool speaking = false;
  double x = 0;
  double y = 0;
  double scale = 1;  // the animal's
  int64_t frame = 0;  // the world's, for the pulse
};

// Behind the animal.
void draw_call_rings(Canvas& canvas, const World& world, const CallLook& look);
// In front of it.
void draw_speech_bubble(Canvas& canvas, const World& world, const CallLook& look);

}  // namespace toy
