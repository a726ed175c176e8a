/*
 * Turns UTF-8 text into textured quads of a bitmap font. The constructor does the checking and
 * preparing once: it reads the JSON description, measures each glyph from the sheet's pixels and
 * adds a second, thickened sheet to the sprite store; lookups and layout afterwards only read that
 * state. The description's rows, Missing and Layout share one decoder, so characters are matched
 * as code points. Layout places glyphs in font pixels first, then scales them and emits quads
 * layer by layer from one of the two sheets.
 */
#include "PixelFont.hpp"

#include <algorithm>
#include <cmath>

#include "Audio/StrictObject.hpp"
#include "Core/LoadContext.hpp"
#include "SpriteStore.hpp"

namespace engine {

namespace {

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xc0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xe0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    s += static_cast<char>(0xf0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    s += static_cast<char>(0x80 | (c & 0x3f));
  }
  return s;
}

// The low byte of a pixel decides whether it is inked. Coordinates outside the sheet count as
// empty.
bool Inked(const SpriteAsset& s, int x, int y) {
  return x >= 0 && y >= 0 && x < s.width && y < s.height && (s.rgba[static_cast<size_t>(y) * s.width + x] & 0xffu);
}

constexpr char32_t REPLACEMENT = 0xfffd;

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    const int extra = b < 0x80 ? 0 : (b & 0xe0) == 0xc0 ? 1 : (b & 0xf0) == 0xe0 ? 2 : (b & 0xf8) == 0xf0 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {  // cut short
      out += REPLACEMENT;
      ++i;
      continue;
    }
    // Shifting 0x3f by the count leaves the payload bits of the lead byte: for C3 A9, extra is 1,
    // 0xc3 & 0x1f is 3, and (3 << 6) | 0x29 gives U+00E9.
    char32_t c = extra == 0 ? b : b & (0x3f >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xc0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3f);
    }
    if (!ok) {
      out += REPLACEMENT;
      // Only the lead byte is dropped, so what follows is read afresh: C3 41 becomes U+FFFD and
      // then 'A'.
      ++i;
      continue;
    }
    out += c;
    i += extra + 1;
  }
  return out;
}

