/*
 * Decodes queued sounds one at a time on a worker thread, so that a later take finds them done. A
 * name gets an entry that goes from waiting to decoding to done, and taking it removes the entry
 * and hands the chunk to the caller. One mutex guards the queue, the entries and the stop flag;
 * one condition wakes the worker, the other a caller waiting for a decode.
 */
#include "platform/sdl_sounds_ahead.h"

#include <algorithm>
#include <utility>

namespace toy {

SoundsAhead::SoundsAhead(Decode decode, Free free) : decode_(std::move(decode)), free_(std::move(free)) {
  worker_ = SDL_CreateThread(
      [](void* self) {
        static_cast<SoundsAhead*>(self)->run();
        return 0;
      },
      "toyphone-sounds", this);
}

SoundsAhead::~SoundsAhead() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  work_.notify_all();
  // Once the worker has ended, nothing else changes the entries, so they are freed without the
  // lock.
  if (worker_) SDL_WaitThread(worker_, nullptr);
  for (auto& [name, entry] : entries_)
    if (entry.chunk) free_(entry.chunk);
}

void SoundsAhead::want(const std::vector<std::string>& names) {
  if (!worker_) return;
  bool added = false;
  {
    const std::lock_guard lock(mutex_);
    for (const std::string& name : names) {
      // A name with an entry in any state is skipped, so asking twice queues it once; after a take
      // it can be queued again.
      if (!entries_.try_emplace(name).second) continue;
      queue_.push_back(name);
      added = true;
    }
  }
  if (added) work_.notify_one();
}

std::optional<Mix_Chunk*> SoundsAhead::take(const std::string& name) {
  std::unique_lock lock(mutex_);
  const auto it = entries_.find(name);
  if (it == entries_.end()) return std::nullopt;
  if (it->second.state == State::waiting) {
    // Wanted now: decoding it here is no slower than waiting for its turn.
    std::erase(queue_, name);
    entries_.erase(it);
    return std::nullopt;
  }
  // Waiting releases the mutex, which run() needs to store the chunk; names added meanwhile leave
  // the map's iterator valid.
  decoded_.wait(lock, [&] { return it->second.state == State::done; });
  Mix_Chunk* chunk = it->second.chunk;
  entries_.erase(it);
  return chunk;
}

size_t SoundsAhead::held() const {
  const std::lock_guard lock(mutex_);
  return size_t(std::count_if(entries_.begin(), entries_.end(),
                              [](const auto& entry) { return entry.second.state == State::done; }));
}

void SoundsAhead::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    const std::string name = queue_.front();
    queue_.pop_front();
    entries_[name].state = State::decoding;
    // Decoding runs unlocked, so want() and held() need not wait for it.
    lock.unlock();
    Mix_Chunk* chunk = decode_(name);
    lock.lock();
    // (Only take() removes an entry, and not while it is being decoded.)
    Entry& entry = entries_[name];
    entry.chunk = chunk;
    entry.state = State::done;
    decoded_.notify_all();
  }
}

}  // namespace toy
