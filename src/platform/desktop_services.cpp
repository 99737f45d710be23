#include "platform/desktop_services.h"

#include <cstdlib>
#include <utility>

#if !defined(TOYPHONE_WITHOUT_NETWORK)
#include "platform/curl_http.h"
#endif
#include "platform/paths.h"
#include "platform/run_facts.h"

namespace toy {

namespace {

RunOptions facts_options(const RunOptions& options, RunKind kind) {
  // The window is the build's own platform.
  return kind == RunKind::headless ? options : own_platform_options(options);
}

}  // namespace

DesktopServices::DesktopServices(const RunOptions& options, RunKind kind, SystemServices system)
    : trace_path_(options.trace_path),
      store_(resolve_data_dir(options.data_dir)),
      analytics_(store_),
      device_(!options.offline),
#if defined(TOYPHONE_WITHOUT_NETWORK)
      // No HTTP client: a request, were one ever made, would fail at once.
      http_(nullptr),
#else
      http_(std::make_unique<CurlHttp>(store_)),
#endif
      system_(std::move(system)),
      facts_(run_facts(
          facts_options(options, kind), [](const char* name) { return std::getenv(name); }, &notices_)),
      seed_(options.seed) {}

DesktopServices::~DesktopServices() = default;

std::string DesktopServices::open() {
  if (opened_) return problem_;
  opened_ = true;
  // Before anything of this run writes: what killed runs left half-written
  // goes, so the folder never grows by their leftovers.
  store_.remove_stale_temporaries();
  if (trace_path_.empty()) return "";
  trace_ = std::make_unique<FileTrace>(trace_path_);
  if (!trace_->ok()) problem_ = "cannot write trace " + trace_path_;
  return problem_;
}

std::string DesktopServices::finish() {
  if (trace_ && !trace_->finish()) return "cannot write the whole trace to " + trace_->path();
  return "";
}

WorldConfig DesktopServices::world_config(const AssetCatalog& assets) {
  WorldConfig config;
  config.assets = &assets;
  config.trace = trace_.get();
  config.seed = seed_;
  config.analytics = &analytics_;
  config.links = system_.links.get();
  config.storage = &store_;
  config.http = http_.get();
  config.device = &device_;
  config.debug_log = system_.debug_log.get();
  config.decoding = system_.decoding.get();
  config.platform = facts_;
  return config;
}

}  // namespace toy
