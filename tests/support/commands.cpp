/*
 * Runs command lines through the platform's shell and returns their output and exit status, and
 * gives tests a temporary folder that goes away with its object. Two sets of the same functions,
 * one for cmd.exe and one for a POSIX shell, are chosen at compile time, so callers need no
 * platform checks. A caller quotes the words, may put environment settings in front, and passes
 * the line to run_command, which merges stderr into the output.
 */
#include "support/commands.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace toy::testing {

#if defined(_WIN32)

// The command line goes to cmd.exe /c, which drops the first and the last
// quote of the line when there are more than two: one more pair around the
// whole line keeps the quotes of its words.
CommandResult run_command(const std::string& command_line) {
  CommandResult r;
  FILE* p = _popen(("\"" + command_line + " 2>&1\"").c_str(), "rb");
  if (!p) {
    r.output = std::string("cmd.exe did not start: ") + std::strerror(errno);
    return r;
  }
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  r.status = _pclose(p);
  if (r.status == -1) r.output += std::string("\n(cmd.exe's exit was not seen: ") + std::strerror(errno) + ")";
  return r;
}

std::string shell_quoted(const std::string& text) { return "\"" + text + "\""; }

bool on_path(const std::string& program) {
  return run_command("where " + shell_quoted(program) + " >NUL").status == 0;
}

std::string with_environment(const Environment& settings, const std::string& command_line) {
  std::string line;
  // The quotes enclose name and value together, so the space before && doesn't become part of the
  // value.
  for (const auto& [name, value] : settings) line += "set \"" + name + "=" + value + "\" && ";
  return line + command_line;
}

#else

CommandResult run_command(const std::string& command_line) {
  CommandResult r;
  FILE* p = popen((command_line + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int raw = pclose(p);
  // pclose returns a wait status, not the exit code, so it has to be unpacked. A shell ended by a
  // signal has no exit code and gives -1.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

std::string shell_quoted(const std::string& text) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the word, adds an escaped quote
  // and opens it again: it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

bool on_path(const std::string& program) {
  return run_command("command -v " + shell_quoted(program) + " >/dev/null").status == 0;
}

std::string with_environment(const Environment& settings, const std::string& command_line) {
  std::string line;
  // Only the value is quoted, because a shell doesn't take a quoted name as an assignment.
  for (const auto& [name, value] : settings) line += name + "=" + shell_quoted(value) + " ";
  return line + command_line;
}

#endif

TempFolder::TempFolder(const std::string& prefix) {
  std::random_device rd;
  // create_directories accepts a folder that already exists, so only the random numbers keep
  // parallel runs apart.
  path_ = std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports failure without throwing, and an exception leaving a
  // destructor would end the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace toy::testing
