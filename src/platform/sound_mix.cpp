#include "platform/sound_mix.h"

#include <SDL_mixer.h>

#include <cmath>

namespace toy {

namespace {

struct MixGroup {
  const char* name;
  SoundKind kind;
};
constexpr MixGroup kMixGroups[] = {
    {"key", SoundKind::key}, {"click", SoundKind::click}, {"music", SoundKind::music},
    {"ring", SoundKind::ring}, {"voice", SoundKind::voice},
};

// In dB against the sound as built: a single key peaks near -12 dBFS, the
// music near -14, a voice near -6.
double gain_db(SoundKind kind) {
  switch (kind) {
    case SoundKind::key: return -9;
    case SoundKind::click: return -8;
    case SoundKind::music: return -12;
    case SoundKind::ring: return -7;
    case SoundKind::voice: return -4;
  }
  return 0;
}

}  // namespace

SoundKind sound_kind(const std::string& mix_group) {
  for (const MixGroup& group : kMixGroups)
    if (mix_group == group.name) return group.kind;
  return SoundKind::voice;
}

int mixer_volume(SoundKind kind) {
  return int(std::lround(MIX_MAX_VOLUME * std::pow(10.0, gain_db(kind) / 20.0)));
}

}  // namespace toy
