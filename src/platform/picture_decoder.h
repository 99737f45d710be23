#pragma once
// Decodes picture files on a thread of its own, so that a screen's pictures
// are ready before the frame that first shows them: the frame then only
// turns a decoded picture into a texture, which a renderer must do on its
// own thread. A picture asked for before its turn came is decoded by the
// one who asks, as if it had never been queued.
//
// A decoder may also make each picture smaller than its file (`shrink`
// below 1), for a window that shows the room at less than the files' size:
// the picture then holds no more pixels than the screen shows of it.
#include <SDL.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace toy {

class PictureDecoder {
 public:
  // One picture: the files that may hold it, best first (the first that
  // opens is decoded). `files[0]` names it.
  using Choices = std::vector<std::string>;

  // Decodes `pictures` in order, each file opened as `root`/name, and
  // scales each by `shrink` when that is below 1.
  PictureDecoder(std::string root, std::vector<Choices> pictures, double shrink = 1.0);
  // Stops after the picture being decoded and frees what was not taken.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // The decoded picture named `name`, now the caller's to free; nullptr when
  // it was never queued, is still waiting its turn (it is then dropped from
  // the queue) or could not be decoded. Waits for a decode under way.
  SDL_Surface* take(const std::string& name);
  // The first picture, in queue order, that is decoded and not yet taken,
  // now the caller's, and its name; nullptr when none is ready. Never waits.
  SDL_Surface* take_next_decoded(std::string& name);

  // Whether every queued picture has been decoded or taken.
  bool finished() const;

  // Whether the pictures are decoded on a thread of the decoder's own. Where
  // none can be made (the browser), the host decodes them one at a time
  // with decode_next(), on frames with time to spare.
  bool threaded() const { return worker_ != nullptr; }
  // Decodes the next waiting picture here and now (it is then the next
  // take_next_decoded() gives); false when none waits. Only without a thread.
  bool decode_next();

 private:
  enum class State { waiting, decoding, done };
  struct Entry {
    Choices files;
    State state = State::waiting;
    SDL_Surface* surface = nullptr;
  };

  void run();
  SDL_Surface* decode(const Choices& files) const;

  std::string root_;
  double shrink_;
  std::vector<std::string> order_;
  mutable std::mutex mutex_;
  std::condition_variable decoded_;
  std::map<std::string, Entry> entries_;
  size_t next_ = 0;  // into order_
  bool stop_ = false;
  // An SDL thread, not a std::thread: SDL keeps per-thread state (the
  // error text a failed open sets) that it frees only for threads of its own.
  SDL_Thread* worker_ = nullptr;
};

}  // namespace toy
