// End-to-end runs of the toyphone binary in headless mode: a script in, a
// trace out, as a later check or a developer would use it.
#include <gtest/gtest.h>

#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "build_settings.h"
#include "support/commands.h"
#include "support/local_server.h"

namespace {

namespace fs = std::filesystem;
using toy::testing::Environment;
using toy::testing::shell_quoted;

// The trace holds one JSON value per line of the trace file, in file order. Only run() fills it; a
// result that comes straight from exec() has an empty trace, so tests that use exec() read files
// or the output instead.
struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr
  std::vector<nlohmann::json> trace;
};

// GoogleTest makes a new fixture for each test, so tests share no files. Runs inside one test do
// share the folder "data", and a later run there finds what the earlier one left; a test that
// needs a first start again has to remove that folder itself.
class HeadlessBinary : public ::testing::Test {
 protected:
  // The random suffix keeps tests that run at the same time, in separate processes, out of each
  // other's folders.
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("toyphone-e2e-" + std::to_string(rd()));
    fs::create_directories(dir_);
  }
  // GoogleTest calls this after a failed ASSERT too, so a test may return early without leaving
  // its folder behind.
  void TearDown() override { fs::remove_all(dir_); }

  fs::path file(const std::string& name) const { return dir_ / name; }

  // Runs a command line through the shell; its status and all it printed.
  static RunResult exec(const std::string& cmd) {
    // The command passes through a shell, so quoting, redirection and variable settings in `cmd`
    // work, and paths with spaces need shell_quoted().
    const toy::testing::CommandResult c = toy::testing::run_command(cmd);
    RunResult r;
    r.status = c.status;
    r.output = c.output;
    return r;
  }

  // The headless binary, quoted for the shell, and the quoted path of one
  // of the test's files.
  static std::string binary() { return shell_quoted(TOYPHONE_BINARY); }
  std::string quoted(const std::string& name) const { return shell_quoted(file(name).string()); }

  // `env`: variables set for the run alone.
  RunResult run(const std::string& script, const std::string& args, const Environment& env = {}) {
    // Every run() of a test uses the same two names, script.txt and trace.jsonl. Whatever a test
    // wants from an earlier run must come from its RunResult, not from the files.
    const fs::path script_path = file("script.txt");
    // The temporary stream closes at the end of this statement, so the script is on disk before
    // the binary starts. Binary mode keeps line ends and odd bytes exactly as the test wrote them.
    std::ofstream(script_path, std::ios::binary) << script;
    const fs::path trace_path = file("trace.jsonl");
    // Without this, a run refused before its first frame would leave the previous trace to be read
    // below, and the tests that expect an empty trace would fail.
    fs::remove(trace_path);
    // `args` comes last and goes to the shell as it is, so callers quote the paths in it
    // themselves.
    RunResult r = exec(toy::testing::with_environment(
        env, binary() + " --headless --script " + quoted("script.txt") + " --trace " + quoted("trace.jsonl") +
                 " --data-dir " + quoted("data") + " " + args));
    // If the binary made no trace, the stream fails to open, the loop does not run and the trace
    // stays empty.
    std::ifstream in(trace_path);
    // A line that is not whole JSON makes parse() throw, which GoogleTest reports as a failure of
    // the test.
    for (std::string line; std::getline(in, line);) r.trace.push_back(nlohmann::json::parse(line));
    return r;
  }

  // The grown-ups' road with seed 21: the latch gesture, the right answer
  // of the gate, then "our apps".
  std::string road_to_the_store_page() {
    // Script lines are a frame, a command and its values: pointer 0 goes down at (300, 40) in
    // frame 5, is at (80, 40) in frame 6 and lifts in frame 7; a tap at (130, 40) follows in frame
    // 9.
    const std::string gesture = "5 down 0 300 40\n6 move 0 80 40\n7 up 0\n9 tap 130 40\n";
    // This first run exists only to learn the question. The returned script fits it only if the
    // caller also passes --seed 21, since another seed may ask something else.
    const RunResult first = run(gesture, "--frames 12 --seed 21");
    nlohmann::json gate;
    for (const auto& c : events(first, "create"))
      if (c["obj"] == "checker") gate = c;
    // An empty string tells the caller that the gate did not open; callers assert on it before
    // they use the script.
    if (gate.is_null()) return "";
    // `d` lists the offered answers and `c` is the right one. An answer's index in `d` is also the
    // index of its box in `boxes`.
    size_t right = 0;
    while (gate["d"][right] != gate["c"]) ++right;
    std::ostringstream script;
    // The first two numbers of a box are its x and y; 29.5 is added to each so that the tap lands
    // inside. The gate is answered in frame 13, and the tap in frame 30 comes when the next room
    // is up.
    script << gesture << "13 tap " << gate["boxes"][right][0].get<double>() + 29.5 << " "
           << gate["boxes"][right][1].get<double>() + 29.5 << "\n30 tap 300 420\n";
    return script.str();
  }

  // Returns copies in trace order, so front() is the first event of that kind and back() the last,
  // and the result does not depend on the life of `r`.
  static std::vector<nlohmann::json> events(const RunResult& r, const std::string& ev) {
    std::vector<nlohmann::json> out;
    for (const auto& l : r.trace)
      if (l["ev"] == ev) out.push_back(l);
    return out;
  }

  // Root of everything a test writes; SetUp() makes it and TearDown() removes it with its content.
  fs::path dir_;
};

