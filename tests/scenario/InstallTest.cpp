// The installed layout, staged with DESTDIR as a package build does it, and
// the installed program run from that tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::TempDir;

namespace {

std::set<std::string> Files(const fs::path& root) {
  std::set<std::string> out;
  for (auto& e : fs::recursive_directory_iterator(root)) out.insert(fs::relative(e.path(), root).string());
  return out;
}

int Shell(const std::string& cmd) {
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

class StagedInstall : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    stage_ = new TempDir();
    const std::string cmd = "DESTDIR=" + Quote(stage_->Path().string()) + " " + Quote(WARPLING_CMAKE) + " --install " +
                            Quote(WARPLING_BUILD_DIR) + " --prefix /usr --component game >" +
                            Quote((stage_->Path() / "install.log").string()) + " 2>&1";
    status_ = Shell(cmd);
  }
  static void TearDownTestSuite() {
    delete stage_;
    stage_ = nullptr;
  }
  static fs::path Usr() { return stage_->Path() / "usr"; }
  static TempDir* stage_;
  static int status_;
};
TempDir* StagedInstall::stage_ = nullptr;
int StagedInstall::status_ = -1;

TEST_F(StagedInstall, HoldsProgramAssetsDesktopEntryAndIcons) {
  ASSERT_EQ(status_, 0) << stage_->Read("install.log");
  for (const char* f : {"bin/warpling", "share/warpling/assets/project.json", "share/warpling/assets/scenes",
                        "share/applications/warpling.desktop", "share/icons/hicolor/32x32/apps/warpling.png",
                        "share/icons/hicolor/256x256/apps/warpling.png", "share/doc/warpling/README.md",
                        "share/doc/warpling/THIRD-PARTY-LICENCES.md"})
    EXPECT_TRUE(fs::exists(Usr() / f)) << f;
  EXPECT_TRUE((fs::status(Usr() / "bin/warpling").permissions() & fs::perms::owner_exec) != fs::perms::none);
  // Every scene of the source tree is installed.
  for (auto& e : fs::directory_iterator(fs::path(WARPLING_SOURCE_DIR) / "assets/scenes"))
    EXPECT_TRUE(fs::exists(Usr() / "share/warpling/assets/scenes" / e.path().filename())) << e.path();
  // Only the program goes to bin/: no tools, no tests.
  EXPECT_EQ(Files(Usr() / "bin"), std::set<std::string>{"warpling"});

  // The desktop entry starts the installed command by name and names the icon.
  std::ifstream in(Usr() / "share/applications/warpling.desktop");
  const std::string entry((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(entry.find("\nExec=warpling\n"), std::string::npos);
  EXPECT_NE(entry.find("\nIcon=warpling\n"), std::string::npos);
  if (Shell("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
    EXPECT_EQ(Shell("desktop-file-validate " + Quote((Usr() / "share/applications/warpling.desktop").string())), 0);
  }
}

TEST_F(StagedInstall, IconIsASquarePngAtEachSize) {
  ASSERT_EQ(status_, 0);
  for (int size : {32, 64, 128, 256}) {
    const auto png =
        Usr() / ("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/warpling.png");
    std::ifstream in(png, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    ASSERT_EQ(head.substr(1, 3), "PNG") << png;
    auto be32 = [&](size_t at) {
      return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
             (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
    };
    EXPECT_EQ(be32(16), size);
    EXPECT_EQ(be32(20), size);
  }
}

// Started from the staged tree with the working folder next to the program:
// it finds its own assets (a scene that exists only there), and writes
// nothing beside itself; what it keeps goes to $XDG_DATA_HOME/warpling.
TEST_F(StagedInstall, InstalledProgramRunsFromItsTreeAndWritesNothingBesideIt) {
  ASSERT_EQ(status_, 0);
  const auto assets = Usr() / "share/warpling/assets";
  std::ofstream(assets / "scenes/InstallProbe.json") << R"({"objects": [{"name": "Probe", "tag": "Player"}]})";
  const auto before = Files(Usr());
  TempDir home;
  const std::string env = "env -u WARPLING_ASSETS HOME=" + Quote(home.Path().string()) +
                          " XDG_DATA_HOME=" + Quote((home.Path() / "xdg").string()) + " ";
  const std::string program = Quote((Usr() / "bin/warpling").string());
  const std::string run = "cd " + Quote((Usr() / "bin").string()) + " && " + env + program +
                          " --headless --frames 1 --scene InstallProbe --trace " +
                          Quote((home.Path() / "trace.jsonl").string());
  ASSERT_EQ(Shell(run), 0);
  EXPECT_NE(home.Read("trace.jsonl").find(R"("scene":"InstallProbe")"), std::string::npos);
  EXPECT_EQ(Files(Usr()), before);
  // A temporary data folder given on the command line works the same.
  TempDir data;
  ASSERT_EQ(Shell("cd " + Quote((Usr() / "bin").string()) + " && " + env + program +
                  " --headless --frames 1 --data-dir " + Quote(data.Path().string())),
            0);
  EXPECT_EQ(Files(Usr()), before);
  // Nothing outside the data folder in the temporary home.
  for (auto& f : Files(home.Path())) EXPECT_TRUE(f == "trace.jsonl" || f.rfind("xdg", 0) == 0) << f;
}

// The build tree's program, started from a folder that has nothing to do
// with it, finds the assets beside itself.
TEST(BuildTreeProgram, FindsItsAssetsFromAnyWorkingFolder) {
  TempDir elsewhere;
  const std::string run = "cd " + Quote(elsewhere.Path().string()) + " && env -u WARPLING_ASSETS " +
                          Quote(WARPLING_BINARY) + " --headless --frames 1 --scene Level1 --data-dir data --trace " +
                          "trace.jsonl 2>err.txt";
  ASSERT_EQ(Shell(run), 0) << elsewhere.Read("err.txt");
  EXPECT_NE(elsewhere.Read("trace.jsonl").find(R"("scene":"Level1")"), std::string::npos);
}

}  // namespace
