#include "platform/file_store.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "platform/new_file.h"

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

#if defined(_WIN32)

bool is_regular_entry(const std::string& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() == fs::file_type::regular;
}

// Files are opened with _O_BINARY (no CRLF translation) and _O_NOINHERIT
// (not handed to programs the game starts).
constexpr int kOpenFlags = _O_BINARY | _O_NOINHERIT;

bool write_all(int fd, const std::string& text) {
  for (size_t done = 0; done < text.size();) {
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(text.size() - done, 1u << 30));
    const int n = ::_write(fd, text.data() + done, chunk);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

#else

// What is at `path` itself (a link is not followed): 0 when nothing is.
mode_t entry_type(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & S_IFMT;
}

bool is_regular_entry(const std::string& path) { return entry_type(path) == S_IFREG; }

// Opens a regular file only: never through a symbolic link, never waiting
// on a FIFO or a device. -1 for anything else.
int open_regular(const std::string& path, int flags, struct stat& st, mode_t mode = 0644) {
  const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

#endif

// Writes the whole text to a new file and makes sure it reached the disk;
// a file left unfinished is removed.
bool write_new_file(const std::string& path, const std::string& text) {
  NewFile file;
  if (!file.open(path) || !file.write(text) || !file.finish()) return false;
  file.release();
  return true;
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
  return target + kTemporaryMarker + std::to_string(process_id()) + "-" + std::to_string(counter++);
}

bool FileStore::replace_with(const std::string& temporary, const std::string& name) {
  const std::string target = path_of(name);
  std::error_code ec;
  if (target.empty()) {
    fs::remove(temporary, ec);
    return false;
  }
  // The rename replaces the entry itself: a link or a FIFO in the record's
  // place is replaced, never written through. A folder there is refused.
  fs::rename(temporary, target, ec);
  if (!ec) return true;
  std::error_code ignored;
  fs::remove(temporary, ignored);
  return false;
}

std::string FileStore::read(const std::string& name) const {
  const std::string path = path_of(name);
  if (path.empty() || !is_regular_entry(path)) return {};
#if defined(_WIN32)
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  std::string out = text.str();
  return out.size() > kMaxRecordBytes ? std::string() : out;
#else
  struct stat st;
  const int fd = open_regular(path, O_RDONLY, st);
  if (fd < 0) return {};
  std::string out;
  if (static_cast<uint64_t>(st.st_size) <= kMaxRecordBytes) {
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 || out.size() + static_cast<size_t>(n) > kMaxRecordBytes) {
        out.clear();  // unreadable, or grew past the limit: as if absent
        break;
      }
      if (n == 0) break;
      out.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fd);
  return out;
#endif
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

bool FileStore::append(const std::string& name, const std::string& text) { return add_to_end(name, text, false); }

bool FileStore::append_line(const std::string& name, const std::string& line) { return add_to_end(name, line, true); }

bool FileStore::add_to_end(const std::string& name, const std::string& text, bool own_line) {
  const std::string path = path_of(name);
  if (path.empty()) return false;
#if defined(_WIN32)
  std::error_code ec;  // also set when nothing is there yet
  const auto type = fs::symlink_status(path, ec).type();
  if (type != fs::file_type::regular && type != fs::file_type::not_found) return false;
  const int fd = ::_open(path.c_str(), _O_RDWR | _O_APPEND | _O_CREAT | kOpenFlags, _S_IREAD | _S_IWRITE);
  if (fd < 0) return false;
  const int64_t old_size = ::_lseeki64(fd, 0, SEEK_END);
  bool ok = old_size >= 0;
  std::string data;
  if (ok && own_line && old_size > 0) {
    char last = 0;
    ok = ::_lseeki64(fd, old_size - 1, SEEK_SET) == old_size - 1 && ::_read(fd, &last, 1) == 1;
    if (last != '\n') data = "\n";
  }
  data += text;
  if (own_line) data += '\n';
  // With _O_APPEND every write goes to the end, wherever the file position is.
  ok = ok && write_all(fd, data) && ::_commit(fd) == 0;
  if (!ok && old_size >= 0 && ::_chsize_s(fd, old_size) == 0) ::_commit(fd);  // cut back what was written of it
  return ::_close(fd) == 0 && ok;
#else
  const mode_t type = entry_type(path);
  if (type != 0 && type != S_IFREG) return false;
  struct stat st;
  const int fd = open_regular(path, O_RDWR | O_APPEND | O_CREAT, st);
  if (fd < 0) return false;
  const off_t old_size = st.st_size;
  std::string data;
  bool ok = true;
  if (own_line && old_size > 0) {
    char last = 0;
    ok = ::pread(fd, &last, 1, old_size - 1) == 1;
    if (last != '\n') data = "\n";
  }
  data += text;
  if (own_line) data += '\n';
  ok = ok && write_all(fd, data) && ::fsync(fd) == 0;
  if (!ok && ::ftruncate(fd, old_size) == 0) ::fsync(fd);  // cut back what was written of it
  return ::close(fd) == 0 && ok;
#endif
}

bool FileStore::exists(const std::string& name) const {
  const std::string path = path_of(name);
  return !path.empty() && is_regular_entry(path);
}

bool FileStore::remove(const std::string& name) {
  const std::string path = path_of(name);
  if (path.empty() || !is_regular_entry(path)) return false;
  std::error_code ec;
  return fs::remove(path, ec);
}

}  // namespace toy
