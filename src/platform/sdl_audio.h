#pragma once
// Sound through SDL2_mixer. Sounds are read by the asset reader on first
// use; a missing or damaged one is silent. When every channel is busy,
// a new sound takes the channel of the lowest-priority sound playing, as long
// as that one's priority is not above its own; otherwise it is dropped.
//
// The background tunes play as SDL_mixer's music, beside the channels, so no
// pile of key presses can take them away; a new tune replaces the one
// playing. Each sound plays at the gain of its mix group, which the asset
// manifest gives (platform/sound_mix.h),
// and the mix is made in floating point and passed through a limiter before
// it reaches the device, so sounds that add up past full scale are turned
// down instead of clipped.
//
// While nothing plays the sound device is paused, so that a quiet screen
// costs no mixing: rest_while_quiet() pauses it once a frame when every
// channel and the music have ended, and play() resumes it before the sound
// starts, in the same frame.
//
// Sounds the game may start within seconds (a call's tone and voice) are
// decoded ahead, off the frame loop (decode_ahead()); every other sound is
// read on first use. Either way a sound is read once and kept.
//
// The sound may be opened later than it is made (Opening::later): the
// window opens it once its first frame is on the screen, so that loading
// the mixer library and opening the device do not hold up that frame. A
// sound asked for before then opens it at once.
#include <SDL_mixer.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/asset_catalog.h"
#include "engine/audio.h"
#include "platform/asset_reader.h"
#include "platform/mixer_library.h"
#include "platform/output_limiter.h"
#include "platform/sdl_sounds_ahead.h"
#include "platform/sound_mix.h"

namespace toy {

class SdlAudio : public AudioBackend {
 public:
  static constexpr int kChannels = 24;
  static constexpr int kRate = 44100;

  // One block of what goes to the device: interleaved samples after the
  // limiter, and the loudest sample of the block before it.
  struct MixBlock {
    const float* samples;
    int count;
    int channels;
    float loudest_before_limit;
  };
  using OutputTap = std::function<void(const MixBlock&)>;

  enum class Opening { now, later };

  // Takes each sound's mix group from `assets`, which need not outlive it.
  // Opening::now opens the sound here, on the audio of SDL as the caller
  // set it up (none, and the game is silent); Opening::later leaves it to
  // open().
  SdlAudio(std::string assets_dir, const AssetCatalog& assets, Opening opening = Opening::now);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the sound, once: starts SDL's audio if the caller has not, loads
  // the mixer library and opens the device. Without any of them the game
  // goes on silent. `mixer` is the library to use (a test hands in none).
  void open(const MixerLibrary* mixer);
  void open() { open(mixer_library()); }
  // Whether open() has been tried.
  bool opened() const { return tried_; }

  bool ok() const { return open_; }
  void play(const std::string& name, int priority, bool loop) override;
  void stop_all() override;
  // Pauses the device when nothing plays (called once a frame).
  void rest_while_quiet();
  // Decodes those of `names` not yet read on a thread of their own, in
  // their order, so that the frame that first plays one does not wait for
  // its decoding (called once a frame; cheap when nothing is new). Tunes
  // are streamed as they play and left out. Nothing before the sound is
  // opened, nor where no thread can be made.
  void decode_ahead(const std::vector<std::string>& names);
  // Sounds that could not be read are read again when next played: their
  // files may have arrived since.
  void retry_missing();
  // Whether the device is paused now.
  bool resting() const { return resting_; }

  // Hands every block the device gets to `tap`, on the audio thread (the
  // tests measure the mix with it). An empty tap stops it.
  void set_output_tap(OutputTap tap);

 private:
  static void post_mix(void* self, Uint8* stream, int bytes);
  template <class Sound, class Decode>
  Sound* load_once(std::map<std::string, Sound*>& loaded, const std::string& name, Decode&& decode);
  Mix_Chunk* chunk(const std::string& name);
  Mix_Music* music(const std::string& name);
  int pick_channel(int priority);
  void wake();

  SoundKind kind_of(const std::string& name) const;

  AssetReader reader_;
  AssetReader ahead_reader_;  // the decoder's thread's own
  std::unique_ptr<SoundsAhead> ahead_;
  std::map<std::string, SoundKind> kinds_;
  const MixerLibrary* mix_ = nullptr;  // set while open_
  bool tried_ = false;
  bool own_audio_ = false;  // SDL's audio was started here, and is stopped here
  bool open_ = false;
  int device_channels_ = 2;
  SDL_AudioDeviceID device_ = 0;  // the mixer's device; 0 when it was not found
  bool resting_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> tunes_;
  std::vector<int> priorities_;
  OutputLimiter limiter_{kRate};
  std::mutex tap_mutex_;  // the tap is set here and called on the audio thread
  OutputTap tap_;
};

}  // namespace toy
