/*
 * Turns the text of one pixel-art file into a SpriteAsset in a single pass over its lines. A
 * section state decides how a line is read: header keys first, then palette entries, then pixel
 * rows, which run to the end of the text. Rows are checked against the palette as they come in, so
 * the palette must precede them, and become colours only after the last line. A failed check
 * throws LoadError, so no half-read sprite is returned.
 */
#include "SpriteFile.hpp"

#include <cmath>
#include <map>
#include <sstream>

#include "engine/Core/FieldReader.hpp"

namespace engine {

namespace {

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const auto b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool ParseHexColour(const std::string& s, uint32_t& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Checked first because stoul would stop at a bad character and accept the digits before it. Six
  // or eight hex digits fit 32 bits.
  if (s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) return false;
  out = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  // Six digits carry no alpha, so they move up a byte and become opaque: #ff8000 gives 0xff8000ff.
  if (s.size() == 7) out = (out << 8) | 0xffu;
  return true;
}

bool ParseFloats(const std::string& s, float* out, int count) {
  std::istringstream in(s);
  for (int i = 0; i < count; ++i)
    if (!(in >> out[i]) || !std::isfinite(out[i])) return false;
  // Text left after the last number is an error, so "1 2 3" is refused where two are wanted.
  std::string rest;
  return !(in >> rest);
}

}  // namespace

SpriteAsset SpriteFile::Parse(const std::string& text, const std::string& name, const std::string& fileLabel,
                              SpriteBorder* border) {
  SpriteAsset sprite;
  sprite.name = name;
  std::map<char, uint32_t> palette;
  std::vector<std::string> rows;
  enum class Section { Header, Palette, Pixels } section = Section::Header;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Always throws, so code after a failed check is never reached. After the loop lineNo still
  // holds the last line read.
  auto fail = [&](const std::string& why) -> void {
    throw LoadError(fileLabel + ":" + std::to_string(lineNo) + ": " + why);
  };
  bool sawPixels = false;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (section == Section::Pixels) {
      // Pixel rows are taken as written, so '#' and ';' are fine colours here.
      const std::string row = Trim(raw);
      if (row.empty()) {
        // Blank lines may come before the first row but not after it, not even at the end; the
        // newline closing the last row makes no extra line.
        if (!rows.empty()) fail("blank line inside the pixel rows");
        continue;
      }
      for (char c : row)
        if (c != '.' && !palette.count(c)) fail(std::string("character '") + c + "' is not in the palette");
      if (!rows.empty() && row.size() != rows.front().size())
        fail("row is " + std::to_string(row.size()) + " pixels wide, the first is " +
             std::to_string(rows.front().size()));
      rows.push_back(row);
      continue;
    }
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    if (line == "palette:") {
      section = Section::Palette;
      continue;
    }
    if (line == "pixels:") {
      section = Section::Pixels;
      sawPixels = true;
      continue;
    }
    const auto eq = line.find('=');
    if (section == Section::Palette) {
      // "X = #rrggbb[aa]" with X a single character.
      if (eq == std::string::npos) fail("expected 'X = #rrggbb' in the palette");
      const std::string key = Trim(line.substr(0, eq));
      const std::string value = Trim(line.substr(eq + 1));
      if (key.size() != 1 || key[0] == '.' || key[0] == ' ')
        fail("a palette entry names one character other than '.', got '" + key + "'");
      if (palette.count(key[0])) fail("character '" + key + "' is in the palette twice");
      uint32_t colour = 0;
      if (!ParseHexColour(value, colour)) fail("bad colour '" + value + "' (expected #rrggbb or #rrggbbaa)");
      palette[key[0]] = colour;
      continue;
    }
    if (eq == std::string::npos) fail("expected 'key = value', 'palette:' or 'pixels:'");
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    float f[4];
    if (key == "pixelsPerUnit") {
      // Bounded so that sizes in world units stay sensible numbers.
      if (!ParseFloats(value, f, 1) || !(f[0] > 0)) fail("pixelsPerUnit needs a number above 0");
      if (f[0] < 0.01f || f[0] > 10000) fail("pixelsPerUnit must be between 0.01 and 10000");
      sprite.pixelsPerUnit = f[0];
    } else if (key == "pivot") {
      if (!ParseFloats(value, f, 2)) fail("pivot needs two numbers (fractions of the picture)");
      if (std::fabs(f[0]) > 100 || std::fabs(f[1]) > 100) fail("pivot fractions must be between -100 and 100");
      sprite.pivot = {f[0], f[1]};
    } else if (key == "border") {
      if (!ParseFloats(value, f, 4)) fail("border needs four whole numbers: left bottom right top");
      for (float v : f)
        if (v < 0 || v != std::floor(v)) fail("border needs four whole numbers: left bottom right top");
        else if (v > 100000) fail("border is wider than the picture");  // before it becomes an int
      // Without a border to fill, the values are still checked, then dropped.
      if (border) *border = {int(f[0]), int(f[1]), int(f[2]), int(f[3])};
    } else {
      fail("unknown key '" + key + "' (known: pixelsPerUnit, pivot, border)");
    }
  }
  if (!sawPixels) fail("no 'pixels:' section");
  if (rows.empty()) fail("no pixel rows");
  sprite.width = static_cast<int>(rows.front().size());
  sprite.height = static_cast<int>(rows.size());
  // Waits until here because the size is known only once all rows are in: left 3 and right 3 fit a
  // width of 6 but not 5.
  if (border && (border->left + border->right > sprite.width || border->top + border->bottom > sprite.height))
    throw LoadError(fileLabel + ": border is wider than the picture");
  sprite.rgba.reserve(static_cast<size_t>(sprite.width) * sprite.height);
  // The rows were checked against the palette above, so this lookup adds no entry. Rows "a." and
  // ".a" with a = #ff0000 give 0xff0000ff, 0, 0, 0xff0000ff.
  for (auto& row : rows)
    for (char c : row) sprite.rgba.push_back(c == '.' ? 0u : palette[c]);
  return sprite;
}

}  // namespace engine
