// Where the per-user data folder goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/paths.h"

namespace toy {
namespace {

TEST(DataFolderPath, XdgDataHomeOnlyWhenItIsAnAbsolutePath) {
  EXPECT_EQ(xdg_data_home("/data", "/home/kid"), "/data");
  EXPECT_EQ(xdg_data_home(nullptr, "/home/kid"), "/home/kid/.local/share");
  EXPECT_EQ(xdg_data_home("", "/home/kid"), "/home/kid/.local/share") << "empty is ignored, not the root";
  EXPECT_EQ(xdg_data_home("data", "/home/kid"), "/home/kid/.local/share") << "relative is ignored";
  EXPECT_EQ(xdg_data_home("./data", "/home/kid"), "/home/kid/.local/share");
  EXPECT_EQ(xdg_data_home("", ""), "");
  EXPECT_EQ(xdg_data_home(nullptr, "kid"), "");
  EXPECT_EQ(xdg_data_home(nullptr, nullptr), "");
}

#if defined(_WIN32)
// On Windows the folder is in the user's roaming application data, the
// folder %APPDATA% names, and is made there on first use.
TEST(DataFolderPath, OnWindowsTheMakersFolderInAppData) {
  const char* appdata = std::getenv("APPDATA");
  ASSERT_NE(appdata, nullptr);
  const std::string dir = resolve_data_dir("");
  EXPECT_EQ(dir, std::string(appdata) + "\\zav\\toyphone\\");
  EXPECT_TRUE(std::filesystem::is_directory(dir));
}
#endif

}  // namespace
}  // namespace toy
