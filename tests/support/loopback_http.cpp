/*
 * Settles each request at the moment it is made and holds the completion until poll() hands it
 * over, so an answer changed in between does not affect it.
 */
#include "support/loopback_http.h"

namespace toy {

HttpCompletion LoopbackHttp::complete(int id, const std::string& url, const std::string* file_name,
                                      size_t max_bytes) {
  asked_.push_back(url);
  auto it = answers_.find(url);
  // An unknown address, a negative status or a body over the limit fails; a body of exactly
  // max_bytes passes.
  if (it == answers_.end() || it->second.status < 0 || it->second.body.size() > max_bytes)
    return HttpCompletion{id, -1, "", url};
  if (!file_name) return HttpCompletion{id, 0, it->second.body, url};
  if (!storage_.write(*file_name, it->second.body)) return HttpCompletion{id, -1, "", url};
  // A download's completion carries the file name where a text request carries the body.
  return HttpCompletion{id, 0, *file_name, url};
}

int LoopbackHttp::get_text(const std::string& url, size_t max_bytes) {
  const int id = next_id_++;
  ready_.push_back(complete(id, url, nullptr, max_bytes));
  return id;
}

int LoopbackHttp::download(const std::string& url, const std::string& file_name, size_t max_bytes) {
  const int id = next_id_++;
  ready_.push_back(complete(id, url, &file_name, max_bytes));
  return id;
}

void LoopbackHttp::poll(std::vector<HttpCompletion>& out) {
  out.insert(out.end(), ready_.begin(), ready_.end());
  // Cleared so that each completion is delivered once.
  ready_.clear();
}

}  // namespace toy
