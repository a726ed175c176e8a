// An asset folder that cannot be read stops the start with the folder named,
// in the one line every other asset fault gives.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TempAssets.hpp"
#include "engine/Engine.hpp"

namespace fs = std::filesystem;
using testing_support::TempAssets;

namespace {

// What starting an engine over `assets` says, from a child that is not root
// (root reads every folder, whatever its mode).
std::string StartRefusal(const fs::path& assets) {
  // The pipe must exist before the fork, so that the child inherits its write end and can hand its
  // message back.
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(out[0]);
    // The group is given up first: after setuid the process would no longer have the right to
    // change it. Exit code 3 tells the parent that root could not be dropped.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    // This text stays if the constructor throws nothing, so a start that should have been refused
    // fails the caller's comparison.
    std::string message = "started";
    try {
      engine::Engine e(engine::EngineOptions{.assetsDir = assets, .headless = true});
    } catch (const engine::LoadError& e) {
      message = e.what();
    } catch (const std::exception& e) {
      message = std::string("uncaught ") + typeid(e).name() + ": " + e.what();
    }
    const ssize_t written = ::write(out[1], message.data(), message.size());
    ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 4);
  }
  ::close(out[1]);
  std::string message;
  char buffer[512];
  // The loop ends when no write end is open any more, which is why the parent closes its own copy
  // first; with it open, read would wait forever.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) message.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  // EXPECT is used because ASSERT macros return without a value, which a function returning a
  // string does not allow.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;
  return message;
}

TEST(AssetFolderTest, AFolderOrEntryThatCannotBeReadIsNamed) {
  struct Case {
    const char* folder;  // made unreadable
    const char* message;
  };
  const Case cases[] = {
      {"sprites", "sprites: cannot be read (Permission denied)"},
      {"sounds", "sounds: cannot be read (Permission denied)"},
      {"animations", "animations: cannot be read (Permission denied)"},
      {"scenes", "scenes: cannot be read (Permission denied)"},
      {"templates/Rocks", "templates/Rocks: cannot be read (Permission denied)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    TempAssets assets;
    // Under a root runner the child becomes user 65534, so others need to read and enter the top
    // folder; otherwise the refusal could come from there and not from c.folder.
    fs::permissions(assets.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
    assets.Scene("Main", R"({"objects": []})");
    assets.Template("Rocks/Rock", R"({"name": "Rock"})");
    fs::create_directories(assets.Path() / c.folder);
    // The mode is taken away last, since a runner that is not root could not put files into the
    // folder afterwards.
    fs::permissions(assets.Path() / c.folder, fs::perms::none);
    EXPECT_EQ(StartRefusal(assets.Path()), c.message);
  }
}

TEST(AssetFolderTest, ALinkThatLoopsIsAFaultAndADanglingOneIsNoAsset) {
  TempAssets assets;
  fs::create_directories(assets.Path() / "templates");
  // Gone.json is never created, so the link leads nowhere.
  fs::create_symlink("Gone.json", assets.Path() / "templates" / ".#Rock.json");  // an editor's lock
  EXPECT_NO_THROW(engine::Engine(engine::EngineOptions{.assetsDir = assets.Path(), .headless = true}));
  // The relative target resolves inside templates to the link itself, so following it never ends.
  // The dangling link is still there, and the message must name the looping one.
  fs::create_symlink("Loop.json", assets.Path() / "templates" / "Loop.json");
  try {
    engine::Engine e(engine::EngineOptions{.assetsDir = assets.Path(), .headless = true});
    ADD_FAILURE() << "started";
  } catch (const engine::LoadError& e) {
    EXPECT_STREQ(e.what(), "templates/Loop.json: cannot be read (Too many levels of symbolic links)");
  }
}

}  // namespace
