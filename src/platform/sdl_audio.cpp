#include "platform/sdl_audio.h"

#include <SDL.h>

namespace toy {

namespace {

// The device SDL_mixer opened. SDL_mixer keeps its id to itself, but it is
// the one device of this program: the only id of the first few that SDL
// reports as open. 0 when none is, or more than one.
SDL_AudioDeviceID mixer_device() {
  SDL_AudioDeviceID found = 0;
  for (SDL_AudioDeviceID id = 1; id <= 32; ++id) {
    if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_STOPPED) continue;
    if (found != 0) return 0;
    found = id;
  }
  return found;
}

}  // namespace

SdlAudio::SdlAudio(std::string assets_dir, const AssetCatalog& assets) : reader_(std::move(assets_dir)) {
  for (const std::string& name : assets.sound_names()) kinds_.emplace(name, sound_kind(assets.sound_mix(name)));
  Mix_Init(MIX_INIT_OGG);
  if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
  // Floating point, so that channels adding up past full scale are kept
  // whole until the limiter turns them down; SDL converts to whatever the
  // device takes after that.
  if (Mix_OpenAudio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
    SDL_Log("toyphone: no sound (%s)", Mix_GetError());
    return;
  }
  open_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  device_channels_ = channels;
  if (rate != kRate) limiter_ = OutputLimiter(rate);
  Mix_AllocateChannels(kChannels);
  priorities_.assign(kChannels, 0);
  Mix_VolumeMusic(mixer_volume(SoundKind::music));
  device_ = mixer_device();
  if (format == AUDIO_F32SYS) {
    Mix_SetPostMix(&SdlAudio::post_mix, this);
  } else {
    SDL_Log("toyphone: the mixer runs in format %#x, so loud overlaps may clip", format);
  }
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    for (auto& [name, m] : tunes_)
      if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
  }
  Mix_Quit();
}

void SdlAudio::post_mix(void* self, Uint8* stream, int bytes) {
  auto* audio = static_cast<SdlAudio*>(self);
  auto* samples = reinterpret_cast<float*>(stream);
  const int count = bytes / int(sizeof(float));
  const int channels = audio->device_channels_;
  const float loudest = audio->limiter_.process(samples, count / channels, channels);
  const std::lock_guard lock(audio->tap_mutex_);
  if (audio->tap_) audio->tap_(MixBlock{samples, count, channels, loudest});
}

void SdlAudio::set_output_tap(OutputTap tap) {
  const std::lock_guard lock(tap_mutex_);
  tap_ = std::move(tap);
}

// A sound is read once; one that cannot be read is kept as nullptr, so it
// is not tried again on every press. The pipeline makes each sound Ogg or
// WAV, as its manifest entry says.
template <class Sound, class Decode>
Sound* SdlAudio::load_once(std::map<std::string, Sound*>& loaded, const std::string& name, Decode&& decode) {
  auto [it, fresh] = loaded.try_emplace(name, nullptr);
  if (fresh) {
    const std::string file = "sounds/" + name;
    it->second = reader_.load({file + ".ogg", file + ".wav"}, decode);
  }
  return it->second;
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
  return load_once<Mix_Chunk>(chunks_, name, [](SDL_RWops* rw) { return Mix_LoadWAV_RW(rw, 1); });
}

// Tunes are streamed from their files as they play rather than decoded
// whole: a minute of music is most of the game's sound by size.
Mix_Music* SdlAudio::music(const std::string& name) {
  return load_once<Mix_Music>(tunes_, name, [](SDL_RWops* rw) { return Mix_LoadMUS_RW(rw, 1); });
}

SoundKind SdlAudio::kind_of(const std::string& name) const {
  const auto it = kinds_.find(name);
  return it == kinds_.end() ? SoundKind::voice : it->second;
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
  const SoundKind kind = kind_of(name);
  if (kind == SoundKind::music) {
    if (Mix_Music* m = music(name)) {
      wake();
      Mix_PlayMusic(m, loop ? -1 : 1);
    }
    return;
  }
  Mix_Chunk* c = chunk(name);
  if (!c) return;
  const int ch = pick_channel(priority);
  if (ch < 0) return;
  priorities_[size_t(ch)] = priority;
  wake();
  Mix_Volume(ch, mixer_volume(kind));
  Mix_PlayChannel(ch, c, loop ? -1 : 0);
}

void SdlAudio::retry_missing() {
  std::erase_if(chunks_, [](const auto& entry) { return entry.second == nullptr; });
  std::erase_if(tunes_, [](const auto& entry) { return entry.second == nullptr; });
}

void SdlAudio::stop_all() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
}

void SdlAudio::rest_while_quiet() {
  if (!open_ || device_ == 0 || resting_) return;
  if (Mix_Playing(-1) > 0 || Mix_PlayingMusic()) return;
  SDL_PauseAudioDevice(device_, 1);
  resting_ = true;
}

// Before a sound is started: the device's next block then mixes it, as it
// would have without the pause.
void SdlAudio::wake() {
  if (!resting_) return;
  SDL_PauseAudioDevice(device_, 0);
  resting_ = false;
}

}  // namespace toy
