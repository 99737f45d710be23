#pragma once
// The four answers of the arithmetic gate: the sum and three distinct wrong
// answers, in a shuffled display order.
#include <array>

namespace toy {

class Random;

// Wrong answers are drawn from 0 to 2 * sum. For sums of 0 and 1 that range
// holds fewer than three other values, so they come from the four values
// just above the sum instead; every answer is then still distinct and not
// negative, and exactly one equals the sum.
std::array<int, 4> build_answers(int sum, Random& random);

}  // namespace toy
