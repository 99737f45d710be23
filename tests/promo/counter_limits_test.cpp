// The launch and run counters of a data folder at the ends of their range:
// a start counts on without wrapping round, and the rotation still works.
#include "promo/promo_fixture.h"

namespace toy::testing {
namespace {

const std::string kMax = "9223372036854775807";  // 2^63 - 1
const std::string kMin = "-9223372036854775808";

using CounterLimits = PromoStarts;

TEST_F(CounterLimits, TheLaunchAndRunCountersStayAtTheLargestNumber) {
  // A single campaign whose picture is stored: the run counter's schedule
  // runs 3 seconds after the record check.
  serve_single_campaign(R"({"ver":"1","lnk":"https://store.test/x","fil":"pic.png"})");
  put("adsver.dat", "1");
  put("ad.png", tiny_png());
  put("gruns.dat", kMax);
  put("runs.dat", kMax);
  start(150);
  EXPECT_EQ(file("gruns.dat"), kMax);
  EXPECT_EQ(file("runs.dat"), kMax);
  EXPECT_TRUE(overlays().empty());
}

TEST_F(CounterLimits, APlanRotatesFromEitherEndOfTheRange) {
  server_.answer("gcm/adsrv.php", 200, "p1");
  server_.answer("gcm/get_plan.php", 200, R"({"length":3,"ads0":"c0","ads1":"c1","ads2":"c2"})");
  for (const char* c : {"c0", "c1", "c2"}) {
    server_.answer(std::string(c) + "/ads_dat.php", 200,
                   std::string(R"({"lnk":"https://store.test/details?id=)") + c + R"(&referrer=t","fil":"p.png"})");
    server_.answer(std::string(c) + "/p.png", 200, tiny_png());
  }
  server_.answer("gcm/reg_ads.php", 200, "ok");
  // g = launches - 1: 2^63 - 2 is slot 0 of its cycle (2^63 - 2 = 3 * 3074457345618258602).
  put("gruns.dat", std::to_string(9223372036854775806LL));
  start(250);
  EXPECT_EQ(file("gruns.dat"), kMax);
  EXPECT_EQ(overlays(), std::vector<std::string>{"https://store.test/details?id=c0&referrer=t"});
  // From the smallest number g stays there: a cycle before the first, in
  // which no campaign has started yet.
  put("gruns.dat", kMin);
  start(250);
  EXPECT_EQ(file("gruns.dat"), "-9223372036854775807");
  EXPECT_TRUE(overlays().empty());
  EXPECT_TRUE(game().world().exists("control"));
}

}  // namespace
}  // namespace toy::testing
