// The game as `cmake --install` lays it out: every part where desktops and
// packagers look for it, an installed copy that finds its assets from its
// own folder wherever it is started, and metadata the desktop's own
// validators accept.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "assets/asset_files.h"
#include "support/commands.h"

namespace toy::testing {
namespace {

namespace fs = std::filesystem;

const std::string kAppId = TOYPHONE_APP_ID;

// Each test gets a fixture of its own and so a fresh install under its own temporary folder. Tests
// may add files beside the installed tree without disturbing one another.
class InstalledGame : public ::testing::Test {
 protected:
  // A skip or a failed assertion here keeps the test body from running, so the tests can take it
  // that the install command succeeded.
  void SetUp() override {
#if defined(_WIN32)
    GTEST_SKIP() << "the install is the Linux one (GNU layout, desktop files); the Windows game ships as a zip, "
                    "which scripts/windows/compare-traces.sh unpacks and runs";
#endif
    // The prefix given here replaces the configured one for this install, which keeps the files
    // inside the temporary folder.
    const CommandResult r = run_command(shell_quoted(TOYPHONE_CMAKE_COMMAND) + " --install " +
                                        shell_quoted(TOYPHONE_BUILD_DIR) + " --prefix " + shell_quoted(prefix()));
    ASSERT_EQ(r.status, 0) << r.output;
  }

  // Under a usr folder, as a package lays it out, so that tools that look
  // for an installed tree from its root find it.
  fs::path root() const { return tmp_ / "root"; }
  std::string prefix() const { return (root() / "usr").string(); }
  // An empty name is handled apart because appending "" to a path adds a trailing slash, and a
  // file's path ending in a slash would not be found. `dir` must be relative: joining an absolute
  // path would drop the prefix.
  fs::path installed(const std::string& dir, const std::string& name = "") const {
    return name.empty() ? fs::path(prefix()) / dir : fs::path(prefix()) / dir / name;
  }
  fs::path binary() const { return installed(TOYPHONE_INSTALL_BINDIR, "toyphone"); }

  // Runs `program` headless from `cwd` and gives the PNG of its frame 30.
  std::string first_frame(const fs::path& program, const fs::path& cwd) const {
    // The folder has to exist before the shell's cd. The screenshot and the data folder are given
    // as relative paths, so both land in `cwd`, and runs from different folders share neither.
    fs::create_directories(cwd);
    const CommandResult r = run_command("cd " + shell_quoted(cwd.string()) + " && " + shell_quoted(program.string()) +
                                        " --headless --frames 30 --screenshot 30:shot.png --data-dir data");
    EXPECT_EQ(r.status, 0) << program << ": " << r.output;
    return asset_files::read_text(cwd / "shot.png");
  }

  TempFolder tmp_{"toyphone-install"};
};

// Parses a whitespace-separated list and keeps its order: "16 32 512" would give 16, 32 and 512.
std::vector<int> icon_sizes() {
  std::vector<int> sizes;
  std::stringstream list(TOYPHONE_ICON_SIZES);
  for (int size; list >> size;) sizes.push_back(size);
  return sizes;
}

TEST_F(InstalledGame, EveryPartIsWhereDesktopsAndPackagersLook) {
  const std::string data = TOYPHONE_INSTALL_DATADIR, docs = TOYPHONE_INSTALL_DOCDIR;
  const struct {
    std::string dir, name;
  } parts[] = {
      {data + "/applications", kAppId + ".desktop"},
      {data + "/metainfo", kAppId + ".metainfo.xml"},
      {data + "/icons/hicolor/scalable/apps", kAppId + ".svg"},
      {std::string(TOYPHONE_INSTALL_MANDIR) + "/man6", "toyphone.6.gz"},
      {docs, "CREDITS.md"},
      {docs, "copyright"},
      {docs, "changelog.gz"},
  };
  for (const auto& part : parts)
    EXPECT_TRUE(fs::is_regular_file(installed(part.dir, part.name))) << part.dir << "/" << part.name;
  EXPECT_NE(fs::status(binary()).permissions() & fs::perms::owner_exec, fs::perms::none);

  for (int size : icon_sizes()) {
    const std::string dir = data + "/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    // The size is taken from the PNG itself and held against the folder's name, so an icon put in
    // the wrong size's folder fails.
    const auto png = asset_files::png_size(installed(dir, kAppId + ".png"));
    ASSERT_TRUE(png) << dir;
    EXPECT_EQ(png->width, unsigned(size)) << dir;
    EXPECT_EQ(png->height, unsigned(size)) << dir;
  }
  ASSERT_GE(icon_sizes().front(), 16);
  ASSERT_GE(icon_sizes().back(), 512);
}

// Walks the built folder and looks up each file at the same relative path in the installed one,
// comparing sizes, not contents.
TEST_F(InstalledGame, TheAssetFolderIsInstalledWhole) {
  const fs::path built = TOYPHONE_ASSETS_DIR, copy = installed(TOYPHONE_INSTALL_ASSETSDIR);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(built)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), built);
    ASSERT_TRUE(fs::is_regular_file(copy / rel)) << rel;
    EXPECT_EQ(fs::file_size(copy / rel), entry.file_size()) << rel;
    ++files;
  }
  // Without a lower bound, an almost empty built folder would pass, as the loop would have little
  // to compare.
  EXPECT_GT(files, 100);
  EXPECT_TRUE(fs::is_regular_file(copy / "CREDITS.md"));
}

