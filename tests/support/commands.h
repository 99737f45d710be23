#pragma once
// Running programs from a test as a user would from a shell, and folders
// of their own for them to work in.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace toy::testing {

struct CommandResult {
  int status = -1;     // the exit status; -1 when the program did not exit
  std::string output;  // stdout and stderr together
};

// Runs a command line and waits for it: through sh, or on Windows through
// cmd.exe, so a line meant for both uses only words, quoted words and 2>&1.
CommandResult run_command(const std::string& command_line);

// `text` quoted for the shell (or cmd.exe), as one word.
std::string shell_quoted(const std::string& text);

// `command_line` with the environment variables NAME=VALUE set for it alone.
using Environment = std::vector<std::pair<std::string, std::string>>;
std::string with_environment(const Environment& settings, const std::string& command_line);

// Whether a program of this name is on the PATH.
bool on_path(const std::string& program);

// A new, empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

}  // namespace toy::testing
