// One window run per data folder: the lock file itself, and the binary's
// window runs against each other and against headless runs. The window runs
// use SDL's dummy video and sound drivers, so they need no screen.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/already_running.h"
#include "platform/instance_lock.h"
#include "support/commands.h"

#if !defined(_WIN32)
extern char** environ;
#endif

namespace toy {
namespace {

using testing::CommandResult;
using testing::run_command;
using testing::shell_quoted;
using testing::TempFolder;
using testing::with_environment;
using State = InstanceLock::State;

TEST(InstanceLock, OneHolderPerDataFolderUntilItLetsGo) {
  TempFolder a("toyphone-lock"), b("toyphone-lock");
  {
    const InstanceLock first(a.path().string());
    EXPECT_EQ(first.state(), State::held);
    EXPECT_EQ(first.path(), (a / "toyphone.lock").string());
    EXPECT_EQ(InstanceLock(a.path().string()).state(), State::in_use);
    EXPECT_EQ(InstanceLock(a.path().string() + "/").state(), State::in_use);
    EXPECT_EQ(InstanceLock(b.path().string()).state(), State::held);
  }
  EXPECT_EQ(InstanceLock(a.path().string()).state(), State::held);
  // Without a folder there is nothing to guard, and the game runs on.
  EXPECT_EQ(InstanceLock("").state(), State::unavailable);
  EXPECT_EQ(InstanceLock((a / "no" / "such" / "folder").string()).state(), State::unavailable);
}

// The window on `data_dir`, with SDL's drivers that need no screen. Where
// there is a time limit program, a window that wrongly runs on is stopped
// after 20 seconds instead of hanging the test (elsewhere CTest's limit
// bounds it).
std::string window_command(const std::string& data_dir) {
#if defined(_WIN32)
  const std::string bounded = "";
#else
  const std::string bounded = "timeout 20 ";
#endif
  return with_environment({{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"TOYPHONE_WINDOW_WITHOUT_DISPLAY", "1"}},
                          bounded + shell_quoted(TOYPHONE_WINDOW_BINARY) + " --data-dir " + shell_quoted(data_dir));
}

// While another run holds the lock on `data`, a window on it says so and
// exits 1; a headless run on it goes on.
void expect_window_exits_and_headless_runs_go_on(const std::string& data) {
  const CommandResult window = run_command(window_command(data));
  EXPECT_EQ(window.status, 1) << window.output;
  EXPECT_NE(window.output.find("already running"), std::string::npos) << window.output;
  const CommandResult headless =
      run_command(shell_quoted(TOYPHONE_BINARY) + " --data-dir " + shell_quoted(data) + " --headless --frames 5");
  EXPECT_EQ(headless.status, 0) << headless.output;
}

// The lock held by this test stands in for a first window: the real
// window exits on it, headless runs do not mind it.
TEST(OneWindowAtATime, AWindowOnAFolderAnotherRunHoldsExitsWhileHeadlessRunsGoOn) {
  TempFolder tmp("toyphone-windows");
  const std::string data = (tmp / "data").string();
  std::filesystem::create_directories(data);
  const InstanceLock first(data);
  ASSERT_EQ(first.state(), State::held);
  expect_window_exits_and_headless_runs_go_on(data);
}

// The second copy says so in the player's language (in a dialog too, where
// there is a display), from the catalogues among the assets.
TEST(OneWindowAtATime, TheSecondCopySaysSoInThePlayersLanguage) {
  const std::string assets = TOYPHONE_ASSETS_DIR;
  struct Case {
    const char* language;
    const char* message;
  };
  for (const Case c : {Case{"en", "Toy Phone is already running."}, Case{"de", "Toy Phone läuft bereits."},
                       Case{"ru", "Toy Phone уже запущен."}, Case{"tr", "Toy Phone zaten açık."},
                       Case{"xx", "Toy Phone is already running."}, Case{"../po/de", "Toy Phone is already running."},
                       Case{"", "Toy Phone is already running."}}) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(already_running_message(assets, c.language), c.message);
  }
  EXPECT_EQ(already_running_message("/no/such/assets", "de"), "Toy Phone is already running.");
#if !defined(_WIN32)  // Wine's console does not pass UTF-8 through unchanged
  TempFolder tmp("toyphone-windows");
  const std::string data = (tmp / "data").string();
  std::filesystem::create_directories(data);
  const InstanceLock first(data);
  const CommandResult window = run_command(window_command(data) + " --language de");
  EXPECT_EQ(window.status, 1) << window.output;
  EXPECT_NE(window.output.find("Toy Phone läuft bereits."), std::string::npos) << window.output;
#endif
}

#if !defined(_WIN32)
// The game in a window, started in the background with its output in a file.
class WindowRun {
 public:
  WindowRun(const std::string& data_dir, const std::string& log) {
    std::vector<std::string> env = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                                    "TOYPHONE_WINDOW_WITHOUT_DISPLAY=1"};
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("SDL_VIDEODRIVER=", 0) != 0 && std::string(*e).rfind("SDL_AUDIODRIVER=", 0) != 0)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = TOYPHONE_WINDOW_BINARY, flag = "--data-dir", dir = data_dir;
    char* argv[] = {program.data(), flag.data(), dir.data(), nullptr};
    posix_spawn_file_actions_t out;
    posix_spawn_file_actions_init(&out);
    posix_spawn_file_actions_addopen(&out, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&out, 1, 2);
    if (posix_spawn(&pid_, program.c_str(), &out, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&out);
  }
  ~WindowRun() {
    if (pid_ > 0) stop();
  }

  pid_t pid() const { return pid_; }
  bool running() { return pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == 0; }

  // Asks it to close, as the desktop does, and gives its exit status.
  int stop() {
    kill(pid_, SIGTERM);
    waitpid(pid_, &status_, 0);
    pid_ = -1;
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  pid_t pid_ = -1;
  int status_ = 0;
};

// Whether the process holds a flock() lock, as the kernel lists them.
bool holds_file_lock(pid_t pid) {
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, kind, advisory, mode, holder;
    words >> number >> kind >> advisory >> mode >> holder;
    if (kind == "FLOCK" && holder == std::to_string(pid)) return true;
  }
  return false;
}
#endif

TEST(OneWindowAtATime, ASecondWindowOnTheDataFolderExitsWhileHeadlessRunsGoOn) {
#if defined(_WIN32)
  GTEST_SKIP() << "a window started in the background and closed as the desktop does it (SIGTERM) is POSIX's; "
                  "the test above covers the lock on Windows";
#else
  TempFolder tmp("toyphone-windows");
  const std::string data = (tmp / "data").string(), log = (tmp / "first.log").string();
  WindowRun first(data, log);
  ASSERT_GT(first.pid(), 0);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (first.running() && !holds_file_lock(first.pid()) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(first.running()) << run_command("cat " + shell_quoted(log)).output;
  ASSERT_TRUE(holds_file_lock(first.pid()));

  expect_window_exits_and_headless_runs_go_on(data);

  EXPECT_TRUE(first.running());
  EXPECT_EQ(first.stop(), 0);
#endif
}

}  // namespace
}  // namespace toy