PixelFont::PixelFont(const std::filesystem::path& file, const std::string& label, SpriteStore& store) {
  const nlohmann::json doc = ParseJsonFile(file, label);
  StrictObject o(doc, label);
  const std::string sprite = o.String("sprite");
  const SpriteRef sheet = store.Find(sprite);
  if (!sheet) o.Fail("sprite", "no sprite '" + sprite + "' (assets/sprites/" + sprite + ".txt)");
  sheet_ = sheet.asset;
  cellW_ = static_cast<int>(o.RequiredNumber("cellWidth", 1, 64));
  cellH_ = static_cast<int>(o.RequiredNumber("cellHeight", 1, 64));
  // Each bound rests on the value before it, which keeps capTop_ from going negative: cell height
  // 12, baseline 9 and capHeight 7 give capTop_ 2.
  const int baseline = static_cast<int>(o.RequiredNumber("baseline", 1, cellH_));
  capHeight_ = static_cast<int>(o.RequiredNumber("capHeight", 1, baseline));
  capTop_ = baseline - capHeight_;
  lineHeight_ = static_cast<int>(o.RequiredNumber("lineHeight", 1, 256));
  spaceWidth_ = static_cast<int>(o.RequiredNumber("spaceWidth", 0, 64));
  spacing_ = static_cast<int>(o.Number("letterSpacing", 1, 0, 16));
  size_ = static_cast<float>(o.RequiredNumber("size", 1, 256));
  const auto& rows = o.Array("rows");
  o.Finish();
  const int columns = sheet_->width / cellW_;
  if (sheet_->width % cellW_ || sheet_->height % cellH_)
    o.Fail("cellWidth", "the sheet (" + std::to_string(sheet_->width) + "x" + std::to_string(sheet_->height) +
                            ") is not made of whole cells");
  if (static_cast<int>(rows.size()) > sheet_->height / cellH_)
    o.Fail("rows", "lists " + std::to_string(rows.size()) + " rows of cells, the sheet has " +
                       std::to_string(sheet_->height / cellH_));
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!rows[r].is_string()) o.Fail("rows", "row " + std::to_string(r) + " is not a text");
    const std::u32string chars = DecodeUtf8(rows[r].get<std::string>());
    if (static_cast<int>(chars.size()) > columns)
      o.Fail("rows", "row " + std::to_string(r) + " has " + std::to_string(chars.size()) + " characters, the sheet " +
                         std::to_string(columns) + " cells");
    for (size_t c = 0; c < chars.size(); ++c) {
      const char32_t ch = chars[c];
      const std::string name = "'" + Utf8(ch) + "'";
      // Layout handles space and line break without a glyph, and U+FFFD is what a broken sequence
      // decodes to, so bad UTF-8 in a row is refused here as well.
      if (ch == U' ' || ch == U'\n' || ch == REPLACEMENT)
        o.Fail("rows", "row " + std::to_string(r) + ": " + name + " cannot have a glyph");
      if (glyphs_.count(ch)) o.Fail("rows", name + " is listed twice");
      Glyph g{static_cast<int>(c) * cellW_, static_cast<int>(r) * cellH_, 0};
      // Columns run in the outer loop from left to right, so the last inked one wins: ink in
      // columns 0 to 4 gives width 5. Empty columns at the left stay part of the glyph.
      for (int x = 0; x < cellW_; ++x)
        for (int y = 0; y < cellH_; ++y)
          if (Inked(*sheet_, g.cellX + x, g.cellY + y)) g.width = x + 1;
      if (g.width == 0)
        o.Fail("rows", name + " (row " + std::to_string(r) + ", cell " + std::to_string(c) + ") has no pixels");
      glyphs_[ch] = g;
    }
  }
  // The outline sheet: every cell grown by one pixel all round, each glyph's
  // pixels spread to their eight neighbours, in white for tinting.
  SpriteAsset out;
  out.name = sprite + "/outline";  // no file can have this name
  const int ow = cellW_ + 2, oh = cellH_ + 2, cols = columns, lines = sheet_->height / cellH_;
  out.width = ow * cols;
  out.height = oh * lines;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height, 0);
  for (int cy = 0; cy < lines; ++cy)
    for (int cx = 0; cx < cols; ++cx)
      for (int y = 0; y < oh; ++y)
        for (int x = 0; x < ow; ++x) {
          bool near = false;
          for (int dy = -1; dy <= 1 && !near; ++dy)
            for (int dx = -1; dx <= 1 && !near; ++dx) {
              // x - 1 and y - 1 turn outline-cell coordinates into source-cell ones. The test
              // against the cell's own bounds keeps a neighbouring cell's ink from spreading into
              // this one. The centre pixel counts too, so the result is a filled shape, not a
              // hollow rim.
              const int sx = x - 1 + dx, sy = y - 1 + dy;
              near = sx >= 0 && sy >= 0 && sx < cellW_ && sy < cellH_ &&
                     Inked(*sheet_, cx * cellW_ + sx, cy * cellH_ + sy);
            }
          if (near) out.rgba[static_cast<size_t>(cy * oh + y) * out.width + cx * ow + x] = 0xffffffffu;
        }
  // Both sheets are kept as bare pointers into the store, which must therefore outlive the font
  // and leave these assets where they are.
  outlineSheet_ = &store.Add(std::move(out));
}

const PixelFont::Glyph* PixelFont::Find(char32_t c) const {
  auto it = glyphs_.find(c);
  return it == glyphs_.end() ? nullptr : &it->second;
}

std::u32string PixelFont::Missing(const std::string& text) const {
  std::u32string missing;
  for (char32_t c : DecodeUtf8(text))
    if (c != U' ' && c != U'\n' && !Find(c) && missing.find(c) == std::u32string::npos) missing += c;
  return missing;
}

// A label of size 20 in a font of size 10 at canvas scale 1.5 gives 3; tiny labels stop at 1
// rather than vanish.
int PixelFont::PixelFor(float labelSize, float canvasScale) const {
  return std::max(1, static_cast<int>(std::lround(labelSize / size_ * canvasScale)));
}

