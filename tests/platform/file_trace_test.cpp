// The trace file: text from outside never stops it, and a trace that could
// not be written whole says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/file_trace.h"
#include "support/commands.h"

namespace toy {
namespace {

namespace fs = std::filesystem;

TEST(FileTraceEdges, TextThatIsNotUtf8IsWrittenWithItsBadBytesReplaced) {
  // The folder outlives the reader below: Windows removes no open file.
  const testing::TempFolder dir("toyphone-trace");
  const fs::path path = dir / "trace.jsonl";
  {
    FileTrace trace(path.string());
    ASSERT_TRUE(trace.ok());
    EXPECT_NO_THROW(trace.write({{"f", 3}, {"ev", "link"}, {"url", "https://x/dev?id=\xff\xfe"}}));
    EXPECT_NO_THROW(trace.write({{"f", 4}, {"ev", "quit"}}));
    EXPECT_TRUE(trace.finish());
    EXPECT_TRUE(trace.finish()) << "a second finish gives the same answer";
  }
  std::ifstream in(path);
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(nlohmann::json::parse(first)["url"], "https://x/dev?id=\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(nlohmann::json::parse(second)["ev"], "quit");
}

TEST(FileTraceEdges, ATraceThatCannotBeWrittenWholeFails) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileTrace trace("/dev/full");
  for (int i = 0; i < 10; ++i) trace.write({{"f", i}, {"ev", "room"}, {"name", "room_main"}});
  EXPECT_FALSE(trace.finish());
  EXPECT_EQ(trace.path(), "/dev/full");
}

}  // namespace
}  // namespace toy
