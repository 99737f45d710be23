// Assets that are missing or damaged, read through the asset reader: the
// game names each bad file once in SDL's log and goes on, drawing a
// placeholder for a picture and keeping silent for a sound. Only a manifest
// it cannot read stops it, since it lays itself out from the manifest.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "assets/asset_files.h"
#include "platform/paths.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_canvas.h"
#include "support/commands.h"

namespace toy {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

const fs::path kBuilt = TOYPHONE_ASSETS_DIR;

// Everything SDL logs while it lives.
class LogCapture {
 public:
  LogCapture() {
    SDL_LogGetOutputFunction(&old_, &old_data_);
    SDL_LogSetOutputFunction(&LogCapture::take, this);
  }
  ~LogCapture() { SDL_LogSetOutputFunction(old_, old_data_); }

  // How many lines mention `text`.
  int lines_naming(const std::string& text) const {
    int n = 0;
    for (const std::string& line : lines_) n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
  }
  std::string all() const {
    std::string out;
    for (const std::string& line : lines_) out += line + "\n";
    return out;
  }

 private:
  static void take(void* self, int, SDL_LogPriority, const char* message) {
    static_cast<LogCapture*>(self)->lines_.emplace_back(message);
  }

  SDL_LogOutputFunction old_ = nullptr;
  void* old_data_ = nullptr;
  std::vector<std::string> lines_;
};

void write_file(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The first `n` bytes of a built asset: a file cut short, as by a broken
// download or a full disk.
std::string cut(const fs::path& built, size_t n) {
  const std::string whole = asset_files::read_text(built);
  EXPECT_GT(whole.size(), n) << built;
  return whole.substr(0, n);
}

// An asset root with one whole, one cut-short and one missing file of each
// kind. The pictures' placeholders are plain rectangles of their own colours.
class DamagedAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file(root_ / "manifest.json", R"({
      "sprites": {
        "spr_whole": {"size": [40, 40], "origin": [0, 0], "placeholder": {"shape": "rect", "color": "#102030"}},
        "spr_cut":   {"size": [40, 40], "origin": [0, 0], "placeholder": {"shape": "rect", "color": "#3366cc"}},
        "spr_gone":  {"size": [40, 40], "origin": [0, 0], "placeholder": {"shape": "rect", "color": "#cc6633"}}
      },
      "sounds": {"snd_whole": {}, "snd_cut": {}, "snd_gone": {}},
      "fonts": {"font_cut": {"size": 20}}
    })");
    const std::string green = green_png();
    write_file(root_ / "sprites/spr_whole.png", green);
    write_file(root_ / "sprites/spr_cut.png", green.substr(0, green.size() / 2));
    write_file(root_ / "sounds/snd_whole.wav", asset_files::read_text(kBuilt / "sounds/snd_click.wav"));
    write_file(root_ / "sounds/snd_cut.ogg", cut(kBuilt / "sounds/snd_horse.ogg", 100));
    write_file(root_ / "fonts/font_cut.ttf", cut(kBuilt / "fonts/font0.ttf", 1000));
    catalog_ = load_catalog(root_.string());
    ASSERT_NE(catalog_, nullptr);
  }

  // An 80 x 80 picture (twice the sprite's size) in one green.
  std::string green_png() const {
    const std::string path = (tmp_ / "green.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return asset_files::read_text(path);
  }

  TempFolder tmp_{"toyphone-damaged"};
  fs::path root_ = tmp_ / "assets";
  std::unique_ptr<AssetCatalog> catalog_;
};

SDL_Color pixel(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b, a;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &r, &g, &b, &a);
  return SDL_Color{r, g, b, a};
}

bool same(SDL_Color c, int r, int g, int b) { return c.r == r && c.g == g && c.b == b; }

