// The data folder's file store and the analytics queue kept in it.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <process.h>
#endif

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/file_store.h"
#include "platform/queued_analytics.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

// Drives FileStore, and QueuedAnalytics on top of it, against a real folder on disk. The fixture
// gives each test a fresh directory with a `data` folder inside; the store gets only `data`, so a
// test can plant files beside it and see whether the store reached out. Results are checked both
// through the store and past it, with plain streams and std::filesystem. State lives in the files,
// so a second store on the same folder, even in a child process, sees the same records. The later
// tests fork children to imitate a full disk and another running program.
class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random number keeps test runs that overlap from sharing a folder, and so from deleting
    // each other's files in TearDown.
    dir_ = fs::temp_directory_path() / ("toyphone-store-" + std::to_string(rd()));
    fs::create_directories(dir_ / "data");
  }
  // remove_all deletes symbolic links themselves and does not follow them, so tests may leave
  // links to files or devices outside the folder.
  void TearDown() override { fs::remove_all(dir_); }
  std::string data() const { return (dir_ / "data").string(); }
  fs::path at(const std::string& name) const { return dir_ / "data" / name; }
  // Reads past the store, with none of its checks on names, links or sizes, to show what a file
  // really holds.
  std::string raw(const fs::path& p) const {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Every file of the data folder, by name.
  std::vector<std::string> listing() const {
    // Folders, links and FIFOs are listed too, not only regular files. Directory order is
    // unspecified, so the names are sorted before tests compare them with a fixed list.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_ / "data")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path dir_;
};

TEST_F(DataFolder, FilesAreReadAndWrittenWhole) {
  FileStore store(data());
  EXPECT_FALSE(store.exists("runs.dat"));
  // A missing record reads as empty text, the same as an empty one; only exists() tells them
  // apart.
  EXPECT_EQ(store.read("runs.dat"), "");
  EXPECT_TRUE(store.write("runs.dat", "3"));
  // The second write replaces the first: "3" then "12" must read as "12", not "312" or a mix.
  EXPECT_TRUE(store.write("runs.dat", "12"));
  EXPECT_TRUE(store.exists("runs.dat"));
  EXPECT_EQ(store.read("runs.dat"), "12");
  // append() adds the bytes as given, so the line break has to come from the caller.
  EXPECT_TRUE(store.append("runs.dat", "\n13"));
  EXPECT_EQ(store.read("runs.dat"), "12\n13");
  EXPECT_TRUE(store.remove("runs.dat"));
  EXPECT_FALSE(store.exists("runs.dat"));
  // remove() reports whether it removed something, so a second call on the same name is false.
  EXPECT_FALSE(store.remove("runs.dat"));
}

TEST_F(DataFolder, NamesCannotLeaveTheFolder) {
  FileStore store(data());
  // Parent steps, separators, the folder itself and an empty name are all refused. A backslash is
  // an ordinary character in Linux file names, yet it is refused there as well, so a name is
  // judged alike on every platform.
  for (const char* name : {"../outside.dat", "sub/inner.dat", "..", ".", "", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(store.write(name, "x"));
    EXPECT_FALSE(store.exists(name));
    EXPECT_EQ(store.read(name), "");
  }
  // "../outside.dat" seen from `data` would land here, one level up.
  EXPECT_FALSE(fs::exists(dir_ / "outside.dat"));
}

TEST_F(DataFolder, AStoreWithoutAFolderKeepsNothing) {
  FileStore store("");
  EXPECT_FALSE(store.usable());
  EXPECT_FALSE(store.write("runs.dat", "1"));
  EXPECT_EQ(store.read("runs.dat"), "");
  // Looks in the working directory, where a bare file name with no folder before it would have
  // been written.
  EXPECT_FALSE(fs::exists("runs.dat"));
}

TEST_F(DataFolder, AnalyticsEventsQueueOneJsonObjectALineInOrder) {
  FileStore store(data());
  QueuedAnalytics analytics(store);
  analytics.report("Panel", R"({"captcha":"open"})");
  analytics.report("Panel", R"({"captcha":"fail"})");
  std::istringstream lines(store.read(QueuedAnalytics::kQueueFile));
  std::vector<nlohmann::json> queued;
  // parse() throws on malformed text, so the test also fails if an object is spread over several
  // lines.
  for (std::string line; std::getline(lines, line);) queued.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(queued.size(), 2u);
  // The params stay a string that holds JSON text, with its quotes escaped; they are not nested as
  // an object.
  EXPECT_EQ(queued[0], nlohmann::json::parse(R"({"event":"Panel","params":"{\"captcha\":\"open\"}"})"));
  EXPECT_EQ(queued[1]["params"], R"({"captcha":"fail"})");
}

TEST_F(DataFolder, AnalyticsWithoutAWritableQueueIsQuiet) {
  // The fixture makes only `data`, so this folder does not exist. The test asks only that the
  // failure does not reach the caller as an exception.
  FileStore store((dir_ / "missing").string());
  QueuedAnalytics analytics(store);
  EXPECT_NO_THROW(analytics.report("Panel", R"({"captcha":"open"})"));
}

TEST_F(DataFolder, AFifoInPlaceOfARecordNeverBlocksAndIsNoRecord) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no FIFOs among its files";
#else
  FileStore store(data());
  // Opening a FIFO in the ordinary way waits for the other end to be opened, and nobody opens it
  // here, so a store that simply opened the file would hang.
  ASSERT_EQ(::mkfifo(at("runs.dat").c_str(), 0644), 0);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(store.read("runs.dat"), "");
  EXPECT_FALSE(store.exists("runs.dat"));
  EXPECT_FALSE(store.append("runs.dat", "1"));
  EXPECT_FALSE(store.remove("runs.dat"));
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(at("runs.dat")))) << "remove left the FIFO alone";
  // nullopt means there is no number to be had, which a caller can tell from a stored 0.
  EXPECT_EQ(store.read_ini_number("runs.dat", "a", "b"), std::nullopt);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // A write puts a regular file in its place, never writing into the FIFO.
  EXPECT_TRUE(store.write("runs.dat", "3"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(at("runs.dat"))));
  EXPECT_EQ(store.read("runs.dat"), "3");
#endif
}

