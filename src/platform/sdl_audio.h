#pragma once
// Sound through SDL2_mixer. Sounds are read by the asset reader on first
// use; a missing or damaged one is silent. When every channel is busy,
// a new sound takes the channel of the lowest-priority sound playing, as long
// as that one's priority is not above its own; otherwise it is dropped.
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "platform/asset_reader.h"

namespace toy {

class SdlAudio : public AudioBackend {
 public:
  static constexpr int kChannels = 24;

  explicit SdlAudio(std::string assets_dir);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool ok() const { return open_; }
  void play(const std::string& name, int priority, bool loop) override;
  void stop_all() override;

 private:
  Mix_Chunk* chunk(const std::string& name);
  int pick_channel(int priority);

  AssetReader reader_;
  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<int> priorities_;
};

}  // namespace toy
