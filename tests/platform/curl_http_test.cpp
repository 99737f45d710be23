// The real HTTP service against a real server on 127.0.0.1: answers, files
// replaced only when whole, every way a request can fail, ids, and a frame
// loop that never waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "platform/curl_http.h"
#include "platform/file_store.h"
#include "support/local_server.h"

namespace toy {
namespace {

namespace fs = std::filesystem;
using toy::testing::LocalServer;
using clock_type = std::chrono::steady_clock;

// Measured on the steady clock, so a change of the system time during a test cannot spoil a
// timeout or a measured wait.
double seconds_since(clock_type::time_point start) {
  return std::chrono::duration<double>(clock_type::now() - start).count();
}

// A port on 127.0.0.1 that nothing listens on: a server's, once it is gone.
int unused_port() { return LocalServer().port(); }

// An existing value is overwritten (the last argument of setenv), and it stays set for the rest of
// the process, later tests included.
void set_environment(const char* name, const char* value) {
#if defined(_WIN32)
  ::_putenv_s(name, value);
#else
  ::setenv(name, value, 1);
#endif
}

// Bytes of every value, NULs included, so that nothing text-like survives by luck.
std::string binary(size_t size, unsigned seed) {
  std::string s(size, '\0');
  // The generator's sequence is fixed by the C++ standard, so the same size and seed give the same
  // bytes on every platform and a failure can be repeated.
  std::mt19937 random(seed);
  for (char& c : s) c = static_cast<char>(random() & 0xff);
  return s;
}

// Polls (with short waits between, as frames would) until the completion of
// `id` comes out or `seconds` have passed. Other completions are kept in
// `others`.
std::optional<HttpCompletion> await(CurlHttp& http, int id, double seconds = 10,
                                    std::vector<HttpCompletion>* others = nullptr) {
  // A completion leaves the client only once. With `others` left null, completions of other ids
  // are lost, so a test with several requests in flight must pass a vector or wait for them some
  // other way.
  const auto start = clock_type::now();
  while (true) {
    std::vector<HttpCompletion> out;
    http.poll(out);
    std::optional<HttpCompletion> found;
    for (auto& c : out) {
      if (c.id == id)
        found = c;
      else if (others)
        others->push_back(c);
    }
    // Looked at before the time limit, so a completion that comes out of the last poll still
    // counts.
    if (found) return found;
    if (seconds_since(start) > seconds) return std::nullopt;
    // Gives the transfers up to 20 ms to move on, and less if they finish sooner, instead of
    // polling in a busy loop.
    http.settle(0.02);
  }
}

class CurlHttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A proxy of the machine the tests run on must not stand between the
    // client and 127.0.0.1 (libcurl reads these variables).
    set_environment("no_proxy", "*");
    // Both spellings are set because libcurl accepts either; "*" exempts every host from the
    // proxy. This has to happen before a test makes its client.
    set_environment("NO_PROXY", "*");
    std::random_device rd;
    // The random number keeps test runs that go on at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("toyphone-http-" + std::to_string(rd()));
    fs::create_directories(dir_);
    store_ = std::make_unique<FileStore>(dir_.string());
  }
  void TearDown() override {
    // The store goes before its folder does. Clients are locals of the test bodies and are already
    // destroyed here, so none of them still holds a temporary file.
    store_.reset();
    fs::remove_all(dir_);
  }

  // Whatever lies in the data folder besides the records: temporary files.
  std::vector<std::string> temporaries() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find(".tmp-") != std::string::npos)
        found.push_back(entry.path().filename().string());
    return found;
  }
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no particular order; sorting lets tests compare
    // the result with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  LocalServer server_;  // outlives every client of a test
  fs::path dir_;
  std::unique_ptr<FileStore> store_;
};

TEST_F(CurlHttpTest, GetTextAnswersWithTheBody) {
  server_.answer("gcm/adsrv.php", 200, "{\"ads\":[]}");
  CurlHttp http(*store_);
  const std::string url = server_.base() + "gcm/adsrv.php?pkg=toyphone&v=1";
  const int id = http.get_text(url);
  // Each new client numbers its requests from 1.
  EXPECT_EQ(id, 1);
  const auto done = await(http, id);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->id, id);
  EXPECT_EQ(done->status, 0);
  EXPECT_EQ(done->result, "{\"ads\":[]}");
  EXPECT_EQ(done->url, url);
  // Answers are registered by path alone, but the server records the query too, without the
  // leading slash. The single entry also shows that the client asked just once.
  EXPECT_EQ(server_.requests(), std::vector<std::string>{"gcm/adsrv.php?pkg=toyphone&v=1"});
  EXPECT_EQ(http.pending(), 0u);
  EXPECT_TRUE(files().empty());
}

