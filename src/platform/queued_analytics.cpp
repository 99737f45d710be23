#include "platform/queued_analytics.h"

#include <nlohmann/json.hpp>

namespace toy {

void QueuedAnalytics::report(const std::string& event, const std::string& params) {
  const nlohmann::ordered_json line = {{"event", event}, {"params", params}};
  // A queue that cannot be written loses the event; the game does not care.
  store_.append(kQueueFile, line.dump() + "\n");
}

}  // namespace toy
