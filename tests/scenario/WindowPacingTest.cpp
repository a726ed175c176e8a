// The game in a real X window (an Xvfb of the test's own): frames are paced
// to the display, not run as fast as the machine allows.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

extern char** environ;

namespace {

using testing_support::Quote;
using testing_support::TempDir;

// An Xvfb on a display it picks itself; empty when there is none to start.
class OwnXServer {
 public:
  OwnXServer() {
    const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
    std::string xvfb;
    for (const char* c : candidates)
      if (access(c, X_OK) == 0) xvfb = c;
    if (xvfb.empty()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string a[] = {xvfb, "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    char* argv[] = {a[0].data(), a[1].data(), a[2].data(), a[3].data(), a[4].data(),
                    a[5].data(), a[6].data(), a[7].data(), nullptr};
    const int spawned = posix_spawn(&pid_, xvfb.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      pid_ = -1;
      close(fds[0]);
      return;
    }
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~OwnXServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

struct WindowRun {
  int status = -1;
  long frames = 0, shown = 0;
  std::string renderer, err;
};

WindowRun RunInWindow(const std::string& display, const std::string& dataDir, const std::string& args,
                      const std::string& env = "") {
  TempDir tmp;
  // The suite runs on the dummy video driver; this run wants the real X one.
  // In the sanitizer build the window's drivers (GL, D-Bus) keep memory
  // through modules they unload, which the leak check can neither name nor
  // suppress: it is left out for these runs only.
  const std::string cmd =
      "env -u SDL_FRAMEBUFFER_ACCELERATION -u SDL_RENDER_DRIVER SDL_VIDEODRIVER=x11 DISPLAY=" + display +
      " ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy WARPLING_QUIT_AFTER=2 WARPLING_REPORT_FRAMES=1 " + env + " " +
      Quote(WARPLING_BINARY) + " --data-dir " + Quote(dataDir) + " " + args + " 2>" +
      Quote((tmp.Path() / "err").string()) + " >/dev/null";
  WindowRun r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.err = tmp.Read("err");
  std::smatch m;
  if (std::regex_search(
          r.err, m, std::regex(R"(window frames: (\d+) run, (\d+) shown in [0-9.]+ s, \d+ late; renderer (\S+),)"))) {
    r.frames = std::stol(m[1]);
    r.shown = std::stol(m[2]);
    r.renderer = m[3];
  }
  return r;
}

class WindowPacingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server.Display().empty()) GTEST_SKIP() << "no Xvfb to open a window in";
  }
  OwnXServer server;
  TempDir data;
};

TEST_F(WindowPacingTest, ALevelShowsSixtyFramesASecondOnEveryRenderer) {
  const std::string replay = Quote(std::string(WARPLING_SOURCE_DIR) + "/assets/replays/Level1.txt");
  for (const std::string renderer : {"software", "opengl", "auto"}) {
    SCOPED_TRACE(renderer);
    const WindowRun r = RunInWindow(server.Display(), data.Path().string(),
                                    "--renderer " + renderer + " --scene Level1 --input " + replay);
    ASSERT_EQ(r.status, 0) << r.err;
    // Two seconds of a 60 Hz display; unpaced, this was over a thousand.
    // (OpenGL on a software rasteriser falls behind on a loaded machine.)
    EXPECT_GE(r.frames, 40) << r.err;
    EXPECT_LE(r.frames, 130) << r.err;
    // The character is running: every frame has something new to show.
    EXPECT_GE(r.shown, r.frames - 10) << r.err;
  }
}

TEST_F(WindowPacingTest, AnIdleMenuIsPaintedOnlyWhenItChanges) {
  // The level select stands still once faded in (the title screen never does).
  const WindowRun r = RunInWindow(server.Display(), data.Path().string(), "--scene LevelMenu");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GE(r.frames, 40) << r.err;
  EXPECT_LE(r.frames, 130) << r.err;
  // The fade from black at the start, then the same picture again and again.
  EXPECT_LT(r.shown, r.frames / 2) << r.err;
  EXPECT_GE(r.shown, 1) << r.err;
}

TEST_F(WindowPacingTest, AnUnknownRendererIsRefusedWithTheNamesThereAre) {
  // From the option, or from the environment when there is no option.
  for (const auto& [args, env] :
       {std::pair<std::string, std::string>{"--renderer nosuch", ""}, {"", "WARPLING_RENDERER=nosuch"}}) {
    SCOPED_TRACE(args + env);
    const WindowRun r = RunInWindow(server.Display(), data.Path().string(), args + " --scene Menu", env);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no renderer 'nosuch' here (there are: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("software"), std::string::npos) << r.err;
  }
  // The option wins over the environment.
  const WindowRun r = RunInWindow(server.Display(), data.Path().string(), "--renderer software --scene Menu",
                                  "WARPLING_RENDERER=nosuch");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.renderer, "software") << r.err;
}

}  // namespace
