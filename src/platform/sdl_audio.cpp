#include "platform/sdl_audio.h"

#include <SDL.h>

#include <optional>

#include "platform/system_noise.h"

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

SdlAudio::SdlAudio(std::string assets_dir, const AssetCatalog& assets, Opening opening)
    : reader_(assets_dir), ahead_reader_(assets_dir) {
  for (const std::string& name : assets.sound_names()) kinds_.emplace(name, sound_kind(assets.sound_mix(name)));
  if (opening == Opening::now) open(mixer_library());
}

void SdlAudio::open(const MixerLibrary* mixer) {
  if (tried_) return;
  tried_ = true;
  if (!mixer) {
    SDL_Log("toyphone: no sound (the SDL2_mixer library cannot be loaded)");
    return;
  }
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    // No sound device is no reason to keep a child from the keys.
    quiet_sound_library();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      SDL_Log("toyphone: no sound (%s)", SDL_GetError());
      return;
    }
    own_audio_ = true;
  }
  mixer->init(MIX_INIT_OGG);
  // Floating point, so that channels adding up past full scale are kept
  // whole until the limiter turns them down; SDL converts to whatever the
  // device takes after that.
  if (mixer->open_audio(kRate, AUDIO_F32SYS, 2, 1024) != 0) {
    SDL_Log("toyphone: no sound (%s)", SDL_GetError());
    mixer->quit();
    return;
  }
  mix_ = mixer;
  open_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  mix_->query_spec(&rate, &format, &channels);
  device_channels_ = channels;
  if (rate != kRate) limiter_ = OutputLimiter(rate);
  mix_->allocate_channels(kChannels);
  priorities_.assign(kChannels, 0);
  mix_->volume_music(mixer_volume(SoundKind::music));
  device_ = mixer_device();
  if (format == AUDIO_F32SYS) {
    mix_->set_post_mix(&SdlAudio::post_mix, this);
  } else {
    SDL_Log("toyphone: the mixer runs in format %#x, so loud overlaps may clip", format);
  }
}

SdlAudio::~SdlAudio() {
  // Its thread decodes for the mixer: stopped before the mixer closes.
  ahead_.reset();
  if (open_) {
    mix_->set_post_mix(nullptr, nullptr);
    mix_->halt_channel(-1);
    mix_->halt_music();
    for (auto& [name, c] : chunks_)
      if (c) mix_->free_chunk(c);
    for (auto& [name, m] : tunes_)
      if (m) mix_->free_music(m);
    mix_->close_audio();
    mix_->quit();
  }
  if (own_audio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
  if (ahead_ && !chunks_.count(name))
    if (const std::optional<Mix_Chunk*> decoded = ahead_->take(name)) chunks_.emplace(name, *decoded);
  return load_once<Mix_Chunk>(chunks_, name, [this](SDL_RWops* rw) { return mix_->load_wav_rw(rw, 1); });
}

// Tunes are streamed from their files as they play rather than decoded
// whole: a minute of music is most of the game's sound by size.
Mix_Music* SdlAudio::music(const std::string& name) {
  return load_once<Mix_Music>(tunes_, name, [this](SDL_RWops* rw) { return mix_->load_mus_rw(rw, 1); });
}

SoundKind SdlAudio::kind_of(const std::string& name) const {
  const auto it = kinds_.find(name);
  return it == kinds_.end() ? SoundKind::voice : it->second;
}

int SdlAudio::pick_channel(int priority) {
  int lowest = -1;
  for (int ch = 0; ch < kChannels; ++ch) {
    if (!mix_->playing(ch)) return ch;
    if (lowest < 0 || priorities_[size_t(ch)] < priorities_[size_t(lowest)]) lowest = ch;
  }
  if (lowest >= 0 && priorities_[size_t(lowest)] <= priority) {
    mix_->halt_channel(lowest);
    return lowest;
  }
  return -1;
}

void SdlAudio::play(const std::string& name, int priority, bool loop) {
  if (!tried_) open(mixer_library());
  if (!open_) return;
  const SoundKind kind = kind_of(name);
  if (kind == SoundKind::music) {
    if (Mix_Music* m = music(name)) {
      wake();
      mix_->play_music(m, loop ? -1 : 1);
    }
    return;
  }
  Mix_Chunk* c = chunk(name);
  if (!c) return;
  const int ch = pick_channel(priority);
  if (ch < 0) return;
  priorities_[size_t(ch)] = priority;
  wake();
  mix_->volume(ch, mixer_volume(kind));
  mix_->play_channel_timed(ch, c, loop ? -1 : 0, -1);
}

void SdlAudio::decode_ahead(const std::vector<std::string>& names) {
  if (!open_) return;
  std::vector<std::string> fresh;
  for (const std::string& name : names)
    if (!chunks_.count(name) && kind_of(name) != SoundKind::music) fresh.push_back(name);
  if (fresh.empty()) return;
  if (!ahead_) {
    const MixerLibrary* mix = mix_;
    ahead_ = std::make_unique<SoundsAhead>(
        [this, mix](const std::string& name) {
          const std::string file = "sounds/" + name;
          return ahead_reader_.load({file + ".ogg", file + ".wav"},
                                    [mix](SDL_RWops* rw) { return mix->load_wav_rw(rw, 1); });
        },
        [mix](Mix_Chunk* chunk) { mix->free_chunk(chunk); });
  }
  ahead_->want(fresh);
}

void SdlAudio::retry_missing() {
  // What the decoder found missing is tried again too.
  ahead_.reset();
  std::erase_if(chunks_, [](const auto& entry) { return entry.second == nullptr; });
  std::erase_if(tunes_, [](const auto& entry) { return entry.second == nullptr; });
}

void SdlAudio::stop_all() {
  if (!open_) return;
  mix_->halt_channel(-1);
  mix_->halt_music();
}

void SdlAudio::rest_while_quiet() {
  if (!open_ || device_ == 0 || resting_) return;
  if (mix_->playing(-1) > 0 || mix_->playing_music()) return;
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
