#pragma once
// The network of the web game: HttpClient on the browser's fetch, with the
// desktop client's limits and completion statuses (platform/curl_http.h):
// only http and https addresses; an answer counts only with a 2xx status;
// a text above the text limit or a download above the download limit (or
// above the smaller limit of the request itself) is abandoned as it
// arrives; a request that takes longer than the whole
// request's time limit is abandoned. An https request that a redirect took
// to plain http is refused (not_allowed) and its answer dropped.
//
// What the browser decides for itself: it follows up to 20 redirects (the
// desktop 5), and it has no time limit of its own for the connection, so
// only the whole request's limit applies. A server must allow the page's
// origin (CORS); one that does not fails as the transport (-1).
//
// A download is stored in the data folder whole, once it has all arrived,
// replacing the file already there in one step, or not at all.
#include <map>
#include <string>
#include <vector>

#include "engine/http.h"
#include "platform/curl_http.h"
#include "platform/file_store.h"

namespace toy {

class FetchHttp : public HttpClient {
 public:
  explicit FetchHttp(FileStore& store, CurlHttpLimits limits = {});
  // Requests still in flight never complete.
  ~FetchHttp() override;
  FetchHttp(const FetchHttp&) = delete;
  FetchHttp& operator=(const FetchHttp&) = delete;

  int get_text(const std::string& url, size_t max_bytes = kAnySize) override;
  int download(const std::string& url, const std::string& file_name, size_t max_bytes = kAnySize) override;
  void poll(std::vector<HttpCompletion>& out) override;
  // A page cannot wait for the network: completions come when they come.
  void settle(double) override {}

  // The browser's answer to request `id`: a status as in http_status, and
  // the body when it is 0.
  void arrived(int id, int status, std::string body);

 private:
  struct Request {
    std::string url;
    bool is_download = false;
    std::string file_name;
  };
  int start(const std::string& url, const std::string* file_name, size_t max_bytes);

  FileStore& store_;
  CurlHttpLimits limits_;
  std::map<int, Request> in_flight_;
  std::vector<HttpCompletion> ready_;
  int next_id_ = 1;
};

}  // namespace toy
