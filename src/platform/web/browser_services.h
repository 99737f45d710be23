#pragma once
// The web game's services: the data folder kept in the browser's storage
// (platform/web/browser_store.h), the analytics queue in it, the network
// over fetch, the browser's device answers, the trace in the page's file
// system (for the tests to read back), the browser's way of opening links
// and its console for debug lines.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_store.h"
#include "platform/file_trace.h"
#include "platform/game_services.h"
#include "platform/queued_analytics.h"
#include "platform/run_options.h"
#include "platform/sdl_links.h"
#include "platform/sdl_picture_decoding.h"
#include "platform/web/browser_device.h"
#include "platform/web/fetch_http.h"

namespace toy {

class BrowserServices : public GameServices {
 public:
  // `scripted`: the input comes from a script, and the page, like a
  // headless run, only traces the links it would open.
  BrowserServices(const RunOptions& options, bool scripted);
  ~BrowserServices() override;
  BrowserServices(const BrowserServices&) = delete;
  BrowserServices& operator=(const BrowserServices&) = delete;

  std::string open() override;
  const std::vector<std::string>& notices() const override { return notices_; }
  std::string finish() override;
  WorldConfig world_config(const AssetCatalog& assets) override;

 private:
  std::vector<std::string> notices_;
  std::string trace_path_;
  bool scripted_;
  FileStore store_;
  QueuedAnalytics analytics_;
  BrowserDevice device_;
  FetchHttp http_;
  SdlLinks links_;
  SdlPictureDecoding decoding_;
  std::unique_ptr<DebugLog> debug_log_;
  std::unique_ptr<FileTrace> trace_;
  PlatformFacts facts_;
  std::optional<uint64_t> seed_;
};

}  // namespace toy
