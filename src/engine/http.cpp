/*
 * Each request becomes a failed completion at once, kept until poll() hands it over and empties
 * the list.
 */
#include "engine/http.h"

namespace toy {

int NoNetwork::get_text(const std::string& url, size_t) {
  // Carries the same id that is returned below.
  failed_.push_back(HttpCompletion{next_id_, -1, "", url});
  return next_id_++;
}

int NoNetwork::download(const std::string& url, const std::string&, size_t) { return get_text(url); }

void NoNetwork::poll(std::vector<HttpCompletion>& out) {
  out.insert(out.end(), failed_.begin(), failed_.end());
  failed_.clear();
}

}  // namespace toy