TEST_F(CurlHttpTest, TextAndFilesAreBinarySafe) {
  const std::string bytes = binary(100000, 7);
  server_.answer("blob", 200, bytes);
  CurlHttp http(*store_);
  const auto text = await(http, http.get_text(server_.url("blob")));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->status, 0);
  // Compared inside EXPECT_TRUE rather than with EXPECT_EQ, so that a failure doesn't print 100000
  // bytes of binary data.
  EXPECT_TRUE(text->result == bytes);
  const auto file = await(http, http.download(server_.url("blob"), "blob.bin"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 0);
  // For a download the result is the stored file's name, not its contents.
  EXPECT_EQ(file->result, "blob.bin");
  EXPECT_TRUE(store_->read("blob.bin") == bytes);
}

TEST_F(CurlHttpTest, ADownloadReplacesTheFileOnlyWhenComplete) {
  ASSERT_TRUE(store_->write("ad.png", "the old picture"));
  const std::string picture = binary(300000, 11);
  server_.answer("ads/ad.png", 200, picture);
  // The polling below takes about 5 * 20 = 100 ms, well inside this 0.4 s, so the checks that
  // follow run while the answer is still held back.
  server_.hang("ads/ad.png", 0.4);
  CurlHttp http(*store_);
  const int id = http.download(server_.url("ads/ad.png"), "ad.png");
  // While the server makes us wait, the old file is whole and the new one
  // lives in a temporary file beside it.
  std::vector<HttpCompletion> out;
  for (int i = 0; i < 5; ++i) {
    http.poll(out);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(store_->read("ad.png"), "the old picture");
  // The temporary file is there before the answer has come in, so a transfer that never finishes
  // has one to clean up too.
  EXPECT_EQ(temporaries().size(), 1u);

  const auto done = await(http, id);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->status, 0);
  EXPECT_EQ(done->result, "ad.png");
  EXPECT_EQ(done->url, server_.url("ads/ad.png"));
  EXPECT_TRUE(store_->read("ad.png") == picture);
  // The temporary file must be gone as well: the picture took the old file's place and left
  // nothing beside it.
  EXPECT_EQ(files(), std::vector<std::string>{"ad.png"});
}

TEST_F(CurlHttpTest, AnEmptyAnswerIsAnEmptyFile) {
  ASSERT_TRUE(store_->write("list.txt", "old"));
  server_.answer("empty", 200, "");
  CurlHttp http(*store_);
  const auto text = await(http, http.get_text(server_.url("empty")));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->status, 0);
  EXPECT_EQ(text->result, "");
  const auto file = await(http, http.download(server_.url("empty"), "list.txt"));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, 0);
  // The store is asked whether the file exists as well as what it holds, so that a deleted file
  // cannot pass for one replaced by an answer without a body.
  EXPECT_TRUE(store_->exists("list.txt"));
  EXPECT_EQ(store_->read("list.txt"), "");
}

TEST_F(CurlHttpTest, RedirectsAreFollowedUpToFive) {
  server_.answer("final", 200, "arrived");
  server_.redirect("r1", server_.url("final"));
  // Builds the chain r5, r4, r3, r2, r1, final: five redirects, and so six requests in all. One
  // redirect more is the SixRedirects case in the failure table.
  for (int i = 2; i <= 5; ++i) server_.redirect("r" + std::to_string(i), server_.url("r" + std::to_string(i - 1)));
  CurlHttp http(*store_);
  const auto done = await(http, http.get_text(server_.url("r5")));
  ASSERT_TRUE(done);
  EXPECT_EQ(done->status, 0);
  EXPECT_EQ(done->result, "arrived");
  EXPECT_EQ(done->url, server_.url("r5"));  // the address asked for, not where it ended
  EXPECT_EQ(server_.requests().size(), 6u);
}

