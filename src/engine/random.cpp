/*
 * Draws uniform numbers from one generator whose clock reseeds can be made repeatable or known
 * ahead.
 */
#include "engine/random.h"

#include <chrono>

namespace toy {

Random::Random(std::optional<uint64_t> run_seed) {
  if (run_seed) {
    // The changed seed keeps the sequence of reseeds from repeating the numbers gen_ itself draws.
    seed_sequence_.emplace(*run_seed ^ 0x9e3779b97f4a7c15ULL);
    gen_.seed(*run_seed);
  } else {
    reseed_from_clock();
  }
}

void Random::reseed(uint64_t seed) { gen_.seed(seed); }

uint64_t Random::next_clock_seed() {
  if (fixed_clock_seed_) {
    const uint64_t seed = *fixed_clock_seed_;
    fixed_clock_seed_.reset();
    return seed;
  }
  if (seed_sequence_) return (*seed_sequence_)();
  return static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

void Random::reseed_from_clock() { gen_.seed(next_clock_seed()); }

Random Random::after_next_clock_reseed() {
  if (!fixed_clock_seed_) fixed_clock_seed_ = next_clock_seed();
  // The copy uses up its own fixed seed; this object keeps its one for the real reseed.
  Random ahead = *this;
  ahead.reseed_from_clock();
  return ahead;
}

int Random::below_or_equal(int n) {
  if (n < 1) return 0;
  // Rejection sampling keeps every value equally likely and, unlike the
  // standard distributions, gives the same numbers with every library.
  const uint64_t range = static_cast<uint64_t>(n) + 1;
  // The largest multiple of range that fits: for n = 9, the top six 64-bit values are redrawn, as
  // they would favour low remainders.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t v;
  do {
    v = gen_();
  } while (v >= limit);
  return static_cast<int>(v % range);
}

int Random::between(int lo, int hi) { return lo + below_or_equal(hi - lo); }

}  // namespace toy
