#include "platform/sound_mix.h"

#include <SDL_mixer.h>

#include <cmath>

#include "phone/keypad_table.h"

namespace toy {

SoundKind sound_kind(const std::string& name) {
  for (const KeyDef& key : kKeys)
    if (name == key.sound) return SoundKind::key;
  if (name == "snd_music" || name == "snd_music1") return SoundKind::music;
  if (name == "snd_call" || name == "snd_calling") return SoundKind::ring;
  if (name == "snd_click" || name == "snd_pick") return SoundKind::click;
  return SoundKind::voice;
}

namespace {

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

int mixer_volume(SoundKind kind) {
  return int(std::lround(MIX_MAX_VOLUME * std::pow(10.0, gain_db(kind) / 20.0)));
}

}  // namespace toy
