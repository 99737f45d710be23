/*
 * Turns the numbers stored for callers into picture and sound names by indexing two fixed tables.
 * An entry's position is its number, so inserting, removing or swapping names changes what
 * existing numbers mean. The caller {18, 17}, for example, resolves to spr_caller_horse and
 * snd_horse.
 */
#include "calls/media_lists.h"

namespace toy {

// The size is written out and must change with the list: one name too many does not compile, but
// one too few leaves a null pointer in the last place.
const std::array<const char*, 44>& picture_list() {
  static constexpr std::array<const char*, 44> kList = {
      "bg_main",      "bg_incoming",  "bg_parental", "spr_key1",   "spr_key2",     "spr_key3",
      "spr_key4",     "spr_key5",     "spr_key6",    "spr_key7",   "spr_key8",     "spr_key9",
      "spr_key0",     "spr_zv",       "spr_resh",
      // 15 to 34: the callers, drawn large for the incoming-call screen.
      "spr_caller_cat",      "spr_caller_dog",      "spr_caller_baran",   "spr_caller_horse",  "spr_caller_goat",     "spr_caller_ytka",
      "spr_caller_petyx",    "spr_caller_mouse",    "spr_caller_cow",     "spr_caller_snake",  "spr_caller_belka",    "spr_caller_panda",
      "spr_caller_monkey",   "spr_caller_penguin",  "spr_caller_lion",    "spr_caller_hen",    "spr_caller_pig",      "spr_caller_parrot",
      "spr_caller_tiger",    "spr_caller_elephant",
      // 35 on: the buttons.
      "spr_play",     "spr_nota",     "spr_call",    "spr_exit",   "spr_next",     "call_close",
      "trybka_no",    "spr_ans_yes",  "spr_ans_no",
  };
  return kList;
}

// Voices stand in another order than pictures, so a caller needs both numbers: the cat is picture
// 15 but voice 18.
const std::array<const char*, 38>& sound_list() {
  static constexpr std::array<const char*, 38> kList = {
      "snd1",        "snd2",        "snd3",       "snd4",         "snd5",        "snd6",
      "snd7",        "snd8",        "snd9",       "snd0",         "snd_resh",    "snd_zv",
      "snd_click",   "snd_music",   "snd_music1", "snd_calling",  "snd_pick",
      // 17 to 36: the callers' voices.
      "snd_horse",   "snd_cat",     "snd_baran",  "snd_goat",     "snd_dog",     "snd_belka",
      "snd_snake",   "snd_cow",     "snd_hen",    "snd_lion",     "snd_mouse",   "snd_monkey",
      "snd_panda",   "snd_petyx",   "snd_penguin", "snd_parrot",  "snd_pig",     "snd_elephant",
      "snd_tiger",   "snd_ytka",
      // 37: the ringtone.
      "snd_call",
  };
  return kList;
}

std::string picture_named(int number) {
  const auto& l = picture_list();
  return number >= 0 && size_t(number) < l.size() ? l[size_t(number)] : "";
}

std::string sound_named(int number) {
  const auto& l = sound_list();
  // Valid numbers run from 0 to 37; both -1 and 38 give the empty string.
  return number >= 0 && size_t(number) < l.size() ? l[size_t(number)] : "";
}

}  // namespace toy
