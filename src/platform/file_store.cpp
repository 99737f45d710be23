#include "platform/file_store.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#if defined(_WIN32)
#include <process.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace toy {

namespace fs = std::filesystem;

namespace {

int process_id() {
#if defined(_WIN32)
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// Writes the whole text to a new file and makes sure it reached the disk.
bool write_new_file(const std::string& path, const std::string& text) {
#if defined(_WIN32)
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.flush();
  return static_cast<bool>(out);
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
#endif
}

}  // namespace

FileStore::FileStore(std::string root) : root_(std::move(root)) {}

std::string FileStore::path_of(const std::string& name) const {
  // Only plain names: the store never reaches outside its folder.
  if (root_.empty() || name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos || name.find('\0') != std::string::npos)
    return {};
  return (fs::path(root_) / name).string();
}

std::string FileStore::temporary_path(const std::string& name) const {
  static std::atomic<unsigned> counter{0};
  const std::string target = path_of(name);
  if (target.empty()) return {};
  return target + ".tmp-" + std::to_string(process_id()) + "-" + std::to_string(counter++);
}

bool FileStore::replace_with(const std::string& temporary, const std::string& name) {
  const std::string target = path_of(name);
  std::error_code ec;
  if (target.empty()) {
    fs::remove(temporary, ec);
    return false;
  }
  fs::rename(temporary, target, ec);
  if (ec) fs::remove(temporary, ec);
  return !ec;
}

std::string FileStore::read(const std::string& name) const {
  const std::string path = path_of(name);
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool FileStore::write(const std::string& name, const std::string& content) {
  const std::string temporary = temporary_path(name);
  if (temporary.empty()) return false;
  if (!write_new_file(temporary, content)) {
    std::error_code ec;
    fs::remove(temporary, ec);
    return false;
  }
  return replace_with(temporary, name);
}

bool FileStore::append(const std::string& name, const std::string& text) {
  const std::string path = path_of(name);
  if (path.empty()) return false;
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << text;
  return static_cast<bool>(out.flush());
}

bool FileStore::exists(const std::string& name) const {
  const std::string path = path_of(name);
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool FileStore::remove(const std::string& name) {
  const std::string path = path_of(name);
  if (path.empty()) return false;
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace toy
