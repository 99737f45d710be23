#include "calls/call_cues.h"

#include "engine/canvas.h"
#include "engine/world.h"

namespace toy {

namespace {

constexpr const char* kRingSprite = "spr_call_ring";
constexpr const char* kSpeechSprite = "spr_speech";
constexpr int kPulseFrames = 30;  // one ring leaves the animal every 15 frames
constexpr double kRingScaleNear = 0.7;  // at the animal's rim, for an animal at full size
constexpr double kRingScaleFar = 1.05;
constexpr double kSpeechBob = 4;  // pixels up and down
// Where the bubble's tail sits, relative to the animal's centre at full size.
constexpr double kSpeechDx = 120;
constexpr double kSpeechDy = -110;

}  // namespace

void draw_call_rings(Canvas& canvas, const World& world, const CallLook& look) {
  if (look.phase == CallPhase::none) return;
  const SpriteInfo& ring = world.assets().require_sprite(kRingSprite);
  if (look.phase == CallPhase::on_the_line) {
    canvas.draw_sprite(ring, 0, look.x, look.y, kRingScaleNear * look.scale, kRingScaleNear * look.scale, 0, 0.8);
    return;
  }
  for (const int64_t offset : {int64_t(0), int64_t(kPulseFrames / 2)}) {
    const double t = double((look.frame + offset) % kPulseFrames) / kPulseFrames;
    const double s = (kRingScaleNear + (kRingScaleFar - kRingScaleNear) * t) * look.scale;
    canvas.draw_sprite(ring, 0, look.x, look.y, s, s, 0, 1.0 - t);
  }
}

void draw_speech_bubble(Canvas& canvas, const World& world, const CallLook& look) {
  if (!look.speaking) return;
  const SpriteInfo& bubble = world.assets().require_sprite(kSpeechSprite);
  const double bob = (look.frame / 8) % 2 == 0 ? 0 : -kSpeechBob;
  canvas.draw_sprite(bubble, 0, look.x + kSpeechDx * look.scale, look.y + kSpeechDy * look.scale + bob, 1, 1, 0, 1);
}

}  // namespace toy
