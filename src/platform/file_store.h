#pragma once
// The game's small local files, all in one folder (the data folder). Names
// are plain file names inside that folder. Failures are quiet: a file that
// cannot be read reads as "", a write that fails reports false and changes
// nothing else. A store without a folder holds nothing and keeps nothing.
#include <ios>
#include <string>

namespace toy {

class FileStore {
 public:
  explicit FileStore(std::string root);  // empty: no folder to keep files in

  bool usable() const { return !root_.empty(); }
  const std::string& root() const { return root_; }

  std::string read(const std::string& name) const;  // "" when absent
  bool write(const std::string& name, const std::string& text);
  bool append(const std::string& name, const std::string& text);
  bool exists(const std::string& name) const;
  bool remove(const std::string& name);

 private:
  // The full path of `name`, or "" when the store has no folder or the name
  // would leave it.
  std::string path_of(const std::string& name) const;
  bool put(const std::string& name, const std::string& text, std::ios::openmode mode);

  std::string root_;
};

}  // namespace toy
