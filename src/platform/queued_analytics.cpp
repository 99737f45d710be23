/*
 * Turns analytics events into JSON lines and back, and keeps them in one bounded file. report()
 * serialises an event, then appends it while there is room, or else parses the text it has just
 * read and writes back a trimmed copy. No events are held in memory between calls, so queued() and
 * report() both start from the file.
 */
#include "platform/queued_analytics.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace toy {

std::vector<QueuedEvent> read_queue(std::string_view text) {
  std::vector<QueuedEvent> events;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty() || line.size() > QueuedAnalytics::kMaxLineBytes) continue;
    const auto doc = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, a failed parse gives a discarded value, which is no object, so broken
    // JSON is dropped here too.
    if (!doc.is_object()) continue;
    const auto event = doc.find("event");
    const auto params = doc.find("params");
    if (event == doc.end() || params == doc.end() || !event->is_string() || !params->is_string()) continue;
    events.push_back({event->get<std::string>(), params->get<std::string>()});
  }
  return events;
}

std::string queue_line(const QueuedEvent& event) {
  const nlohmann::ordered_json line = {{"event", event.event}, {"params", event.params}};
  return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::vector<QueuedEvent> QueuedAnalytics::queued() const { return read_queue(store_.read(kQueueFile)); }

void QueuedAnalytics::report(const std::string& event, const std::string& params) {
  // A queue that cannot be written loses the event; the game does not care.
  std::string line = queue_line({event, params});
  // The size includes the '\n', so a line that passes has at most 65535 bytes of JSON, within
  // read_queue's limit.
  if (line.size() > kMaxLineBytes) return;
  const std::string text = store_.read(kQueueFile);
  // Counts lines, damaged ones included, without parsing; an unended last line counts too, so
  // "a\nb" is 2.
  const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) +
                       (!text.empty() && text.back() != '\n' ? 1 : 0);
  if (lines < kMaxEvents) {
    line.pop_back();  // append_line ends the line itself
    store_.append_line(kQueueFile, line);
    return;
  }
  // Full: the newest events but one, then this one, replace the queue at once.
  std::vector<QueuedEvent> events = read_queue(text);
  // 1000 readable events keep 999; with fewer left after damaged lines, min stops the subtraction
  // below from wrapping.
  const size_t keep = std::min(events.size(), kMaxEvents - 1);
  std::string trimmed;
  for (size_t i = events.size() - keep; i < events.size(); ++i) trimmed += queue_line(events[i]);
  store_.write(kQueueFile, trimmed + line);
}

}  // namespace toy
