// What the client takes from its server at most: campaign records of 64 KiB
// and pictures of 2 MiB; larger ones fail as they arrive and count as not
// there. And a start whose campaign is chosen reads no record again.
#include <algorithm>
#include <chrono>

#include "promo/promo_fixture.h"
#include "promo/server_limits.h"

namespace toy::testing {
namespace {

const std::string kLink = "https://store.test/details?id=app0&referrer=toy";

// A record of exactly `size` bytes: the link, the picture path and padding.
std::string record_of(size_t size) {
  const std::string head = R"({"lnk":")" + kLink + R"(","fil":"p.png","pad":")";
  return head + std::string(size - head.size() - 2, 'x') + "\"}";
}

// A picture of exactly `size` bytes: a small PNG and bytes after its end.
std::string picture_of(size_t size) {
  std::string png = tiny_png();
  return png + std::string(size - png.size(), '\0');
}

class ServerLimits : public PromoStarts {
 protected:
  void serve_plan(int campaigns, const std::string& record, const std::string& picture) {
    std::string plan = R"({"length":1)";
    for (int i = 0; i < campaigns; ++i) plan += ",\"ads" + std::to_string(i) + "\":\"c" + std::to_string(i) + "\"";
    server_.answer("gcm/adsrv.php", 200, "p1");
    server_.answer("gcm/get_plan.php", 200, plan + "}");
    server_.answer("gcm/reg_ads.php", 200, "ok");
    for (int i = 0; i < campaigns; ++i) {
      server_.answer("c" + std::to_string(i) + "/ads_dat.php", 200, record);
      server_.answer("c" + std::to_string(i) + "/p.png", 200, picture);
    }
  }
  size_t debug_count(const std::string& text) const {
    const auto lines = debug_lines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
  }
};

TEST_F(ServerLimits, RecordsAndPicturesUpToTheLimitArriveAndOneByteMoreDoesNot) {
  using namespace server_limits;
  const struct {
    const char* name;
    size_t record, picture;
    bool shown;
  } table[] = {
      {"both at the limit", kRecordBytes, kPictureBytes, true},
      {"a record a byte over", kRecordBytes + 1, kPictureBytes, false},
      {"a picture a byte over", kRecordBytes, kPictureBytes + 1, false},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    serve_plan(1, record_of(row.record), picture_of(row.picture));
    start(100);
    EXPECT_EQ(overlays().size(), row.shown ? 1u : 0u);
    EXPECT_EQ(has("pad0.dat"), row.record <= kRecordBytes);
    EXPECT_EQ(has("pfile0.png"), row.shown);

    // The single campaign: its record as a text answer, its picture.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    server_.answer("gcm/adsrv.php", 200, url("camp"));
    server_.answer("camp/ads_dat.php", 200,
                   R"({"ver":"1",)" + record_of(row.record - 10).substr(1));  // the same size with "ver"
    server_.answer("camp/p.png", 200, picture_of(row.picture));
    start(100);
    EXPECT_EQ(has("ads.txt"), row.record <= kRecordBytes);
    EXPECT_EQ(has("ad.png"), row.shown);
  }
}

TEST_F(ServerLimits, AHundredLargestRecordsArrivingTogetherAreChosenFromOnce) {
  // Small pictures: flushing 200 MB of them to the disk would only measure the disk.
  serve_plan(100, record_of(server_limits::kRecordBytes), tiny_png());
  const auto began = std::chrono::steady_clock::now();
  start(60);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_EQ(overlays(), std::vector<std::string>{kLink});
  // Every picture completion after the one that completed the plan asks
  // for a selection; none of them reads a record again.
  EXPECT_EQ(debug_count("its ok going on"), 1u);
  EXPECT_GE(debug_count("campaign of this start already chosen"), 1u);
  EXPECT_LT(seconds, 15) << "the settled run finishes in seconds";
}

}  // namespace
}  // namespace toy::testing
