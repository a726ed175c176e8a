#include <gtest/gtest.h>

#include "AssetFolder.hpp"
#include "Core/LoadContext.hpp"
#include "Render/PixelFont.hpp"
#include "Render/SpriteFile.hpp"
#include "Render/SpriteStore.hpp"

using namespace engine;

namespace {

// Three cells of 4x5: 'A' two pixels wide, 'B' three, '?' one; the capitals
// are rows 1 to 3, row 4 is below the baseline.
const char* SHEET = R"(palette:
# = #ffffff
pixels:
............
##..###.#...
##..###.#...
##..###.....
......#.#...
)";

const char* FONT = R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4,
  "capHeight": 3, "lineHeight": 5, "spaceWidth": 2, "letterSpacing": 1, "rows": ["AB?"]})";

struct Fixture {
  AssetFolder folder;
  SpriteStore store;
  std::unique_ptr<PixelFont> font;
  explicit Fixture(const std::string& description = FONT, const std::string& sheet = SHEET) {
    store.Add(SpriteFile::Parse(sheet, "glyphs", "sprites/glyphs.txt"));
    folder.Write("font.json", description);
    font = std::make_unique<PixelFont>(folder.Root() / "font.json", "font.json", store);
  }
  std::vector<PixelFont::Quad> Lay(const std::string& text, TextAlign align, float pixel = 2, bool outline = false,
                                   bool shadow = false) {
    PixelFont::Style s{pixel, align, outline, shadow};
    return font->Layout(text, s, 100, 50, 40, 20);
  }
};

TEST(PixelFont, LaysLettersOutByTheirWidthsAlignedAndCentredOnTheCapitals) {
  Fixture f;
  const SpriteAsset& sheet = *f.store.Find("glyphs").asset;
  // "A B" is 2 + 1 + 2 (space) + 3 = 8 font pixels, 16 window pixels at 2 a pixel.
  struct Case {
    TextAlign align;
    float firstX;
  } cases[] = {{TextAlign::Left, 100}, {TextAlign::Center, 112}, {TextAlign::Right, 124}};
  for (const Case& c : cases) {
    const auto q = f.Lay("A B", c.align);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].x, c.firstX);
    EXPECT_FLOAT_EQ(q[1].x, c.firstX + 10);  // after A, its spacing and the space
    EXPECT_FLOAT_EQ(q[0].w, 4);
    EXPECT_FLOAT_EQ(q[1].w, 6);
    // Capitals 3 font pixels high, centred in the 20-pixel box: cap top at 57,
    // so the cell (one free row above the capitals) starts at 55.
    EXPECT_FLOAT_EQ(q[0].y, 55);
    EXPECT_FLOAT_EQ(q[0].h, 10);
    EXPECT_FLOAT_EQ(q[1].u0, sheet.atlasX + 4.0f);
    EXPECT_FLOAT_EQ(q[1].u1, sheet.atlasX + 7.0f);
  }
  // Two lines: each aligned on its own, the block of 5 + 3 font pixels centred.
  const auto two = f.Lay("AB\nA", TextAlign::Right);
  ASSERT_EQ(two.size(), 3u);
  EXPECT_FLOAT_EQ(two[1].x + two[1].w, 140);
  EXPECT_FLOAT_EQ(two[2].x + two[2].w, 140);
  EXPECT_FLOAT_EQ(two[0].y, 50 + 2 - 2);
  EXPECT_FLOAT_EQ(two[2].y - two[0].y, 10);
  // A font pixel is always a whole number of window pixels.
  EXPECT_FLOAT_EQ(f.Lay("A", TextAlign::Left, 2.4f)[0].w, 4);
  EXPECT_EQ(f.font->PixelFor(32, 1.0f), 6);
  EXPECT_EQ(f.font->PixelFor(1, 0.5f), 1);
}

