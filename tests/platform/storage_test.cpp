// The data folder's store and its in-memory stand-in behave alike: the same
// table of operations gives the same results on both.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "engine/storage.h"
#include "platform/file_store.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

enum class Kind { file, memory };

// Each TEST_P body runs once per Kind and reaches the store only through the Storage interface, so
// one set of expectations has to hold for both implementations.
class EitherStore : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    std::random_device rd;
    // The random suffix keeps test processes that run at the same time out of each other's folder.
    // The memory run makes a folder too, so TearDown needs no case of its own.
    dir_ = fs::temp_directory_path() / ("toyphone-storage-" + std::to_string(rd()));
    fs::create_directories(dir_);
    if (GetParam() == Kind::file)
      store_ = std::make_unique<FileStore>(dir_.string());
    else
      store_ = std::make_unique<MemoryStorage>();
  }
  void TearDown() override { fs::remove_all(dir_); }
  Storage& store() { return *store_; }

  fs::path dir_;
  std::unique_ptr<Storage> store_;
};

TEST_P(EitherStore, RecordsRoundTripWholeAndMissingOnesReadEmpty) {
  struct Case {
    const char* name;
    std::string content;
  };
  // The picture's length is given because a string built from the literal alone would end at the
  // embedded zero, keeping 4 of the 7 bytes.
  const Case cases[] = {
      {"gruns.dat", "12"},
      {"ads.txt", R"({"ver":"3","lnk":"https://x/details?id=a&referrer=b"})"},
      {"line.dat", "first\nsecond"},  // stored whole; readers cut at the line end themselves
      {"empty.dat", ""},
      {"ad.png", std::string("\x89PNG\0\x01\xff", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(store().exists(c.name));
    EXPECT_EQ(store().read(c.name), "");
    // Writing something else first shows that a second write replaces the record and does not add
    // to it; for empty.dat it has to cut "old" down to nothing.
    EXPECT_TRUE(store().write(c.name, "old"));
    EXPECT_TRUE(store().write(c.name, c.content));
    // Only exists() tells an empty record from a missing one, since read() gives an empty string
    // for both.
    EXPECT_TRUE(store().exists(c.name));
    EXPECT_EQ(store().read(c.name), c.content);
    EXPECT_TRUE(store().remove(c.name));
    EXPECT_FALSE(store().remove(c.name));
    EXPECT_EQ(store().read(c.name), "");
  }
}

TEST_P(EitherStore, IniNumbersKeepTheRestOfTheFile) {
  EXPECT_EQ(store().read_ini_number("rate.ini", "rate", "rate1"), std::nullopt);
  EXPECT_TRUE(store().write_ini_number("rate.ini", "rate", "rate1", 2));
  EXPECT_EQ(store().read_ini_number("rate.ini", "rate", "rate1"), 2.0);
  // The same key stands in [a] but not yet in [rate], so a search that ignores sections would
  // change the 7. The new key has to go at the end of [rate], with the comment line and the
  // spacing of "x = 1" untouched.
  store().write("other.ini", "; kept\n[a]\nrate1=7\n[rate]\nx = 1\n");
  EXPECT_TRUE(store().write_ini_number("other.ini", "rate", "rate1", 3));
  EXPECT_EQ(store().read("other.ini"), "; kept\n[a]\nrate1=7\n[rate]\nx = 1\nrate1=3\n");
  EXPECT_EQ(store().read_ini_number("other.ini", "a", "rate1"), 7.0);
  EXPECT_TRUE(store().write_ini_number("other.ini", "a", "rate1", 8));
  EXPECT_EQ(store().read_ini_number("other.ini", "a", "rate1"), 8.0);
  EXPECT_EQ(store().read_ini_number("other.ini", "rate", "rate1"), 3.0);
  // The whole value must be a plain decimal number. strtod alone would take inf and 0x3, and would
  // read 3 from "3 apples", so its success is not enough.
  for (const char* garbage : {"rate1=two", "rate1=", "rate1=inf", "rate1=0x3", "rate1=3 apples"}) {
    store().write("bad.ini", std::string("[rate]\n") + garbage + "\n");
    EXPECT_EQ(store().read_ini_number("bad.ini", "rate", "rate1"), std::nullopt) << garbage;
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, EitherStore, ::testing::Values(Kind::file, Kind::memory),
                         [](const auto& info) { return info.param == Kind::file ? "File" : "Memory"; });

TEST(FileStoreReplace, AWriteLeavesNoTemporaryAndAFailedOneKeepsTheOldRecord) {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("toyphone-replace-" + std::to_string(rd()));
  fs::create_directories(dir);
  FileStore store(dir.string());
  ASSERT_TRUE(store.write("plan.dat", "old"));
  ASSERT_TRUE(store.write("plan.dat", "new"));
  size_t files = 0;
  // The name check catches a leftover temporary, and the count catches a folder that holds no
  // record at all.
  for (const auto& e : fs::directory_iterator(dir)) {
    ++files;
    EXPECT_EQ(e.path().filename(), "plan.dat");
  }
  EXPECT_EQ(files, 1u);
#if !defined(_WIN32)
  // A folder where the record's temporary would go makes the write fail
  // before the record is touched. (A Windows folder has no write permission
  // to take away: its read-only attribute does not stop new files.)
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(store.write("plan.dat", "newer"));
    EXPECT_EQ(store.read("plan.dat"), "new");
  }
  // Deleting a file needs write permission on its folder, so this has to come before remove_all.
  fs::permissions(dir, fs::perms::owner_all);
#endif
  fs::remove_all(dir);
}

}  // namespace
}  // namespace toy
