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
//
// Only regular files count as records. The store opens a record without
// following a symbolic link and without waiting (a FIFO or a device never
// blocks it), and treats anything that is not a regular file as absent:
// it reads as "", does not exist and is never removed. A write replaces
// such an entry (a link, a FIFO) with a new regular file by the rename,
// never writing through it; a folder in the record's place makes the write
// fail. A record larger than kMaxRecordBytes reads as "".
#include <cstddef>
#include <string>

#include "engine/storage.h"

namespace toy {

class FileStore : public Storage {
 public:
  static constexpr size_t kMaxRecordBytes = size_t(64) << 20;  // 64 MiB
  // What stands between a record's name and "PID-N" in a temporary's name.
  static constexpr const char* kTemporaryMarker = ".tmp-";

  explicit FileStore(std::string root);  // empty: no folder to keep files in

  bool usable() const { return !root_.empty(); }
  const std::string& root() const { return root_; }

  std::string read(const std::string& name) const override;  // "" when absent
  bool write(const std::string& name, const std::string& content) override;
  bool exists(const std::string& name) const override;
  bool remove(const std::string& name) override;
  // Adds `text` to the end of the file, whole or not at all: a write cut
  // short (a full disk) is cut back to the old end and reports false.
  bool append(const std::string& name, const std::string& text);
  // Adds `line` and a line end as one line of its own: when the file's last
  // line has no line end, one is put before it. Whole or not at all.
  bool append_line(const std::string& name, const std::string& line);

  // The full path of `name`, or "" when the store has no folder or the name
  // would leave it.
  std::string path_of(const std::string& name) const;
  // A new, unused file name beside the records, for a download in progress;
  // "" when there is no folder.
  std::string temporary_path(const std::string& name) const;
  // Moves a finished temporary file over the record `name` in one step.
  bool replace_with(const std::string& temporary, const std::string& name);

  // Removes what earlier runs left of their writes: regular files named as
  // temporary_path() names them ("gruns.dat.tmp-PID-N"), when PID is not a
  // process that is still running (nor this one, which may be writing).
  // Nothing else in the folder is touched. The number removed.
  size_t remove_stale_temporaries();

 private:
  bool add_to_end(const std::string& name, const std::string& text, bool own_line);

  std::string root_;
};

}  // namespace toy
