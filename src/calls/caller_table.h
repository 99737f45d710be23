#pragma once
// The incoming call's callers: picture and voice numbers into the game's
// lists (media_lists.h), one entry per caller.
#include <array>

#include "common/shared_flags.h"

namespace toy {

inline constexpr std::array<SharedFlags::Caller, 20> kCallers = {{
    {18, 17}, {15, 18}, {17, 19}, {19, 20}, {16, 21}, {20, 36}, {21, 30}, {22, 27}, {23, 24}, {24, 23},
    {25, 22}, {29, 26}, {26, 29}, {27, 28}, {28, 31}, {30, 25}, {31, 33}, {32, 32}, {33, 35}, {34, 34},
}};

}  // namespace toy
