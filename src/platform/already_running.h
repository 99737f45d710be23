#pragma once
// What a second window copy of the game tells the player, who may have
// started it from a desktop menu and would otherwise see nothing happen: a
// line on stderr and, where there is a display, a small system dialog, in
// the player's language.
#include <string>

namespace toy {

// "Toy Phone is already running." in `language`, from the catalogue among
// the assets (po/LANG.po); English where there is none.
std::string already_running_message(const std::string& assets_dir, const std::string& language);

// Says `message` on stderr, naming the data folder's lock, and in a dialog
// unless there is no display or the video driver shows nothing (tests).
void tell_already_running(const std::string& message, const std::string& lock_path);

}  // namespace toy
