#pragma once
// The analytics reporter of this build: every event is kept in a queue file
// in the data folder, one JSON object a line ({"event":..,"params":..}), in
// the order reported. A reporter that delivers the queue to an analytics
// service can read it from there; nothing here sends anything.
#include "engine/analytics.h"
#include "platform/file_store.h"

namespace toy {

class QueuedAnalytics : public Analytics {
 public:
  static constexpr const char* kQueueFile = "analytics_queue.jsonl";

  explicit QueuedAnalytics(FileStore& store) : store_(store) {}
  void report(const std::string& event, const std::string& params) override;

 private:
  FileStore& store_;
};

}  // namespace toy