// The build names no promotion server: a run that is not told --offline
// still asks nobody and says so once. --server, or the setting in the
// environment, switches the client on.
TEST_F(HeadlessBinary, WithoutAServerSettingNothingIsAsked) {
  // The setting is a C string, so a first character other than the terminator means that a server
  // is named. The run without options would then ask that server, and the expectations below would
  // not hold.
  if (*toy::build_settings::kPromoServer) GTEST_SKIP() << "this build names a promotion server";
  toy::testing::LocalServer server;
  server.answer("gcm/adsrv.php", 200, "noads");
  const std::string line = "no promotion server is set: nothing is asked this run";
  const RunResult none = run("", "--frames 40 --settle-network");
  ASSERT_EQ(none.status, 0) << none.output;
  EXPECT_TRUE(events(none, "http").empty());
  size_t said = 0;
  // The comparison adds 0 or 1, so `said` is the number of debug lines with exactly this text; a
  // message repeated in each frame would fail the check for 1.
  for (const auto& d : events(none, "debug")) said += d["text"] == line;
  EXPECT_EQ(said, 1u);
  EXPECT_TRUE(server.requests().empty());

  const RunResult by_option = run("", "--frames 40 --settle-network --server " + server.base());
  const RunResult by_setting =
      run("", "--frames 40 --settle-network", Environment{{"TOYPHONE_PROMO_SERVER", server.base()}});
  for (const RunResult* r : {&by_option, &by_setting}) {
    ASSERT_EQ(r->status, 0) << r->output;
    ASSERT_EQ(events(*r, "http").size(), 1u);
    // rfind() with position 0 tests only the start of the string, so this checks the address
    // without fixing the query that follows the question mark.
    EXPECT_EQ(events(*r, "http")[0]["url"].get<std::string>().rfind(server.base() + "gcm/adsrv.php?", 0), 0u);
    for (const auto& d : events(*r, "debug")) EXPECT_NE(d["text"], line);
  }
  // One request from each of the two runs that were given a server. The run before them was
  // already shown to have sent none.
  EXPECT_EQ(server.requests().size(), 2u);
}

// The script also covers the syntax: a comment line, an empty line and a comment after a command
// are skipped. The taps in frames 10 and 30 sound in frames 15 and 35.
TEST_F(HeadlessBinary, TapOnAKeySoundsFiveFramesLater) {
  const RunResult r = run("# key 5, then key hash\n10 tap 300 480\n\n30 tap 450 780   # hash\n", "--frames 60 --seed 4");
  ASSERT_EQ(r.status, 0) << r.output;
  const auto sounds = events(r, "sound");
  ASSERT_EQ(sounds.size(), 2u);
  // Comparing the whole object also fixes the set of fields: a new or renamed field in sound lines
  // fails here.
  EXPECT_EQ(sounds[0], nlohmann::json::parse(R"({"f":15,"ev":"sound","name":"snd5","prio":1,"loop":false})"));
  EXPECT_EQ(sounds[1]["f"], 35);
  EXPECT_EQ(sounds[1]["name"], "snd_resh");
  // The promotion client is made before the first room, then the room is entered.
  const auto first_room = events(r, "room").front();
  EXPECT_EQ(first_room, nlohmann::json::parse(R"({"f":0,"ev":"room","name":"room_main"})"));
  EXPECT_EQ(events(r, "create").front()["obj"], "ads_push");
  // Every object of the screen appears under its name, with its rectangle.
  std::vector<std::string> names;
  // The names are gathered from create events, so this looks at what was made during the run, not
  // at what still exists at its end.
  for (const auto& c : events(r, "create")) names.push_back(c["obj"]);
  for (const char* want : {"control", "key1", "key9", "key0", "zv", "resh", "play", "nota"})
    EXPECT_NE(std::find(names.begin(), names.end(), want), names.end()) << want;
  // value() gives "" for lines that have no "obj", such as room lines, so the search passes over
  // them.
  const auto key5 = std::find_if(r.trace.begin(), r.trace.end(), [](const auto& l) { return l.value("obj", "") == "key5"; });
  // The corners are left, top, right and bottom. The middle is ((232 + 368) / 2, (412 + 548) / 2)
  // = (300, 480), which is where the script taps.
  EXPECT_EQ((*key5)["bbox"], nlohmann::json::parse("[232,412,368,548]"));
}

