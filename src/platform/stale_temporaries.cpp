// Sweeping the data folder of the temporary files that runs killed in the
// middle of a write (a phone ends an app at any moment) leave behind.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/file_store.h"

#if defined(_WIN32)
#include <windows.h>
#include <process.h>
#else
#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace toy {

namespace fs = std::filesystem;

namespace {

bool all_digits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The process id of a temporary's name "RECORD.tmp-PID-N"; nothing when
// the name is not one of ours.
std::optional<uint64_t> writer_of(const std::string& name) {
  const std::string marker = FileStore::kTemporaryMarker;
  const size_t at = name.rfind(marker);
  if (at == std::string::npos || at == 0) return std::nullopt;  // a record's name comes first
  const std::string rest = name.substr(at + marker.size());
  const size_t dash = rest.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const std::string pid = rest.substr(0, dash), count = rest.substr(dash + 1);
  if (!all_digits(pid) || !all_digits(count) || pid.size() > 10) return std::nullopt;
  return std::stoull(pid);
}

bool is_this_process(uint64_t pid) {
#if defined(_WIN32)
  return pid == static_cast<uint64_t>(_getpid());
#else
  return pid == static_cast<uint64_t>(getpid());
#endif
}

// Whether a process of that id runs now. An id the system has since given
// to another program keeps a stale file only until a later start.
bool is_running(uint64_t pid) {
#if defined(_WIN32)
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  DWORD code = 0;
  const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
#else
  if (pid == 0 || pid > static_cast<uint64_t>(INT32_MAX)) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#endif
}

}  // namespace

size_t FileStore::remove_stale_temporaries() {
  if (root_.empty()) return 0;
  size_t removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto pid = writer_of(name);
    if (!pid || is_this_process(*pid) || is_running(*pid)) continue;
    // Only regular files: a link or a folder of that name is not ours.
    std::error_code type_error;
    if (it->symlink_status(type_error).type() != fs::file_type::regular) continue;
    std::error_code remove_error;
    if (fs::remove(it->path(), remove_error)) ++removed;
  }
  return removed;
}

}  // namespace toy
