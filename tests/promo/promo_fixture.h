#pragma once
// Starts of the game against a real promotion server on 127.0.0.1, all
// sharing one data folder, with the network settled after every frame so
// that every run repeats exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/device_services.h"
#include "platform/curl_http.h"
#include "platform/file_store.h"
#include "platform/sdl_picture_decoding.h"
#include "support/game_harness.h"
#include "support/local_server.h"

namespace toy::testing {

// A whole PNG of 40 x 30 pixels.
std::string tiny_png();

class PromoStarts : public ::testing::Test {
 protected:
  PromoStarts();
  ~PromoStarts() override;

  struct StartOptions {
    PlatformKind platform = PlatformKind::windows;
    bool online = true;
    std::set<std::string> installed;
    CurlHttpLimits limits;
    std::optional<std::string> server;  // the promotion server setting; the local server when unset
  };
  // A new start of the game (the last one ends first); `frames` frames run.
  GameHarness& start(int64_t frames, const StartOptions& options);
  GameHarness& start(int64_t frames = 150) { return start(frames, StartOptions{}); }
  GameHarness& game() { return *game_; }
  const GameHarness& game() const { return *game_; }

  std::string file(const std::string& name) const;  // "" when absent
  bool has(const std::string& name) const;
  void put(const std::string& name, const std::string& content);
  // The server's address for `path` ("camp/" gives "http://127.0.0.1:P/camp/").
  std::string url(const std::string& path) const { return server_.base() + path; }
  // The requests of the current start, as "path?query".
  std::vector<std::string> requests_this_start() const;
  std::vector<std::string> debug_lines() const;
  std::vector<std::string> overlays() const;  // urls of the overlays shown this start

  // A single campaign under "camp/": handshake, record and picture.
  void serve_single_campaign(const std::string& record);

  LocalServer server_;
  std::filesystem::path dir_;
  std::unique_ptr<FileStore> store_;

 private:
  std::unique_ptr<CurlHttp> http_;
  std::unique_ptr<FixedDevice> device_;
  SdlPictureDecoding decoding_;
  std::unique_ptr<GameHarness> game_;
  uint64_t seed_ = 1;
};

}  // namespace toy::testing
