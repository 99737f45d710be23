// Documents of a hostile promotion server nested far deeper than any of the
// protocol's flat objects, read on a thread whose stack is as small as a
// phone's (1 MiB): the game goes on, the document counts as absent, and the
// next start with an ordinary server shows its campaign.
#include <filesystem>
#include <functional>

#include "promo/json_values.h"
#include "promo/promo_fixture.h"
#include "support/small_stack.h"

namespace toy::testing {
namespace {

// 100,000 levels of arrays: a few hundred KB that would overflow any stack
// if anything walked it recursively.
std::string deep() { return std::string(100000, '[') + std::string(100000, ']'); }

const std::string kLink = "https://store.test/details?id=app0&referrer=toy";
const std::string kRecord = R"({"lnk":")" + kLink + R"(","fil":"p.png"})";
const std::string kPlan = R"({"length":1,"ads0":"c0","start0":0,"cnt0":0})";

class DeepJson : public PromoStarts {
 protected:
  void serve_plan(const std::string& code, const std::string& plan, const std::string& record) {
    server_.answer("gcm/adsrv.php", 200, code);
    server_.answer("gcm/get_plan.php", 200, plan);
    server_.answer("c0/ads_dat.php", 200, record);
    server_.answer("c0/p.png", 200, tiny_png());
    server_.answer("gcm/reg_ads.php", 200, "ok");
    server_.answer("gcm/reg_press.php", 200, "ok");
  }
  void empty_folder() {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
};

TEST(JsonDepth, AnObjectWithinTheLimitReadsAndOneLevelMoreDoesNot) {
  auto nested = [](int levels) {
    // {"a":[[...[]...]]} with `levels` levels in all.
    return R"({"a":)" + std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
  };
  EXPECT_TRUE(json_object(nested(kMaxJsonDepth)));
  EXPECT_FALSE(json_object(nested(kMaxJsonDepth + 1)));
  // Brackets inside strings, escaped quotes included, are text, not depth.
  const std::string brackets(1000, '[');
  EXPECT_TRUE(json_object(R"({"a":"\")" + brackets + R"(","b":"\\)" + brackets + R"("})"));
}

TEST_F(DeepJson, DeepPlansRecordsLinksPicturePathsAndPushIdsNeverCrashASmallStack) {
  const std::string d = deep();
  const struct {
    const char* name;
    std::function<void()> prepare;  // serves or stores the hostile document
    std::string push;               // a push payload delivered in the start, if any
  } table[] = {
      {"plan", [&] { serve_plan("p1", R"({"length":1,"ads0":"c0","x":)" + d + "}", kRecord); }, ""},
      {"plan read back from the data folder",
       [&] {
         serve_plan("p1", kPlan, kRecord);
         put("adsver.dat", "p1");
         put("plan.dat", R"({"length":1,"ads0":"c0","x":)" + d + "}");
       },
       ""},
      {"record", [&] { serve_plan("p1", kPlan, R"({"lnk":")" + kLink + R"(","fil":"p.png","x":)" + d + "}"); }, ""},
      {"lnk", [&] { serve_plan("p1", kPlan, R"({"lnk":)" + d + R"(,"fil":"p.png"})"); }, ""},
      {"fil", [&] { serve_plan("p1", kPlan, R"({"lnk":")" + kLink + R"(","fil":)" + d + "}"); }, ""},
      {"record read back from the data folder",
       [&] {
         serve_plan("p1", kPlan, kRecord);
         put("adsver.dat", "p1");
         put("plan.dat", kPlan);
         put("pad0.dat", R"({"lnk":)" + d + R"(,"fil":"p.png"})");
         put("pfile0.png", tiny_png());
       },
       ""},
      {"single campaign record",
       [&] {
         serve_single_campaign(R"({"ver":"1","lnk":)" + d + R"(,"fil":"pic.png"})");
       },
       ""},
      {"single campaign record read back, shown by a push",
       [&] {
         serve_plan("noads", kPlan, kRecord);
         put("ads.txt", R"({"ver":"1","lnk":)" + d + "}");
         put("ad.png", tiny_png());
       },
       R"({"sid":"1"})"},
      {"sid", [&] { serve_plan("noads", kPlan, kRecord); }, R"({"sid":)" + d + "}"},
  };
  const bool ran = run_on_stack_of(size_t{1} << 20, [&] {
    for (const auto& row : table) {
      SCOPED_TRACE(row.name);
      empty_folder();
      row.prepare();
      GameHarness& g = start(1);
      if (!row.push.empty()) g.push(PushEvent{"remote", 1, "", "", row.push});
      g.run(250);
      EXPECT_TRUE(overlays().empty());
      EXPECT_TRUE(g.frames_of("link").empty());
      EXPECT_TRUE(g.world().exists("control")) << "the game goes on";

      // The next start, with an ordinary server, shows the campaign.
      serve_plan("p9", kPlan, kRecord);
      start(250);
      EXPECT_EQ(overlays(), std::vector<std::string>{kLink});
    }
  });
  EXPECT_TRUE(ran) << "no thread with a 1 MiB stack";
}

}  // namespace
}  // namespace toy::testing