TEST_F(DataFolder, ALinkInPlaceOfARecordIsNeverFollowed) {
  FileStore store(data());
  const fs::path outside = dir_ / "outside.txt";
  std::ofstream(outside) << "secret";
  std::error_code ec;
  fs::create_symlink(outside, at("runs.dat"), ec);
  // Windows makes links only for administrators or in developer mode.
  if (ec) GTEST_SKIP() << "this system does not let us make a symbolic link: " << ec.message();
  // /dev/zero has no end, so a read that followed this link would not finish by itself.
  fs::create_symlink("/dev/zero", at("zero.dat"));
  // The target does not exist: opening this link for append in the ordinary way would create it,
  // which the check on nowhere.txt looks for.
  fs::create_symlink(dir_ / "nowhere.txt", at("queue.jsonl"));
  EXPECT_EQ(store.read("runs.dat"), "");
  EXPECT_EQ(store.read("zero.dat"), "");
  EXPECT_FALSE(store.exists("runs.dat"));
  EXPECT_FALSE(store.append("runs.dat", "more"));
  EXPECT_FALSE(store.append_line("queue.jsonl", "{}"));
  EXPECT_FALSE(fs::exists(dir_ / "nowhere.txt")) << "an append created the link's target";
  EXPECT_FALSE(store.remove("runs.dat"));
  EXPECT_TRUE(fs::is_symlink(at("runs.dat")));
  // A write replaces the link itself; the file it pointed to is untouched.
  EXPECT_TRUE(store.write("runs.dat", "12"));
  EXPECT_FALSE(fs::is_symlink(at("runs.dat")));
  EXPECT_EQ(store.read("runs.dat"), "12");
  EXPECT_EQ(raw(outside), "secret");
  EXPECT_TRUE(store.write("zero.dat", "0"));
  EXPECT_EQ(store.read("zero.dat"), "0");
}

TEST_F(DataFolder, AFolderInPlaceOfARecordStaysAndIsNoRecord) {
  FileStore store(data());
  // The inner folder makes runs.dat a folder with contents, and its survival shows that neither
  // write() nor remove() cleared the way by deleting.
  fs::create_directories(at("runs.dat") / "inner");
  EXPECT_EQ(store.read("runs.dat"), "");
  EXPECT_FALSE(store.exists("runs.dat"));
  EXPECT_FALSE(store.write("runs.dat", "1"));
  EXPECT_FALSE(store.append("runs.dat", "1"));
  EXPECT_FALSE(store.remove("runs.dat"));
  EXPECT_TRUE(fs::is_directory(at("runs.dat") / "inner"));
  // The refused write must also clean up after itself: the folder is the one entry left.
  EXPECT_EQ(listing(), std::vector<std::string>{"runs.dat"}) << "a temporary was left behind";
}

