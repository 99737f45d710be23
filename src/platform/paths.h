#pragma once
// Where the game finds its assets and keeps its files.
#include <string>

namespace toy {

// The asset folder built next to the executable.
std::string default_assets_dir();
// The per-user data folder (created if needed), or `override_dir` when set.
// Empty when no folder could be had; the game then runs without files.
std::string resolve_data_dir(const std::string& override_dir);

}  // namespace toy