TEST_F(DamagedAssets, PicturesThatCannotBeReadAreDrawnAsPlaceholdersAndNamedOnce) {
  ASSERT_EQ(TTF_Init(), 0);
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 150, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr) << SDL_GetError();
  {
    LogCapture log;
    SdlCanvas canvas(renderer, *catalog_, root_.string());
    canvas.clear(Color{0, 0, 0});
    for (int twice = 0; twice < 2; ++twice) {
      canvas.draw_sprite(catalog_->require_sprite("spr_whole"), 0, 0, 0, 1, 1, 0, 1);
      canvas.draw_sprite(catalog_->require_sprite("spr_cut"), 0, 50, 0, 1, 1, 0, 1);
      canvas.draw_sprite(catalog_->require_sprite("spr_gone"), 0, 100, 0, 1, 1, 0, 1);
    }
    SDL_RenderPresent(renderer);
    EXPECT_TRUE(same(pixel(surface, 20, 20), 0, 200, 0));
    EXPECT_TRUE(same(pixel(surface, 70, 20), 0x33, 0x66, 0xcc));
    EXPECT_TRUE(same(pixel(surface, 120, 20), 0xcc, 0x66, 0x33));
    EXPECT_EQ(log.lines_naming("sprites/spr_whole.png"), 0) << log.all();
    EXPECT_EQ(log.lines_naming("sprites/spr_cut.png"), 1) << log.all();
    EXPECT_EQ(log.lines_naming("sprites/spr_gone.png"), 1) << log.all();

    // A font cut short falls back to the system's, where it has one.
    const double width = canvas.text_width("font_cut", "17+10");
    if (fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf")) {
      EXPECT_GT(width, 0);
    }
    EXPECT_EQ(log.lines_naming("fonts/font_cut.ttf"), 1) << log.all();
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  TTF_Quit();
}

// Read when first played, or decoded ahead on the sound's own thread.
TEST_F(DamagedAssets, SoundsThatCannotBeReadKeepSilentAndAreNamedOnce) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  for (const bool ahead : {false, true}) {
    SCOPED_TRACE(ahead ? "decoded ahead" : "read when played");
    LogCapture log;
    SdlAudio audio(root_.string(), AssetCatalog{});
    ASSERT_TRUE(audio.ok());
    if (ahead) {
      audio.decode_ahead({"snd_whole", "snd_cut", "snd_gone"});
      SDL_Delay(300);
    }
    for (int twice = 0; twice < 2; ++twice)
      for (const char* name : {"snd_whole", "snd_cut", "snd_gone"}) audio.play(name, 1, false);
    EXPECT_EQ(Mix_Playing(-1), 2);  // the whole sound, twice
    EXPECT_EQ(log.lines_naming("snd_whole"), 0) << log.all();
    EXPECT_EQ(log.lines_naming("sounds/snd_cut.ogg"), 1) << log.all();
    EXPECT_EQ(log.lines_naming("sounds/snd_gone.ogg or sounds/snd_gone.wav"), 1) << log.all();
    audio.stop_all();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(DamagedManifest, StopsTheLoadAndIsNamed) {
  const std::string built = asset_files::read_text(kBuilt / "manifest.json");
  const struct {
    const char* what;
    bool present;
    std::string text;
  } cases[] = {
      {"missing", false, ""},
      {"cut short", true, built.substr(0, built.size() / 2)},
      {"not an object", true, "[1, 2]"},
      {"a sprite without a size", true, R"({"sprites": {"spr_a": {"origin": [0, 0]}}})"},
  };
  for (const auto& c : cases) {
    TempFolder root("toyphone-manifest");
    if (c.present) write_file(root / "manifest.json", c.text);
    // The headless runner reads it too, and says why on stderr (it has no SDL).
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(load_catalog(root.path().string()), nullptr) << c.what;
    const std::string said = ::testing::internal::GetCapturedStderr();
    const std::string named = (root / "manifest.json").string();
    EXPECT_NE(said.find(named), std::string::npos) << c.what << ":\n" << said;
    EXPECT_EQ(said.find(named), said.rfind(named)) << c.what << ", named more than once:\n" << said;
  }
}

}  // namespace
}  // namespace toy
