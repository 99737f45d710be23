#pragma once
// Keeps the mixed sound below full scale. Sounds that start together can add
// up past it (five fingers landing on five keys in one frame start five bells
// on the same sample); rather than let the device clip those peaks, the
// limiter turns the whole mix down at the sample that would pass its ceiling
// and lets it back up slowly. Every channel gets the same gain, so nothing
// moves in the stereo picture. The gains given to each kind of sound leave
// room for the usual overlaps, so it acts only on rare pile-ups.
namespace toy {

class OutputLimiter {
 public:
  static constexpr float kCeiling = 0.891f;  // -1 dBFS

  explicit OutputLimiter(int rate, double release_seconds = 0.3);

  // Limits interleaved samples in place. Returns the loudest sample as it
  // came in, before limiting.
  float process(float* samples, int frames, int channels);

  // The gain applied to the last sample: 1 when the limiter is at rest.
  float gain() const { return gain_; }

 private:
  float recovery_;  // the share of the way back to 1 the gain goes in one sample
  float gain_ = 1;
};

}  // namespace toy
