#pragma once
#include <string>

#include "engine/Core/ComponentDescription.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };
template <> struct FieldCodec<TextAlign> { static void Read(const FieldReader& r, TextAlign& v); };

// Text in its rectangle, in the game's pixel font (assets/font.json). Lines
// break only at line breaks in the text. An outline colour rings every
// letter one font pixel wide, a shadow colour falls one font pixel down and
// right; a clear colour (the default) draws neither. Hidden while disabled.
class TextLabel : public Component {
  WARPLING_COMPONENT(TextLabel)
 public:
  const std::string& GetText() const { return text; }
  void SetText(const std::string& t) { text = t; }
  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float GetFontSize() const { return fontSize; }
  TextAlign GetAlign() const { return align; }
  void SetAlign(TextAlign a) { align = a; }
  Color GetOutline() const { return outline; }
  void SetOutline(Color c) { outline = c; }
  Color GetShadow() const { return shadow; }
  void SetShadow(Color c) { shadow = c; }
  void SetFontSize(float size) { fontSize = size; }

 private:
  std::string text;
  float fontSize = 32;  // reference pixels
  Color color;
  TextAlign align = TextAlign::Center;
  Color outline{0, 0, 0, 0};
  Color shadow{0, 0, 0, 0};
};

}  // namespace engine
