// The handshake and the single campaign against a real server on
// 127.0.0.1: requests, records, versions and failures over several starts
// that share one data folder.
#include <algorithm>

#include "promo/promo_fixture.h"

namespace toy::testing {
namespace {

constexpr const char* kGame = "game=win.com.zav.wobbertan";
const std::string kRecord = R"({"ver":"1","lnk":"https://store.test/details?id=com.zav.other&referrer=toy","fil":"pic.png"})";

bool contains(const std::vector<std::string>& v, const std::string& s) {
  return std::find(v.begin(), v.end(), s) != v.end();
}

size_t count_starting(const std::vector<std::string>& v, const std::string& prefix) {
  return static_cast<size_t>(std::count_if(v.begin(), v.end(), [&](const auto& s) { return s.rfind(prefix, 0) == 0; }));
}

using SingleCampaign = PromoStarts;

TEST_F(SingleCampaign, TheThreeHandshakeAnswers) {
  // "noads": the mode on disk is forgotten; everything else stays.
  for (const char* name : {"adsver.dat", "plan.dat", "ads.txt", "ad.png", "pad0.dat", "pfile0.png"}) put(name, "x");
  server_.answer("gcm/adsrv.php", 200, "noads");
  start(10);
  EXPECT_EQ(requests_this_start(), (std::vector<std::string>{std::string("gcm/adsrv.php?") + kGame}));
  EXPECT_FALSE(has("adsver.dat"));
  EXPECT_FALSE(has("plan.dat"));
  for (const char* name : {"ads.txt", "ad.png", "pad0.dat", "pfile0.png"}) EXPECT_TRUE(has(name)) << name;
  EXPECT_EQ(game().flags().no14, 1);

  // A plan code: asked for at once, and kept.
  server_.answer("gcm/adsrv.php", 200, "p7");
  server_.answer("gcm/get_plan.php", 200, R"({"length":1})");
  start(10);
  EXPECT_EQ(requests_this_start(),
            (std::vector<std::string>{std::string("gcm/adsrv.php?") + kGame,
                                      std::string("gcm/get_plan.php?code=p7&") + kGame}));
  EXPECT_EQ(file("adsver.dat"), "p7");
  EXPECT_EQ(game().flags().no14, 0);

  // A campaign base: its record is asked for, and the plan code goes.
  server_.answer("gcm/adsrv.php", 200, url("camp"));
  start(10);
  EXPECT_EQ(requests_this_start(), (std::vector<std::string>{std::string("gcm/adsrv.php?") + kGame,
                                                             std::string("camp/ads_dat.php?loc=en&") + kGame}));
  EXPECT_FALSE(has("adsver.dat"));
  EXPECT_TRUE(has("plan.dat")) << "leaving plan mode keeps the plan";
}

TEST_F(SingleCampaign, AFreshInstallFetchesVersionsAndReportsItsCampaign) {
  serve_single_campaign(kRecord);
  start();
  const auto first = requests_this_start();
  ASSERT_EQ(first.size(), 4u);
  EXPECT_EQ(first[0], std::string("gcm/adsrv.php?") + kGame);
  EXPECT_EQ(first[1], std::string("camp/ads_dat.php?loc=en&") + kGame);
  EXPECT_EQ(first[2], "camp/pic.png");
  const std::string id = file("myid.dat");
  ASSERT_EQ(id.size(), 16u);
  EXPECT_EQ(id.find_first_not_of("abcdefghijklmnop"), std::string::npos);
  EXPECT_EQ(first[3], "gcm/reg_ads.php?g=win.com.zav.wobbertan&aid=" + id + "&ver=1");
  EXPECT_EQ(file("gruns.dat"), "1");
  EXPECT_EQ(file("ads.txt"), kRecord);
  EXPECT_EQ(file("adsver.dat"), "1");
  EXPECT_EQ(file("ad.png"), tiny_png());
  EXPECT_EQ(file("runs.dat"), "1") << "reset by the stored picture, then counted 3 s later";

  // The same version again: no download, no report; the counter goes on.
  start();
  EXPECT_EQ(requests_this_start(), (std::vector<std::string>{std::string("gcm/adsrv.php?") + kGame,
                                                             std::string("camp/ads_dat.php?loc=en&") + kGame}));
  EXPECT_EQ(file("gruns.dat"), "2");
  EXPECT_EQ(file("runs.dat"), "2");
  EXPECT_EQ(file("myid.dat"), id);
  const auto lines = debug_lines();
  EXPECT_TRUE(contains(lines, "same version"));
  EXPECT_TRUE(contains(lines, "+++++++++++++++didnt load ads. ads_get=-1"));

  // A new version downloads and reports again.
  server_.answer("camp/ads_dat.php", 200, R"({"ver":"2","lnk":"https://s.test/a","fil":"pic.png"})");
  start();
  EXPECT_EQ(count_starting(requests_this_start(), "camp/pic.png"), 1u);
  EXPECT_EQ(count_starting(requests_this_start(), "gcm/reg_ads.php?g=win.com.zav.wobbertan&aid=" + id + "&ver=2"), 1u);
  EXPECT_EQ(file("adsver.dat"), "2");
}

TEST_F(SingleCampaign, RecordsThatSwitchOffOrLackVersionOrLink) {
  // "noads" in the record: still versioned and downloaded, but the run
  // counter is dropped at every start and ends it at 1.
  serve_single_campaign(R"({"noads":1,"ver":"1","lnk":"https://s.test/a","fil":"pic.png"})");
  start();
  EXPECT_EQ(game().flags().no14, 1);
  EXPECT_TRUE(has("ad.png"));
  EXPECT_EQ(file("runs.dat"), "1");
  start();
  EXPECT_EQ(file("runs.dat"), "1");
  EXPECT_TRUE(contains(debug_lines(), "--------------- ADS DISABLED -------------"));

  // No "ver": never the same version, so the picture comes at every start.
  server_.answer("camp/ads_dat.php", 200, R"({"lnk":"https://s.test/a","fil":"pic.png"})");
  for (int i = 0; i < 2; ++i) {
    start();
    EXPECT_EQ(count_starting(requests_this_start(), "camp/pic.png"), 1u);
    EXPECT_TRUE(contains(debug_lines(), "wrong version"));
  }

  // An empty link: no picture, the old one goes, the run counter still runs.
  server_.answer("camp/ads_dat.php", 200, R"({"ver":"5","lnk":"","fil":"pic.png"})");
  const std::string runs_before = file("runs.dat");
  start();
  EXPECT_FALSE(has("ad.png"));
  EXPECT_EQ(count_starting(requests_this_start(), "camp/pic.png"), 0u);
  EXPECT_EQ(file("runs.dat"), std::to_string(std::stoi(runs_before) + 1));
}

// How a request can fail, on the record or on the picture.
enum class Fault { refused, not_found, server_error, hang, truncated, oversized };

struct FaultCase {
  const char* name;
  Fault fault;
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class SingleCampaignFaults : public PromoStarts, public ::testing::WithParamInterface<FaultCase> {
 protected:
  // Breaks `path` (under "camp/") in the case's way; the options of the start.
  StartOptions break_path(const std::string& path, const std::string& good_body) {
    StartOptions options;
    options.limits.transfer_timeout = 1;
    options.limits.max_text = 4096;
    options.limits.max_download = 4096;
    switch (GetParam().fault) {
      case Fault::refused:
        break;  // the handshake points elsewhere; see below
      case Fault::not_found:
        server_.answer(path, 404, good_body);
        break;
      case Fault::server_error:
        server_.answer(path, 500, good_body);
        break;
      case Fault::hang:
        server_.hang(path, 3);
        break;
      case Fault::truncated:
        server_.truncate(path, good_body.substr(0, good_body.size() / 2), good_body.size());
        break;
      case Fault::oversized:
        server_.answer(path, 200, good_body + std::string(8192, ' '));
        break;
    }
    return options;
  }
};

TEST_P(SingleCampaignFaults, AFailedRecordIsDroppedAndTheOldOneKept) {
  serve_single_campaign(kRecord);
  const std::string old_record = R"({"ver":"0","lnk":"https://s.test/old","fil":"pic.png"})";
  put("ads.txt", old_record);
  StartOptions options = break_path("camp/ads_dat.php", kRecord);
  if (GetParam().fault == Fault::refused) server_.answer("gcm/adsrv.php", 200, "http://127.0.0.1:1/camp");
  start(150, options);
  EXPECT_EQ(file("ads.txt"), old_record);
  EXPECT_FALSE(has("runs.dat")) << "no record check, no run counter";
  EXPECT_EQ(count_starting(requests_this_start(), "camp/pic.png"), 0u);
}

// The picture's address is the record's base, on the same server, so a
// refused connection is the record's case only.
class PictureFaults : public SingleCampaignFaults {};

TEST_P(PictureFaults, AFailedPictureKeepsTheOldOneAndForgetsTheNewVersion) {
  serve_single_campaign(kRecord);
  put("adsver.dat", "0");
  put("ad.png", "OLD PICTURE");
  StartOptions options = break_path("camp/pic.png", tiny_png() + std::string(100, 'p'));
  start(150, options);
  EXPECT_EQ(file("ad.png"), "OLD PICTURE");
  EXPECT_FALSE(has("adsver.dat")) << "the next start fetches the picture again";
  EXPECT_EQ(count_starting(requests_this_start(), "gcm/reg_ads.php"), 0u);
  EXPECT_EQ(file("runs.dat"), "1") << "made by the record check; no run-counter timer follows";
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();

  // Mended: the next start downloads again.
  serve_single_campaign(kRecord);
  start(150);
  EXPECT_EQ(file("ad.png"), tiny_png());
  EXPECT_EQ(file("adsver.dat"), "1");
}

const FaultCase kRequestFaults[] = {{"not_found", Fault::not_found}, {"server_error", Fault::server_error},
                                    {"hang", Fault::hang},           {"truncated", Fault::truncated},
                                    {"oversized", Fault::oversized}, {"refused", Fault::refused}};
auto fault_name = [](const auto& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Faults, SingleCampaignFaults, ::testing::ValuesIn(kRequestFaults), fault_name);
INSTANTIATE_TEST_SUITE_P(Faults, PictureFaults, ::testing::ValuesIn(kRequestFaults, kRequestFaults + 5), fault_name);

TEST_F(SingleCampaign, OfflineAsksNothingAndCountsTheLaunch) {
  serve_single_campaign(kRecord);
  StartOptions offline;
  offline.online = false;
  start(200, offline);
  EXPECT_TRUE(requests_this_start().empty());
  EXPECT_EQ(file("gruns.dat"), "1");
  EXPECT_FALSE(has("ads.txt"));
  EXPECT_TRUE(game().frames_of("http").empty());
}

// No server set, the network there: no request at all, push messages and a
// campaign on disk included, and one debug line that says why. Setting the
// server switches the client on.
TEST_F(SingleCampaign, WithoutAServerNothingIsAskedAndTheLaunchStillCounts) {
  serve_single_campaign(kRecord);
  server_.answer("gcm/reg.php", 200, "ok");
  server_.answer("gcm/reg_press.php", 200, "ok");
  put("ads.txt", kRecord);
  put("ad.png", tiny_png());
  StartOptions none;
  none.server = "";
  GameHarness& g = start(1, none);
  g.push(PushEvent{"register", 1, "", "R/1", ""}, 5);
  g.push(PushEvent{"remote", 1, "", "", R"({"sid":"3"})"}, 10);
  g.run(200);
  EXPECT_TRUE(requests_this_start().empty());
  EXPECT_TRUE(g.frames_of("http").empty());
  EXPECT_TRUE(overlays().empty());
  EXPECT_EQ(file("gruns.dat"), "1");
  const auto lines = debug_lines();
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "no promotion server is set: nothing is asked this run"), 1);
  EXPECT_TRUE(g.world().exists("control")) << "the game goes on";

  start(5);
  EXPECT_EQ(count_starting(requests_this_start(), "gcm/adsrv.php?"), 1u);
  EXPECT_FALSE(contains(debug_lines(), "no promotion server is set: nothing is asked this run"));
}

TEST_F(SingleCampaign, DamagedRecordsOnDiskNeverStopTheGame) {
  serve_single_campaign(kRecord);
  put("gruns.dat", "twelve");      // not a number: counts as 0
  put("adsver.dat", "1\nstale");   // read up to the line end: the same version
  put("ad.png", tiny_png());
  put("runs.dat", "\xff\xfe");
  start();
  EXPECT_EQ(file("gruns.dat"), "1");
  EXPECT_TRUE(contains(debug_lines(), "same version"));
  EXPECT_EQ(count_starting(requests_this_start(), "camp/pic.png"), 0u);
  EXPECT_EQ(file("runs.dat"), "1");

  // A record answer that begins with "{" but is no JSON is stored and then
  // counts as absent.
  server_.answer("camp/ads_dat.php", 200, "{not json");
  start();
  EXPECT_EQ(file("ads.txt"), "{not json");
  EXPECT_TRUE(contains(debug_lines(), "ads.txt not found"));
}

}  // namespace
}  // namespace toy::testing
