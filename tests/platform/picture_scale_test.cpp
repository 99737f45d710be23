// Pictures are made at the scale the window shows them: from sprites/1x/
// for a window no larger than the room (from sprites/ where no 1x copy
// exists), from sprites/ for a larger one, and made again when the window
// crosses from one to the other. Where pictures are decoded ahead, on their
// own thread, the frame draws the same pixels; they are made no larger than
// the window shows them, and turned into textures a few at a time before
// the frame that shows them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/paths.h"
#include "platform/picture_decoder.h"
#include "platform/sdl_canvas.h"
#include "support/commands.h"

namespace toy {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

void write_png(const fs::path& path, int size, SDL_Color c) {
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, 255));
  EXPECT_EQ(IMG_SavePNG(s, path.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
}

constexpr SDL_Color kRed{200, 0, 0, 255}, kGreen{0, 200, 0, 255}, kBlue{0, 0, 200, 255};

// Sprites to hold ready at full size.
std::vector<HeldPicture> held(std::initializer_list<const char*> names) {
  std::vector<HeldPicture> out;
  for (const char* name : names) out.push_back({name});
  return out;
}

// Two 20 x 20 sprites: one drawn red at 1x and green at 2x, one only at 2x
// (blue).
class PictureScale : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(root_ / "manifest.json") << R"({
      "sprites": {
        "spr_both": {"size": [20, 20], "origin": [0, 0]},
        "spr_only2x": {"size": [20, 20], "origin": [0, 0]}
      },
      "sounds": {}, "fonts": {}
    })";
    write_png(root_ / "sprites/1x/spr_both.png", 20, kRed);
    write_png(root_ / "sprites/spr_both.png", 40, kGreen);
    write_png(root_ / "sprites/spr_only2x.png", 40, kBlue);
    catalog_ = load_catalog(root_.string());
    ASSERT_NE(catalog_, nullptr);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, 50, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }

  // Draws both sprites side by side and reads the middle of each.
  std::pair<SDL_Color, SDL_Color> drawn(SdlCanvas& canvas) {
    canvas.clear(Color{0, 0, 0});
    canvas.draw_sprite(catalog_->require_sprite("spr_both"), 0, 0, 0, 1, 1, 0, 1);
    canvas.draw_sprite(catalog_->require_sprite("spr_only2x"), 0, 30, 0, 1, 1, 0, 1);
    SDL_RenderPresent(renderer_);
    return {pixel(10, 10), pixel(40, 10)};
  }
  SDL_Color pixel(int x, int y) const {
    Uint8 r, g, b, a;
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b, &a);
    return SDL_Color{r, g, b, a};
  }
  static void expect_colour(SDL_Color got, SDL_Color want, const char* what) {
    EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b)
        << what << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b);
  }

  TempFolder tmp_{"toyphone-scale"};
  fs::path root_ = tmp_.path();
  std::unique_ptr<AssetCatalog> catalog_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

