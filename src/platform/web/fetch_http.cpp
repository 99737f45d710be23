/*
 * Sends requests out through the browser and hands their completions over in batches. start gives
 * out an id and either queues a refusal at once or notes the request in in_flight_ and asks the
 * browser. The answer comes back through toyphone_fetch_done to arrived, which moves it to ready_,
 * and poll empties ready_ into the caller's list.
 */
#include "platform/web/fetch_http.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/http_address.h"

extern "C" {
// browser.js
void toyphone_fetch_start(int id, const char* url, double limit, double timeout_ms);
}

namespace toy {

namespace {

// The one client the browser's answers go to (a page runs one game).
FetchHttp* g_client = nullptr;

// Keeps the time between 1 and 2147483647: 0.0005 s makes 0.5 and so gives 1, while 30 s gives
// 30000.
double milliseconds(double seconds) {
  const double ms = seconds * 1000.0;
  if (!(ms >= 1.0)) return 1;  // also NaN
  return std::min(ms, 2147483647.0);
}

}  // namespace

FetchHttp::FetchHttp(FileStore& store, CurlHttpLimits limits) : store_(store), limits_(limits) { g_client = this; }

FetchHttp::~FetchHttp() {
  // A client made later has taken the pointer over, and the end of an older one must not cut it
  // off.
  if (g_client == this) g_client = nullptr;
}

int FetchHttp::get_text(const std::string& url, size_t max_bytes) { return start(url, nullptr, max_bytes); }

int FetchHttp::download(const std::string& url, const std::string& file_name, size_t max_bytes) {
  return start(url, &file_name, max_bytes);
}

int FetchHttp::start(const std::string& url, const std::string* file_name, size_t max_bytes) {
  const int id = next_id_++;
  if (!fetchable_http_url(url)) {
    ready_.push_back(HttpCompletion{id, http_status::not_allowed, "", url});
    return id;
  }
  // Checked before the browser is asked, so a name the store has no path for costs no transfer.
  if (file_name && store_.path_of(*file_name).empty()) {
    ready_.push_back(HttpCompletion{id, http_status::cannot_store, "", url});
    return id;
  }
  Request request;
  request.url = url;
  request.is_download = file_name != nullptr;
  if (file_name) request.file_name = *file_name;
  // Noted before the browser is asked, so that even an answer given during that call finds its
  // request.
  in_flight_.emplace(id, std::move(request));
  const size_t limit = std::min(file_name ? limits_.max_download : limits_.max_text, max_bytes);
  toyphone_fetch_start(id, url.c_str(), static_cast<double>(limit), milliseconds(limits_.transfer_timeout));
  return id;
}

void FetchHttp::arrived(int id, int status, std::string body) {
  const auto it = in_flight_.find(id);
  // An id is answered once: its entry is erased below, so a second answer or an unknown id ends
  // here.
  if (it == in_flight_.end()) return;
  Request request = std::move(it->second);
  in_flight_.erase(it);
  std::string result;
  if (status == 0 && request.is_download) {
    if (store_.write(request.file_name, body)) {
      result = request.file_name;
    } else {
      status = http_status::cannot_store;
    }
  } else if (status == 0) {
    result = std::move(body);
  }
  ready_.push_back(HttpCompletion{id, status, std::move(result), std::move(request.url)});
}

void FetchHttp::poll(std::vector<HttpCompletion>& out) {
  out.insert(out.end(), std::make_move_iterator(ready_.begin()), std::make_move_iterator(ready_.end()));
  ready_.clear();
}

}  // namespace toy

extern "C" EMSCRIPTEN_KEEPALIVE void toyphone_fetch_done(int id, int status, const char* data, int length) {
  if (toy::g_client) toy::g_client->arrived(id, status, std::string(data ? data : "", data ? size_t(length) : 0));
}
