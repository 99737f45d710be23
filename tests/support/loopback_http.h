#pragma once
// A test double of the network: an in-process stand-in for a server, for
// tests of the runtime, with a table of answers by address. Every request completes at the next poll; a download
// is stored in the given storage first, as the real service does.
#include <map>
#include <string>
#include <vector>

#include "engine/http.h"
#include "engine/storage.h"

namespace toy {

class LoopbackHttp : public HttpClient {
 public:
  struct Answer {
    int status = 0;  // 0 answered, negative failed
    std::string body;
  };

  explicit LoopbackHttp(Storage& storage) : storage_(storage) {}

  void answer(const std::string& url, Answer a) { answers_[url] = std::move(a); }
  // Every address asked for, in order.
  const std::vector<std::string>& asked() const { return asked_; }

  int get_text(const std::string& url, size_t max_bytes = kAnySize) override;
  int download(const std::string& url, const std::string& file_name, size_t max_bytes = kAnySize) override;
  void poll(std::vector<HttpCompletion>& out) override;
  void settle(double) override {}

 private:
  HttpCompletion complete(int id, const std::string& url, const std::string* file_name, size_t max_bytes);

  Storage& storage_;
  std::map<std::string, Answer> answers_;
  std::vector<std::string> asked_;
  std::vector<HttpCompletion> ready_;
  int next_id_ = 1;
};

}  // namespace toy
