// Full screen in the real window driver, on SDL's dummy video driver: how a
// run starts (--fullscreen, the kept choice), F11 and Alt+Enter switching
// it and keeping the choice, the window then covering the display, and the
// mouse pointer hidden in full screen while fingers (or nothing) point.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/game/game.h"
#include "platform/sdl_system_services.h"
#include "platform/full_screen.h"
#include "platform/window_runner.h"
#include "support/commands.h"
#include "support/dummy_window.h"

namespace toy {
namespace {

// Each test gets its own data folder, which holds the kept choice as a one-line record. The record
// and the options must be in place before the services and driver are built. After that, a test
// queues SDL events, runs one driver frame to have them handled, and reads the result from the
// window's flags, the cursor state and the record.
class FullScreenWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    options_ = testing::dummy_window_options(data_.path().string());
  }

  // The temporary stream closes at the end of the statement, so the record is on disk before a
  // driver starts.
  void keep(const std::string& choice) { std::ofstream(data_ / FullScreen::kRecord) << choice; }
  // Gives an empty string both for no record and for an empty one.
  std::string kept() const {
    std::ifstream in(data_ / FullScreen::kRecord);
    std::string s;
    std::getline(in, s);
    return s;
  }

  // Full screen on the desktop's own mode, the window as large as the
  // display (the Windows build's dummy driver, under Wine, leaves the
  // window's size as it was: there only the flags tell).
  static bool covers_the_display(SDL_Window* window) {
    SDL_Rect display{};
    SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
#if defined(_WIN32)
    const bool sized = true;
#else
    const bool sized = w == display.w && h == display.h;
#endif
    // The desktop flag is two bits, SDL_WINDOW_FULLSCREEN and one more, so the whole mask is
    // compared: a nonzero test would also accept a window that changed the display's mode.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP && sized;
  }
  // SDL_QUERY reads the cursor's state without changing it.
  static bool pointer_shown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }

  // Queues a press and its release; nothing happens until the next driver frame. SDL_PushEvent
  // copies the event, so one struct serves for both.
  static void push_key(SDL_Keycode sym, Uint16 mod, Uint8 repeat = 0) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.repeat = repeat;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
    ev.type = SDL_KEYUP;
    ev.key.state = SDL_RELEASED;
    SDL_PushEvent(&ev);
  }
  static void push(Uint32 type) {
    SDL_Event ev{};
    ev.type = type;
    if (type == SDL_MOUSEMOTION) ev.motion.x = ev.motion.y = 10;
    if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
      // Down and up carry the same ids, so they read as one finger. Touch positions run from 0 to
      // 1, so 0.5 is the middle.
      ev.tfinger.touchId = 1;
      ev.tfinger.fingerId = 7;
      ev.tfinger.x = ev.tfinger.y = 0.5f;
    }
    SDL_PushEvent(&ev);
  }

  testing::TempFolder data_{"toyphone-fullscreen"};
  RunOptions options_;
  const GameDescription game_ = toy_phone_game();
};

