#pragma once
// The few timbres our sounds are made of. Each adds one note into a buffer
// so tunes, keys and ringtones share exactly the same instruments.
#include "pcm.h"

namespace toysound {

enum class Timbre {
  Bell,       // soft glockenspiel: the keypad notes
  ToyPiano,   // brighter, shorter: tune melodies and the ringtone
  Bass,       // round and low: oom-pah lines under the tunes
};

struct Note {
  double start = 0;      // seconds
  double length = 0.5;   // seconds the note is held; the tail rings on past it
  double freq = 440;     // Hz
  float gain = 0.5f;
};

// Adds the note into pcm.samples. With wrap, a tail running past the end
// continues at the start, so a buffer meant to loop has no seam.
void add_note(Pcm& pcm, Timbre timbre, const Note& note, bool wrap = false);

// Frequency of a note name such as "C5", "F#3" or "Bb4" (A4 = 440 Hz).
// Throws std::invalid_argument for anything else.
double note_freq(const std::string& name);

}  // namespace toysound
