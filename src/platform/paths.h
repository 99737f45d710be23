#pragma once
// Where the game finds its assets and keeps its files.
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_catalog.h"

namespace toy {

// The folder of the running program, ending in the separator; "" when the
// system does not say.
std::string program_folder();

// The places the built assets may be, in the order they are tried: beside
// the binary, as in the build folder (build/assets), then where an install
// puts them (bin/../share/toyphone). Without a known binary folder, as on a
// phone, the one place is the empty root: the application package itself.
std::vector<std::string> default_assets_dirs();
// The asset root a run uses: `override_dir` when set, else the first default
// place that holds a manifest. When none does, it says where it looked and
// gives the last place, so that loading the manifest names the file.
std::string assets_dir_for(const std::string& override_dir);
// Reads the root's manifest; logs the file and why and gives nullptr when it
// cannot be read, since the game cannot lay itself out without it.
std::unique_ptr<AssetCatalog> load_catalog(const std::string& assets_dir);

// The per-user data folder (created if needed), or `override_dir` when set.
// Empty when no folder could be had; the game then runs without files.
// On Linux and the other Unix systems it is $XDG_DATA_HOME/zav/toyphone,
// or $HOME/.local/share/zav/toyphone when XDG_DATA_HOME is unset, empty or
// not an absolute path (as the XDG rules say); with no usable home either,
// there is no data folder. On Windows it is SDL's per-user folder,
// %APPDATA%\zav\toyphone.
std::string resolve_data_dir(const std::string& override_dir);
// The base of the per-user data folders for the values of XDG_DATA_HOME and
// HOME (either may be null): "" when neither gives an absolute path.
std::string xdg_data_home(const char* xdg_data_home, const char* home);

}  // namespace toy
