#pragma once
// The desktop's services, built by the program from its command line for
// either driver: the data folder's file store, the analytics queue, the
// network on libcurl, the desktop device, the trace file, and for a window
// run SDL's link opener and debug log.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_device.h"
#include "platform/file_store.h"
#include "platform/file_trace.h"
#include "platform/game_services.h"
#include "platform/queued_analytics.h"
#include "platform/run_options.h"
#include "platform/sdl_picture_decoding.h"

namespace toy {

enum class RunKind { headless, window };

class DesktopServices : public GameServices {
 public:
  DesktopServices(const RunOptions& options, RunKind kind);
  ~DesktopServices() override;
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;

  std::string open() override;
  const std::vector<std::string>& notices() const override { return notices_; }
  std::string finish() override;
  WorldConfig world_config(const AssetCatalog& assets) override;

 private:
  std::vector<std::string> notices_;
  std::string trace_path_;
  bool opened_ = false;
  std::string problem_;
  FileStore store_;
  QueuedAnalytics analytics_;
  DesktopDevice device_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<FileTrace> trace_;
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<DebugLog> debug_log_;
  SdlPictureDecoding decoding_;
  PlatformFacts facts_;
  std::optional<uint64_t> seed_;
};

}  // namespace toy
