// The built assets load through the same SDL libraries the window uses, and
// the mixer honours priorities when its channels run out. SDL's dummy audio
// driver stands in for a sound card, so this runs on any machine.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/asset_catalog.h"
#include "platform/paths.h"
#include "platform/sdl_audio.h"

namespace toy {
namespace {

const std::string kDir = TOYPHONE_ASSETS_DIR;

struct SdlAudioFixture : ::testing::Test {
  static void SetUpTestSuite() {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  }
  static void TearDownTestSuite() { SDL_QuitSubSystem(SDL_INIT_AUDIO); }
};

TEST_F(SdlAudioFixture, EverySoundOfTheManifestLoads) {
  const AssetCatalog catalog = *load_catalog(kDir);
  SdlAudio audio(kDir, catalog);
  ASSERT_TRUE(audio.ok());
  for (const std::string& name : catalog.sound_names()) {
    std::string path;
    for (const char* ext : {".ogg", ".wav"})
      if (std::filesystem::exists(kDir + "/sounds/" + name + ext)) path = kDir + "/sounds/" + name + ext;
    ASSERT_FALSE(path.empty()) << name;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    EXPECT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
    if (chunk) {
      EXPECT_GT(chunk->alen, 0u) << name;
      Mix_FreeChunk(chunk);
    }
  }
}

TEST_F(SdlAudioFixture, WhenChannelsRunOutPriorityDecides) {
  SdlAudio audio(kDir, *load_catalog(kDir));
  ASSERT_TRUE(audio.ok());
  // Fill every channel with a long sound of priority 1 (the music plays
  // beside the channels, so the ringing line stands in for a long sound).
  for (int i = 0; i < SdlAudio::kChannels; ++i) audio.play("snd_calling", 1, false);
  ASSERT_EQ(Mix_Playing(-1), SdlAudio::kChannels);
  Mix_Chunk* ringing = Mix_GetChunk(0);
  audio.play("snd_click", 0, false);  // lower: dropped
  int ringing_channels = 0;
  for (int ch = 0; ch < SdlAudio::kChannels; ++ch) ringing_channels += Mix_GetChunk(ch) == ringing ? 1 : 0;
  EXPECT_EQ(ringing_channels, SdlAudio::kChannels);
  audio.play("snd_horse", 1, false);  // equal: takes a channel
  ringing_channels = 0;
  for (int ch = 0; ch < SdlAudio::kChannels; ++ch) ringing_channels += Mix_GetChunk(ch) == ringing ? 1 : 0;
  EXPECT_EQ(ringing_channels, SdlAudio::kChannels - 1);
  audio.stop_all();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(SdlAssets, EveryPictureAndFontLoads) {
  const AssetCatalog catalog = *load_catalog(kDir);
  ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0);
  for (const std::string& name : catalog.sprite_names()) {
    const SpriteInfo* s = catalog.sprite(name);
    for (int i = 0; i < s->frames; ++i) {
      const std::string path = kDir + "/sprites/" + name + (s->frames == 1 ? "" : "_" + std::to_string(i)) + ".png";
      SDL_Surface* surface = IMG_Load(path.c_str());
      ASSERT_NE(surface, nullptr) << path << ": " << IMG_GetError();
      EXPECT_EQ(surface->w, 2 * s->width) << path;
      EXPECT_EQ(surface->h, 2 * s->height) << path;
      SDL_FreeSurface(surface);
    }
  }
  IMG_Quit();
  ASSERT_EQ(TTF_Init(), 0);
  for (const std::string& name : catalog.font_names()) {
    TTF_Font* font = TTF_OpenFont((kDir + "/fonts/" + name + ".ttf").c_str(), 32);
    EXPECT_NE(font, nullptr) << name << ": " << TTF_GetError();
    if (font) {
      int w = 0, h = 0;
      EXPECT_EQ(TTF_SizeUTF8(font, "17+10= ?", &w, &h), 0);
      EXPECT_GT(w, 0);
      TTF_CloseFont(font);
    }
  }
  TTF_Quit();
}

}  // namespace
}  // namespace toy
