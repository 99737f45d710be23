/*
 * Builds the game's services once and lends them to the world as plain pointers, so this object
 * must outlive whatever uses the config. open has to run before world_config, or a wanted trace is
 * handed over as null. finish comes last and gives back a message when the trace could not be
 * written whole.
 */
#include "platform/web/browser_services.h"

#include <cstdlib>

#include "platform/run_facts.h"
#include "platform/sdl_debug_log.h"

namespace toy {

// Members are built in the order the header declares them: store_ has to stand before analytics_
// and http_, which take it, and notices_ before facts_, whose making is given its address.
BrowserServices::BrowserServices(const RunOptions& options, bool scripted)
    : trace_path_(options.trace_path),
      scripted_(scripted),
      store_(options.data_dir),
      analytics_(store_),
      device_(!options.offline),
      http_(store_),
      debug_log_(std::make_unique<SdlDebugLog>()),
      facts_(run_facts(
          own_platform_options(options), [](const char* name) { return std::getenv(name); }, &notices_)),
      seed_(options.seed) {}

BrowserServices::~BrowserServices() = default;

std::string BrowserServices::open() {
  store_.remove_stale_temporaries();
  if (trace_path_.empty()) return "";
  trace_ = std::make_unique<FileTrace>(trace_path_);
  return trace_->ok() ? "" : "cannot write trace " + trace_path_;
}

std::string BrowserServices::finish() {
  if (trace_ && !trace_->finish()) return "cannot write the whole trace to " + trace_->path();
  return "";
}

WorldConfig BrowserServices::world_config(const AssetCatalog& assets) {
  WorldConfig config;
  config.assets = &assets;
  config.trace = trace_.get();
  config.seed = seed_;
  config.analytics = &analytics_;
  config.links = scripted_ ? nullptr : &links_;
  config.storage = &store_;
  config.http = &http_;
  config.device = &device_;
  config.debug_log = debug_log_.get();
  config.decoding = &decoding_;
  config.platform = facts_;
  return config;
}

}  // namespace toy
