// The data folder's file store and the analytics queue kept in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "platform/file_store.h"
#include "platform/queued_analytics.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

class DataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    dir_ = fs::temp_directory_path() / ("toyphone-store-" + std::to_string(rd()));
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string data() const { return (dir_ / "data").string(); }

  fs::path dir_;
};

TEST_F(DataFolder, FilesAreReadAndWrittenWhole) {
  FileStore store(data());
  EXPECT_FALSE(store.exists("runs.dat"));
  EXPECT_EQ(store.read("runs.dat"), "");
  EXPECT_TRUE(store.write("runs.dat", "3"));
  EXPECT_TRUE(store.write("runs.dat", "12"));
  EXPECT_TRUE(store.exists("runs.dat"));
  EXPECT_EQ(store.read("runs.dat"), "12");
  EXPECT_TRUE(store.append("runs.dat", "\n13"));
  EXPECT_EQ(store.read("runs.dat"), "12\n13");
  EXPECT_TRUE(store.remove("runs.dat"));
  EXPECT_FALSE(store.exists("runs.dat"));
  EXPECT_FALSE(store.remove("runs.dat"));
}

TEST_F(DataFolder, NamesCannotLeaveTheFolder) {
  FileStore store(data());
  for (const char* name : {"../outside.dat", "sub/inner.dat", "..", ".", "", "a\\b"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(store.write(name, "x"));
    EXPECT_FALSE(store.exists(name));
    EXPECT_EQ(store.read(name), "");
  }
  EXPECT_FALSE(fs::exists(dir_ / "outside.dat"));
}

TEST_F(DataFolder, AStoreWithoutAFolderKeepsNothing) {
  FileStore store("");
  EXPECT_FALSE(store.usable());
  EXPECT_FALSE(store.write("runs.dat", "1"));
  EXPECT_EQ(store.read("runs.dat"), "");
  EXPECT_FALSE(fs::exists("runs.dat"));
}

TEST_F(DataFolder, AnalyticsEventsQueueOneJsonObjectALineInOrder) {
  FileStore store(data());
  QueuedAnalytics analytics(store);
  analytics.report("Panel", R"({"captcha":"open"})");
  analytics.report("Panel", R"({"captcha":"fail"})");
  std::istringstream lines(store.read(QueuedAnalytics::kQueueFile));
  std::vector<nlohmann::json> queued;
  for (std::string line; std::getline(lines, line);) queued.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(queued.size(), 2u);
  EXPECT_EQ(queued[0], nlohmann::json::parse(R"({"event":"Panel","params":"{\"captcha\":\"open\"}"})"));
  EXPECT_EQ(queued[1]["params"], R"({"captcha":"fail"})");
}

TEST_F(DataFolder, AnalyticsWithoutAWritableQueueIsQuiet) {
  FileStore store((dir_ / "missing").string());
  QueuedAnalytics analytics(store);
  EXPECT_NO_THROW(analytics.report("Panel", R"({"captcha":"open"})"));
}

}  // namespace
}  // namespace toy
