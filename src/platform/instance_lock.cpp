/*
 * Takes an exclusive lock on a file in the data folder when constructed and keeps that file open
 * until the destructor closes it, which ends the lock. The state starts as unavailable, so each
 * early return reports that without setting it. The file stays on disk afterwards: the lock
 * decides who has the folder, not the file's existence.
 */
#include "platform/instance_lock.h"

#include "platform/folder_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace toy {

namespace {

constexpr const char* kLockName = "toyphone.lock";

}  // namespace

#ifdef _WIN32

InstanceLock::InstanceLock(const std::string& data_dir) {
  if (data_dir.empty()) return;
  path_ = path_in_folder(data_dir, kLockName);
  // The folder's name is UTF-8, as SDL gives it.
  const int n = MultiByteToWideChar(CP_UTF8, 0, path_.c_str(), -1, nullptr, 0);
  std::wstring wide(n > 0 ? n : 0, L'\0');
  if (n <= 0 || MultiByteToWideChar(CP_UTF8, 0, path_.c_str(), -1, wide.data(), n) != n) return;
  // Sharing read and write lets a second copy open the file too, so that it reaches the lock and
  // reports in_use.
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  OVERLAPPED at{};
  if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    handle_ = h;
    state_ = State::held;
    return;
  }
  // The error is read before CloseHandle, which could replace it.
  state_ = GetLastError() == ERROR_LOCK_VIOLATION ? State::in_use : State::unavailable;
  CloseHandle(h);
}

InstanceLock::~InstanceLock() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
}

#else

InstanceLock::InstanceLock(const std::string& data_dir) {
  if (data_dir.empty()) return;
  path_ = path_in_folder(data_dir, kLockName);
  // A child process that inherited the descriptor would share the flock and could hold it after
  // the game ended, hence O_CLOEXEC.
  const int fd = open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    fd_ = fd;
    state_ = State::held;
    return;
  }
  // A file system without locks guards nothing, but must not stop the game.
  state_ = errno == EWOULDBLOCK ? State::in_use : State::unavailable;
  close(fd);
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

#endif

}  // namespace toy
