#include "boot/text/text_block.h"

#include <algorithm>

namespace boot {

void TextBlock::Draw() {
  const auto [column, row, width, height] = area();
  FillScreenRect(area(), attribute());
  const std::vector<Text> lines = WrapText(text_, width);
  for (size_t i = 0; i < std::min(lines.size(), height); ++i) {
    DrawAlignedString(column, column + width, row + i, alignment_, lines[i], attribute());
  }
  MarkRowsDirty(row, row + height);
}

}  // namespace boot