TEST_F(DataFolder, ARecordPastTheSizeLimitReadsAsEmpty) {
  FileStore store(data());
  std::ofstream(at("big.dat")) << "x";
  // One byte past the limit is the smallest size that must be refused. The record still exists;
  // only its content is withheld.
  fs::resize_file(at("big.dat"), FileStore::kMaxRecordBytes + 1);  // sparse: nothing is written
  EXPECT_TRUE(store.exists("big.dat"));
  EXPECT_EQ(store.read("big.dat"), "");
  fs::resize_file(at("big.dat"), 3);
  // Growing the file filled it with zero bytes, so cutting it to 3 leaves 'x' and two zeros. The
  // explicit length is needed because a C string would end at the first zero.
  EXPECT_EQ(store.read("big.dat"), std::string("x\0\0", 3));
}

TEST_F(DataFolder, AQueueReaderSkipsDamagedLinesAndKeepsTheRest) {
  const std::string text =
      "{\"event\":\"A\",\"params\":\"1\"}\n"
      "{\"event\":\"B\",\"par\n"                       // cut short by a full disk
      "not json at all\n"
      "[1,2]\n"
      "{\"event\":7,\"params\":\"x\"}\n"              // not an event
      "\xff\xfe\n"
      "\n"
      "{\"event\":\"C\",\"params\":\"{\\\"k\\\":2}\"}\r\n"
      "{\"event\":\"D\",\"params\":\"\"}";             // no line end
  // Three lines survive. C shows that a carriage return before the line end does no harm and that
  // escaped quotes are decoded; D shows that a whole last line counts without its line end, and
  // that empty params are valid.
  EXPECT_EQ(read_queue(text), (std::vector<QueuedEvent>{{"A", "1"}, {"C", R"({"k":2})"}, {"D", ""}}));
  EXPECT_TRUE(read_queue("").empty());
}

TEST_F(DataFolder, AnEventAfterALineWithoutItsEndStartsALineOfItsOwn) {
  FileStore store(data());
  QueuedAnalytics analytics(store);
  // The queue starts once with a whole event that lacks only its line end, and once with half an
  // event. A new event written straight after either would join that line and spoil it.
  for (const std::string& before : {std::string("{\"event\":\"A\",\"params\":\"1\"}"), std::string("{\"event\":\"A\",\"pa")}) {
    SCOPED_TRACE(before);
    ASSERT_TRUE(store.write(QueuedAnalytics::kQueueFile, before));
    analytics.report("Panel", R"({"captcha":"open"})");
    analytics.report("Panel", R"({"captcha":"fail"})");
    const auto queued = analytics.queued();
    ASSERT_GE(queued.size(), 2u);
    EXPECT_EQ(queued[queued.size() - 2], (QueuedEvent{"Panel", R"({"captcha":"open"})"}));
    EXPECT_EQ(queued.back(), (QueuedEvent{"Panel", R"({"captcha":"fail"})"}));
    // The whole event A is kept beside the two new ones, which makes 3. The half line stays
    // unreadable and is skipped, which leaves 2.
    EXPECT_EQ(queued.size(), before.back() == '}' ? 3u : 2u);
    EXPECT_EQ(store.read(QueuedAnalytics::kQueueFile).back(), '\n');
  }
}

TEST_F(DataFolder, TextThatIsNotUtf8IsQueuedWithItsBadBytesReplaced) {
  FileStore store(data());
  QueuedAnalytics analytics(store);
  // The bytes FF and FE occur nowhere in valid UTF-8, and nlohmann's dump() throws on such text by
  // default, so the queue has to ask for replacement.
  EXPECT_NO_THROW(analytics.report("Panel\xff", "{\"id\":\"\xfe\"}"));
  const auto queued = analytics.queued();
  ASSERT_EQ(queued.size(), 1u);
  // EF BF BD is the UTF-8 form of U+FFFD, the replacement character; one stands for each bad byte.
  EXPECT_EQ(queued[0].event, "Panel\xEF\xBF\xBD");
  EXPECT_EQ(queued[0].params, "{\"id\":\"\xEF\xBF\xBD\"}");
}

