/*
 * Collects four distinct answers by drawing until enough differ, then shuffles them because the
 * sum goes in first.
 */
#include "grownups/answers.h"

#include <algorithm>
#include <vector>

#include "engine/random.h"

namespace toy {

namespace {
constexpr int kSmallSumSpan = 3;  // wrong answers from sum + 1 to sum + 1 + this
}  // namespace

std::array<int, 4> build_answers(int sum, Random& random) {
  const bool small = sum < 2;
  // Sum 1 draws from 2 to 5; sum 2 draws from 0 to 4.
  const int lo = small ? sum + 1 : 0;
  const int span = small ? kSmallSumSpan : 2 * sum;
  std::vector<int> list{sum};
  while (list.size() < 4) {
    const int pick = lo + random.below_or_equal(span);
    if (std::find(list.begin(), list.end(), pick) == list.end()) list.push_back(pick);
  }
  random.shuffle(list);
  return {list[0], list[1], list[2], list[3]};
}

}  // namespace toy
