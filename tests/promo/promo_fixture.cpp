/*
 * Runs one game after another over a data folder and local server that outlive each of them. A
 * test scripts the server's answers and stores files, then start() builds the HTTP client, device
 * and game anew and runs some frames. The readers afterwards look at the folder, the server's
 * request log or the current game's event lines, so those that read event lines need a start
 * first.
 */
#include "promo/promo_fixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <random>

#include "common/game_settings.h"

namespace toy::testing {

namespace fs = std::filesystem;

std::string tiny_png() {
  static const std::string png = [] {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 30, 160, 90, 255));
    std::string bytes(64 * 1024, '\0');
    SDL_RWops* rw = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(s, rw, 0);
    // The write position after saving is the PNG's length; without the cut, the rest of the 64 KiB
    // of zeros would trail it.
    bytes.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return bytes;
  }();
  return png;
}

PromoStarts::PromoStarts() {
  std::random_device rd;
  dir_ = fs::temp_directory_path() / ("toyphone-promo-" + std::to_string(rd()));
  fs::create_directories(dir_);
  store_ = std::make_unique<FileStore>(dir_.string());
}

PromoStarts::~PromoStarts() {
  // The game holds a plain pointer to the client, and both use the store, so they go in this order
  // before the folder does.
  game_.reset();
  http_.reset();
  fs::remove_all(dir_);
}

GameHarness& PromoStarts::start(int64_t frames, const StartOptions& options) {
  // The old game must end before the client and device it points to are replaced below.
  game_.reset();
  http_ = std::make_unique<CurlHttp>(*store_, options.limits);
  DeviceAnswers answers;
  answers.network = options.online;
  answers.installed = options.installed;
  device_ = std::make_unique<FixedDevice>(answers);
  PlatformFacts facts = PlatformFacts::of_this_build();
  facts.kind = options.platform;
  // An empty string in the option still counts as set and replaces the local server's address.
  facts.settings[game_setting::kPromoServer] = options.server.value_or(server_.base());
  server_.clear_requests();
  // The first start gets seed 1, the second 2, so a test's order of starts fixes each one's seed.
  game_ = std::make_unique<GameHarness>(seed_++, true, facts, HarnessServices{store_.get(), http_.get(), device_.get(), &decoding_});
  game_->settle_network(true);
  game_->run(frames);
  return *game_;
}

std::string PromoStarts::file(const std::string& name) const { return store_->read(name); }
bool PromoStarts::has(const std::string& name) const { return store_->exists(name); }
void PromoStarts::put(const std::string& name, const std::string& content) { store_->write(name, content); }

std::vector<std::string> PromoStarts::requests_this_start() const { return server_.requests(); }

std::vector<std::string> PromoStarts::debug_lines() const {
  std::vector<std::string> out;
  for (const auto& l : game_->lines())
    if (l["ev"] == "debug") out.push_back(l["text"].get<std::string>());
  return out;
}

std::vector<std::string> PromoStarts::overlays() const {
  std::vector<std::string> out;
  for (const auto& l : game_->lines())
    if (l["ev"] == "overlay") out.push_back(l["url"].get<std::string>());
  return out;
}

void PromoStarts::serve_single_campaign(const std::string& record) {
  server_.answer("gcm/adsrv.php", 200, url("camp"));
  server_.answer("camp/ads_dat.php", 200, record);
  // The picture is found only when the record's "fil" is "pic.png".
  server_.answer("camp/pic.png", 200, tiny_png());
  server_.answer("gcm/reg_ads.php", 200, "ok");
}

}  // namespace toy::testing
