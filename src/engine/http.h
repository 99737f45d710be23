#pragma once
// What the game asks of the network: GET a text, or GET into a file of the
// storage area. Every request gets a fresh id (1, 2, 3, ... for the life of
// the service, so an id is never reused after a restart of the game). A
// request never blocks the frame loop; its completion comes back later
// through poll(), and the world hands it to the game as an event.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async_event.h"

namespace toy {

class HttpClient {
 public:
  // No limit of the caller's own; the service's limits still hold.
  static constexpr size_t kAnySize = SIZE_MAX;

  virtual ~HttpClient() = default;

  // An answer larger than `max_bytes` fails as too large.
  virtual int get_text(const std::string& url, size_t max_bytes = kAnySize) = 0;
  // Stores the answer as `file_name` in the storage area; the completion's
  // result is that name. A body larger than `max_bytes` fails as too large
  // and stores nothing.
  virtual int download(const std::string& url, const std::string& file_name, size_t max_bytes = kAnySize) = 0;
  // Appends the completions that are ready; never waits.
  virtual void poll(std::vector<HttpCompletion>& out) = 0;
  // Waits up to `seconds` for every request in flight to finish, so that a
  // run against a local server repeats exactly.
  virtual void settle(double seconds) = 0;
};

// A network that is never there: every request fails at the next poll.
class NoNetwork : public HttpClient {
 public:
  int get_text(const std::string& url, size_t max_bytes = kAnySize) override;
  int download(const std::string& url, const std::string& file_name, size_t max_bytes = kAnySize) override;
  void poll(std::vector<HttpCompletion>& out) override;
  void settle(double) override {}

 private:
  int next_id_ = 1;
  std::vector<HttpCompletion> failed_;
};

}  // namespace toy
