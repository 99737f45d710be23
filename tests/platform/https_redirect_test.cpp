// A redirect never turns an https request into a plain http one; from http
// to https is fine. Against a real TLS server on 127.0.0.1 whose certificate
// the test makes and the client is told to trust.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#if defined(CPPHTTPLIB_OPENSSL_SUPPORT) && !defined(_WIN32)
#include <httplib.h>
#endif

#include "platform/curl_http.h"
#include "platform/file_store.h"
#include "support/commands.h"
#include "support/local_server.h"

namespace toy {
namespace {

// Sets up a plain server and a TLS server that redirect to each other, then sends four GETs, one
// at a time, through a single CurlHttp and checks each completion against a table. The TLS server
// blocks while it listens, so it has its own thread, which is stopped and joined once the table is
// done.
TEST(HttpsRedirect, AnHttpsRequestIsNeverFollowedToPlainHttp) {
#if !defined(CPPHTTPLIB_OPENSSL_SUPPORT) || defined(_WIN32)
  GTEST_SKIP() << "the tests' server has no TLS in this build";
#else
  using testing::shell_quoted;
  if (!testing::on_path("openssl")) GTEST_SKIP() << "no openssl program to make a certificate with";
  testing::TempFolder dir("toyphone-tls");
  const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  // The address has to be in subjectAltName as an IP, since curl matches a numeric host against
  // that entry. -nodes leaves the key without a passphrase, and 2>&1 puts openssl's complaints
  // into the failure message.
  const auto made = testing::run_command(
      "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " +
      shell_quoted(key) + " -out " + shell_quoted(cert) + " 2>&1");
  ASSERT_EQ(made.status, 0) << made.output;

  testing::LocalServer plain;
  plain.answer("end", 200, "plain answer");
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  ASSERT_TRUE(tls.is_valid());
  // Bound before the routes and the table are built, because their URLs need the port the system
  // picked.
  const int port = tls.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  const std::string tls_base = "https://127.0.0.1:" + std::to_string(port) + "/";
  tls.Get("/down", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(plain.url("end"), 302); });
  tls.Get("/stay", [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(tls_base + "end", 302); });
  tls.Get("/end", [](const httplib::Request&, httplib::Response& res) { res.set_content("secure answer", "text/plain"); });
  std::thread serving([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  plain.redirect("up", tls_base + "end");

  FileStore store((dir / "").string());
  CurlHttpLimits limits;
  limits.trusted_certificates = cert;
  CurlHttp http(store, limits);
  // Success is status 0 with the body as result, so a followed downgrade would show up as "plain
  // answer".
  const struct {
    std::string url;
    int status;
    const char* result;
  } table[] = {
      {tls_base + "down", http_status::not_allowed, ""},
      {tls_base + "stay", 0, "secure answer"},
      {plain.url("up"), 0, "secure answer"},
      {tls_base + "end", 0, "secure answer"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.url);
    const int id = http.get_text(row.url);
    std::vector<HttpCompletion> out;
    // The rounds are counted, so a request that never completes fails the size check below instead
    // of looping forever.
    for (int i = 0; i < 500 && out.empty(); ++i) {
      http.settle(0.02);
      http.poll(out);
    }
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].id, id);
    EXPECT_EQ(out[0].status, row.status);
    EXPECT_EQ(out[0].result, row.result);
  }
  tls.stop();
  serving.join();
#endif
}

}  // namespace
}  // namespace toy
