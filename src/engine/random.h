#pragma once
// The game's one shared random source.
//
// Game code reseeds it "from the clock" at set moments. In a seeded run
// (--seed) those reseeds take their seeds from a sequence derived from the
// run's seed instead, so the whole run repeats exactly.
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace toy {

class Random {
 public:
  explicit Random(std::optional<uint64_t> run_seed = std::nullopt);

  void reseed(uint64_t seed);
  void reseed_from_clock();
  // The source as the next reseed_from_clock() will leave it, so that a draw
  // that follows that reseed can be known a few frames ahead. The seed is
  // fixed now (the next of a seeded run's sequence, or the clock as it reads
  // now) and that reseed takes it: the draws themselves do not change.
  Random after_next_clock_reseed();

  // A uniform whole number from 0 to n inclusive (0 when n < 1).
  int below_or_equal(int n);
  // A uniform whole number from lo to hi inclusive.
  int between(int lo, int hi);

  template <class T>
  void shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      const size_t j = static_cast<size_t>(below_or_equal(static_cast<int>(i - 1)));
      std::swap(items[i - 1], items[j]);
    }
  }

 private:
  uint64_t next_clock_seed();

  std::mt19937_64 gen_;
  std::optional<std::mt19937_64> seed_sequence_;
  std::optional<uint64_t> fixed_clock_seed_;  // set by after_next_clock_reseed()
};

}  // namespace toy