TEST_F(CurlHttpTest, AChunkedAnswerWithinTheLimitArrives) {
  const std::string bytes = binary(50000, 3);
  // A chunked answer doesn't declare its length, so the client can only hold it to the limit by
  // counting bytes as they come.
  server_.chunked("stream", bytes);
  CurlHttp http(*store_);
  const auto done = await(http, http.download(server_.url("stream"), "stream.bin"));
  ASSERT_TRUE(done);
  EXPECT_EQ(done->status, 0);
  EXPECT_TRUE(store_->read("stream.bin") == bytes);
}

TEST_F(CurlHttpTest, ACallersOwnLimitHoldsForTextsAndDownloadsBelowTheClients) {
  // The limit is inclusive: 4096 bytes pass a limit of 4096, and one byte more fails.
  const std::string exact = binary(4096, 7), over = binary(4097, 8);
  server_.answer("exact", 200, exact);
  server_.answer("over", 200, over);
  server_.chunked("over-chunked", over);  // its size known only as it arrives
  ASSERT_TRUE(store_->write("kept.dat", "old"));
  CurlHttp http(*store_);
  const struct {
    const char* path;
    int status;
  } table[] = {{"exact", 0}, {"over", http_status::too_large}, {"over-chunked", http_status::too_large}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.path);
    const auto text = await(http, http.get_text(server_.url(row.path), 4096));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->status, row.status);
    const auto file = await(http, http.download(server_.url(row.path), "kept.dat", 4096));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->status, row.status);
    // When the limit is passed, the old contents must still be there, even for the chunked answer,
    // where bytes had already arrived before the size was known.
    EXPECT_TRUE(store_->read("kept.dat") == (row.status == 0 ? exact : std::string("old")));
    // Puts the old contents back, since the "exact" row has replaced them and the next rows check
    // for them.
    ASSERT_TRUE(store_->write("kept.dat", "old"));
  }
  // A caller's limit above the client's own does not raise it.
  CurlHttpLimits small;
  small.max_download = 100;
  CurlHttp limited(*store_, small);
  // The caller allows 1 MiB but the client only 100 bytes. The lower limit holds, so the 4096 byte
  // answer that passed above is refused here.
  const auto file = await(limited, limited.download(server_.url("exact"), "kept.dat", 1 << 20));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, http_status::too_large);
  EXPECT_TRUE(temporaries().empty());
}

