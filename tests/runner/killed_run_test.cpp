// The game killed (kill -9, as a phone ends an app) in the middle of a
// download, then started again: nothing the killed run left half-written
// stays in the data folder, and every record is whole.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#if !defined(_WIN32)
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves this declaration to the program. It stands outside the unnamed namespace, where it
// would name a different variable.
extern char** environ;
#endif

#include "support/commands.h"
#include "support/local_server.h"

namespace {

namespace fs = std::filesystem;

#if !defined(_WIN32)
std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The temporary files in `dir` whose names begin with `prefix`.
std::vector<std::string> temporaries(const fs::path& dir, const std::string& prefix = "") {
  // An empty prefix matches every name, so the default lists all temporaries. With the prefix
  // "pfile0.png", a name such as "pfile0.png.tmp-1" is listed but the finished "pfile0.png" is
  // not.
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && name.find(".tmp-") != std::string::npos) out.push_back(name);
  }
  return out;
}
#endif

TEST(KilledRun, TheNextStartRemovesWhatAKilledDownloadLeft) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no kill -9 to end the game with";
#else
  toy::testing::TempFolder scratch("toyphone-killed");
  const fs::path data = scratch / "data";
  fs::create_directories(data);
  toy::testing::LocalServer server;
  // Plan and record are kept in variables because the saved files are compared with them byte for
  // byte at the end.
  const std::string plan = R"({"length":1,"ads0":"c0","start0":0,"cnt0":0})";
  const std::string record = R"({"lnk":"https://store.test/details?id=a&referrer=t","fil":"p.png"})";
  server.answer("gcm/adsrv.php", 200, "p1");
  server.answer("gcm/get_plan.php", 200, plan);
  server.answer("c0/ads_dat.php", 200, record);
  server.answer("c0/p.png", 200, "not reached");
  server.hang("c0/p.png", 60);  // the picture's body never comes

  // argv holds only pointers into these strings, so they need names that outlive the spawn.
  // Calling c_str() on a temporary server.base() would leave a dangling pointer.
  const std::string data_dir = data.string(), frames = "100", server_base = server.base();
  std::vector<const char*> argv = {TOYPHONE_BINARY, "--headless", "--settle-network", "--frames", frames.c_str(),
                                   "--server", server_base.c_str(), "--data-dir", data_dir.c_str(), nullptr};
  pid_t pid = 0;
  // Spawned directly, not through run_command, which waits for the end and gives no pid. Here the
  // pid is the game's own, so the signal hits the game and not a shell.
  ASSERT_EQ(posix_spawn(&pid, TOYPHONE_BINARY, nullptr, nullptr, const_cast<char**>(argv.data()), environ), 0);
  // Killed once the picture's temporary file is there.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // If the file never appears, the loop gives up after 20 seconds and the kill still follows, so
  // the test fails at a check below and doesn't wait forever.
  while (temporaries(data, "pfile0.png").empty() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // waitpid has returned, so the process can write nothing more while the folder is examined.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
  // Counts temporaries of any name: exactly one means the plan and the record left none of their
  // own.
  ASSERT_EQ(temporaries(data).size(), 1u) << "the killed run left its download's temporary file";

  using toy::testing::shell_quoted;
  // Runs offline, so the cleanup can't depend on a new download replacing the old file.
  const auto again = toy::testing::run_command(shell_quoted(TOYPHONE_BINARY) + " --headless --offline --frames 5 --data-dir " +
                                               shell_quoted(data_dir));
  ASSERT_EQ(again.status, 0) << again.output;
  EXPECT_EQ(temporaries(data), std::vector<std::string>{});
  // The killed run had already stored its count of 1, and this start adds one.
  EXPECT_EQ(read(data / "gruns.dat"), "2");
  EXPECT_EQ(read(data / "adsver.dat"), "p1");
  EXPECT_EQ(read(data / "plan.dat"), plan);
  EXPECT_EQ(read(data / "pad0.dat"), record);
  // A cut-off download must not appear under its final name, where it would pass for a whole
  // picture.
  EXPECT_FALSE(fs::exists(data / "pfile0.png"));
#endif
}

}  // namespace