TEST(PixelFont, OutlineAndShadowComeFirstFromTheGrownSheet) {
  Fixture f;
  const auto q = f.Lay("AB", TextAlign::Left, 2, true, true);
  ASSERT_EQ(q.size(), 6u);
  EXPECT_EQ(q[0].layer, 0);
  EXPECT_EQ(q[2].layer, 1);
  EXPECT_EQ(q[4].layer, 2);
  // The outline rings the letter one font pixel wide on every side, and the
  // left-aligned text moves in so that the ring stays in the box.
  EXPECT_FLOAT_EQ(q[4].x, 102);
  EXPECT_FLOAT_EQ(q[2].x, q[4].x - 2);
  EXPECT_FLOAT_EQ(q[2].w, q[4].w + 4);
  EXPECT_FLOAT_EQ(q[2].h, q[4].h + 4);
  EXPECT_FLOAT_EQ(q[0].x, q[2].x + 2);  // the shadow: one font pixel down and right
  EXPECT_FLOAT_EQ(q[0].y, q[2].y + 2);
  // The grown sheet holds the letter spread to its eight neighbours.
  const SpriteAsset& grown = *f.store.Find("glyphs/outline").asset;
  EXPECT_EQ(grown.width, 18);
  auto at = [&](int x, int y) { return grown.rgba[static_cast<size_t>(y) * grown.width + x] != 0; };
  EXPECT_TRUE(at(0, 1));  // up-left of A's first pixel
  EXPECT_TRUE(at(3, 5));  // down-right of its last
  EXPECT_FALSE(at(4, 1));
  EXPECT_FALSE(at(0, 0));
}

TEST(PixelFont, UnknownCharactersShowAsAQuestionMarkAndAreListedOnce) {
  Fixture f(R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4,
    "capHeight": 3, "lineHeight": 5, "spaceWidth": 2, "rows": ["A\u00a9?"]})");
  EXPECT_EQ(f.font->Missing("A \u00a9\nA?"), U"");  // a space and a line break need none
  EXPECT_EQ(f.font->Missing("xAx\u00e9x"), U"x\u00e9");
  EXPECT_EQ(f.font->Missing("\xff"), U"\ufffd");  // broken UTF-8 is a missing glyph too
  const auto q = f.Lay("x", TextAlign::Left);
  ASSERT_EQ(q.size(), 1u);
  EXPECT_FLOAT_EQ(q[0].w, 2);  // '?' is one pixel wide
  EXPECT_EQ(DecodeUtf8("a\u00a9\u2026"), U"a\u00a9\u2026");
  EXPECT_EQ(DecodeUtf8("a\xc3"), U"a\ufffd");  // cut short
}

TEST(PixelFont, ABrokenDescriptionNamesItsFileAndField) {
  struct Case {
    std::string json, expected;
  } cases[] = {
      {R"({"sprite": "nope", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 3,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["A"]})",
       "font.json: field 'sprite': no sprite 'nope'"},
      {R"({"sprite": "glyphs", "size": 5, "cellWidth": 5, "cellHeight": 5, "baseline": 4, "capHeight": 3,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["A"]})",
       "not made of whole cells"},
      {R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 3,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["AA"]})",
       "'A' is listed twice"},
      {R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 3,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["ABCD"]})",
       "row 0 has 4 characters, the sheet 3 cells"},
      {R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 3,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["A B"]})",
       "' ' cannot have a glyph"},
      {R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 3,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["A", "B"]})",
       "lists 2 rows of cells, the sheet has 1"},
      {R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 3,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["A"], "bold": true})",
       "field 'bold': unknown field"},
      {R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 5,
          "lineHeight": 5, "spaceWidth": 2, "rows": ["A"]})",
       "field 'capHeight': must be between 1 and 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Fixture f(c.json);
      ADD_FAILURE() << "loaded";
    } catch (const LoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // A cell without pixels cannot be measured.
  const std::string blank = "palette:\n# = #ffffff\npixels:\n....##..\n....##..\n........\n........\n........\n";
  try {
    Fixture f(R"({"sprite": "glyphs", "size": 5, "cellWidth": 4, "cellHeight": 5, "baseline": 4, "capHeight": 3,
      "lineHeight": 5, "spaceWidth": 2, "rows": ["AB"]})",
              blank);
    ADD_FAILURE() << "loaded";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find("'A' (row 0, cell 0) has no pixels"), std::string::npos) << e.what();
  }
}

}  // namespace
