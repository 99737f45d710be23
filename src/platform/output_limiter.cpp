/*
 * Scales interleaved frames in one pass, carrying the gain over from call to call.
 */
#include "platform/output_limiter.h"

#include <algorithm>
#include <cmath>

namespace toy {

// At 48000 Hz and 0.3 s recovery_ is about 1/14400, so 0.3 s brings back some 63% of the missing
// gain.
OutputLimiter::OutputLimiter(int rate, double release_seconds)
    : recovery_(float(1.0 - std::exp(-1.0 / (std::max(1, rate) * release_seconds)))) {}

float OutputLimiter::process(float* samples, int frames, int channels) {
  float loudest = 0;
  for (int f = 0; f < frames; ++f) {
    float* frame = samples + std::size_t(f) * std::size_t(channels);
    float peak = 0;
    for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(frame[c]));
    loudest = std::max(loudest, peak);
    gain_ += (1.0f - gain_) * recovery_;
    if (gain_ > 0.999999f) gain_ = 1.0f;  // at rest again: no endless approach in the last bits
    // Done after the recovery step, so this very frame meets the ceiling: a peak of 1.782 gets a
    // gain of 0.5.
    if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
    if (gain_ < 1.0f)
      for (int c = 0; c < channels; ++c) frame[c] *= gain_;
  }
  return loudest;
}

}  // namespace toy