TEST_F(CurlHttpTest, AHundredLargeDownloadsNeverHoldUpAPollWithTheirFlushToTheDisk) {
  // A plan's hundred pictures of 2 MiB arriving together: the frame polls
  // every few milliseconds and must never wait for the disk.
  const std::string picture = binary(size_t{2} << 20, 11);
  for (int i = 0; i < 100; ++i) server_.answer("p" + std::to_string(i) + ".png", 200, picture);
  CurlHttp http(*store_);
  std::set<int> waiting;
  // All hundred requests are started before the first poll, so their completions, and the disk
  // work that goes with them, can pile up.
  for (int i = 0; i < 100; ++i)
    waiting.insert(http.download(server_.url("p" + std::to_string(i) + ".png"), "pfile" + std::to_string(i) + ".png"));
  double longest_ms = 0;
  const auto began = clock_type::now();
  // The deadline ends the loop if a download never completes; the check on `waiting` then reports
  // it.
  while (!waiting.empty() && seconds_since(began) < 60) {
    std::vector<HttpCompletion> out;
    const auto before = clock_type::now();
    http.poll(out);
    // Only the poll itself is timed. The checks on its completions and the 5 ms sleep stay out of
    // the figure.
    longest_ms = std::max(longest_ms, seconds_since(before) * 1000);
    for (const auto& c : out) {
      EXPECT_EQ(c.status, 0) << c.url;
      waiting.erase(c.id);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_TRUE(waiting.empty());
  uintmax_t stored = 0;
  for (const auto& e : fs::directory_iterator(dir_)) stored += e.file_size();
  // The total must be 100 * 2097152 = 209715200 bytes. A file cut short or a leftover temporary
  // file would change it.
  EXPECT_EQ(stored, 100 * picture.size());
  EXPECT_TRUE(temporaries().empty());
#if defined(_WIN32) || defined(__SANITIZE_ADDRESS__)
  // Under Wine, or with every memory access checked, taking in 2 MiB
  // bodies alone can take longer than a frame: the time is not measured.
  (void)longest_ms;
#else
  EXPECT_LT(longest_ms, 100) << "a poll waited for the disk";
#endif
}

// ---- Every way a request fails, as a text and as a download over an
// existing file ----

struct FailureCase {
  const char* name;
  // Prepares the server; returns the address to ask for.
  std::function<std::string(LocalServer&)> prepare;
  // Expected of the text request and of the download alike, so a case must fail the same way under
  // both size limits.
  int status;
  const char* file_name = "ad.png";
};

// The case's name in test listings (instead of its bytes).
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// Short limits so that the table runs in a second or two.
CurlHttpLimits short_limits() {
  // The cases are built around these numbers. An answer held back for 3 s passes the 0.5 s
  // transfer timeout, and 2001 bytes are too many for a text (1000) and just too many for a
  // download (2000). Changing a limit means checking the cases against it.
  CurlHttpLimits limits;
  limits.connect_timeout = 2;
  limits.transfer_timeout = 0.5;
  limits.max_text = 1000;
  limits.max_download = 2000;
  return limits;
}

// Starts at the highest hop and leads down to hop1 and then "end". That last page answers 200, so
// a client that followed one redirect too many would succeed and fail the test.
std::string chain(LocalServer& s, int redirects) {
  s.answer("end", 200, "should never be taken");
  s.redirect("hop1", s.url("end"));
  for (int i = 2; i <= redirects; ++i) s.redirect("hop" + std::to_string(i), s.url("hop" + std::to_string(i - 1)));
  return s.url("hop" + std::to_string(redirects));
}

// Each entry sets up its own server answers and returns the address to ask for. The entries differ
// in where the failure arises: no connection or a broken one, the status of the answer, the time,
// the size, or an address that is refused.
const FailureCase failure_cases[] = {
    {"ConnectionRefused",
     [](LocalServer&) { return "http://127.0.0.1:" + std::to_string(unused_port()) + "/ad.png"; },
     http_status::transport_failed},
    {"NoSuchHost", [](LocalServer&) { return std::string("http://no-such-host.invalid/ad.png"); },
     http_status::transport_failed},
    {"NotFound", [](LocalServer& s) { return s.url("missing.png"); }, http_status::not_2xx},
    {"NotFoundWithAPage",
     [](LocalServer& s) {
       s.answer("gone.png", 404, "<html>Not Found</html>");
       return s.url("gone.png");
     },
     http_status::not_2xx},
    {"ServerError",
     [](LocalServer& s) {
       s.answer("ad.png", 500, "<html>Internal Server Error</html>");
       return s.url("ad.png");
     },
     http_status::not_2xx},
    {"NotModifiedIsNoAnswer",
     [](LocalServer& s) {
       // 304 is not an error in HTTP, but it brings no body to store, so here everything outside
       // 200 to 299 counts as a failure.
       s.answer("ad.png", 304, "");
       return s.url("ad.png");
     },
     http_status::not_2xx},
    {"RedirectToAMissingPage",
     [](LocalServer& s) {
       // The redirect itself works; it is the status of the page it ends at that counts.
       s.redirect("moved.png", s.url("missing.png"));
       return s.url("moved.png");
     },
     http_status::not_2xx},
    {"HangsPastTheTimeout",
     [](LocalServer& s) {
       s.answer("slow.png", 200, "late");
       s.hang("slow.png", 3);
       return s.url("slow.png");
     },
     http_status::timed_out},
    {"TruncatedBody",
     [](LocalServer& s) {
       // Sends 300 of the 900 bytes it declares. Both numbers are within the limits for texts and
       // downloads, so the missing bytes are the only reason to fail.
       s.truncate("cut.png", std::string(300, 'x'), 900);
       return s.url("cut.png");
     },
     http_status::transport_failed},
    {"TruncatedToNothing",
     [](LocalServer& s) {
       s.truncate("cut.png", "", 500);
       return s.url("cut.png");
     },
     http_status::transport_failed},
    {"DeclaredTooLarge",
     [](LocalServer& s) {
       // One byte over the download limit of 2000, with the length declared up front.
       s.answer("big.png", 200, std::string(2001, 'b'));
       return s.url("big.png");
     },
     http_status::too_large},
    {"FoundTooLargeWhileArriving",
     [](LocalServer& s) {
       // No length is declared, so the transfer has to be broken off once too much has arrived.
       s.chunked("big.png", std::string(100000, 'b'));
       return s.url("big.png");
     },
     http_status::too_large},
    {"RedirectToAFile",
     [](LocalServer& s) {
       // The first address is plain http and passes any check made at the start, so the scheme has
       // to be checked again at each redirect.
       s.redirect("ad.png", "file:///etc/passwd");
       return s.url("ad.png");
     },
     http_status::not_allowed},
    {"RedirectToFtp",
     [](LocalServer& s) {
       // Points at the test server's own port, where something does listen. The expected status is
       // not_allowed and not transport_failed: the scheme is refused, whether or not a connection
       // could be made.
       s.redirect("ad.png", "ftp://127.0.0.1:" + std::to_string(s.port()) + "/ad.png");
       return s.url("ad.png");
     },
     http_status::not_allowed},
    {"SixRedirects", [](LocalServer& s) { return chain(s, 6); }, http_status::too_many_redirects},
    {"AFileAddress", [](LocalServer&) { return std::string("file:///etc/passwd"); }, http_status::not_allowed},
    {"AnFtpAddress", [](LocalServer&) { return std::string("ftp://127.0.0.1/ad.png"); }, http_status::not_allowed},
    {"AnEmptyAddress", [](LocalServer&) { return std::string(); }, http_status::not_allowed},
    {"NotAnAddress", [](LocalServer&) { return std::string("ad.png"); }, http_status::not_allowed},
    {"ASchemeAlone", [](LocalServer&) { return std::string("http://"); }, http_status::not_allowed},
    {"ABrokenAddress", [](LocalServer&) { return std::string("http://[::1/ad.png"); }, http_status::not_allowed},
};

// Takes the server, folder and helpers from CurlHttpTest and adds the parameter, so each case gets
// a fresh server and an empty folder.
class RequestFailure : public CurlHttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(RequestFailure, FailsAndLeavesTheFileAlone) {
  const FailureCase& c = GetParam();
  const std::string url = c.prepare(server_);
  const std::string old_bytes = binary(1500, 5);  // within the limit, so only the failure stops it
  ASSERT_TRUE(store_->write("ad.png", old_bytes));
  CurlHttp http(*store_, short_limits());

  // Both requests are in flight together for the same address, so one failing must not disturb the
  // other.
  const int text_id = http.get_text(url);
  const int file_id = http.download(url, "ad.png");
  std::vector<HttpCompletion> others;
  // The download may finish first. Its completion would then come out while this waits for the
  // text, and must be kept.
  const auto text = await(http, text_id, 10, &others);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->status, c.status);
  EXPECT_EQ(text->result, "");
  EXPECT_EQ(text->url, url);
  std::optional<HttpCompletion> file;
  for (const auto& o : others)
    if (o.id == file_id) file = o;
  // Only waits if the download's completion has not come out already; waiting for one already
  // taken would last the full ten seconds and fail.
  if (!file) file = await(http, file_id);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->status, c.status);
  EXPECT_EQ(file->result, "");
  EXPECT_EQ(file->url, url);

  EXPECT_TRUE(store_->read("ad.png") == old_bytes) << "the existing file was changed";
  EXPECT_TRUE(temporaries().empty());
  EXPECT_EQ(files(), std::vector<std::string>{"ad.png"});
  EXPECT_EQ(http.pending(), 0u);
}