TEST_F(FullScreenWindow, StartsInFullScreenWhenAskedOrWhenTheKeptChoiceSaysSo) {
  struct Case {
    const char* kept;  // nullptr: nothing kept
    bool asked;
    bool full;
  };
  // Full screen is expected when asked for or when the record is "1": a kept "0" with the flag
  // still gives full screen, and "junk" counts as no choice.
  for (const Case c : {Case{nullptr, false, false}, Case{nullptr, true, true}, Case{"1", false, true},
                       Case{"0", false, false}, Case{"0", true, true}, Case{"junk", false, false}}) {
    SCOPED_TRACE(std::string(c.kept ? c.kept : "(none)") + (c.asked ? " --fullscreen" : ""));
    // The cases share one folder, so the record of the case before must go first; removing a file
    // that isn't there is no error.
    std::filesystem::remove(data_ / FullScreen::kRecord);
    if (c.kept) keep(c.kept);
    options_.fullscreen = c.asked;
    DesktopServices services(options_, RunKind::window, sdl_system_services(RunKind::window));
    WindowDriver driver(game_, services, options_);
    ASSERT_TRUE(driver.start());
    ASSERT_TRUE(driver.frame(Pacing::host));
    SDL_Rect display{};
    SDL_GetDisplayBounds(0, &display);
    int w = 0, h = 0;
    SDL_GetWindowSize(driver.window(), &w, &h);
    SCOPED_TRACE("display " + std::to_string(display.w) + "x" + std::to_string(display.h) + ", window " +
                 std::to_string(w) + "x" + std::to_string(h) + ", flags " +
                 std::to_string(SDL_GetWindowFlags(driver.window())));
    EXPECT_EQ(covers_the_display(driver.window()), c.full);
    EXPECT_EQ(driver.full_screen().on(), c.full);
    EXPECT_EQ(pointer_shown(), !c.full) << "in full screen the pointer hides until the mouse moves";
    EXPECT_EQ(kept(), c.kept ? c.kept : "") << "starting keeps no new choice";
    EXPECT_EQ(driver.finish(), 0);
  }
}

TEST_F(FullScreenWindow, F11AndAltEnterSwitchAndKeepTheChoiceAndFingersHideThePointer) {
  DesktopServices services(options_, RunKind::window, sdl_system_services(RunKind::window));
  WindowDriver driver(game_, services, options_);
  ASSERT_TRUE(driver.start());
  SDL_Window* window = driver.window();
  int w = 0, h = 0;
  // The size before any switch, compared below once the window is back.
  SDL_GetWindowSize(window, &w, &h);

  push_key(SDLK_F11, KMOD_NONE);
  ASSERT_TRUE(driver.frame(Pacing::host));
  EXPECT_TRUE(covers_the_display(window));
  // Read while the driver still runs: the choice is kept at the switch, not at the finish.
  EXPECT_EQ(kept(), "1");
  EXPECT_FALSE(pointer_shown());

  push(SDL_MOUSEMOTION);
  ASSERT_TRUE(driver.frame(Pacing::host));
  EXPECT_TRUE(pointer_shown()) << "the mouse moved";
  push(SDL_FINGERDOWN);
  push(SDL_FINGERUP);
  ASSERT_TRUE(driver.frame(Pacing::host));
  EXPECT_FALSE(pointer_shown()) << "a finger touched";

  // Enter alone and a held F11's repeats do nothing.
  push_key(SDLK_RETURN, KMOD_NONE);
  push_key(SDLK_F11, KMOD_NONE, 1);
  ASSERT_TRUE(driver.frame(Pacing::host));
  EXPECT_TRUE(covers_the_display(window));

  push_key(SDLK_RETURN, KMOD_LALT);
  ASSERT_TRUE(driver.frame(Pacing::host));
  EXPECT_FALSE(covers_the_display(window));
  // Stricter than the check above, which would also be false if only the size differed: neither
  // full-screen bit may remain.
  EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  int back_w = 0, back_h = 0;
  SDL_GetWindowSize(window, &back_w, &back_h);
  EXPECT_EQ(back_w, w);
  EXPECT_EQ(back_h, h);
  EXPECT_EQ(kept(), "0");
  EXPECT_TRUE(pointer_shown());
  push(SDL_FINGERDOWN);
  push(SDL_FINGERUP);
  ASSERT_TRUE(driver.frame(Pacing::host));
  EXPECT_TRUE(pointer_shown()) << "in a window the pointer always shows";

  // The keypad's Enter has its own key code, and the right Alt its own modifier bit; both must
  // work like the main pair.
  push_key(SDLK_KP_ENTER, KMOD_RALT);
  ASSERT_TRUE(driver.frame(Pacing::host));
  EXPECT_TRUE(covers_the_display(window));
  EXPECT_EQ(kept(), "1");
  EXPECT_EQ(driver.finish(), 0);
}

}  // namespace
}  // namespace toy
