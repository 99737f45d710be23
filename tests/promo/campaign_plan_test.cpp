// The campaign plan against a real server on 127.0.0.1: the rotation over
// many starts, and plans and records with missing or odd values.
#include <algorithm>

#include "promo/json_values.h"
#include "promo/promo_fixture.h"

namespace toy::testing {
namespace {

// The id stands for the advertised app: a start that lists app0 as installed does not show
// campaign 0.
std::string store_link(int i, bool referrer = true) {
  return "https://store.test/details?id=app" + std::to_string(i) + (referrer ? "&referrer=toy" : "");
}

// Starts count from g = 0, and under a plan of length L a start falls on slot g % L in cycle g /
// L. Slot i shows campaign i once the cycle has reached start<i>, until cnt<i> showings are used
// up; a cnt of 0 sets no limit. The count g runs on when the plan changes or fails to load, so a
// test that makes several starts has to allow for the earlier ones.
class CampaignPlan : public PromoStarts {
 protected:
  // The plan under code `code`, with campaign i in folder "c<i>".
  void serve_plan(const std::string& code, const std::string& plan, int campaigns) {
    // The handshake answers with the code, and a code not yet stored leads to the plan. The plan
    // names the folders c<i>, each folder's record names its picture in "fil", and a completed
    // picture is reported to reg_ads.php. A test can replace one of these answers by calling
    // answer() again for the same path afterwards.
    server_.answer("gcm/adsrv.php", 200, code);
    server_.answer("gcm/get_plan.php", 200, plan);
    server_.answer("gcm/reg_ads.php", 200, "ok");
    for (int i = 0; i < campaigns; ++i) {
      const std::string c = "c" + std::to_string(i);
      server_.answer(c + "/ads_dat.php", 200, R"({"lnk":")" + store_link(i) + R"(","fil":"p.png"})");
      server_.answer(c + "/p.png", 200, tiny_png());
    }
  }
  // The campaign whose overlay this start showed: -1 for none.
  int shown_campaign() const {
    const auto shown = overlays();
    if (shown.empty()) return -1;
    EXPECT_EQ(shown.size(), 1u) << "a campaign is presented once";
    // Links are compared whole, so app1 is not taken for app10. A result of -2 means that
    // something was shown, but no campaign's link with a referrer.
    for (int i = 0; i < 100; ++i)
      if (shown[0] == store_link(i)) return i;
    return -2;
  }
  JsonObject plan_on_disk() const { return json_object(file("plan.dat")).value_or(JsonObject()); }
  size_t requests_like(const std::string& prefix) const {
    const auto r = requests_this_start();
    // rfind with position 0 matches only at the start of the text, so a bare path counts its
    // requests whatever query follows.
    return static_cast<size_t>(std::count_if(r.begin(), r.end(), [&](const auto& s) { return s.rfind(prefix, 0) == 0; }));
  }
};

// Campaign 1 may be shown twice, and campaign 2 waits for cycle 1. Both of those values are text
// here, which also tests that numbers in quotes are understood and are written back as text.
const std::string kWorkedExample =
    R"({"length":3,"ads0":"c0","start0":0,"cnt0":0,"ads1":"c1","start1":0,"cnt1":"2","ads2":"c2","start2":"1","cnt2":0})";

TEST_F(CampaignPlan, TheWorkedExampleRotatesOverNineStarts) {
  serve_plan("p1", kWorkedExample, 3);
  std::vector<int> chosen;
  for (int s = 1; s <= 9; ++s) {
    start(250);
    chosen.push_back(shown_campaign());
    if (s == 1) {
      EXPECT_EQ(requests_like("gcm/get_plan.php?code=p1&game=win.com.zav.wobbertan"), 1u);
      EXPECT_EQ(requests_like("c0/ads_dat.php?loc=en&game=win.com.zav.wobbertan"), 1u);
      EXPECT_EQ(requests_like("c2/p.png"), 1u);
      EXPECT_EQ(file("adsver.dat"), "p1");
      for (const char* f : {"pad0.dat", "pad1.dat", "pad2.dat", "pfile0.png", "pfile1.png", "pfile2.png"})
        EXPECT_TRUE(has(f)) << f;
    } else {
      // A known, complete plan: chosen straight from the handshake, no report.
      EXPECT_EQ(requests_like("gcm/get_plan.php"), 0u);
      EXPECT_EQ(requests_like("gcm/reg_ads.php"), 0u);
    }
  }
  // Start 3 is g = 2, slot 2 in cycle 0, too early for campaign 2. Start 6 is g = 5, the same slot
  // in cycle 1, so it is shown. Start 8 is g = 7, slot 1, where campaign 1 has already had its two
  // showings.
  EXPECT_EQ(chosen, (std::vector<int>{0, 1, -1, 0, 1, 2, 0, -1, 2}));
  const JsonObject plan = plan_on_disk();
  // Only starts that showed the campaign are counted: 1, 4 and 7 for campaign 0, 2 and 5 for
  // campaign 1, 6 and 9 for campaign 2.
  EXPECT_EQ(plan["done0"], 3);
  EXPECT_EQ(plan["done1"], 2);
  EXPECT_EQ(plan["done2"], 2);
  // Rewritten on one line, every key kept with the type it came with.
  EXPECT_EQ(file("plan.dat").find('\n'), std::string::npos);
  EXPECT_EQ(plan["cnt1"], "2");
  EXPECT_EQ(plan["start2"], "1");
  EXPECT_EQ(plan["length"], 3);
}

TEST_F(CampaignPlan, NoadsCountsOnlyInTheRunThatDownloadedIt) {
  serve_plan("p1", R"({"noads":1,"length":1,"ads0":"c0","start0":0,"cnt0":0})", 1);
  start(250);
  EXPECT_EQ(shown_campaign(), -1);
  // The flag belongs to the run and is not restored from the stored plan, which is why the next
  // start reads 0 and shows the campaign.
  EXPECT_EQ(game().flags().no14, 1);
  start(250);
  EXPECT_EQ(game().flags().no14, 0);
  EXPECT_EQ(shown_campaign(), 0) << "the stored plan is used although it carries noads";
}

TEST_F(CampaignPlan, PicturesOfAnEarlierPlanCompleteItEarlyButOneStartChoosesOnce) {
  for (const char* f : {"pfile0.png", "pfile1.png"}) put(f, tiny_png());
  // The stored code differs from the one served, so the plan is fetched anew while the old
  // pictures are still in place. The set is therefore already complete when the first new picture
  // arrives, and again at the second.
  put("adsver.dat", "p0");
  serve_plan("p1", R"({"length":1,"ads0":"c0","start0":0,"cnt0":0,"ads1":"c1","start1":0,"cnt1":0})", 2);
  start(250);
  EXPECT_EQ(shown_campaign(), 0);
  EXPECT_EQ(requests_like("gcm/reg_ads.php"), 2u) << "each picture completion reports";
  EXPECT_EQ(plan_on_disk()["done0"], 1) << "chosen and counted once, not once per completion";
}

TEST_F(CampaignPlan, AnInstalledAppOrAnEmptySlotIsNotShownAndNobodyTakesItsPlace) {
  serve_plan("p1", R"({"length":2,"ads0":"c0","start0":0,"cnt0":0,"ads1":"c1","start1":0,"cnt1":0})", 2);
  StartOptions installed;
  installed.installed = {"app0"};
  start(250, installed);
  EXPECT_EQ(shown_campaign(), -1);
  // A start that shows nothing leaves both counters unset: campaign 0 is not charged for it, and
  // campaign 1 is not moved up.
  EXPECT_FALSE(plan_on_disk().contains("done0"));
  EXPECT_FALSE(plan_on_disk().contains("done1"));

  // A slot with no campaign: length 3, campaigns 0 and 1; start 3 is slot 2.
  serve_plan("p2", R"({"length":3,"ads0":"c0","start0":0,"cnt0":0,"ads1":"c1","start1":0,"cnt1":0})", 2);
  start(250);  // g = 1: slot 1
  EXPECT_EQ(shown_campaign(), 1);
  start(250);  // g = 2: slot 2, empty
  EXPECT_EQ(shown_campaign(), -1);
}

TEST_F(CampaignPlan, ALinkWithoutReferrerAsksAboutTheEmptyName) {
  serve_plan("p1", R"({"length":1,"ads0":"c0","start0":0,"cnt0":0})", 1);
  // This has to follow serve_plan, whose own record for c0 carries a link with a referrer.
  server_.answer("c0/ads_dat.php", 200, R"({"lnk":")" + store_link(0, false) + R"(","fil":"p.png"})");
  StartOptions empty_installed;
  empty_installed.installed = {""};
  start(250, empty_installed);
  EXPECT_EQ(shown_campaign(), -1);
  const auto lines = debug_lines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "+++++++++++++++++++++"), lines.end());
  // The same link is shown once nothing is listed as installed, so a missing referrer does not
  // rule a campaign out by itself.
  start(250);
  EXPECT_EQ(overlays(), (std::vector<std::string>{store_link(0, false)}));
}

