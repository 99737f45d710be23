/*
 * Creates a file, writes it straight through a descriptor and flushes it, while two fields track
 * what is left to undo: fd_ as long as the file is open, path_ as long as it is still to be
 * removed. After open, write and finish, a caller keeps the file by calling release; otherwise
 * discard, which the destructor also runs, deletes it.
 */
#include "platform/new_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace toy {

bool NewFile::open(const std::string& path) {
  if (fd_ >= 0) return false;
#if defined(_WIN32)
  // _O_BINARY: no CRLF translation; _O_NOINHERIT: not handed to programs the
  // game starts.
  fd_ = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
#else
  // O_EXCL with O_CREAT fails on anything already there, a link included.
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
#endif
  if (fd_ < 0) return false;
  // Set only once the file was created here, so discard never removes one that was there before.
  path_ = path;
  return true;
}

bool NewFile::write(const char* data, size_t size) {
  if (fd_ < 0) return false;
  for (size_t done = 0; done < size;) {
#if defined(_WIN32)
    // _write returns an int, so each chunk stays within its range: 2.5 GiB takes at least three
    // calls.
    const unsigned chunk = static_cast<unsigned>(std::min<size_t>(size - done, 1u << 30));
    const int n = ::_write(fd_, data + done, chunk);
#else
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
#endif
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool NewFile::finish() {
  if (fd_ < 0) return false;
#if defined(_WIN32)
  // The close runs even when the flush fails; path_ stays set, so discard can still remove the
  // file.
  const bool flushed = ::_commit(fd_) == 0;
  const bool closed = ::_close(fd_) == 0;
#else
  const bool flushed = ::fsync(fd_) == 0;
  const bool closed = ::close(fd_) == 0;
#endif
  fd_ = -1;
  return flushed && closed;
}

void NewFile::discard() {
  if (fd_ >= 0) {
#if defined(_WIN32)
    ::_close(fd_);
#else
    ::close(fd_);
#endif
    fd_ = -1;
  }
  if (!path_.empty()) {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
    path_.clear();
  }
}

}  // namespace toy
