// The component that shows text, in its view's foreground colour. Every title, value and message is one, or has one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "gui/render/component.h"
#include "gui/text/text_layout.h"
#include "platform/base/guid.h"

namespace gui {

struct LabelStyle : TextFormat {
  int text_size = 18;
  std::optional<Guid> font;  // A key of the font table; without one, the default font.

  // Between the view's edges and the text.
  int inset_x = 0;
  int inset_y = 0;
  int extra_left_offset = 0;
  int extra_right_inset = 0;

  int blur_radius = 0;  // Softens the text itself, in the view's blur style.

  // For a view whose shadow is enabled.
  int shadow_margin = 4;
  gfx::Colour shadow_colour = gfx::kBlack;
};

class CTextLabel final : public CComponent {
 public:
  static constexpr ClassRecord kClass{"CTextLabel"};

  explicit CTextLabel(CView& parent);

  const LabelStyle& GetStyle() const { return style_; }
  // `label.EditStyle().text_size = 14`. The label is redrawn, but keeps its size until the next SetText().
  LabelStyle& EditStyle();

  const std::u16string& GetText() const { return text_; }
  // Copies `text`, which may hold colour escapes, and sizes the view to it as the view's fit flags ask.
  void SetText(std::u16string_view text);

  // Shows the caret after `index` units of the text, or hides it.
  void SetCaret(std::optional<size_t> index);

  // For measuring: the text as it is laid out, and the paint that it is drawn with.
  const TextLayout& GetLayout() const { return layout_; }
  gfx::Paint TextPaint() const;

  void Paint(gfx::Canvas& canvas) override;
  bool IsBlank() const override { return text_.empty() && !caret_; }
  // Glyphs are kept, so plain text costs less to draw again than a surface of the label's size does to fill and keep.
  bool PaintsStraight() const override { return style_.blur_radius <= 0 && !GetView().IsShadowEnabled(); }

 private:
  void FitViewToText();

  LabelStyle style_;
  std::u16string text_;
  TextLayout layout_;
  std::optional<size_t> caret_;
};

}  // namespace gui
