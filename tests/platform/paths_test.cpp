// Where the per-user data folder goes.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace toy
