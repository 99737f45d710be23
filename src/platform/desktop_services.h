#pragma once
// The desktop's services, built by the program from its command line for
// either driver: the data folder's file store, the analytics queue, the
// network on libcurl, the desktop device and the trace file, with what the
// program hands in from the system's libraries (SystemServices).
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

namespace toy {

enum class RunKind { headless, window };

// What the program takes from the system's libraries, each made by the
// program itself, so that these services link none of them: the headless
// runner on Linux is a program without SDL (see the program's main).
struct SystemServices {
  // A window's: a headless run opens no link (it only traces it) and
  // keeps no debug log. Either may be null.
  std::unique_ptr<LinkOpener> links;
  std::unique_ptr<DebugLog> debug_log;
  // How campaign pictures are decoded; never null.
  std::unique_ptr<PictureDecoding> decoding;
};

class DesktopServices : public GameServices {
 public:
  DesktopServices(const RunOptions& options, RunKind kind, SystemServices system);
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
  SystemServices system_;
  PlatformFacts facts_;
  std::optional<uint64_t> seed_;
};

}  // namespace toy
