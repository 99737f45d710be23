#pragma once
// Work the frame must not wait for (flushing a finished download to the
// disk and moving it into place, which can take tens of milliseconds), done
// in the order it was handed over, on a thread of its own that starts with
// the first task.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace toy {

class BackgroundQueue {
 public:
  BackgroundQueue() = default;
  // Does every task handed over, then stops.
  ~BackgroundQueue();
  BackgroundQueue(const BackgroundQueue&) = delete;
  BackgroundQueue& operator=(const BackgroundQueue&) = delete;

  void add(std::function<void()> task);
  // Waits until every task handed over so far is done, or until `deadline`.
  void wait_done(std::chrono::steady_clock::time_point deadline);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable work_;  // a task came, or the queue is stopping
  std::condition_variable idle_;  // the last task is done
  std::deque<std::function<void()>> tasks_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace toy
