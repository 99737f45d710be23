#include "support/local_server.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace toy::testing {

namespace {

struct Route {
  enum class Kind { none, answer, truncate, chunked, redirect } kind = Kind::none;
  int status = 404;
  std::string body;
  size_t declared_length = 0;
  std::string location;
  double delay = 0;  // seconds before answering
};

std::string without_slash(const std::string& s) { return !s.empty() && s.front() == '/' ? s.substr(1) : s; }

}  // namespace

struct LocalServer::State {
  httplib::Server server;
  std::thread thread;
  std::atomic<bool> ended{false};  // the listening loop has returned
  int port = -1;

  mutable std::mutex mutex;
  std::condition_variable wake;  // a stop ends every hang
  bool stopping = false;
  std::map<std::string, Route> routes;
  std::vector<std::string> requests;

  void serve(const httplib::Request& req, httplib::Response& res);
};

void LocalServer::State::serve(const httplib::Request& req, httplib::Response& res) {
  const std::string path = without_slash(req.path);
  std::unique_lock lock(mutex);
  auto it = routes.find(path);
  if (it != routes.end() && it->second.delay > 0) {
    const auto wait = std::chrono::duration<double>(it->second.delay);
    wake.wait_for(lock, wait, [this] { return stopping; });
    it = routes.find(path);  // the answer as it is now
  }
  if (stopping) {
    res.status = 503;
    return;
  }
  const Route route = it == routes.end() ? Route{} : it->second;
  lock.unlock();

  switch (route.kind) {
    case Route::Kind::none:
      res.status = 404;
      res.set_content("not found", "text/plain");
      break;
    case Route::Kind::answer:
      res.status = route.status;
      res.set_content(route.body, "application/octet-stream");
      break;
    case Route::Kind::redirect:
      res.set_redirect(route.location, 302);
      break;
    case Route::Kind::chunked: {
      res.status = 200;
      res.set_chunked_content_provider("application/octet-stream",
                                       [body = route.body](size_t offset, httplib::DataSink& sink) {
                                         if (offset < body.size())
                                           sink.write(body.data() + offset, std::min<size_t>(4096, body.size() - offset));
                                         else
                                           sink.done();
                                         return true;
                                       });
      break;
    }
    case Route::Kind::truncate: {
      res.status = 200;
      const std::string body = route.body.substr(0, route.declared_length);
      // Sends what there is, then gives up: the server closes the
      // connection before the declared length is reached.
      const size_t declared = route.declared_length;
      res.set_content_provider(declared, "application/octet-stream",
                               [body, declared](size_t offset, size_t length, httplib::DataSink& sink) {
                                 size_t end = offset;
                                 if (offset < body.size()) {
                                   end += std::min(length, body.size() - offset);
                                   sink.write(body.data() + offset, end - offset);
                                 }
                                 return end >= declared;  // false: cut off here
                               });
      break;
    }
  }
}

LocalServer::LocalServer() : state_(std::make_unique<State>()) {
#if !defined(_WIN32)
  // cpp-httplib writes with plain send(): a client that went away must not
  // end the test program with SIGPIPE.
  static const bool ignored = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
  }();
  (void)ignored;
#endif
  State& s = *state_;
  // Enough workers for every connection a test keeps open (each open
  // connection holds one); an idle one delays a stop by at most a second.
  s.server.new_task_queue = [] { return new httplib::ThreadPool(32); };
  s.server.set_keep_alive_timeout(1);
  s.server.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response&) {
    std::lock_guard lock(s.mutex);
    s.requests.push_back(without_slash(req.target));
    return httplib::Server::HandlerResponse::Unhandled;
  });
  s.server.Get(".*", [&s](const httplib::Request& req, httplib::Response& res) { s.serve(req, res); });
  s.port = s.server.bind_to_any_port("127.0.0.1");
  if (s.port <= 0) throw std::runtime_error("LocalServer: cannot listen on 127.0.0.1");
  s.thread = std::thread([&s] {
    s.server.listen_after_bind();
    s.ended = true;
  });
  // The socket accepts from the bind on; wait for the loop too, so that
  // stop() always finds it running.
  while (!s.server.is_running() && !s.ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!s.server.is_running()) {
    s.thread.join();
    throw std::runtime_error("LocalServer: the server did not start");
  }
}

LocalServer::~LocalServer() {
  // Closing the listening socket first also tells every connection not to
  // wait for a next request once the hang it is in has ended.
  state_->server.stop();
  {
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  state_->wake.notify_all();
  if (state_->thread.joinable()) state_->thread.join();
}

int LocalServer::port() const { return state_->port; }

std::string LocalServer::base() const { return "http://127.0.0.1:" + std::to_string(state_->port) + "/"; }

void LocalServer::answer(const std::string& path, int status, std::string body) {
  std::lock_guard lock(state_->mutex);
  Route& r = state_->routes[path];
  r.kind = Route::Kind::answer;
  r.status = status;
  r.body = std::move(body);
}

void LocalServer::forget(const std::string& path) {
  std::lock_guard lock(state_->mutex);
  state_->routes.erase(path);
}

void LocalServer::hang(const std::string& path, double seconds) {
  std::lock_guard lock(state_->mutex);
  // At most an hour, so that any number is a wait the clock can express.
  state_->routes[path].delay = seconds > 0 ? std::min(seconds, 3600.0) : 0.0;
}

void LocalServer::truncate(const std::string& path, std::string body, size_t declared_length) {
  std::lock_guard lock(state_->mutex);
  Route& r = state_->routes[path];
  r.kind = Route::Kind::truncate;
  r.body = std::move(body);
  r.declared_length = declared_length;
}

void LocalServer::chunked(const std::string& path, std::string body) {
  std::lock_guard lock(state_->mutex);
  Route& r = state_->routes[path];
  r.kind = Route::Kind::chunked;
  r.body = std::move(body);
}

void LocalServer::redirect(const std::string& path, const std::string& location) {
  std::lock_guard lock(state_->mutex);
  Route& r = state_->routes[path];
  r.kind = Route::Kind::redirect;
  r.location = location;
}

std::vector<std::string> LocalServer::requests() const {
  std::lock_guard lock(state_->mutex);
  return state_->requests;
}

void LocalServer::clear_requests() {
  std::lock_guard lock(state_->mutex);
  state_->requests.clear();
}

}  // namespace toy::testing
