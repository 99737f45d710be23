#pragma once
// Counts kept in files (launches, runs) grow by one at a time for as long
// as the game is installed; a damaged or hostile file may hold any number.
// A count at the largest (or smallest) number stays there instead of
// wrapping round to the other end.
#include <limits>

namespace toy {

constexpr long long count_plus(long long count, long long delta) {
  long long sum = 0;
  if (!__builtin_add_overflow(count, delta, &sum)) return sum;
  return delta > 0 ? std::numeric_limits<long long>::max() : std::numeric_limits<long long>::min();
}

}  // namespace toy