// GoogleTest builds the test names from these, so each case name must be unique and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EveryKind, RequestFailure, ::testing::ValuesIn(failure_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlHttpTest, ANameTheStoreRefusesFailsWithoutAsking) {
  server_.answer("ad.png", 200, "picture");
  CurlHttp http(*store_);
  // Names that lead out of the folder or into another one are refused, with the backslash counted
  // as a separator on every platform.
  for (const char* name : {"../ad.png", "sub/ad.png", "", "..", "a\\b"}) {
    SCOPED_TRACE(name);
    // Even a refusal known at once comes out of poll() as a completion with an id, so callers have
    // one path for all outcomes.
    const auto done = await(http, http.download(server_.url("ad.png"), name));
    ASSERT_TRUE(done);
    EXPECT_EQ(done->status, http_status::cannot_store);
    EXPECT_EQ(done->result, "");
  }
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_TRUE(files().empty());
}

TEST_F(CurlHttpTest, AStoreWithoutAFolderCannotDownload) {
  server_.answer("ad.png", 200, "picture");
  FileStore nowhere("");
  CurlHttp http(nowhere);
  const auto done = await(http, http.download(server_.url("ad.png"), "ad.png"));
  ASSERT_TRUE(done);
  EXPECT_EQ(done->status, http_status::cannot_store);
  // A text never touches the store, so the same client can still fetch one.
  const auto text = await(http, http.get_text(server_.url("ad.png")));
  ASSERT_TRUE(text);
  EXPECT_EQ(text->status, 0);
  EXPECT_EQ(text->result, "picture");
}

