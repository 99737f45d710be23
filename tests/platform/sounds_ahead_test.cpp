// Sounds decoded ahead on their own thread: each is decoded once, off the
// calling thread, in the order asked, and handed over once; a sound wanted
// before its turn is left to the caller, one wanted while being decoded is
// waited for, and whatever is never taken is freed. The decoding is a
// stand-in that can be held back, so that each case is reached for sure.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl_sounds_ahead.h"

namespace toy {
namespace {

// Makes a chunk for each name it is asked, noting the order and thread,
// and can hold the decoding of one name back until let go.
class FakeDecoding {
 public:
  Mix_Chunk* decode(const std::string& name) {
    std::unique_lock lock(mutex_);
    order_.push_back(name);
    off_caller_ = off_caller_ && std::this_thread::get_id() != caller_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return name != held_back_; });
    if (name.starts_with("broken")) return nullptr;
    ++made_;
    return new Mix_Chunk{};
  }
  void free(Mix_Chunk* chunk) {
    const std::lock_guard lock(mutex_);
    ++freed_;
    delete chunk;
  }
  void hold_back(const std::string& name) {
    const std::lock_guard lock(mutex_);
    held_back_ = name;
  }
  void let_go() {
    const std::lock_guard lock(mutex_);
    held_back_.clear();
    changed_.notify_all();
  }
  // Waits until the decoding of `count` sounds has begun.
  bool begun(size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return order_.size() >= count; });
  }
  std::vector<std::string> order() const {
    const std::lock_guard lock(mutex_);
    return order_;
  }
  int made() const { return made_; }
  int freed() const { return freed_; }
  bool off_caller() const {
    const std::lock_guard lock(mutex_);
    return off_caller_;
  }

  SoundsAhead make() {
    return SoundsAhead([this](const std::string& name) { return decode(name); },
                       [this](Mix_Chunk* chunk) { free(chunk); });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  const std::thread::id caller_ = std::this_thread::get_id();
  std::vector<std::string> order_;
  std::string held_back_;
  std::atomic<int> made_{0}, freed_{0};
  bool off_caller_ = true;
};

// Waits until `ahead` holds `count` sounds decoded.
bool holds(const SoundsAhead& ahead, size_t count) {
  for (int i = 0; i < 500 && ahead.held() < count; ++i) SDL_Delay(2);
  return ahead.held() == count;
}

TEST(SoundsAhead, DecodesEachOnceOffTheCallerInOrderAndHandsItOverOnce) {
  FakeDecoding decoding;
  {
    SoundsAhead ahead = decoding.make();
    ASSERT_TRUE(ahead.threaded());
    ahead.want({"snd_calling", "snd_lion", "broken_voice"});
    ahead.want({"snd_lion", "snd_calling", "snd_pick"});  // asked again: not again
    ASSERT_TRUE(holds(ahead, 4));
    EXPECT_EQ(decoding.order(), (std::vector<std::string>{"snd_calling", "snd_lion", "broken_voice", "snd_pick"}));
    EXPECT_TRUE(decoding.off_caller());

    const std::optional<Mix_Chunk*> lion = ahead.take("snd_lion");
    ASSERT_TRUE(lion.has_value());
    EXPECT_NE(*lion, nullptr);
    decoding.free(*lion);
    EXPECT_FALSE(ahead.take("snd_lion").has_value()) << "handed over once";
    const std::optional<Mix_Chunk*> broken = ahead.take("broken_voice");
    ASSERT_TRUE(broken.has_value()) << "a sound that cannot be read is an answer too";
    EXPECT_EQ(*broken, nullptr);
    EXPECT_FALSE(ahead.take("snd_never_asked").has_value());
    EXPECT_EQ(ahead.held(), 2u);
  }
  EXPECT_EQ(decoding.made(), 3);
  EXPECT_EQ(decoding.freed(), 3) << "the two never taken, freed with the decoder";
}

TEST(SoundsAhead, ASoundWantedBeforeItsTurnIsTheCallersAndOneBeingDecodedIsWaitedFor) {
  FakeDecoding decoding;
  SoundsAhead ahead = decoding.make();
  decoding.hold_back("snd_calling");
  ahead.want({"snd_calling", "snd_lion"});
  ASSERT_TRUE(decoding.begun(1));
  EXPECT_FALSE(ahead.take("snd_lion").has_value()) << "still waiting its turn: the caller decodes it";

  std::thread later([&] {
    SDL_Delay(50);
    decoding.let_go();
  });
  const std::optional<Mix_Chunk*> calling = ahead.take("snd_calling");
  later.join();
  ASSERT_TRUE(calling.has_value()) << "being decoded: waited for";
  EXPECT_NE(*calling, nullptr);
  decoding.free(*calling);
  SDL_Delay(50);
  EXPECT_EQ(decoding.order(), std::vector<std::string>{"snd_calling"}) << "the one taken off the queue stays undecoded";
}

TEST(SoundsAhead, StopsAfterTheSoundBeingDecodedAndFreesIt) {
  FakeDecoding decoding;
  std::thread later;
  {
    SoundsAhead ahead = decoding.make();
    decoding.hold_back("snd_calling");
    ahead.want({"snd_calling", "snd_lion"});
    ASSERT_TRUE(decoding.begun(1));
    later = std::thread([&] {
      SDL_Delay(50);
      decoding.let_go();
    });
  }
  later.join();
  EXPECT_EQ(decoding.order(), std::vector<std::string>{"snd_calling"});
  EXPECT_EQ(decoding.made(), 1);
  EXPECT_EQ(decoding.freed(), 1);
}

}  // namespace
}  // namespace toy
