#include "platform/mixer_library.h"

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace toy {

namespace {

// The soname of every SDL2_mixer 2 release.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

#if defined(__linux__)
template <class Function>
bool resolve(void* handle, const char* name, Function& out) {
  out = reinterpret_cast<Function>(dlsym(handle, name));
  return out != nullptr;
}
#endif

}  // namespace

bool load_mixer_library(const char* soname, MixerLibrary& lib) {
#if defined(__linux__)
  // RTLD_LOCAL: the mixer's symbols serve only this table. It finds SDL
  // itself among the program's own libraries, so both share one SDL.
  void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) return false;
  // A library that lacks a function stays loaded but unused: it may have
  // started threads, and unloading it is not worth the memory.
  return resolve(handle, "Mix_Init", lib.init) && resolve(handle, "Mix_Quit", lib.quit) &&
         resolve(handle, "Mix_OpenAudio", lib.open_audio) && resolve(handle, "Mix_CloseAudio", lib.close_audio) &&
         resolve(handle, "Mix_QuerySpec", lib.query_spec) &&
         resolve(handle, "Mix_AllocateChannels", lib.allocate_channels) &&
         resolve(handle, "Mix_SetPostMix", lib.set_post_mix) && resolve(handle, "Mix_LoadWAV_RW", lib.load_wav_rw) &&
         resolve(handle, "Mix_LoadMUS_RW", lib.load_mus_rw) && resolve(handle, "Mix_FreeChunk", lib.free_chunk) &&
         resolve(handle, "Mix_FreeMusic", lib.free_music) &&
         resolve(handle, "Mix_PlayChannelTimed", lib.play_channel_timed) &&
         resolve(handle, "Mix_PlayMusic", lib.play_music) && resolve(handle, "Mix_HaltChannel", lib.halt_channel) &&
         resolve(handle, "Mix_HaltMusic", lib.halt_music) && resolve(handle, "Mix_Playing", lib.playing) &&
         resolve(handle, "Mix_PlayingMusic", lib.playing_music) && resolve(handle, "Mix_Volume", lib.volume) &&
         resolve(handle, "Mix_VolumeMusic", lib.volume_music);
#else
  (void)soname;
  lib.init = &::Mix_Init;
  lib.quit = &::Mix_Quit;
  lib.open_audio = &::Mix_OpenAudio;
  lib.close_audio = &::Mix_CloseAudio;
  lib.query_spec = &::Mix_QuerySpec;
  lib.allocate_channels = &::Mix_AllocateChannels;
  lib.set_post_mix = &::Mix_SetPostMix;
  lib.load_wav_rw = &::Mix_LoadWAV_RW;
  lib.load_mus_rw = &::Mix_LoadMUS_RW;
  lib.free_chunk = &::Mix_FreeChunk;
  lib.free_music = &::Mix_FreeMusic;
  lib.play_channel_timed = &::Mix_PlayChannelTimed;
  lib.play_music = &::Mix_PlayMusic;
  lib.halt_channel = &::Mix_HaltChannel;
  lib.halt_music = &::Mix_HaltMusic;
  lib.playing = &::Mix_Playing;
  lib.playing_music = &::Mix_PlayingMusic;
  lib.volume = &::Mix_Volume;
  lib.volume_music = &::Mix_VolumeMusic;
  return true;
#endif
}

const MixerLibrary* mixer_library() {
  static const MixerLibrary* const ready = []() -> const MixerLibrary* {
    static MixerLibrary lib{};
    return load_mixer_library(kSoname, lib) ? &lib : nullptr;
  }();
  return ready;
}

bool mixer_library_loaded() {
#if defined(__linux__)
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);  // only the reference NOLOAD took
  return handle != nullptr;
#else
  return true;
#endif
}

}  // namespace toy
