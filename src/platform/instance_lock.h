#pragma once
// One window copy of the game per data folder: a lock file in the folder,
// held for the life of the run, so that two copies never write the same
// files at once. The system drops the lock when the process ends, however
// it ends, so a crash leaves nothing to clean up.
#include <string>

namespace toy {

class InstanceLock {
 public:
  enum class State {
    held,         // this run has the folder
    in_use,       // another run has it
    unavailable,  // no folder, or the lock file cannot be made: nothing to guard
  };

  // Tries once, without waiting. An empty `data_dir` is unavailable.
  explicit InstanceLock(const std::string& data_dir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  State state() const { return state_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  State state_ = State::unavailable;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace toy