// A run loads only what it uses. Headless without screenshots it loads no
// window, sound or picture library at all: not SDL, nor the display
// servers' and sound servers' libraries Debian's SDL brings (X11, Wayland,
// PulseAudio, ALSA). Offline it never loads the network's
// libraries (libcurl and the TLS, LDAP and SSH libraries it brings);
// headless, not even for a screenshot, it never loads the mixer's
// (SDL2_mixer, its synthesizer and decoders, JACK); without a screenshot
// it never loads the fonts' (SDL2_ttf, FreeType, HarfBuzz); and the window
// on its main screen, which shows no text, opens its sound but loads no
// font library. They cost start time and memory. glibc's loader names every
// library it loads.
TEST_F(HeadlessBinary, ARunLoadsOnlyTheLibrariesItUses) {
#if !defined(__linux__)
  GTEST_SKIP() << "the loader's report is glibc's";
#else
  const std::vector<std::string> network = {"libcurl", "libssl", "libldap", "libssh2", "libnghttp2"};
  const std::vector<std::string> mixer = {"libSDL2_mixer", "libfluidsynth", "libjack", "libinstpatch", "libmodplug",
                                          "libopusfile"};
  const std::vector<std::string> fonts = {"libSDL2_ttf", "libfreetype", "libharfbuzz", "libgraphite2"};
  // SDL and what Debian's build of it brings; the pictures' libraries.
  const std::vector<std::string> sdl = {"libSDL2", "libX11", "libwayland-client", "libpulse", "libasound",
                                        "libdecor", "libsndfile"};
  const std::vector<std::string> pictures = {"libSDL2_image", "libpng", "libjpeg", "libtiff", "libwebp"};
  auto joined = [](std::initializer_list<std::vector<std::string>> lists) {
    std::vector<std::string> all;
    for (const auto& l : lists) all.insert(all.end(), l.begin(), l.end());
    return all;
  };
  const struct {
    std::string what;
    std::string command;  // "" for a headless run of `args`
    std::string args;
    std::vector<std::string> unused, used;
    std::string script = "10 tap 300 480\n";
  } cases[] = {
      // The program runs it alone: no window, sound or picture library.
      {"headless", "", "--frames 20 --offline", joined({network, mixer, fonts, sdl, pictures}), {}},
      // Pictures are drawn by the module of the part that draws, on SDL.
      {"headless with a screenshot", "", "--frames 20 --offline --screenshot 15:" + quoted("shot.png"),
       joined({network, mixer}), {"toyphone-window.so", "libSDL2-2.0", "libSDL2_image"}},
      // The gate's sum is text: its screenshot loads the fonts then.
      {"headless with a screenshot of the gate", "",
       "--frames 14 --seed 21 --offline --screenshot 14:" + quoted("gate.png"), joined({network, mixer}),
       {"libSDL2_ttf", "libSDL2-2.0"}, "5 down 0 300 40\n6 move 0 80 40\n7 up 0\n9 tap 130 40\n"},
      {"the window, two seconds",
       "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TOYPHONE_WINDOW_WITHOUT_DISPLAY=1 LD_DEBUG=libs timeout 2 " +
           shell_quoted(TOYPHONE_WINDOW_BINARY) + " --offline --data-dir " + quoted("data"),
       "", joined({network, fonts}), {"toyphone-window.so", "libSDL2_mixer"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const RunResult r = c.command.empty() ? run(c.script, c.args, {{"LD_DEBUG", "libs"}}) : exec(c.command);
    ASSERT_EQ(r.status, c.command.empty() ? 0 : 124) << r.output;
    ASSERT_NE(r.output.find("calling init:"), std::string::npos) << "the loader said nothing:\n" << r.output;
    for (const std::string& library : c.unused)
      EXPECT_EQ(r.output.find(library), std::string::npos) << library << " was loaded";
    for (const std::string& library : c.used)
      EXPECT_NE(r.output.find(library), std::string::npos) << library << " was not loaded";
  }
#endif
}

// The first Back, in frame 5, puts up the object `exit`; the second, in frame 20, quits.
TEST_F(HeadlessBinary, BackTwiceQuitsEarlyWithStatusZero) {
  const RunResult r = run("5 key back\n20 key back\n", "--frames 500");
  ASSERT_EQ(r.status, 0) << r.output;
  ASSERT_FALSE(r.trace.empty());
  // The quit line is the last of the trace and carries frame 20, so none of the remaining 480
  // frames was played.
  EXPECT_EQ(r.trace.back(), nlohmann::json::parse(R"({"f":20,"ev":"quit"})"));
  EXPECT_EQ(events(r, "create").back()["obj"], "exit");
}

TEST_F(HeadlessBinary, MalformedScriptLineStopsBeforeFrameOneWithStatusTwo) {
  const struct {
    const char* script;
    const char* line;
  } cases[] = {
      {"1 tap 10 10\n2 jump 5\n", "line 2"},
      {"0 tap 10 10\n", "line 1"},
      {"# fine\n\n3 down 7 10 10\n", "line 3"},
      {"4 key back sideways\n", "line 1"},
      {"5 tap ten 10\n", "line 1"},
      {"6 up\n", "line 1"},
  };
  for (const auto& c : cases) {
    const RunResult r = run(c.script, "--frames 10");
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_NE(r.output.find(c.line), std::string::npos) << r.output;
    // Meaningful because run() deletes the trace of the previous case first.
    EXPECT_TRUE(r.trace.empty()) << c.script;
  }
}

// Frames count from 1 and each writes one line per watched item, so index 2 is frame 3, the frame
// of the tap, and the key is already drawn smaller in it.
TEST_F(HeadlessBinary, WatchWritesStateAndGlobalsEveryFrame) {
  const RunResult r = run("3 tap 300 480\n", "--frames 6 --watch key5,globals");
  ASSERT_EQ(r.status, 0) << r.output;
  const auto states = events(r, "state");
  ASSERT_EQ(states.size(), 6u);
  EXPECT_EQ(states[2]["f"], 3);
  EXPECT_EQ(states[2]["obj"], "key5");
  // Equality of doubles is exact here, so the trace has to write the scale as 0.91 and not with
  // rounding noise behind it.
  EXPECT_EQ(states[2]["xscale"], 0.91);
  EXPECT_EQ(states[2]["vars"]["clicking"], 1);
  const auto globals = events(r, "globals");
  ASSERT_EQ(globals.size(), 6u);
  EXPECT_EQ(globals[0]["canclick"], 1);
  EXPECT_EQ(globals[0]["canclick1"], 1);
  EXPECT_EQ(globals[0]["isexit"], 0);
  EXPECT_EQ(globals[0]["current_btn"], -4);
  EXPECT_EQ(globals[0]["k"], 1);
}

TEST_F(HeadlessBinary, SeededRunsAreReproducible) {
  const std::string script = "5 tap 100 150\n40 tap 100 150\n60 tap 100 150\n";
  // Each run a first start (fresh data folder), and no network whose timing varies.
  const RunResult a = run(script, "--frames 200 --seed 99 --watch globals --offline");
  // The first run has left its files in this folder. Removing it makes the second run a first
  // start too; otherwise the saved state could change what is traced.
  fs::remove_all(file("data"));
  const RunResult b = run(script, "--frames 200 --seed 99 --watch globals --offline");
  ASSERT_EQ(a.status, 0) << a.output;
  // Compares each line of both traces, with the globals of all 200 frames among them, so a
  // difference in a single frame is found.
  EXPECT_EQ(a.trace, b.trace);
}

TEST_F(HeadlessBinary, ATapOnTheHorseCallsItThrough) {
  // Open the book, wait for page 1 to slide in, tap the horse at its rest.
  const RunResult r = run("5 tap 300 930\n60 tap 155 220\n", "--frames 420 --seed 8 --watch horse,globals");
  ASSERT_EQ(r.status, 0) << r.output;
  // Times are counted from the tap in frame 60, and the filter drops the sounds of opening the
  // book. The pair {50, "snd_calling"} thus stands for frame 110 of the trace.
  std::vector<std::pair<int, std::string>> sounds;
  for (const auto& s : events(r, "sound"))
    if (s["f"].get<int>() > 60) sounds.emplace_back(s["f"].get<int>() - 60, s["name"]);
  EXPECT_EQ(sounds, (std::vector<std::pair<int, std::string>>{
                        {50, "snd_calling"}, {170, "snd_pick"}, {185, "snd_horse"}, {260, "snd_horse"}}));
  // -1 remains if the horse is never destroyed, and the comparison with 335 then fails.
  int removed = -1;
  for (const auto& d : events(r, "destroy"))
    if (d["obj"] == "horse") removed = d["f"].get<int>() - 60;
  EXPECT_EQ(removed, 335);
  // Without this flag the checks in the loop would pass unnoticed if the trace had no line for the
  // horse in frame 100.
  bool saw_call_vars = false;
  for (const auto& s : events(r, "state"))
    if (s["obj"] == "horse" && s["f"] == 100) {
      saw_call_vars = true;
      EXPECT_EQ(s["vars"]["grossing"], 1);
      EXPECT_EQ(s["vars"]["pressed"], 0);
    }
  EXPECT_TRUE(saw_call_vars);
  const auto globals = events(r, "globals");
  // The first globals line is frame 1, so index 100 is frame 101, which is 41 frames after the tap
  // and nine before the calling sound.
  EXPECT_EQ(globals[100]["start_call"], 1);
  EXPECT_EQ(globals[100]["animals_part"], 1);
  // The run ends 360 frames after the tap, past the horse's removal at 335, so these show that the
  // call is over and taps are accepted again.
  EXPECT_EQ(globals.back()["start_call"], 0);
  EXPECT_EQ(globals.back()["canclick"], 1);
}

TEST_F(HeadlessBinary, ScreenshotIsAPngOfTheRoom) {
  const fs::path png = file("main.png");
  const RunResult r = run("", "--frames 3 --screenshot 2:" + png.string());
  ASSERT_EQ(r.status, 0) << r.output;
  std::ifstream in(png, std::ios::binary);
  // 24 bytes reach just past the picture's size: 8 of signature, 4 of chunk length, 4 of chunk
  // name, then width and height of 4 bytes each.
  char head[24] = {};
  in.read(head, sizeof head);
  // A read that ends early also sets the stream's failure state, so a file shorter than 24 bytes
  // fails here as well.
  ASSERT_TRUE(in) << "no screenshot written";
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
  // PNG numbers have their highest byte first. The cast to uint8_t comes first because char may be
  // signed, and a byte from 0x80 up would otherwise spill ones into the higher bits. For the
  // width, bytes 0, 0, 2, 88 give 2 * 256 + 88 = 600.
  auto be32 = [&](int at) {
    return (uint32_t(uint8_t(head[at])) << 24) | (uint32_t(uint8_t(head[at + 1])) << 16) |
           (uint32_t(uint8_t(head[at + 2])) << 8) | uint32_t(uint8_t(head[at + 3]));
  };
  EXPECT_EQ(be32(16), 600u);
  EXPECT_EQ(be32(20), 1024u);
}

// The grown-ups' road: the latch gesture opens the gate; the right answer
// enters rm_parental, whose `other` opens the store page of the platform the
// run was told about. Seeded runs repeat, so a first run shows the question.
TEST_F(HeadlessBinary, GateAnsweredRightLeadsToTheStorePage) {
  const std::string gesture = "5 down 0 300 40\n6 move 0 80 40\n7 up 0\n9 tap 130 40\n";
  // The run has to reach frame 9, where the gate is made; 12 frames leave a few state lines of the
  // gate to compare as well.
  const RunResult first = run(gesture, "--frames 12 --seed 21 --watch checker,slide_latch");
  ASSERT_EQ(first.status, 0) << first.output;
  nlohmann::json gate;
  for (const auto& c : events(first, "create"))
    if (c["obj"] == "checker") gate = c;
  ASSERT_FALSE(gate.is_null()) << "the gesture opened no gate";
  // The state lines show the same question and answers, in display order.
  for (const auto& s : events(first, "state")) {
    if (s["obj"] == "checker") {
      EXPECT_EQ(s["vars"]["d"], gate["d"]);
      EXPECT_EQ(s["vars"]["c"], gate["c"]);
      EXPECT_EQ(s["vars"]["capcha"], 0);
    } else if (s["obj"] == "slide_latch" && s["f"] == 6) {
      // Frame 6 lies between press and release, so the latch is seen while it is held.
      EXPECT_EQ(s["vars"]["md"], 1);
      EXPECT_EQ(s["vars"]["comeback"], 0);
    }
  }
  EXPECT_EQ(gate["f"], 9);
  EXPECT_EQ(gate["panel"], nlohmann::json::parse("[140,412,320,200]"));
  ASSERT_EQ(gate["boxes"].size(), 4u);
  // Finds the position of the right answer, which is the same in `d` and in `boxes`.
  size_t right = 0;
  while (gate["d"][right] != gate["c"]) ++right;
  const double cx = gate["boxes"][right][0].get<double>() + 29.5;
  const double cy = gate["boxes"][right][1].get<double>() + 29.5;

  // `link` is the exact address expected in the trace; an empty one means that the platform opens
  // no page at all.
  struct Case {
    const char* args;
    std::string link;
  };
  const Case cases[] = {
      {"--platform android", std::string("https://play.google.com/store/apps/dev?id=") + toy::build_settings::kGooglePlayDevId},
      {"--platform android --build-config Amazon", "amzn://apps/android?p=com.zav.dorvaxel&showAll=1"},
      {"--platform windows", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    std::ostringstream script;
    // The answer in frame 13 must be given with the same seed as the first run, or the tap would
    // meet another question. The tap in frame 30 opens the link in frame 38, well inside the 50
    // frames.
    script << gesture << "13 tap " << cx << " " << cy << "\n30 tap 300 420\n";
    const RunResult r = run(script.str(), std::string("--frames 50 --seed 21 ") + c.args);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto reports = events(r, "analytics");
    ASSERT_EQ(reports.size(), 2u);
    // `params` is a string that itself holds JSON, not a nested object, hence the escaped quotes
    // inside the raw literal.
    EXPECT_EQ(reports[0], nlohmann::json::parse(R"({"f":9,"ev":"analytics","event":"Panel","params":"{\"captcha\":\"open\"}"})"));
    EXPECT_EQ(reports[1], nlohmann::json::parse(R"({"f":13,"ev":"analytics","event":"Panel","params":"{\"captcha\":\"seccess\"}"})"));
    const auto rooms = events(r, "room");
    // The first room is the main screen; the second is entered in the very frame of the right
    // answer.
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1], nlohmann::json::parse(R"({"f":13,"ev":"room","name":"rm_parental"})"));
    const auto links = events(r, "link");
    if (c.link.empty()) {
      EXPECT_TRUE(links.empty());
    } else {
      ASSERT_EQ(links.size(), 1u);
      EXPECT_EQ(links[0], (nlohmann::json{{"f", 38}, {"ev", "link"}, {"url", c.link}}));
    }
    // The reports also wait in the data folder's queue.
    std::ifstream queue(file("data") / "analytics_queue.jsonl");
    // All runs of this test share one data folder, so the queue may still hold reports of earlier
    // runs. That is why the count is a lower bound and only the last report is compared.
    std::vector<std::string> queued;
    for (std::string line; std::getline(queue, line);) queued.push_back(nlohmann::json::parse(line)["params"]);
    ASSERT_GE(queued.size(), 2u);
    EXPECT_EQ(queued.back(), R"({"captcha":"seccess"})");
  }
}

TEST_F(HeadlessBinary, OutOfRangeCommandLineValuesAreRefusedBriefly) {
  // Passed along so that a value wrongly accepted would start a game in the test's folder and not
  // elsewhere.
  const std::string data = " --data-dir " + file("data").string();
  // A pair of quotes for the shell, so the option gets an empty argument instead of taking the
  // next word as its value.
  const std::string none = shell_quoted("");
  // The large values sit at the edges: 1099511627777 is one more than the greatest frame number, 2
  // to the power of 40, and 18446744073709551616 is one more than a 64-bit unsigned number can
  // hold.
  std::vector<std::string> cases = {"--frames abc" + data,
                               "--frames -1" + data,
                               "--frames 1099511627777" + data,
                               "--frames 99999999999999999999999" + data,
                               "--frames 3 --seed -1" + data,
                               "--frames 3 --seed 18446744073709551616" + data,
                               "--frames 3 --seed 12x" + data,
                               "--frames 3 --data-dir " + none,
                               "--frames 3 --trace " + none + data,
                               "--frames 3 --script " + none + data,
                               "--frames 3 --screenshot 1099511627777:a.png" + data};
#if !defined(_WIN32)
  // Two bytes that are not UTF-8. A Windows command line is UTF-16 text and
  // cannot carry them.
  cases.push_back("--frames 3 --build-config " + shell_quoted("\xff\xfe") + data);
#endif
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    // exec() and not run(), because run() adds --script, --trace and --data-dir itself and would
    // mix them with the ones under test.
    const RunResult r = exec(binary() + " --headless " + args);
    EXPECT_EQ(r.status, 2) << r.output;
    // The message has to begin the output, and the size limit below keeps it to a short line or
    // two instead of a full help text.
    EXPECT_EQ(r.output.rfind("toyphone: ", 0), 0u) << r.output;
    EXPECT_LT(r.output.size(), 200u) << r.output;
  }
  // The greatest 64-bit seed is still accepted, so the limit is exact from both sides.
  const RunResult r = run("", "--frames 1 --seed 18446744073709551615");
  EXPECT_EQ(r.status, 0) << r.output;
}

// The run plays its 3 frames and succeeds; frame 9 never comes, so no picture is written and the
// user hears why.
TEST_F(HeadlessBinary, AScreenshotPastTheLastFrameIsAWarning) {
  const RunResult r = run("", "--frames 3 --screenshot 9:" + file("late.png").string());
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("warning: --screenshot 9:"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(file("late.png")));
}

// The first frame number fits into 64 bits but exceeds the limit. "nan" and "0x1p3" are forms that
// the C library's number parsing takes, so the script reader has to be stricter than that.
TEST_F(HeadlessBinary, ScriptLinesBeyondTheLimitsStopTheRunBeforeFrameOne) {
  const struct {
    std::string script;
    const char* says;
  } cases[] = {
      {"1 tap 1 1\n9223372036854775807 tap 1 1\n", "line 2: the frame must be a whole number from 1 to 1099511627776"},
      {"1 tap nan 1\n", "line 1: X and Y must be plain decimal numbers"},
      {"1 tap 0x1p3 1\n", "line 1: X and Y"},
      {"1 down 0 1 " + std::string(100000, '9') + "\n", "line 1: the line is longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    const RunResult r = run(c.script, "--frames 10");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // The last case has a line of more than 100000 bytes; the limit shows that the message does
    // not repeat it.
    EXPECT_LT(r.output.size(), 300u) << r.output;
    EXPECT_TRUE(r.trace.empty());
  }
  // Accepted oddities: a byte order mark, a CR before the line end, a frame lower than the one
  // before, and numbers at or below the smallest double. The literal is split because a hex escape
  // would otherwise take the digit 3 as part of itself.
  const RunResult bom = run("\xEF\xBB\xBF" "3 tap 300 480\r\n1 down 1 1e-400 4.9e-324\n", "--frames 10");
  EXPECT_EQ(bom.status, 0) << bom.output;
  EXPECT_EQ(events(bom, "sound").size(), 1u);
}

TEST_F(HeadlessBinary, AnEndlessScriptIsRefusedQuickly) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows has no endless file like /dev/zero to read a script from";
#endif
  // /dev/zero has neither an end nor a line break, so a reader that waited for either would never
  // return. The limit on the length of a line is what stops it.
  const RunResult r = exec(binary() + " --headless --frames 3 --script /dev/zero --data-dir " +
                           file("data").string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.output.find("/dev/zero line 1: the line is longer"), std::string::npos) << r.output.substr(0, 300);
  EXPECT_LT(r.output.size(), 400u);
}

TEST_F(HeadlessBinary, AScriptThatIsAnOutputOrAFolderIsRefusedAndKept) {
  const std::string script = "3 tap 300 480\n";
  const fs::path path = file("s.txt");
  fs::create_directories(file("sub"));
  std::ofstream(path) << script;
  // A hard link is the same file under an unrelated name, so comparing path texts, even tidied
  // ones, would not recognise it. The spelling through ".." covers the case that tidying does
  // solve.
  fs::create_hard_link(path, file("sub") / "link.txt");
  for (const std::string& output : {path.string(), (file("sub") / ".." / "s.txt").string(),
                                    (file("sub") / "link.txt").string()}) {
    SCOPED_TRACE(output);
    for (const std::string& option : {std::string("--trace "), std::string("--screenshot 2:")}) {
      // The script is named by the test itself here, so run(), which brings its own script, does
      // not fit.
      const RunResult r = exec(binary() + " --headless --frames 3 --script " + path.string() +
                               " " + option + output + " --data-dir " + file("data").string());
      EXPECT_EQ(r.status, 2) << r.output;
      EXPECT_NE(r.output.find("is the script"), std::string::npos) << r.output;
      // Read back after each refusal: opening the output for writing would already have emptied
      // the script, so the check must come before that.
      std::ifstream in(path);
      std::stringstream kept;
      kept << in.rdbuf();
      EXPECT_EQ(kept.str(), script);
    }
  }
  const RunResult folder = exec(binary() + " --headless --frames 3 --script " +
                                file("sub").string() + " --data-dir " + file("data").string());
  EXPECT_EQ(folder.status, 2);
  EXPECT_NE(folder.output.find("is a folder"), std::string::npos) << folder.output;
}

TEST_F(HeadlessBinary, ATraceOrScreenshotThatCannotBeWrittenWholeFailsNamingTheFile) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // /dev/full can be opened, but writes to it fail as on a full disk. The error therefore appears
  // only when data is written out, not at the opening.
  const RunResult trace = exec(binary() + " --headless --frames 30 --trace /dev/full --data-dir " +
                               file("data").string());
  EXPECT_EQ(trace.status, 1);
  EXPECT_NE(trace.output.find("/dev/full"), std::string::npos) << trace.output;
  // Two screenshots fail for different reasons, one at writing and one at opening. Both must be
  // named, so the first failure may not end the run.
  const RunResult shot = run("", "--frames 3 --watch globals --screenshot 2:/dev/full --screenshot 3:" +
                                     (file("no-such-folder") / "x.png").string());
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.output.find("screenshot /dev/full"), std::string::npos) << shot.output;
  EXPECT_NE(shot.output.find("no-such-folder"), std::string::npos) << shot.output;
  ASSERT_FALSE(shot.trace.empty()) << "the trace is still written whole";
  // Frame 3 is the last one asked for: the failed picture of frame 2 did not cut the game short.
  EXPECT_EQ(shot.trace.back()["f"], 3);
}

