#pragma once
// Makes recordings of different origins sit together: trimmed of silence,
// brought to one loudness, and cut with a fade so a voice ends before the
// game may play it again.
#include "pcm.h"

namespace toysound {

struct ShapeOptions {
  double max_seconds = 3.0;
  double target_rms_db = -16.0;  // loudness of the voiced part, dB full scale
  double fade_seconds = 0.25;    // fade-out used when a voice must be cut short
};

// Drops the leading and trailing stretches quieter than -40 dB of the peak,
// keeping a few milliseconds so onsets are not clipped.
Pcm trim_silence(const Pcm& in);

// Loudness in dB full scale of the voiced part: the RMS of the 50 ms windows
// that are within 30 dB of the loudest one, so pauses do not drag it down.
double voiced_rms_db(const Pcm& in);

// Trim, normalise (no further than puts the peak at full scale), soft-limit
// peaks below full scale, and fit within max_seconds.
Pcm shape_voice(const Pcm& in, const ShapeOptions& opt);

}  // namespace toysound