TEST(TextureScale, OneWhileTheRoomIsShownAtItsOwnSizeOrSmaller) {
  const struct {
    const char* what;
    int w, h;
    int scale;
  } cases[] = {
      {"the room's own size", 600, 1024, 1},
      {"a window 0.92 of it", 552, 942, 1},
      {"a phone upright, narrower than the room", 540, 1200, 1},
      {"a landscape window, as tall as the room", 1600, 1024, 1},
      {"one pixel larger every way", 601, 1025, 2},
      {"twice the room", 1200, 2048, 2},
      {"a wide tablet", 2560, 1600, 2},
      {"no output size yet", 0, 0, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(SdlCanvas::texture_scale_for(c.w, c.h, 600, 1024), c.scale) << c.what;
}

TEST_F(PictureScale, EachScaleDrawsItsOwnFilesAndASwitchMakesThemAgain) {
  SdlCanvas canvas(renderer_, *catalog_, root_.string(), 1);
  auto [both, only2x] = drawn(canvas);
  expect_colour(both, kRed, "1x: its 1x copy");
  expect_colour(only2x, kBlue, "1x without a 1x copy: the 2x file");
  canvas.set_texture_scale(2);
  std::tie(both, only2x) = drawn(canvas);
  expect_colour(both, kGreen, "2x: the 2x file, made again");
  expect_colour(only2x, kBlue, "2x");
  canvas.set_texture_scale(1);
  expect_colour(drawn(canvas).first, kRed, "back at 1x");
}

// Pictures held ready draw the same pixels at either scale as pictures
// decoded by the frame that draws them; a sprite the manifest does not know
// is passed over.
TEST_F(PictureScale, PicturesHeldReadyDrawTheSameAtEitherScale) {
  for (int scale : {1, 2}) {
    SdlCanvas canvas(renderer_, *catalog_, root_.string(), scale);
    canvas.hold_ready({}, held({"spr_both", "spr_only2x", "spr_not_in_the_manifest"}));
    for (int i = 0; i < 500 && !canvas.decoded_ready(); ++i) SDL_Delay(2);
    ASSERT_TRUE(canvas.decoded_ready()) << scale;
    canvas.upload_ready(1'000'000);
    EXPECT_EQ(canvas.uploaded_ready(), 2u) << scale;
    const auto [both, only2x] = drawn(canvas);
    expect_colour(both, scale == 1 ? kRed : kGreen, "held ready");
    expect_colour(only2x, kBlue, "held ready");
    EXPECT_EQ(canvas.uploaded_ready(), 0u) << "the frame took them";
  }
}

// A room shown at its own size from the 2x files: the pictures held ready
// are made at half their files' size, uploaded no more pixels at a time
// than asked for, in the order given (one too large for every call waits
// a while, then is made alone), and the frame that shows them draws the
// same colours.
TEST_F(PictureScale, PicturesHeldReadyAreUploadedAFewPixelsAtATimeAtTheShownSize) {
  SDL_RenderSetLogicalSize(renderer_, 50, 20);  // shown at 1x
  SdlCanvas canvas(renderer_, *catalog_, root_.string(), 2);
  canvas.hold_ready({}, held({"spr_both", "spr_only2x"}));
  for (int i = 0; i < 500 && !canvas.decoded_ready(); ++i) SDL_Delay(2);
  ASSERT_TRUE(canvas.decoded_ready());
  for (int call = 0; call < SdlCanvas::kMostCallsWaited; ++call) canvas.upload_ready(1);
  EXPECT_EQ(canvas.uploaded_ready(), 0u) << "too large for the calls so far";
  canvas.upload_ready(1);
  EXPECT_EQ(canvas.uploaded_ready(), 1u) << "waited long enough: made alone";
  EXPECT_EQ(canvas.pixels_held(), 20 * 20) << "half the 40 x 40 file each way";
  canvas.upload_ready(20 * 20 - 1);
  EXPECT_EQ(canvas.uploaded_ready(), 1u) << "the next waits again";
  canvas.upload_ready(1'000'000);
  EXPECT_EQ(canvas.uploaded_ready(), 2u) << "every picture, and nothing more";
  const auto [both, only2x] = drawn(canvas);
  expect_colour(both, kGreen, "uploaded ahead at 2x");
  expect_colour(only2x, kBlue, "uploaded ahead at 2x");
  EXPECT_EQ(canvas.uploaded_ready(), 0u) << "the frame took them";
  // Drawn at once, without being held ready: made at the shown size too.
  SdlCanvas drawn_at_once(renderer_, *catalog_, root_.string(), 2);
  drawn(drawn_at_once);
  EXPECT_EQ(drawn_at_once.pixels_held(), 2 * 20 * 20);
}

// What the canvas holds follows what is on the screen and what may come
// next: a sprite neither shown nor wanted is let go, one wanted again is
// made again, and however often the screen changes the canvas never holds
// more than the two sets of the moment.
TEST_F(PictureScale, TexturesFollowWhatIsShownAndWhatMayComeNext) {
  SdlCanvas canvas(renderer_, *catalog_, root_.string(), 2);
  const auto settle = [&] {
    for (int i = 0; i < 500 && !canvas.decoded_ready(); ++i) SDL_Delay(2);
    canvas.upload_ready(1'000'000);
  };
  using Names = std::vector<std::string>;
  canvas.hold_ready({}, held({"spr_both"}));
  settle();
  EXPECT_EQ(canvas.sprites_held(), Names{"spr_both"});
  drawn(canvas);  // both drawn now
  canvas.hold_ready({"spr_both", "spr_only2x"}, held({}));
  EXPECT_EQ(canvas.sprites_held(), (Names{"spr_both", "spr_only2x"})) << "what the screen shows stays";
  canvas.hold_ready({"spr_only2x"}, held({}));
  EXPECT_EQ(canvas.sprites_held(), Names{"spr_only2x"}) << "off the screen and not coming: let go";
  canvas.hold_ready({}, held({"spr_both"}));
  settle();
  EXPECT_EQ(canvas.sprites_held(), Names{"spr_both"}) << "wanted again: made again";
  expect_colour(drawn(canvas).first, kGreen, "made again");

  for (int round = 0; round < 60; ++round) {
    const bool odd = round % 2;
    canvas.hold_ready({odd ? "spr_both" : "spr_only2x"}, held({odd ? "spr_only2x" : "spr_both"}));
    if (round % 3 == 0) settle();
    if (round % 5 == 0) drawn(canvas);
    EXPECT_LE(canvas.pixels_held(), 2 * 40 * 40) << round;
  }
  canvas.hold_ready({}, held({}));
  EXPECT_TRUE(canvas.sprites_held().empty());
  EXPECT_EQ(canvas.pixels_held(), 0);
  EXPECT_EQ(canvas.uploaded_ready(), 0u);
}

TEST_F(PictureScale, TheDecoderShrinksEachPictureByItsFactorAndNoFurther) {
  const struct {
    double shrink;
    int side;  // of the 40 x 40 file
  } cases[] = {{1.0, 40}, {0.72, 29}, {0.5, 20}, {1.5, 40}, {0.001, 1}};
  for (const auto& c : cases) {
    PictureDecoder decoder(root_.string(), {{"sprites/spr_only2x.png"}}, c.shrink);
    for (int i = 0; i < 500 && !decoder.finished(); ++i) SDL_Delay(2);
    std::string name;
    SDL_Surface* s = decoder.take_next_decoded(name);
    ASSERT_NE(s, nullptr) << c.shrink;
    EXPECT_EQ(name, "sprites/spr_only2x.png");
    EXPECT_EQ(s->w, c.side) << c.shrink;
    EXPECT_EQ(s->h, c.side) << c.shrink;
    Uint8 r, g, b, a;
    SDL_GetRGBA(static_cast<const Uint32*>(s->pixels)[0], s->format, &r, &g, &b, &a);
    EXPECT_TRUE(r == kBlue.r && g == kBlue.g && b == kBlue.b && a == 255) << c.shrink << ": the colour changed";
    SDL_FreeSurface(s);
    EXPECT_EQ(decoder.take_next_decoded(name), nullptr) << "handed over once";
  }
}

TEST_F(PictureScale, TheDecoderHandsOverEachPictureOnceAndNothingItWasNotGiven) {
  PictureDecoder decoder(root_.string(), {{"sprites/1x/spr_both.png", "sprites/spr_both.png"},
                                          {"sprites/1x/spr_only2x.png", "sprites/spr_only2x.png"},
                                          {"sprites/spr_gone.png"}});
  // A picture asked for before its turn is left to the one who asks; these
  // are asked for once all are done.
  for (int i = 0; i < 500 && !decoder.finished(); ++i) SDL_Delay(2);
  ASSERT_TRUE(decoder.finished());
  SDL_Surface* both = decoder.take("sprites/1x/spr_both.png");
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->w, 20) << "the first file that opens";
  SDL_FreeSurface(both);
  EXPECT_EQ(decoder.take("sprites/1x/spr_both.png"), nullptr) << "handed over once";
  SDL_Surface* fallback = decoder.take("sprites/1x/spr_only2x.png");
  ASSERT_NE(fallback, nullptr);
  EXPECT_EQ(fallback->w, 40) << "no 1x copy: the next choice";
  SDL_FreeSurface(fallback);
  EXPECT_EQ(decoder.take("sprites/spr_gone.png"), nullptr) << "a missing file";
  EXPECT_EQ(decoder.take("sprites/spr_never_asked.png"), nullptr);
}

// A sprite held ready at half its size is made with a quarter of the
// pixels; wanted larger while on the screen, it is made again, and the new
// picture takes the old one's place rather than joining it.
TEST_F(PictureScale, APictureIsMadeNoLargerThanItWillBeDrawnAndRemadeWhenWantedLarger) {
  SdlCanvas canvas(renderer_, *catalog_, root_.string(), 2);
  const auto settle = [&] {
    for (int i = 0; i < 500 && !canvas.decoded_ready(); ++i) SDL_Delay(2);
    canvas.upload_ready(1'000'000);
  };
  canvas.hold_ready({}, {{"spr_only2x", 0.5}});
  settle();
  EXPECT_EQ(canvas.pixels_held(), 20 * 20) << "the 40 x 40 file at half its size";
  expect_colour(drawn(canvas).second, kBlue, "at half size");
  canvas.hold_ready({"spr_only2x"}, {{"spr_only2x", 1.0}});
  settle();
  EXPECT_EQ(canvas.pixels_held(), 40 * 40) << "made again at full size, in the old one's place";
  EXPECT_EQ(canvas.uploaded_ready(), 0u);
  expect_colour(drawn(canvas).second, kBlue, "at full size");
  canvas.hold_ready({"spr_only2x"}, {{"spr_only2x", 0.5}});
  settle();
  EXPECT_EQ(canvas.pixels_held(), 40 * 40) << "a larger picture serves a smaller need";
}

// The decoder follows what is wanted: a picture dropped before its turn is
// never handed over, one dropped once decoded is freed, one wanted again
// after it was taken is decoded again.
TEST_F(PictureScale, TheDecoderDecodesWhatIsWantedNow) {
  const PictureDecoder::Choices both{"sprites/spr_both.png"}, only2x{"sprites/spr_only2x.png"};
  PictureDecoder decoder(root_.string());
  EXPECT_TRUE(decoder.finished()) << "nothing asked";
  decoder.want({both, only2x});
  for (int i = 0; i < 500 && !decoder.finished(); ++i) SDL_Delay(2);
  EXPECT_EQ(decoder.held(), 2u);
  decoder.want({only2x});
  EXPECT_EQ(decoder.held(), 1u) << "no longer wanted: freed";
  EXPECT_EQ(decoder.take(both[0]), nullptr);
  std::string name;
  SDL_Surface* s = decoder.take_next_decoded(name);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(name, only2x[0]);
  SDL_FreeSurface(s);
  decoder.want({only2x, both});
  for (int i = 0; i < 500 && !decoder.finished(); ++i) SDL_Delay(2);
  EXPECT_EQ(decoder.held(), 2u) << "taken, then wanted again: decoded again";
  s = decoder.take_next_decoded(name);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(name, only2x[0]) << "in the order wanted";
  SDL_FreeSurface(s);
  decoder.want(std::vector<PictureDecoder::Choices>{});
  EXPECT_EQ(decoder.held(), 0u);
  // Wanted at half its size, then at full size before it was taken: made
  // again, larger.
  decoder.want(std::vector<PictureDecoder::Wanted>{{only2x, 0.5}});
  for (int i = 0; i < 500 && !decoder.finished(); ++i) SDL_Delay(2);
  decoder.want(std::vector<PictureDecoder::Wanted>{{only2x, 1.0}});
  for (int i = 0; i < 500 && !decoder.finished(); ++i) SDL_Delay(2);
  s = decoder.take(only2x[0]);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->w, 40);
  SDL_FreeSurface(s);
}

}  // namespace
}  // namespace toy
