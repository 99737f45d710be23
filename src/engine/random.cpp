#include "engine/random.h"

#include <chrono>

namespace toy {

Random::Random(std::optional<uint64_t> run_seed) {
  if (run_seed) {
    seed_sequence_.emplace(*run_seed ^ 0x9e3779b97f4a7c15ULL);
    gen_.seed(*run_seed);
  } else {
    reseed_from_clock();
  }
}

void Random::reseed(uint64_t seed) { gen_.seed(seed); }

void Random::reseed_from_clock() {
  if (seed_sequence_) {
    gen_.seed((*seed_sequence_)());
    return;
  }
  const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  gen_.seed(static_cast<uint64_t>(now));
}

int Random::below_or_equal(int n) {
  if (n < 1) return 0;
  // Rejection sampling keeps every value equally likely and, unlike the
  // standard distributions, gives the same numbers with every library.
  const uint64_t range = static_cast<uint64_t>(n) + 1;
  const uint64_t limit = UINT64_MAX - UINT64_MAX % range;
  uint64_t v;
  do {
    v = gen_();
  } while (v >= limit);
  return static_cast<int>(v % range);
}

int Random::between(int lo, int hi) { return lo + below_or_equal(hi - lo); }

}  // namespace toy
