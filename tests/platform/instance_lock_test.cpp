// One window run per data folder: the lock file itself, and the binary's
// window runs against each other and against headless runs. The window runs
// use SDL's dummy video and sound drivers, so they need no screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/instance_lock.h"
#include "support/commands.h"

extern char** environ;

namespace toy {
namespace {

using testing::CommandResult;
using testing::run_command;
using testing::shell_quoted;
using testing::TempFolder;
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
    std::string program = TOYPHONE_BINARY, flag = "--data-dir", dir = data_dir;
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

TEST(OneWindowAtATime, ASecondWindowOnTheDataFolderExitsWhileHeadlessRunsGoOn) {
  TempFolder tmp("toyphone-windows");
  const std::string data = (tmp / "data").string(), log = (tmp / "first.log").string();
  WindowRun first(data, log);
  ASSERT_GT(first.pid(), 0);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (first.running() && !holds_file_lock(first.pid()) && std::chrono::steady_clock::now() < give_up)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  ASSERT_TRUE(first.running()) << run_command("cat " + shell_quoted(log)).output;
  ASSERT_TRUE(holds_file_lock(first.pid()));

  const std::string binary = shell_quoted(TOYPHONE_BINARY) + " --data-dir " + shell_quoted(data);
  // Bounded, so that a second copy that wrongly runs on fails the test
  // instead of hanging it.
  const CommandResult second = run_command("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TOYPHONE_WINDOW_WITHOUT_DISPLAY=1 timeout 20 " + binary);
  EXPECT_EQ(second.status, 1) << second.output;
  EXPECT_NE(second.output.find("already running"), std::string::npos) << second.output;

  const CommandResult headless = run_command(binary + " --headless --frames 5");
  EXPECT_EQ(headless.status, 0) << headless.output;

  EXPECT_TRUE(first.running());
  EXPECT_EQ(first.stop(), 0);
}

}  // namespace
}  // namespace toy
