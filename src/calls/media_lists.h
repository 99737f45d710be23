#pragma once
// The game's numbered lists of pictures and sounds. The incoming call's
// caller table names its callers by these numbers: pictures 15 to 34 and
// voices 17 to 36 are the twenty animals.
#include <array>
#include <string>

namespace toy {

inline constexpr int kFirstCallerPicture = 15;
inline constexpr int kFirstCallerVoice = 17;

const std::array<const char*, 44>& picture_list();
const std::array<const char*, 38>& sound_list();

// "" for a number outside the list.
std::string picture_named(int number);
std::string sound_named(int number);

}  // namespace toy
