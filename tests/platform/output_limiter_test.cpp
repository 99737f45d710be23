// The limiter on the mixed output: it leaves a mix with headroom alone,
// holds a pile-up under its ceiling without moving the stereo picture, and
// lets the sound back up once the pile-up is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/output_limiter.h"

namespace toy {
namespace {

constexpr int kRate = 44100;

// Stereo: a tone at `amplitude` on the right, half as loud on the left.
std::vector<float> tone(double amplitude, double seconds) {
  std::vector<float> out;
  for (int i = 0; i < int(seconds * kRate); ++i) {
    const float s = float(amplitude * std::sin(6.283185307179586 * 440 * i / kRate));
    out.push_back(s / 2);
    out.push_back(s);
  }
  return out;
}

float loudest(const std::vector<float>& samples) {
  float m = 0;
  for (float s : samples) m = std::max(m, std::abs(s));
  return m;
}

TEST(OutputLimiter, LeavesAMixWithHeadroomUntouched) {
  OutputLimiter limiter(kRate);
  const std::vector<float> in = tone(0.85, 0.5);
  std::vector<float> out = in;
  EXPECT_FLOAT_EQ(limiter.process(out.data(), int(out.size() / 2), 2), loudest(in));
  EXPECT_EQ(out, in);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(OutputLimiter, HoldsAPileUpUnderItsCeilingAndThenLetsGo) {
  OutputLimiter limiter(kRate);
  std::vector<float> pile = tone(2.5, 0.5);  // +8 dBFS
  const std::vector<float> in = pile;
  EXPECT_FLOAT_EQ(limiter.process(pile.data(), int(pile.size() / 2), 2), 2.5f);
  EXPECT_LE(loudest(pile), OutputLimiter::kCeiling * 1.000001f);
  EXPECT_GT(loudest(pile), OutputLimiter::kCeiling * 0.95f) << "turned down further than it needed";
  for (size_t i = 0; i < pile.size(); i += 2) {
    if (std::abs(in[i + 1]) > 0.1f) {
      ASSERT_NEAR(pile[i] / pile[i + 1], 0.5f, 1e-4) << "the left moved against the right";
    }
  }

  // Two seconds of a quiet tone after it: the gain comes back to within a
  // hundredth of a dB.
  std::vector<float> after = tone(0.3, 2.0);
  limiter.process(after.data(), int(after.size() / 2), 2);
  EXPECT_GT(limiter.gain(), 0.9988f);
  const std::vector<float> tail(after.end() - 2 * kRate / 10, after.end());
  EXPECT_NEAR(loudest(tail), 0.3f, 1e-3);
}

}  // namespace
}  // namespace toy
