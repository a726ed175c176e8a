/*
 * Registers a text label's fields and its SetText operation, and reads alignment names from scene
 * data.
 */
#include "engine/UI/TextLabel.hpp"

namespace engine {

// Names match exactly, capitals included, so "left" fails like any unknown word.
void FieldCodec<TextAlign>::Read(const FieldReader& r, TextAlign& v) {
  const std::string s = r.String();
  if (s == "Left") v = TextAlign::Left;
  else if (s == "Center") v = TextAlign::Center;
  else if (s == "Right") v = TextAlign::Right;
  else r.Fail("unknown alignment '" + s + "' (Left, Center or Right)");
}

WARPLING_REGISTER(TextLabel) {
  d.Field("text", &TextLabel::text);
  d.Field("fontSize", &TextLabel::fontSize);
  d.Field("color", &TextLabel::color);
  d.Field("align", &TextLabel::align);
  d.Field("outline", &TextLabel::outline);
  d.Field("shadow", &TextLabel::shadow);
  d.Operation("SetText", &TextLabel::SetText);
}

}  // namespace engine