TEST_F(DataFolder, TheQueueKeepsTheNewestThousandEvents) {
  FileStore store(data());
  QueuedAnalytics analytics(store);
  std::string text;
  // Fills the queue exactly to its limit, with params counting up from "0", so that each further
  // event must push out the oldest.
  for (size_t i = 0; i < QueuedAnalytics::kMaxEvents; ++i) text += queue_line({"E", std::to_string(i)});
  ASSERT_TRUE(store.write(QueuedAnalytics::kQueueFile, text));
  analytics.report("E", "new1");
  analytics.report("E", "new2");
  const auto queued = analytics.queued();
  ASSERT_EQ(queued.size(), QueuedAnalytics::kMaxEvents);
  // Two reports pushed out "0" and "1", so "2" is now the oldest.
  EXPECT_EQ(queued.front().params, "2");
  EXPECT_EQ(queued[queued.size() - 2].params, "new1");
  EXPECT_EQ(queued.back().params, "new2");
  const std::string now = store.read(QueuedAnalytics::kQueueFile);
  // Counting line ends in the file shows that the file itself was trimmed, not just the list that
  // queued() returns.
  EXPECT_EQ(std::count(now.begin(), now.end(), '\n'), static_cast<long>(QueuedAnalytics::kMaxEvents));
  EXPECT_EQ(listing(), std::vector<std::string>{QueuedAnalytics::kQueueFile}) << "a temporary was left behind";
}

#if !defined(_WIN32)
// Runs `work` in a child process whose files cannot grow past `limit`
// bytes, as on a full disk: a write past it is cut short, the next fails.
void with_file_size_limit(rlim_t limit, const std::function<void()>& work) {
  // The limit is set in a child because it holds for the whole process and, with the hard limit
  // lowered too, an ordinary process could not raise it again.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not the end of the process
    const rlimit l{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &l) != 0) ::_exit(3);
    // Failed expectations in the child would not reach the parent's test results, so `work`
    // reports trouble by leaving with its own exit code; 3 is taken by setrlimit above.
    work();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Prints the raw wait status, not the exit code: on Linux, code 4 shows as 1024. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
}
#endif

TEST_F(DataFolder, AFullDiskLosesOnlyWhatDidNotFitAndKeepsEveryRecordReadable) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no limit on a process's file sizes (RLIMIT_FSIZE) to stand in for a full disk";
#else
  FileStore store(data());
  QueuedAnalytics analytics(store);
  for (int i = 0; i < 10; ++i) analytics.report("Before", std::to_string(i));
  ASSERT_TRUE(store.write_ini_number("rate.ini", "rate", "rate1", 2));
  const std::string queue = store.read(QueuedAnalytics::kQueueFile);
  // The numbers 10 to 19 all have two digits, so every "During" line has this same length and the
  // limit below can be counted in lines.
  const auto line_size = queue_line({"During", "10"}).size();

  // Room for two more events and part of a third.
  with_file_size_limit(queue.size() + 2 * line_size + line_size / 2, [&] {
    // The child opens its own store on the same folder; what it writes stays on disk for the
    // parent to check.
    FileStore s(data());
    QueuedAnalytics a(s);
    for (int i = 10; i < 20; ++i) a.report("During", std::to_string(i));
    // Records too large for the disk fail whole and keep the old one.
    if (s.write("rate.ini", std::string(queue.size() * 4, 'x'))) ::_exit(4);
    if (!s.write_ini_number("rate.ini", "rate", "rate1", 3)) ::_exit(5);  // small enough to fit
    // runs.dat does not exist yet, so the part that fits would become a new, broken record unless
    // the store takes it back.
    if (s.append("runs.dat", std::string(queue.size() * 4, 'y'))) ::_exit(6);
  });

  const std::string after = store.read(QueuedAnalytics::kQueueFile);
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(after.back(), '\n') << "half a line was left";
  EXPECT_EQ(after.substr(0, queue.size()), queue) << "the events from before changed";
  const auto events = read_queue(after);
  // As many readable events as line ends means that no damaged line is hidden between them.
  EXPECT_EQ(static_cast<long>(events.size()), std::count(after.begin(), after.end(), '\n')) << "a damaged line";
  // Ten events from before plus the two that fitted; the half line of the third had to be cut off
  // again.
  ASSERT_EQ(events.size(), 12u);
  EXPECT_EQ(events[10], (QueuedEvent{"During", "10"}));
  EXPECT_EQ(events[11], (QueuedEvent{"During", "11"}));
  EXPECT_EQ(store.read_ini_number("rate.ini", "rate", "rate1"), 3.0);
  EXPECT_EQ(store.read("runs.dat"), "") << "a cut append was left";
  for (const auto& name : listing()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;

  // A full queue trims by rewriting it whole: with no room for that, the
  // queue stays as it was.
  std::string full;
  for (size_t i = 0; i < QueuedAnalytics::kMaxEvents; ++i) full += queue_line({"E", std::to_string(i)});
  ASSERT_TRUE(store.write(QueuedAnalytics::kQueueFile, full));
  // Trimming would drop the event "0" and add "lost", three bytes longer, so the new text cannot
  // fit under a limit one byte below the old size.
  with_file_size_limit(full.size() - 1, [&] {
    FileStore s(data());
    QueuedAnalytics(s).report("E", "lost");
  });
  EXPECT_EQ(store.read(QueuedAnalytics::kQueueFile), full);
  for (const auto& name : listing()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
#endif
}

}  // namespace
}  // namespace toy