std::vector<PixelFont::Quad> PixelFont::Layout(const std::string& text, const Style& style, float x, float y, float w,
                                               float h) const {
  std::vector<Quad> out;
  const float k = std::max(1.0f, std::round(style.pixel));
  // Lines of glyphs with their pen positions, in font pixels.
  struct Placed {
    const Glyph* g;
    int pen;
  };
  std::vector<std::vector<Placed>> lines(1);
  std::vector<int> widths(1, 0);
  const Glyph* unknown = Find(U'?');
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U'\n') {
      lines.emplace_back();
      widths.push_back(0);
      continue;
    }
    // Fetched anew for each character, because a line break grows widths and may move its
    // elements.
    int& pen = widths.back();
    if (c == U' ') {
      pen += spaceWidth_;
      continue;
    }
    const Glyph* g = Find(c);
    if (!g) g = unknown;  // shown, so that a missing glyph is seen
    if (!g) continue;
    lines.back().push_back({g, pen});
    pen += g->width + spacing_;
  }
  const int count = static_cast<int>(lines.size());
  // The block runs from the top of the first line's capitals to the baseline of the last: two
  // lines at lineHeight 12, capHeight 7 and k 3 take (12 + 7) * 3 = 57 pixels, so in a box 97 high
  // they start 20 down.
  const float blockH = ((count - 1) * lineHeight_ + capHeight_) * k;
  const float top = std::round(y + (h - blockH) / 2);
  const float outlineK = style.outline ? k : 0;
  for (int layer = 0; layer < 3; ++layer) {
    if (layer == 0 && !style.shadow) continue;
    if (layer == 1 && !style.outline) continue;
    // The shadow falls one font pixel down and right of what it shades.
    const float shift = layer == 0 ? k : 0;
    // An outlined text casts the shadow of its outline, so layer 0 then uses the thickened sheet
    // too.
    const bool grown = layer == 1 || (layer == 0 && style.outline);
    const SpriteAsset& sheet = grown ? *outlineSheet_ : *sheet_;
    for (int i = 0; i < count; ++i) {
      // A line's width leaves out the spacing after its last glyph.
      const int lineW = lines[i].empty() ? widths[i] : std::max(0, widths[i] - spacing_);
      float left = x;
      if (style.align == TextAlign::Center) left = x + (w - lineW * k) / 2;
      else if (style.align == TextAlign::Right) left = x + w - lineW * k - outlineK;
      else left = x + outlineK;
      left = std::round(left);
      const float lineTop = top + i * lineHeight_ * k - capTop_ * k;
      for (const Placed& p : lines[i]) {
        Quad q;
        q.page = sheet.atlasPage;
        q.layer = layer;
        const float gx = left + p.pen * k + shift, gy = lineTop + shift;
        if (grown) {
          // The grown sheet has the same cell numbers at a wider pitch: with cellW_ 8, cellX 16 is
          // cell 2 and starts at 20. The quad begins one font pixel up and left to cover the added
          // border, which keeps the letter aligned on top of it.
          const int cx = p.g->cellX / cellW_ * (cellW_ + 2), cy = p.g->cellY / cellH_ * (cellH_ + 2);
          q.x = gx - k, q.y = gy - k, q.w = (p.g->width + 2) * k, q.h = (cellH_ + 2) * k;
          q.u0 = float(sheet.atlasX + cx), q.v0 = float(sheet.atlasY + cy);
          q.u1 = q.u0 + p.g->width + 2, q.v1 = q.v0 + cellH_ + 2;
        } else {
          q.x = gx, q.y = gy, q.w = p.g->width * k, q.h = cellH_ * k;
          q.u0 = float(sheet.atlasX + p.g->cellX), q.v0 = float(sheet.atlasY + p.g->cellY);
          q.u1 = q.u0 + p.g->width, q.v1 = q.v0 + cellH_;
        }
        out.push_back(q);
      }
    }
  }
  return out;
}

}  // namespace engine