TEST_F(CurlHttpTest, IdsCountUpAndAreNeverReused) {
  server_.answer("a", 200, "A");
  CurlHttp http(*store_);
  std::vector<int> ids;
  std::set<int> completed;
  for (int round = 0; round < 3; ++round) {
    ids.push_back(http.get_text(server_.url("a")));
    ids.push_back(http.get_text(""));                              // fails at once
    ids.push_back(http.download(server_.url("missing"), "m.bin"));  // fails later
    ids.push_back(http.download(server_.url("a"), "a.bin"));
    std::vector<HttpCompletion> out;
    const auto start = clock_type::now();
    // The completions of a round may come out over several polls; poll() adds to `out`, so the
    // loop counts them up to the four requests made.
    while (out.size() < 4 && seconds_since(start) < 10) {
      http.settle(0.05);
      http.poll(out);
    }
    ASSERT_EQ(out.size(), 4u);
    // The set lives through all rounds, so an id that comes out again in a later round is caught
    // as well.
    for (const auto& c : out) EXPECT_TRUE(completed.insert(c.id).second) << "completed twice: " << c.id;
  }
  // Three rounds of four requests give the ids 1 to 12. Requests that fail at once use up an id
  // like the others.
  std::vector<int> expected(12);
  for (int i = 0; i < 12; ++i) expected[i] = i + 1;
  EXPECT_EQ(ids, expected);
  EXPECT_EQ(completed, std::set<int>(expected.begin(), expected.end()));
  // Nothing comes out twice.
  std::vector<HttpCompletion> late;
  http.settle(0.1);
  http.poll(late);
  EXPECT_TRUE(late.empty());
}

TEST_F(CurlHttpTest, PollNeverWaitsForTheNetwork) {
  server_.answer("slow", 200, "late");
  // The polls below take about 30 * 10 = 300 ms, far less than the 2 s hang, so both answers stay
  // out for the whole measurement.
  server_.hang("slow", 2);
  server_.answer("ad.png", 200, binary(200000, 9));
  server_.hang("ad.png", 2);
  CurlHttp http(*store_);
  const int text_id = http.get_text(server_.url("slow"));
  const int file_id = http.download(server_.url("ad.png"), "ad.png");
  const int refused = http.get_text("http://127.0.0.1:" + std::to_string(unused_port()) + "/x");
  std::vector<double> took;
  std::vector<HttpCompletion> out;
  for (int frame = 0; frame < 30; ++frame) {
    const auto start = clock_type::now();
    http.poll(out);
    took.push_back(seconds_since(start));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::sort(took.begin(), took.end());
  // The median shows the usual cost without being moved by a single slow poll on a busy machine;
  // the slowest poll is held to a looser bound of its own.
  const double median = took[took.size() / 2], slowest = took.back();
  std::printf("30 polls while two requests hang: median %.3f ms, slowest %.3f ms\n", median * 1000, slowest * 1000);
  RecordProperty("median_poll_ms", std::to_string(median * 1000));
  RecordProperty("slowest_poll_ms", std::to_string(slowest * 1000));
  EXPECT_LT(median, 0.0033);  // a tenth of a frame
  EXPECT_LT(slowest, 0.033);  // even the slowest (the first starts the connections) well within a frame
  // Only the refused connection is through; the others still wait.
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, refused);
  EXPECT_EQ(out[0].status, http_status::transport_failed);
  // Requests count as pending until they complete, so the two that hang are still counted and the
  // refused one no longer is.
  EXPECT_EQ(http.pending(), 2u);
  (void)text_id;
  (void)file_id;
}

