#pragma once
// The twelve keys of the telephone. The key number identifies a key all over
// the phone screen: 1 to 9 for the digits, 10 for "0", 11 for "#" and 12 for
// "*" (so the numbers do not follow the keypad's reading order).
#include <array>

namespace toy {

struct KeyDef {
  const char* object;  // object name
  int number;
  const char* sound;
  const char* sprite;
  double x;
  double y;
};

inline constexpr std::array<KeyDef, 12> kKeys = {{
    {"key1", 1, "snd1", "spr_key1", 150, 330},
    {"key2", 2, "snd2", "spr_key2", 300, 330},
    {"key3", 3, "snd3", "spr_key3", 450, 330},
    {"key4", 4, "snd4", "spr_key4", 150, 480},
    {"key5", 5, "snd5", "spr_key5", 300, 480},
    {"key6", 6, "snd6", "spr_key6", 450, 480},
    {"key7", 7, "snd7", "spr_key7", 150, 630},
    {"key8", 8, "snd8", "spr_key8", 300, 630},
    {"key9", 9, "snd9", "spr_key9", 450, 630},
    {"zv", 12, "snd_zv", "spr_zv", 150, 780},
    {"key0", 10, "snd0", "spr_key0", 300, 780},
    {"resh", 11, "snd_resh", "spr_resh", 450, 780},
}};

// The melody order: key numbers in keypad reading order (1 2 3, 4 5 6,
// 7 8 9, star 0 hash).
inline constexpr std::array<int, 12> kMelodyOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 10, 11};

}  // namespace toy