TEST_F(HeadlessBinary, ARunStoppedByASignalStillClosesItsTraceWhole) {
#if defined(_WIN32)
  GTEST_SKIP() << "Windows sends no SIGTERM to another process: it is stopped outright";
#endif
  // The shell command below starts the game in the background and looks at the size of this file
  // up to 600 times, 0.05 seconds apart, so it waits about 30 seconds at most before it sends the
  // signal.
  const fs::path trace = file("long.jsonl");
  // Stopped once its frames are running (64 KiB of trace), not while it starts.
  const RunResult r = exec("(" + std::string(TOYPHONE_BINARY) + " --headless --frames 1000000000 --watch globals --trace " +
                           trace.string() + " --data-dir " + file("data").string() + " & p=$!; for i in $(seq 600); do " +
                           "[ \"$(stat -c %s " + trace.string() + " 2>/dev/null || echo 0)\" -gt 65536 ] && break; " +
                           "sleep 0.05; done; kill -TERM $p; wait $p)");
  // A shell reports a program ended by a signal as 128 plus the signal's number, 143 for SIGTERM.
  // The subshell ends with `wait`, so this is the status of the game and not of `kill`.
  EXPECT_EQ(r.status, 128 + SIGTERM) << r.output;
  EXPECT_NE(r.output.find("stopped by a signal"), std::string::npos) << r.output;
  std::ifstream in(trace);
  std::string line, last;
  size_t lines = 0;
  while (std::getline(in, line)) last = line, ++lines;
  ASSERT_GT(lines, 1u);
  // parse() throws if the last line is incomplete; the comparison then shows that it is an
  // ordinary line of a frame.
  EXPECT_EQ(nlohmann::json::parse(last)["ev"], "globals") << "the last line was cut";
}

