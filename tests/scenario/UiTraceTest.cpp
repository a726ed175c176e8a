// The real program, headless: the ui lines of its trace, a scripted press on
// a button, and a screenshot file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the program through the shell with its trace on standard output and parses each line as one
// JSON value. The arguments are appended as they stand. If the process cannot be started the
// result is empty, which the callers' size checks turn into a failure.
std::vector<nlohmann::json> RunDemo(const std::string& args) {
  const std::string cmd = std::string(WARPLING_BINARY) + " --headless --assets " WARPLING_SOURCE_DIR "/assets " +
                          "--scene-file " WARPLING_SOURCE_DIR "/tests/scenario/data/RenderDemo.json --trace - " + args;
  std::vector<nlohmann::json> lines;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return lines;
  std::array<char, 1 << 16> buf;
  std::string text;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) text.append(buf.data(), n);
  // Waits for the program to end; 0 means that it exited normally with code 0.
  EXPECT_EQ(pclose(p), 0) << cmd;
  size_t start = 0;
  // Takes only text that ends in a newline, so an unfinished last line is not parsed.
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(nlohmann::json::parse(text.substr(start, end - start)));
  return lines;
}

std::vector<nlohmann::json> UiLines(const std::vector<nlohmann::json>& lines) {
  std::vector<nlohmann::json> out;
  for (auto& l : lines)
    if (l["type"] == "ui") out.push_back(l);
  return out;
}

}  // namespace

TEST(UiTrace, ListsButtonsAndLabelsInWindowPixelsAfterActivation) {
  const auto ui = UiLines(RunDemo("--frames 3"));
  ASSERT_EQ(ui.size(), 1u);  // nothing changes after the first
  EXPECT_EQ(ui[0]["frame"], 0);
  const auto expected = nlohmann::json::parse(R"([
    {"name": "Title", "rect": [0, 10, 1280, 80], "interactable": false, "text": "Warpling"},
    {"name": "leave", "rect": [1170, 20, 90, 90], "interactable": true},
    {"name": "leaveText", "rect": [1170, 20, 90, 90], "interactable": false, "text": "II"},
    {"name": "play", "rect": [490, 600, 300, 90], "interactable": false},
    {"name": "playText", "rect": [490, 600, 300, 90], "interactable": false, "text": "Play"}])");
  EXPECT_EQ(ui[0]["elements"], expected) << ui[0].dump();
}

TEST(UiTrace, ScriptedPressClicksTheButtonAndTheLabelChange) {
  const auto script = std::filesystem::temp_directory_path() / "warpling-ui-press.txt";
  // The temporary stream closes at the end of this statement, so the script is completely written
  // before the program opens it.
  std::ofstream(script) << "@5 press leave\n";
  const auto lines = RunDemo("--frames 12 --input " + script.string());
  const auto ui = UiLines(lines);
  ASSERT_EQ(ui.size(), 2u);
  EXPECT_EQ(ui[1]["elements"][0]["text"], "Paused");
  EXPECT_EQ(ui[1]["frame"], 7);  // down in frame 5, up in frame 7: the change is traced with that frame
  std::filesystem::remove(script);
}

TEST(UiTrace, ScreenshotIsAPngOfTheWindowSize) {
  const auto file = std::filesystem::temp_directory_path() / "warpling-ui-shot.png";
  // A picture left by an earlier run would otherwise satisfy the checks even if this run wrote
  // none.
  std::filesystem::remove(file);
  RunDemo("--frames 3 --screenshot 2:" + file.string());
  std::ifstream in(file, std::ios::binary);
  // Enough for the 8-byte PNG signature, the length and type of the first chunk, and the width and
  // height that follow at bytes 16 and 20.
  std::vector<unsigned char> head(24);
  ASSERT_TRUE(in.read(reinterpret_cast<char*>(head.data()), 24));
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  // PNG stores numbers with the highest byte first: 0, 0, 5, 0 gives 5 * 256 = 1280, and 0, 0, 2,
  // 208 gives 2 * 256 + 208 = 720.
  auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 720);
  std::filesystem::remove(file);
}
