#include "platform/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/curl_library.h"
#include "platform/http_address.h"
#include "platform/new_file.h"

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace toy {

namespace {

// libcurl as loaded by the first request of the run; only asked once a
// request has started, so it is there.
const CurlLibrary& curl() { return *curl_library(); }

// Whole milliseconds for curl, at least one: zero would mean "no limit".
long milliseconds(double seconds) {
  const double ms = seconds * 1000.0;
  if (!(ms >= 1.0)) return 1;  // also NaN
  if (ms > 2147483647.0) return 2147483647L;
  return static_cast<long>(ms);
}

bool is_https(const std::string& url) {
  static const char scheme[] = "https://";
  if (url.size() < sizeof scheme - 1) return false;
  for (size_t i = 0; i + 1 < sizeof scheme; ++i) {
    const char c = url[i];
    if (((c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) return false;
  }
  return true;
}

// Connections open at once to one server (as many as a browser's).
constexpr long kConnectionsPerHost = 6;

bool is_2xx(long code) { return code >= 200 && code <= 299; }

}  // namespace

struct CurlHttp::Transfer {
  int id = 0;
  std::string url;
  bool is_download = false;
  std::string file_name;
  NewFile file;  // the download, under a temporary name until it is whole
  std::string text;
  size_t limit = 0;
  size_t received = 0;
  int failure = 0;  // set while receiving: too_large, not_2xx or cannot_store
  CURL* easy = nullptr;
};

struct CurlHttp::Outcome {
  HttpCompletion completion;
  std::unique_ptr<Transfer> download;  // being stored, for a successful download
  std::atomic<bool> ready{false};      // the completion is final
};

namespace {

// What the write callback returns to abandon the transfer.
size_t abandon() {
#ifdef CURL_WRITEFUNC_ERROR
  return CURL_WRITEFUNC_ERROR;
#else
  return 0;  // any count other than the one given stops the transfer
#endif
}

}  // namespace

// Receives the body as it arrives. A redirect's own body never comes here
// (curl skips it when following); an error status (4xx, 5xx) stops curl
// before the body (CURLOPT_FAILONERROR); any other status that is not 2xx is
// caught here before a byte of it is kept.
size_t CurlHttp::receive(char* data, size_t size, size_t count, void* user) {
  auto& t = *static_cast<Transfer*>(user);
  const size_t n = size * count;
  long code = 0;
  curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  if (!is_2xx(code)) {
    t.failure = http_status::not_2xx;
    return abandon();
  }
  if (n > t.limit - t.received) {
    t.failure = http_status::too_large;
    return abandon();
  }
  t.received += n;
  if (t.is_download) {
    if (!t.file.write(data, n)) {
      t.failure = http_status::cannot_store;
      return abandon();
    }
  } else {
    t.text.append(data, n);
  }
  return n;
}

// Nothing of libcurl is loaded until the first request.
CurlHttp::CurlHttp(FileStore& store, CurlHttpLimits limits) : store_(store), limits_(limits) {}

bool CurlHttp::ready() {
  if (!tried_) {
    tried_ = true;
    if (curl_library()) multi_ = curl().multi_init();
    // A plan asks for a hundred records, then a hundred pictures, at once:
    // they wait their turn for a few connections to the server, reused one
    // after another, rather than open a hundred (which a small server
    // answers only as its backlog lets it, seconds later).
    if (multi_) curl().multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
  }
  return multi_ != nullptr;
}

CurlHttp::~CurlHttp() {
  for (auto& t : transfers_) drop(*t);
  transfers_.clear();
  if (multi_) curl().multi_cleanup(static_cast<CURLM*>(multi_));
}

size_t CurlHttp::pending() const { return transfers_.size() + failed_.size() + outcomes_.size(); }

int CurlHttp::get_text(const std::string& url, size_t max_bytes) { return start(url, nullptr, max_bytes); }

int CurlHttp::download(const std::string& url, const std::string& file_name, size_t max_bytes) {
  return start(url, &file_name, max_bytes);
}

int CurlHttp::start(const std::string& url, const std::string* file_name, size_t max_bytes) {
  const int id = next_id_++;
  auto fail = [&](int status) {
    failed_.push_back(HttpCompletion{id, status, "", url});
    return id;
  };
  if (!fetchable_http_url(url)) return fail(http_status::not_allowed);
  if (!ready()) return fail(http_status::transport_failed);

  auto t = std::make_unique<Transfer>();
  t->id = id;
  t->url = url;
  if (file_name) {
    t->is_download = true;
    t->file_name = *file_name;
    t->limit = std::min(limits_.max_download, max_bytes);
    // A fresh name each time; a stale file of that name (a crash of an
    // earlier run) only costs another try.
    bool opened = false;
    for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
      const std::string temporary = store_.temporary_path(*file_name);
      if (temporary.empty()) break;
      opened = t->file.open(temporary);
    }
    if (!opened) return fail(http_status::cannot_store);
  } else {
    t->limit = std::min(limits_.max_text, max_bytes);
  }

  CURL* easy = curl().easy_init();
  if (!easy) return fail(http_status::transport_failed);
  t->easy = easy;
  const curl_off_t max_size =
      static_cast<curl_off_t>(std::min<uintmax_t>(t->limit, std::numeric_limits<curl_off_t>::max()));
  bool ok = curl().easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
  if (!ok) {
    curl().easy_cleanup(easy);
    return fail(http_status::not_allowed);
  }
  // What was asked for over TLS is never followed to a plain answer: a
  // redirect of an https request may lead to https only.
  const bool secure = is_https(url);
#if LIBCURL_VERSION_NUM >= 0x075500  // 7.85.0: the protocol lists by name
  ok = ok && curl().easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https") == CURLE_OK;
#else
  ok = ok && curl().easy_setopt(easy, CURLOPT_PROTOCOLS, long{CURLPROTO_HTTP | CURLPROTO_HTTPS}) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS,
                                secure ? long{CURLPROTO_HTTPS} : long{CURLPROTO_HTTP | CURLPROTO_HTTPS}) == CURLE_OK;
#endif
  if (!limits_.trusted_certificates.empty())
    ok = ok && curl().easy_setopt(easy, CURLOPT_CAINFO, limits_.trusted_certificates.c_str()) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_MAXREDIRS, limits_.max_redirects) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, milliseconds(limits_.connect_timeout)) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_TIMEOUT_MS, milliseconds(limits_.transfer_timeout)) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_FAILONERROR, 1L) == CURLE_OK;
  // Refused at once when the declared length is already too large; the
  // write callback counts what actually arrives.
  ok = ok && curl().easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, max_size) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_WRITEFUNCTION, &receive) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_WRITEDATA, t.get()) == CURLE_OK;
  ok = ok && curl().easy_setopt(easy, CURLOPT_PRIVATE, t.get()) == CURLE_OK;
  // CURLOPT_NOSIGNAL stays off: curl then keeps SIGPIPE from a connection
  // the server closed from ending the game (OpenSSL writes to the socket
  // itself), and the resolver here is asynchronous, so no alarm is used.
  // CURLOPT_SSL_VERIFYPEER and CURLOPT_SSL_VERIFYHOST keep their defaults
  // (on).
  if (!ok || curl().multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl().easy_cleanup(easy);
    return fail(http_status::transport_failed);
  }
  transfers_.push_back(std::move(t));
  return id;
}

