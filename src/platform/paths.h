#pragma once
// Where the game finds its assets and keeps its files.
#include <memory>
#include <string>

#include "engine/asset_catalog.h"

namespace toy {

// The asset folder built next to the executable.
std::string default_assets_dir();
// The asset folder a run uses: `override_dir` when set, else the built one.
std::string assets_dir_for(const std::string& override_dir);
// Reads the folder's manifest; says why on stderr and gives nullptr when it
// cannot be read, since the game cannot lay itself out without it.
std::unique_ptr<AssetCatalog> load_catalog(const std::string& assets_dir);

// The per-user data folder (created if needed), or `override_dir` when set.
// Empty when no folder could be had; the game then runs without files.
// On Linux and the other Unix systems it is $XDG_DATA_HOME/zav/toyphone,
// or $HOME/.local/share/zav/toyphone when XDG_DATA_HOME is unset, empty or
// not an absolute path (as the XDG rules say); with no usable home either,
// there is no data folder.
std::string resolve_data_dir(const std::string& override_dir);
// The base of the per-user data folders for the values of XDG_DATA_HOME and
// HOME (either may be null): "" when neither gives an absolute path.
std::string xdg_data_home(const char* xdg_data_home, const char* home);

}  // namespace toy