namespace toy {
namespace {

// An id no process has: above every Linux pid_max, and not a Windows one.
constexpr const char* kGonePid = "999999937";

TEST_F(DataFolder, AStartSweepsOnlyTheTemporariesOfRunsThatHaveEnded) {
  FileStore store(data());
  const std::string gone = kGonePid;
  const std::string own = std::to_string(
#if defined(_WIN32)
      _getpid()
#else
      getpid()
#endif
  );
  // In the third name the record's own name contains the pattern; the last ".tmp-" with its
  // process id and number is the one that counts.
  const std::vector<std::string> stale = {"gruns.dat.tmp-" + gone + "-0", "pfile7.png.tmp-" + gone + "-4525",
                                          "plan.dat.tmp-1-2.tmp-" + gone + "-3"};
  // Near misses: text after the number, an id that is no number, no record name in front, a
  // missing number, id or dot, a trailing letter. The one with this process's own id fits the
  // pattern but belongs to a running program.
  const std::vector<std::string> kept = {
      "gruns.dat",          "notes.tmp-1-2.txt",   "x.tmp-abc-1",       ".tmp-" + gone + "-1",
      "y.tmp-" + gone + "-", "y.tmp-" + gone,       "y.tmp--1",          "ad.png.tmp-" + own + "-0",
      "z.tmp-" + gone + "-1x", "tmp-" + gone + "-1"};
  for (const auto& name : stale) std::ofstream(at(name)) << "half";
  for (const auto& name : kept) std::ofstream(at(name)) << "keep";
  // A folder of the pattern is not one of the store's files.
  fs::create_directories(at("folder.tmp-" + gone + "-9"));
  // The result counts the files removed, so the folder of the same pattern must not be in it.
  EXPECT_EQ(store.remove_stale_temporaries(), stale.size());
  std::vector<std::string> expected = kept;
  expected.push_back("folder.tmp-" + gone + "-9");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listing(), expected);
  EXPECT_EQ(FileStore("").remove_stale_temporaries(), 0u);
}

TEST_F(DataFolder, TheSweepLeavesALinkOfThePatternAndWhatItPointsTo) {
  std::ofstream(dir_ / "elsewhere.dat") << "not the store's";
  std::error_code ec;
  fs::create_symlink(dir_ / "elsewhere.dat", at(std::string("gruns.dat.tmp-") + kGonePid + "-0"), ec);
  if (ec) GTEST_SKIP() << "this system does not let us make a symbolic link: " << ec.message();
  EXPECT_EQ(FileStore(data()).remove_stale_temporaries(), 0u);
  // The one entry left is the link itself.
  EXPECT_EQ(listing().size(), 1u);
  EXPECT_EQ(raw(dir_ / "elsewhere.dat"), "not the store's");
}

#if !defined(_WIN32)
TEST_F(DataFolder, TheTemporaryOfARunningProcessIsKept) {
  // A child that sleeps stands for another run writing into the folder.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::pause();
    // pause() returns if a signal is handled; without this exit the child would go on to run the
    // rest of the tests as a second copy.
    _exit(0);
  }
  const std::string name = "pfile1.png.tmp-" + std::to_string(child) + "-0";
  std::ofstream(at(name)) << "in progress";
  EXPECT_EQ(FileStore(data()).remove_stale_temporaries(), 0u);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The wait above matters: a killed child keeps its process id until its parent has waited for
  // it, and would still look alive to a check by id.
  EXPECT_EQ(FileStore(data()).remove_stale_temporaries(), 1u) << "once it has ended its file is stale";
}
#endif

}  // namespace
}  // namespace toy