// The window finds the per-user folder before it looks for a display, so a
// window on SDL's dummy driver shows where it would keep its files. A
// headless run without --data-dir keeps nothing anywhere: it plays in a
// temporary folder of its own and removes it.
TEST_F(HeadlessBinary, OnlyTheWindowUsesThePerUserFolderAndAnInvalidXdgDataHomeKeepsItInTheHome) {
#if defined(_WIN32)
  GTEST_SKIP() << "the XDG rules are for Unix; on Windows the data folder is the user's AppData folder";
#endif
  const fs::path tmp = file("tmp");
  fs::create_directories(tmp);
  // The shell turns '' into an empty value. The XDG rules treat an empty variable as unset and
  // ignore a relative path, so both cases must end in the default folder below HOME.
  for (const char* xdg : {"''", "relative"}) {
    SCOPED_TRACE(xdg);
    const fs::path home = file(std::string("home-") + (xdg[0] == '\'' ? "empty" : xdg));
    fs::create_directories(home);
    fs::create_directories(file("cwd"));
    // Starting in an empty folder makes a misuse of the relative value visible: the game's files
    // would then appear in "cwd".
    const std::string env = "cd " + file("cwd").string() + " && TMPDIR=" + tmp.string() + " HOME=" + home.string() +
                            " XDG_DATA_HOME=" + xdg + " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ";
    const RunResult headless = exec(env + TOYPHONE_BINARY + " --headless --frames 100");
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_TRUE(fs::is_empty(home)) << "a headless run wrote into the home folder";
    EXPECT_TRUE(fs::is_empty(tmp)) << "a headless run left its temporary folder behind";
    // The window gives up with status 1 for want of a display, but only after it has made its
    // folder. The time limit is there in case it does not give up.
    const RunResult window = exec(env + "timeout 60 " + TOYPHONE_WINDOW_BINARY);
    EXPECT_EQ(window.status, 1) << window.output;
    EXPECT_TRUE(fs::is_directory(home / ".local/share/zav/toyphone"));
    EXPECT_TRUE(fs::is_empty(file("cwd")));
  }
}

