#pragma once
#include <string>

#include "engine/Core/ComponentDescription.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };
template <> struct FieldCodec<TextAlign> { static void Read(const FieldReader& r, TextAlign& v); };

// Text in its rectangle, in the game's font. Hidden while disabled.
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
  bool IsBold() const { return bold; }
  void SetFontSize(float size) { fontSize = size; }

 private:
  std::string text;
  float fontSize = 32;   // reference pixels
  Color color;
  TextAlign align = TextAlign::Center;
  bool bold = true;
};

}  // namespace engine
