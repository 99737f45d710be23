#pragma once
// The part of SDL2_mixer the sound uses, reached through one table.
//
// On Linux SDL2_mixer is not linked into the program: it and the decoders
// it brings (FluidSynth with GLib, JACK and libsndfile, FLAC, Opus, mpg123,
// ModPlug, two dozen libraries in all) are loaded when the window opens its
// sound, after the first frame is on the screen. A headless run, a report's
// start and a screenshot never load them. Elsewhere the table holds the
// linked functions themselves.
#include <SDL_mixer.h>

namespace toy {

struct MixerLibrary {
  int (*init)(int flags);
  void (*quit)();
  int (*open_audio)(int frequency, Uint16 format, int channels, int chunk_size);
  void (*close_audio)();
  int (*query_spec)(int* frequency, Uint16* format, int* channels);
  int (*allocate_channels)(int count);
  void (*set_post_mix)(void (*mix)(void* data, Uint8* stream, int bytes), void* data);
  Mix_Chunk* (*load_wav_rw)(SDL_RWops* source, int free_source);
  Mix_Music* (*load_mus_rw)(SDL_RWops* source, int free_source);
  void (*free_chunk)(Mix_Chunk* chunk);
  void (*free_music)(Mix_Music* music);
  int (*play_channel_timed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  int (*play_music)(Mix_Music* music, int loops);
  int (*halt_channel)(int channel);
  int (*halt_music)();
  int (*playing)(int channel);
  int (*playing_music)();
  int (*volume)(int channel, int volume);
  int (*volume_music)(int volume);
};

// SDL2_mixer, loaded on the first call and kept for the life of the
// process; nullptr, then and on every later call, when it cannot be loaded
// or lacks a function of the table. Call it on the thread that runs SDL.
const MixerLibrary* mixer_library();

// Fills `out` from the library of that file name, loading it if need be;
// false when there is none or it lacks a function of the table. Where the
// library is linked the name is not used and the linked table is given.
bool load_mixer_library(const char* soname, MixerLibrary& out);

// Whether SDL2_mixer is in the process yet (always true where it is linked).
bool mixer_library_loaded();

}  // namespace toy
