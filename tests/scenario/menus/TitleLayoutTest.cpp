// The title screen's buttons keep apart at every screen shape, with room for
// the focus mark between them, and stay inside the window.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RunBinary.hpp"
#include "TempAssets.hpp"

using nlohmann::json;
using testing_support::TempDir;

namespace {

struct Box {
  std::string name;
  float x, y, w, h;
};

// Window pixels two buttons keep between them: a focus mark on each still clears the other.
constexpr float GAP = 10;

TEST(TitleLayout, ButtonsKeepApartAndInsideTheWindowAtEveryShape) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1170, 540}, std::pair{960, 720}, std::pair{2340, 1080}}) {
    const std::string shape = std::to_string(w) + "x" + std::to_string(h);
    TempDir files;
    const auto r = testing_support::RunWarpling({"--headless", "--assets", WARPLING_SOURCE_DIR "/assets", "--data-dir",
                                                 (files.Path() / "data").string(), "--scene", "Menu", "--frames", "3",
                                                 "--window", shape, "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Box> boxes;
    for (const auto& l : r.Lines()) {
      const json j = json::parse(l);
      if (j["type"] != "ui") continue;
      boxes.clear();
      for (const auto& e : j["elements"])
        if (e.value("interactable", false) || e["name"] == "version") {
          const auto& b = e["rect"];
          boxes.push_back({e["name"], b[0], b[1], b[2], b[3]});
        }
    }
    ASSERT_GE(boxes.size(), 7u) << shape;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= w && a.y + a.h <= h) << shape << ": " << a.name << " leaves";
      for (size_t k = i + 1; k < boxes.size(); ++k) {
        const Box& b = boxes[k];
        const bool apart =
            a.x + a.w + GAP <= b.x || b.x + b.w + GAP <= a.x || a.y + a.h + GAP <= b.y || b.y + b.h + GAP <= a.y;
        EXPECT_TRUE(apart) << shape << ": " << a.name << " and " << b.name << " crowd each other";
      }
    }
  }
}

}  // namespace