TEST_F(HeadlessBinary, AStoreIdThatIsNotUtf8StopsNeitherTheGameNorItsTrace) {
#if defined(_WIN32)
  GTEST_SKIP() << "the Windows environment is UTF-16 text and cannot hold bytes that are not text";
#endif
  const std::string script = road_to_the_store_page();
  ASSERT_FALSE(script.empty()) << "the gesture opened no gate";
  // The seed is the one road_to_the_store_page() used, so its taps answer the same question again.
  const RunResult r = run(script, "--frames 50 --seed 21 --platform android --watch globals",
                          {{"TOYPHONE_GOOGLE_PLAY_DEV_ID", "\xff\xfe"}});
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("TOYPHONE_GOOGLE_PLAY_DEV_ID"), std::string::npos) << r.output;
  const auto links = events(r, "link");
  ASSERT_EQ(links.size(), 1u);
  // The link carries the id that was built in: the unusable value is reported by name and then
  // passed over.
  EXPECT_EQ(links[0]["url"], std::string("https://play.google.com/store/apps/dev?id=") +
                                 toy::build_settings::kGooglePlayDevId);
  // The last trace line belongs to the last frame, so the bad bytes stopped neither the run nor
  // the writing of its trace.
  EXPECT_EQ(r.trace.back()["f"], 50);
}

