/*
 * Checks how sprite text files are read, from the file to the sprite that a scene field names.
 * Each engine gets an asset folder that was filled beforehand, because sprites are loaded while
 * the engine is being constructed. Good text is looked up again through the library; bad text must
 * end in a LoadError whose message tells its writer where to look.
 */
#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "engine/Core/Engine.hpp"
#include "engine/Render/SpriteAsset.hpp"

using namespace engine;

namespace {

// '#' is a palette character here as well as the first sign of a colour, so comments need another
// sign, ';'. Eight digits in a colour give its alpha too.
const char* ARROW = R"(; an arrow pointing right
pixelsPerUnit = 8
pivot = 0 1
palette:
# = #ff0000
o = #00ff0080
pixels:
#o..
##o.
)";

}  // namespace

TEST(SpriteFile, LoadsSizePaletteAndHeaderAtEngineStart) {
  AssetFolder assets;
  assets.Sprite("arrow", ARROW);
  Engine engine({.assetsDir = assets.Root()});
  const SpriteRef arrow = SpriteLibrary::Of(engine).Find("arrow");
  ASSERT_TRUE(arrow);
  EXPECT_EQ(arrow.Name(), "arrow");
  EXPECT_EQ(arrow.WidthPixels(), 4);
  EXPECT_EQ(arrow.asset->height, 2);
  EXPECT_FLOAT_EQ(arrow.PixelsPerUnit(), 8);
  // Pixels divided by pixelsPerUnit: 4 / 8 = 0.5.
  EXPECT_FLOAT_EQ(arrow.asset->WorldWidth(), 0.5f);
  EXPECT_EQ(arrow.asset->pivot, Vec2(0, 1));
  // '#' is a colour inside the pixel rows, '.' is transparent.
  EXPECT_EQ(arrow.asset->rgba[0], 0xff0000ffu);
  // Packed as RRGGBBAA; a six-digit colour such as the arrow's '#' gets ff as its alpha.
  EXPECT_EQ(arrow.asset->rgba[1], 0x00ff0080u);
  EXPECT_EQ(arrow.asset->rgba[2], 0u);
  // Rows are stored top line first: index 6 is 1 * 4 + 2, the 'o' in '##o.'.
  EXPECT_EQ(arrow.asset->rgba[6], 0x00ff0080u);
  EXPECT_FALSE(SpriteLibrary::Of(engine).Find("missing"));
}

TEST(SpriteFile, ErrorsNameTheFileAndLine) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Lines count from 1. The two borders of 2147483647 add up to more than a 32-bit int holds and
  // must still be refused. 1e999 is beyond a double and counts as no number, while 1e30 parses and
  // then fails the range check.
  const Case cases[] = {
      {"pixels:\nab\n", "arrow.txt:2: character 'a' is not in the palette"},
      {"palette:\na = #fff\npixels:\na\n", "arrow.txt:2: bad colour '#fff'"},
      {"palette:\nab = #ffffff\n", "arrow.txt:2: a palette entry names one character"},
      {"palette:\n. = #ffffff\n", "arrow.txt:2: a palette entry names one character"},
      {"palette:\na = #ffffff\na = #000000\n", "arrow.txt:3: character 'a' is in the palette twice"},
      {"palette:\na = #ffffff\npixels:\naa\na\n", "arrow.txt:5: row is 1 pixels wide, the first is 2"},
      {"pixelsPerUnit = 0\npixels:\n.\n", "arrow.txt:1: pixelsPerUnit needs a number above 0"},
      {"pivot = 0.5\npixels:\n.\n", "arrow.txt:1: pivot needs two numbers"},
      {"size = 3\n", "arrow.txt:1: unknown key 'size'"},
      {"just words\n", "arrow.txt:1: expected 'key = value'"},
      {"palette:\na = #ffffff\n", "no 'pixels:' section"},
      {"pixels:\n\n", "no pixel rows"},
      {"border = 2 2 2 2\npixels:\n...\n", "border is wider than the picture"},
      {"border = 1e30 0 0 0\npixels:\n...\n", "arrow.txt:1: border is wider than the picture"},
      {"border = 2147483647 2147483647 0 0\npixels:\n...\n", "arrow.txt:1: border is wider than the picture"},
      {"border = 1 1 1 nan\npixels:\n...\n", "arrow.txt:1: border needs four whole numbers"},
      {"pixelsPerUnit = 1e-30\npixels:\n.\n", "arrow.txt:1: pixelsPerUnit must be between 0.01 and 10000"},
      {"pixelsPerUnit = 1e30\npixels:\n.\n", "arrow.txt:1: pixelsPerUnit must be between 0.01 and 10000"},
      {"pixelsPerUnit = 1e999\npixels:\n.\n", "arrow.txt:1: pixelsPerUnit needs a number above 0"},
      {"pivot = 1e30 0\npixels:\n.\n", "arrow.txt:1: pivot fractions must be between -100 and 100"},
  };
  for (const Case& c : cases) {
    AssetFolder assets;
    assets.Sprite("arrow", c.text);
    try {
      Engine engine({.assetsDir = assets.Root()});
      // Records the failure and carries on, so one text that loads does not hide the cases after
      // it.
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what() << "\nwanted: " << c.expected;
    }
  }
}

TEST(SpriteFile, SceneFieldsNameSpritesAndRefuseUnknownOnes) {
  AssetFolder assets;
  assets.Sprite("arrow", ARROW);
  assets.Scene("Main", R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "arow"}]}]})");
  // The misspelt name is in the scene, so it comes to light in LoadScene; a throw here would
  // escape the try below.
  Engine engine({.assetsDir = assets.Root()});
  try {
    engine.GetScenes().LoadScene("Main");
    FAIL() << "loaded a scene with an unknown sprite";
  } catch (const LoadError& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find("'A'"), std::string::npos) << what;
    EXPECT_NE(what.find("sprite"), std::string::npos) << what;
    EXPECT_NE(what.find("unknown sprite 'arow'"), std::string::npos) << what;
  }
}