TEST_F(CurlHttpTest, SettleWaitsUntilTheAnswerIsIn) {
  server_.answer("slow", 200, "late");
  server_.hang("slow", 0.3);
  CurlHttp http(*store_);
  const int id = http.get_text(server_.url("slow"));
  const auto start = clock_type::now();
  http.settle(5);
  const double waited = seconds_since(start);
  std::printf("settle waited %.3f s for a 0.3 s hang\n", waited);
  // The lower bound leaves a little room under the 0.3 s hang for timer differences. The upper one
  // lies far below the 5 s allowed, so settle() must have returned because the answer came and not
  // because its time ran out.
  EXPECT_GE(waited, 0.25);
  EXPECT_LT(waited, 2.0);
  // The completion comes out of the next poll, which does not wait.
  std::vector<HttpCompletion> out;
  const auto poll_start = clock_type::now();
  http.poll(out);
  EXPECT_LT(seconds_since(poll_start), 0.033);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].id, id);
  EXPECT_EQ(out[0].status, 0);
  EXPECT_EQ(out[0].result, "late");
}

TEST_F(CurlHttpTest, SettleGivesUpWhenTheTimeIsUp) {
  server_.answer("slow", 200, "late");
  server_.hang("slow", 3);
  CurlHttp http(*store_);
  http.get_text(server_.url("slow"));
  const auto start = clock_type::now();
  http.settle(0.2);
  const double waited = seconds_since(start);
  std::printf("settle(0.2) returned after %.3f s\n", waited);
  // Bounded on both sides: it has to use the 0.2 s it was given, and return long before the 3 s
  // hang is over.
  EXPECT_GE(waited, 0.15);
  EXPECT_LT(waited, 1.0);
  std::vector<HttpCompletion> out;
  http.poll(out);
  EXPECT_TRUE(out.empty());
  // With nothing in flight it returns at once.
  CurlHttp idle(*store_);
  // Without this, a caller that settles while nothing is in flight would lose the full five
  // seconds.
  const auto idle_start = clock_type::now();
  idle.settle(5);
  EXPECT_LT(seconds_since(idle_start), 0.1);
}

TEST_F(CurlHttpTest, DestroyingTheClientCancelsAndCleansUp) {
  ASSERT_TRUE(store_->write("ad.png", "the old picture"));
  server_.answer("ad.png", 200, "new picture");
  server_.hang("ad.png", 3);
  {
    // The inner block ends the client's life while all three requests still hang, so the checks
    // after it see what its destructor leaves behind.
    CurlHttp http(*store_);
    http.download(server_.url("ad.png"), "ad.png");
    http.download(server_.url("ad.png"), "ad.png");
    http.get_text(server_.url("ad.png"));
    std::vector<HttpCompletion> out;
    http.poll(out);
    http.settle(0.1);
    http.poll(out);
    EXPECT_TRUE(out.empty());
    // Two downloads to the same name each have a temporary file of their own, so they cannot write
    // into one another. The text request needs none.
    EXPECT_EQ(temporaries().size(), 2u);
  }
  EXPECT_TRUE(temporaries().empty());
  EXPECT_EQ(store_->read("ad.png"), "the old picture");
  EXPECT_EQ(files(), std::vector<std::string>{"ad.png"});
}