TEST_F(HeadlessBinary, TheWindowWithoutADisplaySaysHowToRunHeadless) {
  // SDL can open a window with either driver, though nobody would see it, so a successful opening
  // alone does not prove that there is a display.
  for (const char* driver : {"offscreen", "dummy"}) {
    SCOPED_TRACE(driver);
#if defined(_WIN32)
    // No time limit program here: CTest's limit bounds a window that runs on.
    const std::string bounded = shell_quoted(TOYPHONE_WINDOW_BINARY);
#else
    const std::string bounded = "env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 " + shell_quoted(TOYPHONE_WINDOW_BINARY);
#endif
    const RunResult r = exec(toy::testing::with_environment({{"SDL_VIDEODRIVER", driver}, {"SDL_AUDIODRIVER", "dummy"}},
                                                            bounded + " --data-dir " + quoted("data")));
    EXPECT_NE(r.status, 0);
    // 124 would come from timeout, after a minute of a window that kept running.
    EXPECT_NE(r.status, 124) << "the window ran with nothing to show it on";
    EXPECT_NE(r.output.find("toyphone --headless --frames 300"), std::string::npos) << r.output;
  }
}

// Only the game's own lines reach the terminal: not the display library's
// complaint about XDG_RUNTIME_DIR when there is no display at all, nor the
// sound library's nine lines on a machine without a sound card.
TEST_F(HeadlessBinary, TheWindowSaysWhatIsMissingInItsOwnWordsOnly) {
#if defined(_WIN32)
  GTEST_SKIP() << "X11, Wayland and ALSA are Linux's";
#endif
  const std::string window = shell_quoted(TOYPHONE_WINDOW_BINARY) + " --data-dir " + quoted("data");
  // Each -u removes a variable for this command alone, so the result does not depend on the
  // desktop on which the tests are run.
  const RunResult none = exec("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR timeout 60 " + window);
  EXPECT_EQ(none.status, 1);
  // The whole output is compared, so a single extra line from a library fails the test.
  EXPECT_EQ(none.output,
            "toyphone: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open.\n"
            "Run it headless instead: toyphone --headless --frames 300\n");
  // Three seconds of a window on SDL's dummy driver, its sound through ALSA.
  const RunResult alsa = exec(
      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=alsa TOYPHONE_WINDOW_WITHOUT_DISPLAY=1 timeout 3 " + window);
  // TOYPHONE_WINDOW_WITHOUT_DISPLAY=1 lets the window run on the dummy driver, and 124 shows that
  // it did so for the full three seconds. Only then does the absence of ALSA's lines mean
  // anything.
  EXPECT_EQ(alsa.status, 124) << alsa.output;
  EXPECT_EQ(alsa.output.find("ALSA lib"), std::string::npos) << alsa.output;
}

// --language picks the pictures of the grown-ups' words; a language the
// build has no pictures for shows the English ones, and a code that could
// name anything but a language is refused.
TEST_F(HeadlessBinary, TheGrownUpsScreenIsDrawnInTheLanguageAsked) {
  const std::string script = road_to_the_store_page();
  ASSERT_FALSE(script.empty()) << "the gesture opened no gate";
  std::map<std::string, std::string> shots;
  // "" stands for a run without the option, "xx" for a well-formed code that has no pictures.
  for (const char* lang : {"", "en", "de", "ru", "xx"}) {
    SCOPED_TRACE(lang);
    const std::string shot = std::string("parental-") + lang + ".png";
    // Frame 28 lies after the room is entered in frame 13 and before the tap of frame 30, which a
    // run of 29 frames does not reach.
    const RunResult r = run(script, "--frames 29 --seed 21 --screenshot 28:" + quoted(shot) +
                                        (*lang ? std::string(" --language ") + lang : std::string()));
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(file(shot), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // The files are compared byte by byte, which works because runs with the same seed and script
    // draw the same picture.
    shots[lang] = bytes.str();
    ASSERT_FALSE(shots[lang].empty());
  }
  EXPECT_EQ(shots["en"], shots[""]) << "headless runs are English unless told otherwise";
  EXPECT_EQ(shots["xx"], shots["en"]);
  EXPECT_NE(shots["de"], shots["en"]);
  EXPECT_NE(shots["ru"], shots["en"]);
  EXPECT_NE(shots["ru"], shots["de"]);
  // Codes of two small letters are accepted above even when unknown; these break that form by a
  // path, capitals, length, a region or by being empty.
  for (const char* bad : {"../x", "DE", "d", "deut", "de_DE", "''"}) {
    SCOPED_TRACE(bad);
    const RunResult r = run("", std::string("--frames 1 --language ") + bad);
    EXPECT_EQ(r.status, 2) << r.output;
  }
}

TEST_F(HeadlessBinary, UnknownPlatformIsRefused) {
  const RunResult r = run("", "--frames 5 --platform amiga");
  EXPECT_NE(r.status, 0);
  // The refusal comes before anything is played or traced.
  EXPECT_TRUE(r.trace.empty());
}

}  // namespace