void CurlHttp::drop(Transfer& t) {
  if (t.easy) {
    if (multi_) curl().multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
    curl().easy_cleanup(t.easy);
    t.easy = nullptr;
  }
  t.file.discard();
}

void CurlHttp::finish(std::unique_ptr<Transfer> transfer, int curl_result) {
  Transfer& t = *transfer;
  long code = 0;
  curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  int status = 0;
  if (t.failure != 0) {
    status = t.failure;
  } else {
    switch (static_cast<CURLcode>(curl_result)) {
      case CURLE_OK:
        status = is_2xx(code) ? 0 : http_status::not_2xx;
        break;
      case CURLE_HTTP_RETURNED_ERROR:
        status = http_status::not_2xx;
        break;
      case CURLE_FILESIZE_EXCEEDED:
        status = http_status::too_large;
        break;
      case CURLE_UNSUPPORTED_PROTOCOL:
      case CURLE_URL_MALFORMAT:
        status = http_status::not_allowed;
        break;
      case CURLE_OPERATION_TIMEDOUT:
        status = http_status::timed_out;
        break;
      case CURLE_TOO_MANY_REDIRECTS:
        status = http_status::too_many_redirects;
        break;
      default:  // refused, not found, TLS, a body cut short (CURLE_PARTIAL_FILE), ...
        status = http_status::transport_failed;
        break;
    }
  }
  curl().multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  curl().easy_cleanup(t.easy);
  t.easy = nullptr;

  auto outcome = std::make_unique<Outcome>();
  outcome->completion = HttpCompletion{t.id, status, "", t.url};
  if (status == 0 && t.is_download) {
    // The body is all in the temporary file; the disk's flush and the move
    // into place are left to the storing thread, so no frame waits for them.
    Outcome* o = outcome.get();
    o->download = std::move(transfer);
    storing_.add([this, o] {
      Transfer& d = *o->download;
      const std::string temporary = d.file.path();
      if (d.file.finish() && store_.replace_with(temporary, d.file_name)) {
        d.file.release();
        o->completion.result = d.file_name;
      } else {
        o->completion.status = http_status::cannot_store;
      }
      d.file.discard();  // nothing left when it replaced the target
      o->ready.store(true, std::memory_order_release);
    });
  } else {
    if (status == 0) outcome->completion.result = std::move(t.text);
    t.file.discard();
    outcome->ready.store(true, std::memory_order_release);
  }
  outcomes_.push_back(std::move(outcome));
}

