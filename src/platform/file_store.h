#pragma once
// The game's small local files, all in one folder (the data folder). Names
// are plain file names inside that folder. Failures are quiet: a file that
// cannot be read reads as "", a write that fails reports false and leaves
// the old file as it was. A store without a folder holds nothing and keeps
// nothing.
//
// A write goes to a temporary file beside the target, is flushed to the
// disk, and then replaces the target in one rename, so a crash or a power
// cut leaves either the old record or the new one, never half of one.
#include <string>

#include "engine/storage.h"

namespace toy {

class FileStore : public Storage {
 public:
  explicit FileStore(std::string root);  // empty: no folder to keep files in

  bool usable() const { return !root_.empty(); }
  const std::string& root() const { return root_; }

  std::string read(const std::string& name) const override;  // "" when absent
  bool write(const std::string& name, const std::string& content) override;
  bool exists(const std::string& name) const override;
  bool remove(const std::string& name) override;
  // Adds to the end of the file (the analytics queue's one use).
  bool append(const std::string& name, const std::string& text);

  // The full path of `name`, or "" when the store has no folder or the name
  // would leave it.
  std::string path_of(const std::string& name) const;
  // A new, unused file name beside the records, for a download in progress;
  // "" when there is no folder.
  std::string temporary_path(const std::string& name) const;
  // Moves a finished temporary file over the record `name` in one step.
  bool replace_with(const std::string& temporary, const std::string& name);

 private:
  std::string root_;
};

}  // namespace toy
