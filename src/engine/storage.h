#pragma once
// The game's small local files, by plain name, in the game's own storage
// area. Failures are quiet: a file that cannot be read reads as "", a write
// that fails reports false and leaves the old file as it was. Every write
// replaces the whole file at once, so a crash never leaves half a record.
//
// Numbers in INI files ("[section]" lines and "key=value" lines) are read
// and written on top of the same operations.
#include <map>
#include <optional>
#include <string>

namespace toy {

class Storage {
 public:
  virtual ~Storage() = default;

  // The file's whole content (bytes), "" when absent or unreadable.
  virtual std::string read(const std::string& name) const = 0;
  // Creates the file or replaces its whole content at once.
  virtual bool write(const std::string& name, const std::string& content) = 0;
  virtual bool exists(const std::string& name) const = 0;
  // True when there was a file and it is gone now.
  virtual bool remove(const std::string& name) = 0;

  // The number under `key` in `section`; nothing when the file, the section
  // or the key is missing or the value is not a number.
  std::optional<double> read_ini_number(const std::string& file, const std::string& section,
                                        const std::string& key) const;
  // Sets `key` in `section` to `value`, keeping every other line of the file.
  bool write_ini_number(const std::string& file, const std::string& section, const std::string& key, double value);
  // The same for a count written in plain decimal ("12", "-3"), exact over
  // the whole range of a long long, where a double is not.
  std::optional<long long> read_ini_count(const std::string& file, const std::string& section,
                                          const std::string& key) const;
  bool write_ini_count(const std::string& file, const std::string& section, const std::string& key, long long value);
};

// Keeps files in memory: the storage of tests and of runs with no folder.
class MemoryStorage : public Storage {
 public:
  std::string read(const std::string& name) const override;
  bool write(const std::string& name, const std::string& content) override;
  bool exists(const std::string& name) const override;
  bool remove(const std::string& name) override;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace toy
