#pragma once
// Everything a run hands the game, built in one place from the run options
// for both runners: the data folder's store, the analytics queue, the
// network, the device's answers, the trace, and for a window run the link
// opener and the debug log.
#include <memory>
#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/desktop_device.h"
#include "platform/file_store.h"
#include "platform/file_trace.h"
#include "platform/queued_analytics.h"
#include "platform/run_options.h"

namespace toy {

enum class RunKind { headless, window };

class RunServices {
 public:
  RunServices(const RunOptions& options, RunKind kind);
  ~RunServices();
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;

  // Empty when the run can go on; otherwise what stops it.
  const std::string& problem() const { return problem_; }
  // What the run refused from outside but goes on without (an environment
  // override that is not clean text): one message each, to show at start.
  const std::vector<std::string>& notices() const { return notices_; }
  // Flushes and closes the trace; "" when it was written whole, otherwise
  // the message naming the file. Call once the game is over.
  std::string finish();
  // The world's configuration; sound, drawing and assets are the runner's.
  WorldConfig world_config(const AssetCatalog& assets);

 private:
  std::string problem_;
  std::vector<std::string> notices_;
  FileStore store_;
  QueuedAnalytics analytics_;
  DesktopDevice device_;
  std::unique_ptr<HttpClient> http_;
  std::unique_ptr<FileTrace> trace_;
  std::unique_ptr<LinkOpener> links_;
  std::unique_ptr<DebugLog> debug_log_;
  PlatformFacts facts_;
  std::optional<uint64_t> seed_;
};

}  // namespace toy
