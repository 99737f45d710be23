#pragma once
// A file made new for writing: created exclusively (never opened over
// anything already at its path, a link included), written whole, and
// flushed to the disk before it is closed. The data folder's records and
// the network's downloads are written through one of these under a
// temporary name, and only then take the place of the file they replace.
#include <cstddef>
#include <string>

namespace toy {

class NewFile {
 public:
  NewFile() = default;
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  ~NewFile() { discard(); }

  // False when something is at `path` already or the file cannot be made.
  bool open(const std::string& path);
  const std::string& path() const { return path_; }
  // Writes all of it; false when any of it could not be written.
  bool write(const char* data, size_t size);
  bool write(const std::string& text) { return write(text.data(), text.size()); }
  // Flushes the file to the disk and closes it, leaving it in place; false
  // when any of that failed.
  bool finish();
  // Closes the file if it is open and removes it, unless released.
  void discard();
  // The file is no longer ours to remove (it has replaced its target).
  void release() { path_.clear(); }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace toy
