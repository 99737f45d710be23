#pragma once
// The real network: HttpClient on libcurl's multi interface. Nothing here
// ever waits except settle(): requests are started and moved on by poll(),
// once a frame, and their completions come out of it. libcurl itself is
// loaded with the first request (platform/curl_library.h).
//
// Only http and https addresses are fetched, also after a redirect (at most
// five of them), and an https request is never redirected to http. TLS
// peers and host names are always verified. An answer counts only when its
// HTTP status is 2xx: an error page never becomes content. A text answer
// above 1 MiB or a download above 16 MiB is abandoned while it arrives.
// (These are the defaults of CurlHttpLimits, with 10 s to connect and 60 s
// for a whole request.)
//
// A download goes to a temporary file beside its target in the data folder
// and replaces the target only once it is complete and successful, so a
// failed, cut-off or oversized download leaves the file already there as it
// was; the temporary file of a failed download is removed. Flushing a
// finished download to the disk and moving it into place happen on a
// thread of their own, never in poll(); completions still come out in the
// order the requests finished.
//
// Used from one thread, the frame loop's. The status of a completion: 0
// done, or one of the negative codes below.
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/http.h"
#include "platform/background_queue.h"
#include "platform/file_store.h"

namespace toy {

// Completion statuses of CurlHttp (besides 0, done).
namespace http_status {
// The server could not be reached or the transfer broke off: connection
// refused, name not found, TLS failure, a body shorter than its declared
// Content-Length, and every other failure of the transport.
inline constexpr int transport_failed = -1;
// The server answered with an HTTP status that is not 2xx (a 404 or 500
// page, a redirect that was not followed).
inline constexpr int not_2xx = -2;
// The answer is larger than the limit (text or download).
inline constexpr int too_large = -3;
// The address is not an http or https URL, or a redirect led elsewhere
// (file:, ftp:, ...); also an empty address or one curl refuses to parse.
inline constexpr int not_allowed = -4;
// The connection or the whole transfer took longer than allowed.
inline constexpr int timed_out = -5;
// More redirects than allowed.
inline constexpr int too_many_redirects = -6;
// A download could not be stored: a file name the data folder refuses, no
// data folder, or a write to the disk failed.
inline constexpr int cannot_store = -7;
}  // namespace http_status

struct CurlHttpLimits {
  double connect_timeout = 10;  // seconds to establish the connection
  double transfer_timeout = 60;  // seconds for the whole request, redirects included
  size_t max_text = size_t{1} << 20;  // bytes of a get_text answer
  size_t max_download = size_t{16} << 20;  // bytes of a downloaded file
  long max_redirects = 5;
  // A file of certificates to trust instead of the system's (a private
  // server's, a test's); empty: the system's.
  std::string trusted_certificates;
};

class CurlHttp : public HttpClient {
 public:
  explicit CurlHttp(FileStore& store, CurlHttpLimits limits = {});
  // Cancels whatever is in flight and removes its temporary files; those
  // requests never complete.
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  int get_text(const std::string& url, size_t max_bytes = kAnySize) override;
  int download(const std::string& url, const std::string& file_name, size_t max_bytes = kAnySize) override;
  // Moves the transfers on without waiting and appends the completions that
  // are ready (requests that could not start complete here too).
  void poll(std::vector<HttpCompletion>& out) override;
  // Waits until no transfer is in flight or `seconds` have passed; the
  // completions still come out of the next poll().
  void settle(double seconds) override;

  // Requests started and not yet handed out by poll().
  size_t pending() const;

 private:
  struct Transfer;
  // A finished request on its way out of poll(), in the order requests
  // finished; a download is handed out once it is stored.
  struct Outcome;
  // libcurl's write callback: takes in the body as it arrives.
  static size_t receive(char* data, size_t size, size_t count, void* transfer);
  // Loads libcurl and makes the multi handle at the first request; false
  // when libcurl cannot be had.
  bool ready();
  int start(const std::string& url, const std::string* file_name, size_t max_bytes);
  void finish(std::unique_ptr<Transfer> transfer, int curl_result);
  // Moves the transfers on and takes in those that finished; the number
  // still running.
  int collect();
  void drop(Transfer& transfer);

  FileStore& store_;
  CurlHttpLimits limits_;
  bool tried_ = false;  // ready() has run
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<HttpCompletion> failed_;  // requests that could not start
  std::deque<std::unique_ptr<Outcome>> outcomes_;
  // Flushes finished downloads and moves them into place; it goes before
  // the outcomes it works on.
  BackgroundQueue storing_;
  int next_id_ = 1;
};

}  // namespace toy
