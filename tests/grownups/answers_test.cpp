// The gate's answers for every sum the addends can make, the small sums
// included, over many draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/random.h"
#include "grownups/answers.h"

namespace toy {
namespace {

TEST(GateAnswers, FourDistinctNonNegativeWithExactlyOneRight) {
  for (int sum = 0; sum <= 40; ++sum) {
    // Wrong answers lie in 0..2 * sum, or just above the sum when that range
    // is too small to hold three of them.
    const int lo = sum < 2 ? sum + 1 : 0;
    const int hi = sum < 2 ? sum + 4 : 2 * sum;
    std::set<int> wrong_seen;
    for (uint64_t seed = 0; seed < 200; ++seed) {
      Random random(seed);
      random.reseed_from_clock();
      const auto d = build_answers(sum, random);
      ASSERT_EQ(std::count(d.begin(), d.end(), sum), 1) << "sum " << sum;
      ASSERT_EQ(std::set<int>(d.begin(), d.end()).size(), 4u) << "sum " << sum;
      for (int v : d) {
        if (v == sum) continue;
        ASSERT_GE(v, lo) << "sum " << sum;
        ASSERT_LE(v, hi) << "sum " << sum;
        wrong_seen.insert(v);
      }
    }
    if (sum == 40) {
      EXPECT_EQ(*wrong_seen.begin(), 0);
      EXPECT_EQ(*wrong_seen.rbegin(), 80);
    }
  }
}

TEST(GateAnswers, TheRightAnswerTakesEveryPosition) {
  for (const int sum : {0, 1, 25}) {
    std::set<long> positions;
    for (uint64_t seed = 0; seed < 100; ++seed) {
      Random random(seed);
      random.reseed_from_clock();
      const auto d = build_answers(sum, random);
      positions.insert(std::find(d.begin(), d.end(), sum) - d.begin());
    }
    EXPECT_EQ(positions.size(), 4u) << "sum " << sum;
  }
}

}  // namespace
}  // namespace toy