int CurlHttp::collect() {
  if (!multi_) return 0;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl().multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl().multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    // The message is gone once its handle is removed: copy it first.
    CURL* easy = msg->easy_handle;
    const int result = static_cast<int>(msg->data.result);
    auto it = std::find_if(transfers_.begin(), transfers_.end(), [easy](const auto& t) { return t->easy == easy; });
    if (it == transfers_.end()) continue;
    std::unique_ptr<Transfer> done = std::move(*it);
    transfers_.erase(it);
    finish(std::move(done), result);
  }
  return running;
}

void CurlHttp::poll(std::vector<HttpCompletion>& out) {
  out.insert(out.end(), failed_.begin(), failed_.end());
  failed_.clear();
  collect();
  // In the order the requests finished: a download still being stored
  // holds back the completions behind it.
  while (!outcomes_.empty() && outcomes_.front()->ready.load(std::memory_order_acquire)) {
    out.push_back(std::move(outcomes_.front()->completion));
    outcomes_.pop_front();
  }
}

void CurlHttp::settle(double seconds) {
  if (!multi_) return;
  auto* multi = static_cast<CURLM*>(multi_);
  using clock = std::chrono::steady_clock;
  // At most a day: a wait of any length, even an absurd one, stays finite.
  const double wait = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 86400.0) : (seconds > 0 ? 86400.0 : 0.0);
  const auto deadline =
      clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(wait));
  // Finished transfers are taken in as they finish, so that their
  // downloads are stored while the others still run.
  while (collect() > 0) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock::now()).count();
    if (left <= 0) return;
    curl().multi_poll(multi, nullptr, 0, static_cast<int>(std::min<long long>(left, 1000)), nullptr);
  }
  storing_.wait_done(deadline);
}

}  // namespace toy
