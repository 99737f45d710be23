// Campaign pictures that cannot be shown: a picture bomb (a header claiming
// 16384 x 16384), one pixel over the limit, a PNG cut short, a PNG header
// over other data, an empty file. None is decoded past its header when the
// header is too large, none is shown, and a tap where it would be opens
// nothing. A picture of the largest allowed size is shown.
#include <SDL.h>
#include <SDL_image.h>

#include "promo/promo_fixture.h"

namespace toy::testing {
namespace {

const std::string kLink = "https://store.test/details?id=app0&referrer=toy";

uint32_t big_endian(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
  return v;
}

std::string png_of(int width, int height) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
  std::string bytes(size_t{4} << 20, '\0');
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
  EXPECT_EQ(IMG_SavePNG_RW(s, rw, 0), 0) << IMG_GetError();
  bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return bytes;
}

// A PNG's signature and header chunk (33 bytes) claiming width x height.
std::string header_claiming(int width, int height) {
  std::string h = png_of(1, 1).substr(0, 33);
  for (int i = 0; i < 4; ++i) {
    h[16 + i] = static_cast<char>((static_cast<uint32_t>(width) >> (24 - 8 * i)) & 0xff);
    h[20 + i] = static_cast<char>((static_cast<uint32_t>(height) >> (24 - 8 * i)) & 0xff);
  }
  return h;  // the header's checksum no longer matches: only its size is read
}

class DamagedPicture : public PromoStarts {
 protected:
  void serve(const std::string& picture) {
    server_.answer("gcm/adsrv.php", 200, "p1");
    server_.answer("gcm/get_plan.php", 200, R"({"length":1,"ads0":"c0","start0":0,"cnt0":0})");
    server_.answer("c0/ads_dat.php", 200, R"({"lnk":")" + kLink + R"(","fil":"p.png"})");
    server_.answer("c0/p.png", 200, picture);
    server_.answer("gcm/reg_ads.php", 200, "ok");
  }
};

TEST_F(DamagedPicture, APictureThatCannotBeShownIsNoPictureAndItsLinkNeverOpens) {
  const std::string whole = png_of(200, 150);
  // JPEG data behind a PNG's header: a JPEG's first bytes and a body.
  const std::string jpeg = std::string("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) + std::string(4000, '\x5a');
  const struct {
    const char* name;
    std::string picture;
    bool shown;
  } table[] = {
      {"a picture of the largest size", png_of(2048, 2048), true},
      {"a picture bomb: 16384 x 16384 with a megabyte of data",
       header_claiming(16384, 16384) + std::string(1 << 20, '\0'), false},
      {"a bomb's header alone", header_claiming(16384, 16384), false},
      {"one pixel wider than allowed", header_claiming(2049, 16) + whole.substr(33), false},
      {"a PNG cut short", whole.substr(0, whole.size() / 2), false},
      {"a PNG header over JPEG data", whole.substr(0, 33) + jpeg, false},
      {"an empty file", "", false},
  };
  ASSERT_EQ(big_endian(table[0].picture, 16), 2048u);
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    serve(row.picture);
    GameHarness& g = start(60);
    g.tap(300, 512);  // the middle of where the picture would rest
    g.run(5);
    EXPECT_EQ(overlays().size(), row.shown ? 1u : 0u);
    EXPECT_EQ(g.frames_of("link").size(), row.shown ? 1u : 0u);
    EXPECT_TRUE(g.world().exists("control")) << "the game goes on";
    if (!row.shown) {
      EXPECT_EQ(g.world().live_pictures(), 0u) << "nothing kept of it";
      const auto lines = debug_lines();
      const bool said = std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("pfile0.png: not a PNG") != std::string::npos || l.find("does not decode") != std::string::npos;
      });
      EXPECT_TRUE(said) << "a debug line says why";
    }
  }
}

TEST_F(DamagedPicture, ASingleCampaignPictureCutShortIsNotShownWhenAPushAsksForIt) {
  const std::string whole = png_of(200, 150);
  server_.answer("gcm/adsrv.php", 200, "noads");
  server_.answer("gcm/reg_press.php", 200, "ok");
  put("ads.txt", R"({"ver":"1","lnk":")" + kLink + R"(","fil":"pic.png"})");
  for (const bool damaged : {true, false}) {
    SCOPED_TRACE(damaged ? "cut short" : "whole");
    put("ad.png", damaged ? whole.substr(0, whole.size() - 40) : whole);
    GameHarness& g = start(5);
    g.push(PushEvent{"remote", 1, "", "", R"({"sid":"7"})"});
    g.run(40);
    g.tap(300, 512);
    g.run(3);
    EXPECT_EQ(overlays().size(), damaged ? 0u : 1u);
    EXPECT_EQ(g.frames_of("link").size(), damaged ? 0u : 1u);
  }
}

}  // namespace
}  // namespace toy::testing
