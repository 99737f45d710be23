#pragma once
// A real HTTP server on 127.0.0.1 for the tests (cpp-httplib in a thread of
// its own), answering from a table the test fills in. Every method may be
// called from any thread, also while requests are being answered.
//
// A path's answer is one of answer(), truncate(), chunked() or redirect()
// (the last one set wins); hang() adds a wait before that answer, or before
// the 404 of a path with none. forget() takes both away. Paths are matched
// against the decoded request path without its leading "/" and without the
// query. Requests of other methods than GET (and HEAD) answer 404.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace toy::testing {

class LocalServer {
 public:
  // Listens on 127.0.0.1 on a free port and is accepting when constructed;
  // throws std::runtime_error when it cannot listen.
  LocalServer();
  // Wakes every hanging answer, stops and joins.
  ~LocalServer();
  LocalServer(const LocalServer&) = delete;
  LocalServer& operator=(const LocalServer&) = delete;

  int port() const;
  std::string base() const;  // "http://127.0.0.1:PORT/"
  std::string url(const std::string& path) const { return base() + path; }

  // Answers GET of `path` (no leading "/", no query, e.g. "gcm/adsrv.php")
  // with `status` and `body` (binary-safe).
  void answer(const std::string& path, int status, std::string body);
  void forget(const std::string& path);  // back to 404, no wait
  // Waits `seconds` before answering (a stop of the server cuts it short).
  void hang(const std::string& path, double seconds);
  // Declares a Content-Length of `declared_length`, sends only `body`, then
  // closes the connection.
  void truncate(const std::string& path, std::string body, size_t declared_length);
  // Answers 200 with `body` in chunked transfer encoding, without a
  // Content-Length: the client learns the size only while it arrives.
  void chunked(const std::string& path, std::string body);
  // Answers 302 with `location` (any text: another path's URL, ftp://...).
  void redirect(const std::string& path, const std::string& location);

  // Every request received, in arrival order, as "path?query" without the
  // leading "/" (just "path" when there is no query), the target exactly as
  // it was sent.
  std::vector<std::string> requests() const;
  void clear_requests();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace toy::testing
