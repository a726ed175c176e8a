#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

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
  struct Case { const char* xdg; const char* home; std::string expected; };
  const Case cases[] = {
      {"/x/data", "/home/p", "/x/data/warpling"},
      {"", "/home/p", "/home/p/.local/share/warpling"},   // empty counts as unset
      {nullptr, "/home/p", "/home/p/.local/share/warpling"},
  };
  for (auto& c : cases) {
    xdg.Set(c.xdg);
    home.Set(c.home);
    EXPECT_EQ(engine::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // Without HOME it still is an absolute folder of the user's, never the working folder.
  xdg.Set(nullptr);
  home.Set(nullptr);
  EXPECT_EQ(engine::DefaultDataDir().front(), '/');
}

}  // namespace
