#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/App/Runner.hpp"

namespace {

class Env {
 public:
  explicit Env(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~Env() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  void Set(const char* value) {
    if (value) setenv(name_, value, 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgThenHome) {
  Env xdg("XDG_DATA_HOME"), home("HOME");
  struct Case {
    const char* xdg;
    const char* home;
    std::string expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/warpling"},
      {"", "/home/p", "/home/p/.local/share/warpling"},  // empty counts as unset
      {nullptr, "/home/p", "/home/p/.local/share/warpling"},
      {"data", "/home/p", "/home/p/.local/share/warpling"},  // relative: ignored
      {"./x", "/home/p", "/home/p/.local/share/warpling"},
  };
  for (auto& c : cases) {
    xdg.Set(c.xdg);
    home.Set(c.home);
    EXPECT_EQ(engine::DefaultDataDir("warpling"), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // Without HOME it still is an absolute folder of the user's, never the working folder.
  xdg.Set(nullptr);
  home.Set(nullptr);
  EXPECT_EQ(engine::DefaultDataDir("warpling").front(), '/');
}

// Nothing beside this test program: no assets, and the answer says where it looked.
TEST(FindAssetsDir, SaysWhereItLookedWhenNothingIsThere) {
  Env variable("NO_SUCH_APP_ASSETS");
  variable.Set(nullptr);
  engine::AppIdentity app;
  app.name = "no-such-app";
  app.assetsVariable = "NO_SUCH_APP_ASSETS";
  std::vector<std::string> lookedIn;
  EXPECT_EQ(engine::FindAssetsDir("", app, &lookedIn), "");
  ASSERT_EQ(lookedIn.size(), 3u);
  EXPECT_EQ(lookedIn[0], "$NO_SUCH_APP_ASSETS (not set)");
  EXPECT_EQ(lookedIn[1].substr(lookedIn[1].size() - 7), "/assets");
  EXPECT_NE(lookedIn[2].find("share/no-such-app/assets"), std::string::npos);
  const std::string message = engine::NoAssetsMessage(lookedIn);
  for (const auto& where : lookedIn) EXPECT_NE(message.find(where), std::string::npos) << message;

  // What is asked for, then the variable, win over any search.
  EXPECT_EQ(engine::FindAssetsDir("/given", app), "/given");
  variable.Set("/from/variable");
  EXPECT_EQ(engine::FindAssetsDir("", app), "/from/variable");
}

}  // namespace
