#include "platform/sdl_audio.h"

#include <SDL.h>

namespace toy {

SdlAudio::SdlAudio(std::string assets_dir) : reader_(std::move(assets_dir)) {
  Mix_Init(MIX_INIT_OGG);
  if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    SDL_Log("toyphone: no sound (%s)", Mix_GetError());
    return;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  priorities_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
  }
  Mix_Quit();
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
  // The pipeline makes each sound Ogg or WAV, as its manifest entry says.
  const std::string file = "sounds/" + name;
  Mix_Chunk* c = reader_.load({file + ".ogg", file + ".wav"}, [](SDL_RWops* rw) { return Mix_LoadWAV_RW(rw, 1); });
  chunks_[name] = c;
  return c;
}

int SdlAudio::pick_channel(int priority) {
  int lowest = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (!Mix_Playing(ch)) return ch;
    if (lowest < 0 || priorities_[size_t(ch)] < priorities_[size_t(lowest)]) lowest = ch;
  }
  if (lowest >= 0 && priorities_[size_t(lowest)] <= priority) {
    Mix_HaltChannel(lowest);
    return lowest;
  }
  return -1;
}

void SdlAudio::play(const std::string& name, int priority, bool loop) {
  if (!open_) return;
  Mix_Chunk* c = chunk(name);
  if (!c) return;
  const int ch = pick_channel(priority);
  if (ch < 0) return;
  priorities_[size_t(ch)] = priority;
  Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

void SdlAudio::stop_all() {
  if (open_) Mix_HaltChannel(-1);
}

}  // namespace toy
