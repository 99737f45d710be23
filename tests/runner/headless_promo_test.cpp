// The toyphone binary against a promotion server on 127.0.0.1: starts that
// share a data folder, push and pause lines of the script, and the space key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "support/commands.h"
#include "support/local_server.h"

namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so a test begins with an empty data folder and
// its own server. Inside one test, repeated calls to start() share both, which is how a later run
// finds the files an earlier one saved.
class HeadlessPromo : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir_ / "data");
    server_.answer("gcm/adsrv.php", 200, "p1");
    server_.answer("gcm/get_plan.php", 200, R"({"length":2,"ads0":"c0","start0":0,"cnt0":0,"ads1":"c1","cnt1":0})");
    // Each folder serves a record and the picture that record names. The folder's name goes into
    // the link's id, so an overlay's url tells which of the two was shown.
    for (const char* c : {"c0", "c1"}) {
      server_.answer(std::string(c) + "/ads_dat.php", 200,
                     std::string(R"({"lnk":"https://store.test/details?id=)") + c + R"(&referrer=t","fil":"p.png"})");
      // Binary mode keeps the PNG's bytes unchanged on Windows, where text mode would alter line
      // ends.
      std::ifstream png(TOYPHONE_ASSETS_DIR "/sprites/spr_rate.png", std::ios::binary);
      server_.answer(std::string(c) + "/p.png", 200, std::string(std::istreambuf_iterator<char>(png), {}));
    }
    server_.answer("gcm/reg_ads.php", 200, "ok");
    server_.answer("gcm/reg_press.php", 200, "ok");
  }
  // One start of the game; the trace's lines.
  std::vector<nlohmann::json> start(const std::string& script, int frames) {
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the game opens it.
    std::ofstream(dir_ / "script.txt", std::ios::binary) << script;
    const fs::path trace = dir_ / "trace.jsonl";
    using toy::testing::shell_quoted;
    const toy::testing::CommandResult run = toy::testing::run_command(
        shell_quoted(TOYPHONE_BINARY) + " --headless --settle-network --frames " + std::to_string(frames) +
        " --server " + server_.base() + " --data-dir " + shell_quoted((dir_ / "data").string()) + " --script " +
        shell_quoted((dir_ / "script.txt").string()) + " --trace " + shell_quoted(trace.string()) +
        " --platform windows");
    // ASSERT_EQ can't be used in a function that returns a value. After a failed run the trace is
    // still read, and a line cut short makes parse() throw.
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<nlohmann::json> lines;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Keeps the trace's order, so index 0 is the earliest event of that kind. The lines are const,
  // and operator[] on const JSON adds no missing key, so every trace line must carry "ev".
  static std::vector<nlohmann::json> of(const std::vector<nlohmann::json>& lines, const std::string& ev) {
    std::vector<nlohmann::json> out;
    for (const auto& l : lines)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  }
  // A missing file reads as an empty string, so comparing it with the expected text fails without
  // a separate check.
  std::string file(const std::string& name) const {
    std::ifstream in(dir_ / "data" / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  toy::testing::TempFolder scratch_{"toyphone-promo-e2e"};
  // Must stay below scratch_, because members are initialised in the order of their declaration.
  const fs::path dir_ = scratch_.path();
  toy::testing::LocalServer server_;
};

TEST_F(HeadlessPromo, StartAfterStartTheSameRequestsFilesAndOverlays) {
  const auto first = start("", 60);
  std::vector<std::string> asked;
  for (const auto& l : of(first, "http")) asked.push_back(l["url"].get<std::string>().substr(server_.base().size()));
  // Stops the test here on a wrong count, since the lines below index into the list.
  ASSERT_EQ(asked.size(), 8u);  // both pictures land in one wait, so each completion reports
  EXPECT_EQ(asked[0], "gcm/adsrv.php?game=win.com.zav.wobbertan");
  EXPECT_EQ(asked[1], "gcm/get_plan.php?code=p1&game=win.com.zav.wobbertan");
  EXPECT_EQ(of(first, "http")[2]["file"], "pad0.dat");
  EXPECT_EQ(of(first, "overlay").size(), 1u);
  EXPECT_EQ(of(first, "overlay")[0]["url"], "https://store.test/details?id=c0&referrer=t");
  EXPECT_EQ(file("gruns.dat"), "1");
  EXPECT_EQ(file("adsver.dat"), "p1");

  // The same start again from the same files gives the same trace but for
  // the launch count: a run against a local server repeats frame for frame.
  const auto second = start("", 60);
  // The launch count has moved from 1 to 2, and the overlay from c0 to c1.
  EXPECT_EQ(of(second, "overlay")[0]["url"], "https://store.test/details?id=c1&referrer=t");
  EXPECT_EQ(of(second, "http").size(), 1u) << "a known plan: the handshake alone";
  // Plain auto returns the JSON value as a copy. A reference would dangle, since the vector made
  // by of() ends with the return.
  const auto overlay_frame = [](const auto& lines) { return of(lines, "overlay")[0]["f"]; };
  // The third start raises the launch count again, so only the overlay's frame is compared, not
  // its url.
  EXPECT_EQ(overlay_frame(second), overlay_frame(start("", 60)) );
}

TEST_F(HeadlessPromo, ScriptedPushAndPauseAndSpaceReachTheGame) {
  // A line begins with the frame it acts on: "20 key space" gives the restart checked below at
  // frame 20. The second push holds a space and a '#', to show that its data arrives uncut.
  const auto lines = start(
      "5 push register 1 reg-42\n"
      "6 push remote 1 {\"sid\":\"9\", \"note\":\"# not a comment\"}\n"
      "7 push remote 0 service down\n"
      "8 pause\n"
      "20 key space\n",
      40);
  const auto pushes = of(lines, "push");
  ASSERT_EQ(pushes.size(), 3u);
  EXPECT_EQ(pushes[0]["reg_id"], "reg-42");
  EXPECT_EQ(pushes[1]["data"], "{\"sid\":\"9\", \"note\":\"# not a comment\"}");
  EXPECT_EQ(pushes[2]["error"], "service down");
  EXPECT_EQ(of(lines, "pause").size(), 1u);
  bool reported = false;
  // rfind at position 0 tests only the beginning of the request. The sid of 9 comes from the
  // pushed data, while the value after "aid=" is left open.
  for (const auto& r : server_.requests()) reported = reported || r.rfind("gcm/reg_press.php?sid=9&aid=", 0) == 0;
  EXPECT_TRUE(reported);
  ASSERT_EQ(of(lines, "restart").size(), 1u);
  EXPECT_EQ(of(lines, "restart")[0]["f"], 20);
  // The binary was launched once: that start counts 1, and the restart at frame 20 makes it 2.
  EXPECT_EQ(file("gruns.dat"), "2") << "the restart was a new start";
}

}  // namespace
