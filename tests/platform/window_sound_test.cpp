// The window's sound: opened only once the first frame is on the screen,
// through the mixer library loaded then, and still heard from the first
// key on; without the mixer library the game plays on, silent.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <variant>

#include "app/game/game.h"
#include "engine/asset_catalog.h"
#include "platform/sdl_system_services.h"
#include "platform/mixer_library.h"
#include "platform/paths.h"
#include "platform/script.h"
#include "platform/sdl_audio.h"
#include "platform/window_runner.h"
#include "support/commands.h"
#include "support/dummy_window.h"

namespace toy {
namespace {

Script script_of(const std::string& text) {
  std::istringstream in(text);
  auto parsed = read_script(in);
  return std::get<Script>(std::move(parsed));
}

class WindowSound : public ::testing::Test {
 protected:
  void SetUp() override {
    options_ = testing::dummy_window_options(data_.path().string());
  }

  testing::TempFolder data_{"toyphone-window-sound"};
  RunOptions options_;
  const GameDescription game_ = toy_phone_game();
};

// Key 5 is tapped on frame 3 and sounds on frame 8 (the press's delay);
// the device must then mix it.
TEST_F(WindowSound, OpensAfterTheFirstFrameAndTheFirstKeyIsHeard) {
  DesktopServices services(options_, RunKind::window, sdl_system_services(RunKind::window));
  WindowDriver driver(game_, services, options_);
  ASSERT_TRUE(driver.start());
  const Script script = script_of("3 tap 300 480\n");
  ScriptInput input(script);
  EXPECT_FALSE(driver.audio().opened()) << "the sound was opened before the first frame";
  ASSERT_TRUE(driver.frame(input, Pacing::host));
  EXPECT_FALSE(driver.audio().opened()) << "the sound was opened while the first frame was made";
  ASSERT_TRUE(driver.frame(input, Pacing::host));
  ASSERT_TRUE(driver.audio().ok()) << SDL_GetError();
  EXPECT_TRUE(driver.audio().resting()) << "the device runs while nothing plays";

  std::atomic<float> loudest{0};
  driver.audio().set_output_tap([&loudest](const SdlAudio::MixBlock& b) {
    if (b.loudest_before_limit > loudest) loudest = b.loudest_before_limit;
  });
  for (int f = 3; f <= 10; ++f) ASSERT_TRUE(driver.frame(input, Pacing::host));
  EXPECT_FALSE(driver.audio().resting());
  for (int tries = 0; loudest < 0.01f && tries < 100; ++tries) SDL_Delay(10);
  driver.audio().set_output_tap({});
  EXPECT_GT(loudest, 0.01f) << "the key was not heard";
  EXPECT_EQ(driver.finish(), 0);
}

// A machine without SDL2_mixer still runs the game: every sound is
// skipped, and the run goes on.
TEST_F(WindowSound, WithoutTheMixerLibraryTheGameIsSilentAndPlaysOn) {
#if defined(__linux__)
  // Only Linux loads the library itself; elsewhere it is linked.
  MixerLibrary none{};
  EXPECT_FALSE(load_mixer_library("libtoyphone-no-such-mixer.so.0", none));
#endif

  const auto catalog = load_catalog(TOYPHONE_ASSETS_DIR);
  ASSERT_TRUE(catalog);
  SdlAudio audio(TOYPHONE_ASSETS_DIR, *catalog, SdlAudio::Opening::later);
  audio.open(nullptr);
  EXPECT_TRUE(audio.opened());
  EXPECT_FALSE(audio.ok());
  audio.open();  // tried once: the library is not looked for again
  EXPECT_FALSE(audio.ok());
  audio.play("snd5", 1, false);
  audio.play("snd_music", 1, true);
  audio.rest_while_quiet();
  audio.stop_all();
  EXPECT_FALSE(audio.resting());
}

}  // namespace
}  // namespace toy
