#pragma once
// Keeps the system libraries under SDL from writing to the terminal what
// the game already says in one line of its own.
#include <string>

namespace toy {

// The sound library of Linux (ALSA) writes every step of a failed search
// for a sound card to stderr, nine lines on a machine without one; the game
// says "no sound" once instead. Call before SDL opens the sound device.
void quiet_sound_library();

// Why no window can be opened at all, before SDL tries (and the display
// libraries it tries print their own complaints); empty when SDL may try.
std::string no_display_before_start();

}  // namespace toy