TEST_F(InstalledGame, RunFromAnyFolderItDrawsWhatTheBuildDraws) {
  const std::string from_build = first_frame(TOYPHONE_BINARY, tmp_ / "build-run");
  const std::string from_install = first_frame(binary(), tmp_ / "somewhere" / "else");
  // Two empty or truncated screenshots could be equal, so the build's must have a plausible size
  // first.
  ASSERT_GT(from_build.size(), 1000u);
  // Compared inside EXPECT_TRUE so that a failure prints the message and not the bytes of two PNG
  // files.
  EXPECT_TRUE(from_install == from_build) << "the installed game's first frame differs from the build's";
}

TEST_F(InstalledGame, ACopyAwayFromItsAssetsSaysWhereItLookedAndTakesAnotherFolder) {
  const fs::path loose = tmp_ / "loose" / "toyphone";
  fs::create_directories(loose.parent_path());
  fs::copy_file(binary(), loose);
  const std::string run = shell_quoted(loose.string()) + " --headless --frames 3 --data-dir " +
                          shell_quoted((tmp_ / "data").string());
  const CommandResult lost = run_command(run);
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(lost.output.find((tmp_ / "loose" / "assets").string()), std::string::npos) << lost.output;
  EXPECT_NE(lost.output.find("manifest.json"), std::string::npos) << lost.output;
  EXPECT_NE(lost.output.find("--assets"), std::string::npos) << lost.output;

  const std::string assets = installed(TOYPHONE_INSTALL_ASSETSDIR).string();
  const CommandResult told = run_command(run + " --assets " + shell_quoted(assets));
  EXPECT_EQ(told.status, 0) << told.output;

  // Away from the module of the part that draws, it runs headless without
  // pictures still, and says where it looked for the module when asked for
  // a picture.
  const CommandResult shot =
      run_command(run + " --assets " + shell_quoted(assets) + " --screenshot 2:" + shell_quoted((tmp_ / "s.png").string()));
  EXPECT_EQ(shot.status, 1) << shot.output;
  EXPECT_NE(shot.output.find((tmp_ / "loose" / "toyphone-window.so").string()), std::string::npos) << shot.output;
  EXPECT_FALSE(fs::exists(tmp_ / "s.png"));
}

// The desktop's own checkers, run on the installed files. A machine without
// them skips; scripts/setup.sh installs them.
struct Validator {
  std::string program;
  // Passed to the shell unquoted, so that it splits into several arguments.
  std::string arguments;  // before the file
  std::string file;       // under the prefix, ID for the application id; empty: the install's root
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Validator's namespace.
// Without it a failing case would show the parameter as raw bytes.
void PrintTo(const Validator& v, std::ostream* os) { *os << v.program << " " << v.arguments; }

// Takes the parameter interface alone, since InstalledGame already derives from Test and
// TestWithParam would bring in a second Test base.
class InstalledMetadata : public InstalledGame, public ::testing::WithParamInterface<Validator> {};

TEST_P(InstalledMetadata, PassesTheValidator) {
  const Validator& v = GetParam();
  if (!on_path(v.program)) GTEST_SKIP() << v.program << " is not installed";
  std::string file = v.file;
  // Replaces only the first "ID", so the data folder's own path must not contain those capitals.
  // An empty `file` has no match and stays empty.
  if (const auto id = file.find("ID"); id != std::string::npos) file.replace(id, 2, kAppId);
  // The empty case gives the folder above usr, which validate-tree needs in order to see the
  // metadata and the desktop entry together.
  const fs::path path = file.empty() ? root() : installed(file);
  ASSERT_TRUE(fs::exists(path)) << path;
  const CommandResult r = run_command(v.program + " " + v.arguments + " " + shell_quoted(path.string()));
  EXPECT_EQ(r.status, 0) << v.program << " " << path << ":\n" << r.output;
}

const std::string kData = TOYPHONE_INSTALL_DATADIR;

INSTANTIATE_TEST_SUITE_P(
    Validators, InstalledMetadata,
    ::testing::Values(Validator{"desktop-file-validate", "", kData + "/applications/ID.desktop"},
                      Validator{"appstreamcli", "validate --strict --no-net", kData + "/metainfo/ID.metainfo.xml"},
                      // The metadata together with the desktop entry it launches.
                      Validator{"appstreamcli", "validate-tree --strict --no-net", ""}),
    [](const auto& info) {
      const std::string& args = info.param.arguments;
      // The first word of the arguments tells the two appstreamcli cases apart, as test names
      // within a suite must be unique. They become appstreamcli_validate and
      // appstreamcli_validate_tree, and the case without arguments becomes desktop_file_validate.
      std::string name = info.param.program + (args.empty() ? "" : "_" + args.substr(0, args.find(' ')));
      // GoogleTest allows only letters, digits and underscores in these names, so the hyphens have
      // to go.
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
}  // namespace toy::testing
