#pragma once
// Decodes picture files on a thread of its own, so that a screen's pictures
// are ready before the frame that first shows them: the frame then only
// turns a decoded picture into a texture, which a renderer must do on its
// own thread. A picture asked for before its turn came is decoded by the
// one who asks, as if it had never been queued.
//
// What it decodes can change as the game goes on (want()): pictures no
// longer wanted are dropped from the queue, or freed if already decoded,
// so that it never holds more than the pictures wanted now.
//
// A decoder may also make each picture smaller than its file (`shrink`
// below 1), for a window that shows the room at less than the files' size:
// the picture then holds no more pixels than the screen shows of it. And it
// may convert each picture to the pixel format its texture will have, so
// that the upload is a plain copy.
#include <SDL.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace toy {

// The pixel formats decoded pictures are handed over in: those with an
// alpha channel in one, opaque ones in the other, as their textures will
// hold them (SDL_PIXELFORMAT_UNKNOWN: as decoded).
struct PictureFormats {
  Uint32 alpha = SDL_PIXELFORMAT_UNKNOWN;
  Uint32 opaque = SDL_PIXELFORMAT_UNKNOWN;
};

class PictureDecoder {
 public:
  // One picture: the files that may hold it, best first (the first that
  // opens is decoded). `files[0]` names it.
  using Choices = std::vector<std::string>;

  using Formats = PictureFormats;

  // Opens each file as `root`/name, scales each picture by `shrink` when
  // that is below 1 and converts it to `formats`. Decodes `pictures`, in
  // order, to begin with.
  explicit PictureDecoder(std::string root, std::vector<Choices> pictures = {}, double shrink = 1.0,
                          Formats formats = {});
  // Stops after the picture being decoded and frees what was not taken.
  ~PictureDecoder();
  PictureDecoder(const PictureDecoder&) = delete;
  PictureDecoder& operator=(const PictureDecoder&) = delete;

  // One picture wanted, and how much smaller than the decoder's own size
  // to make it (at most 1): a picture that will not be shown larger than
  // half its size need hold no more pixels than that.
  struct Wanted {
    Choices files;
    double scale = 1.0;
  };

  // From now on decodes exactly `pictures`, in this order: those new to it
  // join the queue, those it was given before and are not among them are
  // dropped (freed, if decoded and not taken), and one wanted now at
  // another scale is decoded again at that scale. A picture already taken
  // is decoded again only if it is given again after it was taken.
  void want(std::vector<Wanted> pictures);
  void want(std::vector<Choices> pictures);

  // The decoded picture named `name`, now the caller's to free; nullptr when
  // it was never queued, is still waiting its turn (it is then dropped from
  // the queue) or could not be decoded. Waits for a decode under way.
  SDL_Surface* take(const std::string& name);
  // The first picture, in queue order, that is decoded and not yet taken,
  // now the caller's, and its name; nullptr when none is ready. Never waits.
  SDL_Surface* take_next_decoded(std::string& name);
  // The pixels of the picture take_next_decoded() would give now; 0 when
  // none is ready.
  long next_decoded_pixels() const;

  // Whether every queued picture has been decoded or taken.
  bool finished() const;
  // How many pictures it holds decoded, not yet taken.
  size_t held() const;

  // What the decoder makes of a picture decoded elsewhere: `picture`
  // scaled and converted as above (frees what it replaces), its opaque
  // parts noted on it (opaque_parts.h).
  static SDL_Surface* prepare(SDL_Surface* picture, double shrink, Formats formats);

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
    double scale = 1.0;
    bool dropped = false;  // no longer wanted while being decoded
    bool redo = false;     // wanted at another scale while being decoded
  };

  void run();
  SDL_Surface* decode(const Choices& files, double scale) const;

  std::string root_;
  double shrink_;
  Formats formats_;
  std::vector<std::string> order_;  // what is wanted, in order
  mutable std::mutex mutex_;
  std::condition_variable decoded_;
  std::condition_variable work_;
  std::map<std::string, Entry> entries_;
  bool stop_ = false;
  // An SDL thread, not a std::thread: SDL keeps per-thread state (the
  // error text a failed open sets) that it frees only for threads of its own.
  SDL_Thread* worker_ = nullptr;
};

}  // namespace toy
