#pragma once
// The two background tunes, written out as note data, and the arranger that
// turns a tune into sound: melody on the toy piano over an oom-pah bass.
#include <string>
#include <vector>

#include "pcm.h"

namespace toysound {

struct Tune {
  std::string name;
  double bpm;
  int repeats;
  // Melody as "NOTE/BEATS" tokens separated by spaces; "R" is a rest.
  std::string melody;
  // One chord root per half bar (two beats), e.g. "C F G".
  std::string harmony;
};

// The traditional (public-domain) melodies we ship.
const std::vector<Tune>& tunes();
const Tune& tune_named(const std::string& name);  // throws std::invalid_argument

// Total length in beats of a melody string; throws on a malformed token.
double melody_beats(const std::string& melody);

Pcm arrange(const Tune& tune, int rate);

}  // namespace toysound
