// The new file every record and download is written through: it is made
// only where nothing is, and it is either finished whole or gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/new_file.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

// Gives each test its own randomly named folder under the system's temporary directory and removes
// it with everything in it afterwards. The tests drive NewFile through open, write, finish and
// then release or discard, and judge the outcome by what is on disk, not only by the returned
// values.
class NewFileFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("toyphone-new-file-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string at(const std::string& name) const { return (dir_ / name).string(); }
  static std::string text_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

TEST_F(NewFileFolder, IsMadeOnlyWhereNothingIsAndLeavesWhatIsThereAlone) {
  std::ofstream(at("record"), std::ios::binary) << "old";
  fs::create_directory(at("folder"));
  std::vector<std::string> taken = {"record", "folder"};
#if !defined(_WIN32)
  fs::create_symlink(at("record"), at("link"));
  // A link to nothing: fs::exists follows links and would call this path free, yet open must still
  // refuse it.
  fs::create_symlink(at("nowhere"), at("dangling"));
  taken.insert(taken.end(), {"link", "dangling"});
#endif
  for (const std::string& name : taken) {
    NewFile file;
    // After a refused open the same object must also refuse write and finish, so a caller that
    // misses the first failure still cannot report success.
    EXPECT_FALSE(file.open(at(name))) << name;
    EXPECT_FALSE(file.write("new")) << name;
    EXPECT_FALSE(file.finish()) << name;
  }
  EXPECT_EQ(text_of(at("record")), "old");
  EXPECT_TRUE(fs::is_directory(at("folder")));
  EXPECT_FALSE(fs::exists(at("nowhere"))) << "a dangling link was followed";
  NewFile in_no_folder;
  EXPECT_FALSE(in_no_folder.open(at("no-such-folder/record")));
}

TEST_F(NewFileFolder, IsEitherFinishedWholeOrGone) {
  // 3 << 20 is 3,145,728 bytes; with "head " before it, the kept file must read back as 3,145,733.
  const std::string big(3 << 20, 'x');
  {
    NewFile kept;
    ASSERT_TRUE(kept.open(at("kept")));
    EXPECT_TRUE(kept.write("head ") && kept.write(big));
    EXPECT_TRUE(kept.finish());
    EXPECT_FALSE(kept.write("late")) << "a finished file takes no more";
    // Release gives up the writer's hold on the file, so it outlives the closing brace;
    // "abandoned" below gets neither finish nor release and goes with its writer.
    kept.release();
  }
  EXPECT_EQ(text_of(at("kept")), "head " + big);
  {
    NewFile abandoned;
    ASSERT_TRUE(abandoned.open(at("abandoned")));
    EXPECT_TRUE(abandoned.write("half"));
  }
  EXPECT_FALSE(fs::exists(at("abandoned"))) << "an unfinished file is removed with its writer";
  {
    NewFile finished_not_released;
    ASSERT_TRUE(finished_not_released.open(at("unused")));
    EXPECT_TRUE(finished_not_released.finish());
    EXPECT_TRUE(fs::exists(at("unused")));
    finished_not_released.discard();
    EXPECT_FALSE(fs::exists(at("unused"))) << "discard removes a finished file not yet released";
  }
}

}  // namespace
}  // namespace toy
