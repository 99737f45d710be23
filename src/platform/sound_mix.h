#pragma once
// How loud each kind of sound plays in the mix. Every built sound peaks a few
// dB under full scale, so two at full volume already clip; the gains leave
// room for the overlaps the game makes: the melody wave's twelve bells over
// the music, fingers mashing keys over the music, a voice over the ring. The
// keys, what a child plays, sit above the music, which stays clearly heard
// beneath them; the voices, which a child waits for, are the loudest.
#include <string>

namespace toy {

// Each sound's kind is its mix group in the asset manifest ("mix").
enum class SoundKind {
  key,    // "key": the keypad's notes, also what the melody wave plays
  click,  // "click": button ticks and the pick-up
  music,  // "music": the background tunes, played as the mixer's music
  ring,   // "ring": the ringtone and the ringing line
  voice,  // "voice": the animals' voices, and any sound of no known group
};

// The kind of a mix group's name; an unknown or empty name is a voice.
SoundKind sound_kind(const std::string& mix_group);

// The kind's gain as an SDL_mixer volume, 0 to 128.
int mixer_volume(SoundKind kind);

}  // namespace toy
