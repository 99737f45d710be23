/*
 * Builds the notice in the player's language, then delivers it on stderr and, where one can be
 * seen, in a dialog. A missing, unreadable or damaged catalogue leads back to the English text.
 * The two steps share nothing but the message string the caller passes on.
 */
#include "platform/already_running.h"

#include <SDL.h>

#include <cstring>
#include <iostream>
#include <stdexcept>

#include "platform/asset_reader.h"
#include "platform/desktop_device.h"
#include "engine/po_catalogue.h"
#include "platform/system_noise.h"

namespace toy {

namespace {

// Also the key looked up in the catalogue, so a reworded text no longer finds its old
// translations.
constexpr const char* kMessage = "Toy Phone is already running.";

// A video driver that shows nothing, asked for by name.
bool invisible_driver() {
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  return driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

std::string already_running_message(const std::string& assets_dir, const std::string& language) {
  // The code becomes part of a file name, so it is checked before a path is built from it.
  if (!is_language_code(language) || language == "en") return kMessage;
  AssetReader reader(assets_dir);
  // Asked first because has() stays quiet, while read_text() would log a language that simply has
  // no catalogue.
  if (!reader.has("po/" + language + ".po")) return kMessage;
  const std::optional<std::string> text = reader.read_text("po/" + language + ".po");
  if (!text) return kMessage;
  try {
    return PoCatalogue::from_po(*text)(kMessage);
  } catch (const std::runtime_error&) {
    return kMessage;  // a damaged catalogue: English
  }
}

void tell_already_running(const std::string& message, const std::string& lock_path) {
  // Written before the dialog, which blocks, and also where no dialog is shown.
  std::cerr << "toyphone: " << message << " (" << lock_path << " is held), so this copy exits.\n";
  if (!no_display_before_start().empty() || invisible_driver()) return;
  // Needs no SDL_Init; it blocks until the player closes it.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Toy Phone", message.c_str(), nullptr);
}

}  // namespace toy
