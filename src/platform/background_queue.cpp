/*
 * Passes tasks from callers to one worker thread, with a single mutex guarding the queue and both
 * flags.
 */
#include "platform/background_queue.h"

namespace toy {

BackgroundQueue::~BackgroundQueue() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  work_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundQueue::add(std::function<void()> task) {
  {
    const std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  work_.notify_one();
}

void BackgroundQueue::wait_done(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // An empty queue is not enough: the last task leaves it before it runs, and busy_ covers that
  // time.
  idle_.wait_until(lock, deadline, [this] { return tasks_.empty() && !busy_; });
}

void BackgroundQueue::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
    if (tasks_.empty()) return;  // stopping, and nothing is left to do
    std::function<void()> task = std::move(tasks_.front());
    tasks_.pop_front();
    busy_ = true;
    // Released while the task runs, so add() does not have to wait for it.
    lock.unlock();
    task();
    lock.lock();
    busy_ = false;
    if (tasks_.empty()) idle_.notify_all();
  }
}

}  // namespace toy
