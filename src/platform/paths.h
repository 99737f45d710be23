#pragma once
// Where the game finds its assets and keeps its files.
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_catalog.h"

namespace toy {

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
std::string resolve_data_dir(const std::string& override_dir);

}  // namespace toy
