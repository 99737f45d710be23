#include "platform/scratch_folder.h"

#include <filesystem>
#include <random>
#include <system_error>

namespace toy {

ScratchFolder::ScratchFolder(const std::string& prefix) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return;
  // create_directory fails on a name that exists, so a folder made by
  // anyone else is never taken over.
  std::random_device random;
  for (int i = 0; i < 100 && path_.empty(); ++i) {
    const fs::path candidate = base / (prefix + std::to_string(random()) + std::to_string(random()));
    if (fs::create_directory(candidate, ec)) {
      fs::permissions(candidate, fs::perms::owner_all, ec);
      path_ = candidate.string();
    }
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace toy