TEST_F(CampaignPlan, OddPlansNeverCrashNorChooseWhatCannotBeShown) {
  // An empty record keeps the good one from serve_plan. The rows that show campaign 0 fix the
  // lenient side: a length in quotes counts as a number, and a start or cnt that is missing or no
  // number acts as 0. A cnt of -1 is not "no limit" but leaves no showings.
  const struct {
    const char* name;
    std::string plan;
    std::string record;
    int shown;
  } table[] = {
      {"no length", R"({"ads0":"c0","start0":0,"cnt0":0})", "", -1},
      {"length 0", R"({"length":0,"ads0":"c0","start0":0,"cnt0":0})", "", -1},
      {"negative length", R"({"length":-2,"ads0":"c0","start0":0,"cnt0":0})", "", -1},
      {"fractional length", R"({"length":1.5,"ads0":"c0","start0":0,"cnt0":0})", "", -1},
      {"huge length", R"({"length":1e300,"ads0":"c0","start0":0,"cnt0":0})", "", -1},
      {"length as text", R"({"length":"1","ads0":"c0"})", "", 0},
      {"no start or cnt", R"({"length":1,"ads0":"c0"})", "", 0},
      {"texts that are no numbers", R"({"length":1,"ads0":"c0","start0":"soon","cnt0":"lots"})", "", 0},
      {"negative cnt", R"({"length":1,"ads0":"c0","start0":0,"cnt0":-1})", "", -1},
      {"a key above 99", R"({"length":1,"ads100":"c0","start100":0,"cnt100":0})", "", -1},
      {"record without lnk", R"({"length":1,"ads0":"c0"})", R"({"fil":"p.png"})", -1},
      {"record without fil", R"({"length":1,"ads0":"c0"})", R"({"lnk":"https://s.test/x"})", -1},
      {"record that is not json", R"({"length":1,"ads0":"c0"})", "{oops", -1},
      {"plan that is an array", R"([1,2,3])", "", -1},
  };
  int code = 0;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // Emptying the folder makes each row a first start, g = 0, which falls on slot 0. Without it
    // the start count and files of the row before would decide the result.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    serve_plan("p" + std::to_string(++code), row.plan, 1);
    if (!row.record.empty()) server_.answer("c0/ads_dat.php", 200, row.record);
    start(250);
    EXPECT_EQ(shown_campaign(), row.shown);
    EXPECT_TRUE(game().world().exists("control")) << "the game goes on";
  }
}

TEST_F(CampaignPlan, AFailedOrUnreadablePlanForgetsTheCodeSoTheNextStartAsksAgain) {
  serve_plan("p1", kWorkedExample, 3);
  server_.answer("gcm/get_plan.php", 500, "oops");
  start(60);
  EXPECT_FALSE(has("adsver.dat"));
  server_.answer("gcm/get_plan.php", 200, "{not a plan");
  start(60);
  // The unreadable text is stored all the same, so it is the missing code, not a missing plan
  // file, that makes the next start ask again.
  EXPECT_EQ(file("plan.dat"), "{not a plan");
  EXPECT_FALSE(has("adsver.dat"));
  serve_plan("p1", kWorkedExample, 3);
  start(250);
  EXPECT_EQ(requests_like("gcm/get_plan.php?code=p1"), 1u);
  EXPECT_EQ(file("adsver.dat"), "p1");
  // The two failed starts used up g = 0 and g = 1, so nothing is shown here even though the plan
  // has now loaded.
  EXPECT_EQ(shown_campaign(), -1) << "the third start has g = 2: campaign 2 starts only in cycle 1";
}

}  // namespace
}  // namespace toy::testing
