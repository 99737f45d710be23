#include "platform/mixer_library.h"

#include "platform/shared_library.h"

namespace toy {

namespace {

// The soname of every SDL2_mixer 2 release.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

// Each field of the table beside the function that fills it.
#define TOY_MIXER_FUNCTIONS(X)                \
  X(init, Mix_Init)                           \
  X(quit, Mix_Quit)                           \
  X(open_audio, Mix_OpenAudio)                \
  X(close_audio, Mix_CloseAudio)              \
  X(query_spec, Mix_QuerySpec)                \
  X(allocate_channels, Mix_AllocateChannels)  \
  X(set_post_mix, Mix_SetPostMix)             \
  X(load_wav_rw, Mix_LoadWAV_RW)              \
  X(load_mus_rw, Mix_LoadMUS_RW)              \
  X(free_chunk, Mix_FreeChunk)                \
  X(free_music, Mix_FreeMusic)                \
  X(play_channel_timed, Mix_PlayChannelTimed) \
  X(play_music, Mix_PlayMusic)                \
  X(halt_channel, Mix_HaltChannel)            \
  X(halt_music, Mix_HaltMusic)                \
  X(playing, Mix_Playing)                     \
  X(playing_music, Mix_PlayingMusic)          \
  X(volume, Mix_Volume)                       \
  X(volume_music, Mix_VolumeMusic)

}  // namespace

bool load_mixer_library(const char* soname, MixerLibrary& lib) {
#if defined(__linux__)
  // It finds SDL itself among the program's own libraries, so both share
  // one SDL. A library that lacks a function stays loaded but unused.
  void* handle = open_shared_library(soname);
  if (!handle) return false;
#define TOY_RESOLVE(field, function) &&resolve_shared_function(handle, #function, lib.field)
  return true TOY_MIXER_FUNCTIONS(TOY_RESOLVE);
#undef TOY_RESOLVE
#else
  (void)soname;
#define TOY_LINK(field, function) lib.field = &::function;
  TOY_MIXER_FUNCTIONS(TOY_LINK)
#undef TOY_LINK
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

bool mixer_library_loaded() { return shared_library_loaded(kSoname); }

}  // namespace toy
