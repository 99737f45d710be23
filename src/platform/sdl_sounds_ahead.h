#pragma once
// Sounds decoded before they are first played, on a thread of their own:
// an Ogg ring or voice takes 2-6 ms to decode whole, too long for the frame
// that starts it. A sound asked for is decoded once and handed over once;
// one wanted before its turn came is left to the caller to decode then.
#include <SDL.h>
#include <SDL_mixer.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace toy {

class SoundsAhead {
 public:
  // Decodes one sound by name, on the decoder's thread (nullptr when it
  // cannot be read); frees one decoded and never taken.
  using Decode = std::function<Mix_Chunk*(const std::string& name)>;
  using Free = std::function<void(Mix_Chunk*)>;

  SoundsAhead(Decode decode, Free free);
  // Stops after the sound being decoded and frees what was not taken.
  ~SoundsAhead();
  SoundsAhead(const SoundsAhead&) = delete;
  SoundsAhead& operator=(const SoundsAhead&) = delete;

  // Where no thread can be made (the browser), nothing is decoded ahead.
  bool threaded() const { return worker_ != nullptr; }
  // Queues each of `names` not asked for before, in their order.
  void want(const std::vector<std::string>& names);
  // The sound decoded ahead (nullptr: it cannot be read), waiting for it
  // while it is being decoded; nullopt when it was never asked for or is
  // still waiting its turn, which is then taken off the queue.
  std::optional<Mix_Chunk*> take(const std::string& name);
  // How many sounds it holds decoded, not yet taken.
  size_t held() const;

 private:
  enum class State { waiting, decoding, done };
  struct Entry {
    State state = State::waiting;
    Mix_Chunk* chunk = nullptr;
  };

  void run();

  Decode decode_;
  Free free_;
  mutable std::mutex mutex_;
  std::condition_variable work_;     // a sound was asked for, or it stops
  std::condition_variable decoded_;  // a sound is decoded
  std::deque<std::string> queue_;    // waiting their turn, in order
  std::map<std::string, Entry> entries_;
  bool stop_ = false;
  // An SDL thread, as the picture decoder's: SDL frees its per-thread state
  // only for threads of its own.
  SDL_Thread* worker_ = nullptr;
};

}  // namespace toy
