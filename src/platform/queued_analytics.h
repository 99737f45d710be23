#pragma once
// The analytics reporter of this build: every event is kept in a queue file
// in the data folder, one JSON object a line ({"event":..,"params":..}), in
// the order reported. A reporter that delivers the queue to an analytics
// service can read it from there (read_queue); nothing here sends anything.
//
// Each event is appended as one whole line or not at all (a full disk loses
// the new event, never an old one). The queue keeps the newest kMaxEvents
// events: a report that would go past them rewrites the queue without the
// oldest, in one replacing write. A reader skips a damaged line (cut short,
// not JSON, not an event) and keeps the others.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analytics.h"
#include "platform/file_store.h"

namespace toy {

struct QueuedEvent {
  std::string event;
  std::string params;
  bool operator==(const QueuedEvent&) const = default;
};

// The events of a queue file's text, oldest first; damaged lines skipped.
std::vector<QueuedEvent> read_queue(std::string_view text);
// The queue's line for one event, with its line end; text that is not
// valid UTF-8 has its bad bytes replaced (U+FFFD).
std::string queue_line(const QueuedEvent& event);

class QueuedAnalytics : public Analytics {
 public:
  static constexpr const char* kQueueFile = "analytics_queue.jsonl";
  static constexpr size_t kMaxEvents = 1000;
  // An event whose line would be longer is not queued.
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  explicit QueuedAnalytics(FileStore& store) : store_(store) {}
  void report(const std::string& event, const std::string& params) override;
  // The events waiting in the queue, oldest first.
  std::vector<QueuedEvent> queued() const;

 private:
  FileStore& store_;
};

}  // namespace toy
