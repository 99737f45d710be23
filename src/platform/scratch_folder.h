#pragma once
// A fresh folder of its own under the system's temporary folder, removed
// with everything in it when the object goes. Runs that must not touch the
// player's files (headless runs, reports) play in one.
#include <string>

namespace toy {

class ScratchFolder {
 public:
  // `prefix` starts the folder's name; path() is empty when no folder could be made.
  explicit ScratchFolder(const std::string& prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace toy