TEST_F(CurlHttpTest, NoStringCrashesTheClient) {
  server_.answer("q", 200, "ok");
  CurlHttp http(*store_);
  const std::string base = server_.base();
  // A mix of spaces, raw and invalid UTF-8, NULs, line breaks, bad ports, missing hosts and very
  // long addresses. Some may succeed and some must fail, but each has to come back as a
  // completion.
  const std::vector<std::string> urls = {
      base + "q?text=two words",
      base + "q?name=\xc3\xa4\xc3\xb6\xc3\xbc",
      base + "q?bad=\xff\xfe\x80",
      base + "q?nul=" + std::string(1, '\0') + "x",
      base + "q?line=a\r\nX-Injected: 1",
      base + "q?tab=\t",
      std::string(1, '\0'),
      "http://\xc3\xa4\xc3\xb6.invalid/q",
      "http://127.0.0.1:99999/q",
      "http://127.0.0.1:" + std::to_string(server_.port()) + "/q#fragment",
      "HTTP://127.0.0.1:" + std::to_string(server_.port()) + "/q",
      "https://",
      "http:///q",
      "http://user:pass@/q",
      base + "q?long=" + std::string(100000, 'a'),
      "http://" + std::string(300000, 'h') + "/q",
      base + std::string(10000, '/'),
  };
  std::vector<int> ids;
  for (const auto& url : urls) ids.push_back(http.get_text(url));
  // All texts are asked for first, then all downloads in the same order; the index worked out
  // below depends on it.
  for (const auto& url : urls) ids.push_back(http.download(url, "q.bin"));
  std::vector<HttpCompletion> out;
  const auto start = clock_type::now();
  while (out.size() < ids.size() && seconds_since(start) < 20) {
    http.settle(0.05);
    http.poll(out);
  }
  ASSERT_EQ(out.size(), ids.size());
  for (const auto& c : out) {
    // Ids start at 1 and run through the 17 addresses twice. Id 20, for example, gives (20 - 1) %
    // 17 = 2, the third address, this time as a download.
    const auto index = static_cast<size_t>(c.id - 1) % urls.size();
    // The address comes back byte for byte as the caller gave it, with NULs and invalid bytes,
    // whatever was made of it for the request.
    EXPECT_EQ(c.url, urls[index]);
    // 0 is success and failures are negative, so a positive value such as a raw HTTP status must
    // never come out.
    EXPECT_LE(c.status, 0);
  }
  // Bytes that would change the request line are never sent.
  for (const auto& r : server_.requests()) {
    // A line break in an address could end the request line and start a header of its own, and a
    // space would split the line in the wrong place.
    EXPECT_EQ(r.find('\n'), std::string::npos) << r;
    EXPECT_EQ(r.find(' '), std::string::npos) << r;
  }
  EXPECT_TRUE(temporaries().empty());
}

// ---- The fixture itself ----

TEST_F(CurlHttpTest, LocalServerRecordsRequestsAndForgets) {
  server_.answer("x", 200, "X");
  CurlHttp http(*store_);
  EXPECT_EQ(await(http, http.get_text(server_.url("x")))->status, 0);
  // The query plays no part in finding the answer, but it is recorded as sent, with %20 left
  // undecoded.
  EXPECT_EQ(await(http, http.get_text(server_.url("x?a=1&b=%20")))->status, 0);
  // A forgotten path answers like one that was never set up, and requests for it are still
  // recorded.
  server_.forget("x");
  EXPECT_EQ(await(http, http.get_text(server_.url("x")))->status, http_status::not_2xx);
  EXPECT_EQ(server_.requests(), (std::vector<std::string>{"x", "x?a=1&b=%20", "x"}));
  server_.clear_requests();
  EXPECT_TRUE(server_.requests().empty());
  EXPECT_EQ(server_.base(), "http://127.0.0.1:" + std::to_string(server_.port()) + "/");
}

TEST_F(CurlHttpTest, LocalServerStopsPromptlyWhileAnswersHang) {
  // Held by pointer so that the test can stop this server while the client is still waiting for
  // it; the fixture's own server lives on until the test is over.
  auto other = std::make_unique<LocalServer>();
  other->answer("slow", 200, "late");
  other->hang("slow", 30);
  CurlHttp http(*store_);
  const int id = http.get_text(other->url("slow"));
  // Gives the request time to reach the server, so that an answer really is hanging when the
  // server stops.
  http.settle(0.2);
  const auto start = clock_type::now();
  other.reset();
  const double stop = seconds_since(start);
  std::printf("the server stopped in %.3f s with an answer hanging\n", stop);
  // Far below the 30 s hang, so the server must break off its wait rather than sit it out.
  // Otherwise each test that leaves an answer hanging would be slow to finish.
  EXPECT_LT(stop, 3.0);
  const auto done = await(http, id);
  ASSERT_TRUE(done);
  // Which failure it is doesn't matter here, only that the request ends as failed instead of
  // staying pending.
  EXPECT_LT(done->status, 0);
}

}  // namespace
}  // namespace toy
