// The interstitial overlay and what leads to it: the slide, the tap rule
// with its strict bounds, the single campaign's schedule over seven starts,
// the 15-second window, push reports and the space key.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/canvas.h"
#include "phone/control.h"
#include "promo/ads_push.h"
#include "promo/json_values.h"
#include "platform/sdl_canvas.h"
#include "promo/promo_fixture.h"

namespace toy::testing {
namespace {

const std::string kLink = "https://store.test/details?id=app0&referrer=toy";

class Overlay : public PromoStarts {
 protected:
  // A plan whose only campaign is chosen at every start, its pictures stored.
  void serve_always_chosen() {
    server_.answer("gcm/adsrv.php", 200, "p1");
    server_.answer("gcm/get_plan.php", 200, R"({"length":1,"ads0":"c0","start0":0,"cnt0":0})");
    server_.answer("c0/ads_dat.php", 200, R"({"lnk":")" + kLink + R"(","fil":"p.png"})");
    server_.answer("c0/p.png", 200, tiny_png());
    server_.answer("gcm/reg_ads.php", 200, "ok");
    start(5);  // fetches the plan; later starts choose from the handshake
  }
  // A single campaign on disk, shown in the Windows build when a push
  // message comes; the server has nothing new to promote.
  void keep_single_campaign_on_disk() {
    server_.answer("gcm/adsrv.php", 200, "noads");
    server_.answer("gcm/reg_press.php", 200, "ok");
    put("ads.txt", R"({"ver":"1","lnk":")" + kLink + R"(","fil":"pic.png"})");
    put("ad.png", tiny_png());
  }
  // A push message delivered before frame `at - 1` presents the overlay in
  // frame `at`.
  static void present_at(GameHarness& g, int64_t at) { g.push(PushEvent{"remote", 1, "", "", R"({"sid":"5"})"}, at - 1); }
  AdsPush& client() { return *game().world().first<AdsPush>(); }
  int64_t overlay_frame() const {
    const auto f = game().frames_of("overlay");
    return f.empty() ? -1 : f.front();
  }
  size_t links() const { return game().frames_of("link").size(); }
  size_t requests_like(const std::string& prefix) const {
    const auto r = requests_this_start();
    return static_cast<size_t>(std::count_if(r.begin(), r.end(), [&](const auto& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(Overlay, SlidesInForOneSecondIgnoringTapsThenRests) {
  serve_always_chosen();
  GameHarness& g = start(3);
  ASSERT_GT(overlay_frame(), 0);
  ASSERT_TRUE(client().overlay_showing());
  // Everything else is held still: no key sounds under the overlay.
  g.tap(300, 480);
  g.run(10);
  EXPECT_TRUE(g.frames_of_sound("snd5").empty());
  // A tap during the slide, even on the picture or its close corner, is ignored.
  g.tap(300, 500);
  g.tap(450, 250, g.frame() + 3);
  g.run(10);
  EXPECT_TRUE(client().overlay_showing());
  EXPECT_EQ(links(), 0u);
  g.run(15);  // the slide has had its 30 drawn frames
  g.tap(300, 500);
  g.run(2);
  EXPECT_FALSE(client().overlay_showing());
  EXPECT_EQ(links(), 1u);
  EXPECT_EQ(g.frames_of("overlay_closed").size(), 1u);
  // The tap that closed it pressed nothing under it, and the phone goes on.
  EXPECT_TRUE(g.frames_of_sound("snd5").empty());
  g.tap(300, 480);
  g.run(10);
  EXPECT_EQ(g.frames_of_sound("snd5").size(), 1u);
}

TEST_F(Overlay, TheTapRuleHasStrictBoundsAndACloseCorner) {
  serve_always_chosen();
  const double W = 600, H = 1024;
  const struct {
    const char* where;
    double x, y;
    bool opens;
  } table[] = {
      {"middle of the picture", 300, 500, true},
      {"left bound", 0.2 * W, 500, false},
      {"right bound", 0.8 * W, 500, false},
      {"top bound", 300, 0.2 * H, false},
      {"bottom bound", 300, 0.8 * H, false},
      {"just inside the left bound", 0.2 * W + 0.5, 500, true},
      {"close corner", 450, 250, false},
      {"left bound of the close corner", 0.65 * W, 250, true},
      {"bottom bound of the close corner", 450, 0.3 * H, true},
      {"outside the picture", 50, 950, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.where);
    GameHarness& g = start(40);
    ASSERT_TRUE(client().overlay_showing());
    g.tap(row.x, row.y);
    g.run(2);
    EXPECT_FALSE(client().overlay_showing()) << "every tap after the slide closes it";
    EXPECT_EQ(links(), row.opens ? 1u : 0u);
  }
}

TEST_F(Overlay, ACallUnderTheOverlayResumesWithItsTimersWhereTheyStood) {
  // A single campaign on disk, shown when a push message comes.
  server_.answer("gcm/adsrv.php", 200, "noads");
  server_.answer("gcm/reg_press.php", 200, "ok");
  put("ads.txt", R"({"ver":"1","lnk":")" + kLink + R"(","fil":"pic.png"})");
  put("ad.png", tiny_png());
  auto place_call = [](GameHarness& g) {
    g.tap(300, 930, 2);
    g.tap(155, 220, 60);
  };
  GameHarness& alone = start(1);
  place_call(alone);
  alone.run_until(600);
  const auto reference = alone.sounds(61);
  ASSERT_GE(reference.size(), 3u);

  GameHarness& g = start(1);
  place_call(g);
  g.push(PushEvent{"remote", 1, "", "", R"({"sid":"1"})"}, 100);
  g.tap(50, 950, 170);  // beside the picture: closes without the link
  g.run_until(700);
  const int64_t shown = overlay_frame();
  const auto closed = g.frames_of("overlay_closed");
  ASSERT_GT(shown, 100);
  ASSERT_EQ(closed.size(), 1u);
  // The screen sat out the frames from the one the overlay came in to the
  // one it closed in; every later sound of the call comes that much later.
  const int64_t held = closed[0] - shown + 1;
  const auto sounds = g.sounds(61);
  ASSERT_EQ(sounds.size(), reference.size());
  for (size_t i = 0; i < sounds.size(); ++i) {
    EXPECT_EQ(sounds[i].name, reference[i].name);
    EXPECT_EQ(sounds[i].frame, reference[i].frame + (reference[i].frame >= shown ? held : 0)) << sounds[i].name;
  }
  EXPECT_EQ(links(), 0u);
}

// The incoming-call timer due in the very frame the overlay comes: the call
// waits for the overlay instead of ringing, and being answered, beneath it.
TEST_F(Overlay, ARoomChangeDueInItsFirstFrameWaitsUntilItCloses) {
  keep_single_campaign_on_disk();
  GameHarness& g = start(1);
  g.obj("control")->arm_timer(Control::kIncomingCallTimer, 1200 - int(g.frame()));
  g.pause(1190);  // opens the single campaign's window again
  present_at(g, 1200);
  g.tap(170, 820, 1215);  // where the answer button would be, during the slide
  g.tap(50, 950, 1240);   // beside the picture: closes it
  g.run_until(1300);
  ASSERT_EQ(overlay_frame(), 1200);
  const auto closed = g.frames_of("overlay_closed");
  ASSERT_EQ(closed, (std::vector<int64_t>{1240}));
  // The screen sat out frames 1200 to 1240; the timer's last frame is the
  // first one after.
  EXPECT_EQ(g.frames_of("room", "name", "room_incoming"), (std::vector<int64_t>{1241}));
  for (const auto& s : g.sounds(1200)) EXPECT_GE(s.frame, 1241) << s.name;
  EXPECT_TRUE(g.frames_of_sound("snd_pick").empty()) << "nobody answered";
  EXPECT_EQ(g.world().room(), "room_incoming");
}

// Input of the frame in which the overlay comes reaches nothing under it,
// neither then nor after it has closed.
TEST_F(Overlay, NothingUnderItTakesTheInputOfItsFirstFrame) {
  keep_single_campaign_on_disk();
  GameHarness& g = start(1);
  present_at(g, 20);
  g.tap(300, 480, 20);  // key 5
  g.back(20);
  g.tap(50, 950, 60);
  g.run_until(120);
  ASSERT_EQ(overlay_frame(), 20);
  ASSERT_EQ(g.frames_of("overlay_closed"), (std::vector<int64_t>{60}));
  EXPECT_TRUE(g.frames_of_sound("snd5").empty());
  EXPECT_TRUE(g.frames_of("create", "obj", "exit").empty());
  g.tap(300, 480);
  g.run(10);
  EXPECT_EQ(g.frames_of_sound("snd5").size(), 1u) << "the keys work again";
}

// What each frame drew: the main screen's sprites and run-time pictures.
class FrameTally : public NullCanvas {
 public:
  struct Frame {
    int sprites = 0;
    int pictures = 0;
  };
  void draw_sprite(const SpriteInfo&, int, double, double, double, double, double, double) override {
    ++building_.sprites;
  }
  void draw_picture_stretched(const Picture&, double, double, double, double, double) override {
    ++building_.pictures;
  }
  void end_frame() override {
    frames.push_back(building_);
    building_ = {};
  }
  std::vector<Frame> frames;  // from the frame the tally was put in

 private:
  Frame building_;
};

// The overlay covers the screen from its first frame to the one before its
// closing tap; that tap's frame shows the game again, whole.
TEST_F(Overlay, TheFrameOfTheClosingTapShowsTheGame) {
  keep_single_campaign_on_disk();
  GameHarness& g = start(1);
  FrameTally tally;
  g.world().set_canvas(&tally);
  present_at(g, 10);
  g.tap(50, 950, 50);
  g.run_until(55);
  g.world().set_canvas(nullptr);
  ASSERT_EQ(overlay_frame(), 10);
  ASSERT_EQ(g.frames_of("overlay_closed"), (std::vector<int64_t>{50}));
  const auto drawn = [&](int64_t f) { return tally.frames.at(size_t(f - 2)); };  // frame 2 was the first
  for (int64_t f : {9, 50, 51}) {
    SCOPED_TRACE(f);
    EXPECT_GE(drawn(f).sprites, 12) << "the keys at least";
    EXPECT_EQ(drawn(f).pictures, 0);
  }
  for (int64_t f : {10, 30, 49}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(drawn(f).sprites, 0);
    EXPECT_EQ(drawn(f).pictures, 2) << "the backdrop and the campaign";
  }
}

TEST_F(Overlay, TheSingleCampaignComesAtTheFourthAndSeventhStartOnWindowsOnly) {
  server_.answer("gcm/adsrv.php", 200, url("camp"));
  server_.answer("camp/ads_dat.php", 200, R"({"ver":"1","lnk":")" + kLink + R"(","fil":"pic.png"})");
  server_.answer("camp/pic.png", 200, tiny_png());
  server_.answer("gcm/reg_ads.php", 200, "ok");
  for (PlatformKind kind : {PlatformKind::windows, PlatformKind::android}) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    StartOptions options;
    options.platform = kind;
    std::vector<std::string> runs;
    std::vector<int> shown_at;
    for (int s = 1; s <= 7; ++s) {
      start(150, options);
      runs.push_back(file("runs.dat"));
      if (!overlays().empty()) shown_at.push_back(s);
    }
    EXPECT_EQ(runs, (std::vector<std::string>{"1", "2", "1", "2", "3", "4", "5"}));
    if (kind == PlatformKind::windows)
      EXPECT_EQ(shown_at, (std::vector<int>{4, 7}));
    else
      EXPECT_TRUE(shown_at.empty()) << "phones show plan campaigns only";
  }
}

TEST_F(Overlay, PushReportsOnBothKindsOfPlatform) {
  server_.answer("gcm/adsrv.php", 200, "noads");
  server_.answer("gcm/reg.php", 200, "ok");
  server_.answer("gcm/reg_press.php", 200, "ok");
  const struct {
    PlatformKind kind;
    std::string reg;
    std::string press;
    bool keeps_id;
  } table[] = {
      {PlatformKind::android, "gcm/reg.php?id=R%2F1&tz=0&loc=en&aid=0123456789abcdef&game=com.zav.wobbertan&test=2",
       "gcm/reg_press.php?sid=42&aid=0123456789abcdef", true},
      {PlatformKind::windows, "gcm/reg.php?id=R%2F1&tz=0&loc=en&aid=@&game=win.com.zav.wobbertan",
       "gcm/reg_press.php?sid=42&aid=@", false},
  };
  for (const auto& row : table) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    StartOptions options;
    options.platform = row.kind;
    GameHarness& g = start(2, options);
    g.push(PushEvent{"register", 1, "", "R/1", ""});
    g.push(PushEvent{"remote", 1, "", "", R"({"sid":42,"title":"hi"})"}, g.frame() + 2);
    g.push(PushEvent{"remote", 0, "no service", "", ""}, g.frame() + 3);
    g.push(PushEvent{"remote", 1, "", "", R"({"title":"no sid"})"}, g.frame() + 4);
    g.push(PushEvent{"remote", 1, "", "", "not json"}, g.frame() + 5);
    g.push(PushEvent{"unknown", 1, "", "", ""}, g.frame() + 6);
    g.run(10);
    std::string reg = row.reg, press = row.press;
    const std::string id = file("myid.dat");
    for (std::string* s : {&reg, &press})
      if (auto at = s->find('@'); at != std::string::npos) s->replace(at, 1, id);
    std::vector<std::string> sent;
    for (const auto& r : requests_this_start())
      if (r.rfind("gcm/reg", 0) == 0) sent.push_back(r);
    EXPECT_EQ(sent, (std::vector<std::string>{reg, press}));
    EXPECT_EQ(has("rid.dat"), row.keeps_id);
    if (row.keeps_id) {
      EXPECT_EQ(file("rid.dat"), "R/1");
    }
    const auto lines = debug_lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "error=no service"), lines.end());
    EXPECT_TRUE(g.world().exists("control")) << "the game goes on";
  }
}

TEST_F(Overlay, APushMessageShowsTheSingleCampaignOnlyWithinFifteenSecondsOfTheStartOrAPause) {
  server_.answer("gcm/adsrv.php", 200, "noads");
  server_.answer("gcm/reg_press.php", 200, "ok");
  put("ads.txt", R"({"ver":"1","lnk":")" + kLink + R"(","fil":"pic.png"})");
  put("ad.png", tiny_png());
  GameHarness& g = start(460);  // past 15 s of drawn frames
  g.push(PushEvent{"remote", 1, "", "", R"({"sid":"7"})"});
  g.run(5);
  EXPECT_EQ(overlay_frame(), -1);
  g.pause();
  g.push(PushEvent{"remote", 1, "", "", R"({"sid":"8"})"}, g.frame() + 3);
  g.run(10);
  EXPECT_GT(overlay_frame(), 460) << "the pause opened the window again";
  EXPECT_EQ(requests_like("gcm/reg_press.php"), 2u);
}

TEST_F(Overlay, SpaceRestartsTheGameDuringACallAndDuringTheOverlay) {
  serve_always_chosen();
  GameHarness& g = start(3);
  ASSERT_TRUE(client().overlay_showing());
  g.space();
  g.run(3);
  EXPECT_EQ(g.frames_of("restart").size(), 1u);
  EXPECT_EQ(file("gruns.dat"), "3") << "a restart is a new start";
  EXPECT_EQ(requests_like("gcm/adsrv.php"), 2u) << "a new handshake";
  EXPECT_EQ(g.world().named(AdsPush::kName).size(), 1u);
  // The new start has chosen its own campaign again, shown over the new main screen.
  g.run(5);
  EXPECT_EQ(g.frames_of("overlay").size(), 2u);

  // During a call: the call ends with the old game.
  StartOptions offline;
  offline.online = false;
  GameHarness& h = start(1, offline);
  h.tap(300, 930);
  h.tap(155, 220, 60);
  h.run_until(120);
  ASSERT_EQ(h.flags().start_call, 1);
  h.space();
  h.run(2);
  EXPECT_EQ(h.flags().start_call, 0);
  EXPECT_EQ(h.world().room(), "room_main");
  EXPECT_FALSE(h.world().exists("horse"));
  EXPECT_EQ(h.frames_of("room", "name", "room_main").size(), 2u);
}

TEST_F(Overlay, RestartsShowingACampaignKeepNoPictureNorTextureOfTheGamesThatWent) {
  // Drawn through the window's own canvas, on a software renderer.
  ASSERT_EQ(TTF_Init(), 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 600, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    SdlCanvas canvas(renderer, test_assets(), TOYPHONE_ASSETS_DIR);
    serve_always_chosen();
    GameHarness& g = start(0);
    g.world().set_canvas(&canvas);
    g.run(5);
    ASSERT_EQ(g.frames_of("overlay").size(), 1u);
    const size_t pictures = g.world().live_pictures(), textures = canvas.picture_textures();
    EXPECT_EQ(pictures, 2u) << "the campaign's picture and the capture under it";
    for (int restart = 1; restart <= 200; ++restart) {
      g.space();
      while (g.frames_of("overlay").size() < static_cast<size_t>(restart) + 1 && g.frame() < restart * 20 + 20) g.run();
      ASSERT_EQ(g.frames_of("overlay").size(), static_cast<size_t>(restart) + 1) << "restart " << restart;
      ASSERT_EQ(g.world().live_pictures(), pictures) << "restart " << restart;
      ASSERT_EQ(canvas.picture_textures(), textures) << "restart " << restart;
    }
    g.world().set_canvas(nullptr);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
}

}  // namespace
}  // namespace toy::testing

namespace toy::testing {
namespace {

TEST_F(Overlay, OnlyStoreAndWebLinksAreEverOpened) {
  const struct {
    const char* link;
    bool opens;
  } table[] = {
      {"https://store.test/details?id=a&referrer=b", true},
      {"HTTP://store.test/a", true},
      {"market://details?id=com.zav.other", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"amzn://apps/android?p=com.zav.other", true},
      {"tel:+15551234", false},
      {"sms:+15551234?body=hi", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"no scheme at all", false},
  };
  server_.answer("gcm/adsrv.php", 200, "p1");
  server_.answer("gcm/get_plan.php", 200, R"({"length":1,"ads0":"c0","start0":0,"cnt0":0})");
  server_.answer("c0/p.png", 200, tiny_png());
  server_.answer("gcm/reg_ads.php", 200, "ok");
  for (const auto& row : table) {
    SCOPED_TRACE(row.link);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    server_.answer("c0/ads_dat.php", 200, JsonObject{{"lnk", row.link}, {"fil", "p.png"}}.dump());
    GameHarness& g = start(45);
    ASSERT_EQ(overlays().size(), 1u);
    g.tap(300, 500);  // on the picture
    g.run(2);
    EXPECT_EQ(links(), row.opens ? 1u : 0u);
    EXPECT_FALSE(client().overlay_showing());
  }
}

}  // namespace
}  // namespace toy::testing
