// A list of boot options that the user puts in order, by dragging a row or by moving it with '+' and '-'. An order is a
// value of "BootOrder"; the options that exist and are not hidden get a row.
#pragma once

#include <optional>

#include "frontend/tree/page_items.h"
#include "platform/base/bytes.h"

namespace frontend {

// The numbers are those of a legacy device path.
enum class BootDevice : uint8_t { kFloppy = 1, kHardDisk = 2, kDisc = 3, kUsb = 5 };
BootDevice BootDeviceKind(uint16_t option);

// A row's look, less its size.
inline constexpr Layout kBootOrderRow =
    theme::kDialogButton + attr::FillColour(theme::kBand) + attr::FillColour.Hovered(theme::kRaised) +
    attr::BorderColour(theme::kFaintLine) + attr::BorderColour.Hovered(theme::kSoftText) + attr::MarginX(8) +
    attr::IconPlace(gui::IconPlacement::kLeft) + attr::IconSize(28) + attr::LabelX(6) + attr::TextSize(13);

class BootOrderList {
 public:
  // The list for a page, which this object must outlive.
  PageItemDesc Describe();
  UiNode& node() const { return *node_; }

  // Replaces the rows, and forgets how the user had arranged the old ones.
  void Show(ByteSpan order, LayoutRef row_layout);

  // Arranges the shown entries of `order` as the user has, among their own slots; the other entries keep theirs. False
  // if nothing was moved since the last call, or if `order` has other options by now.
  bool Commit(MutableByteSpan order);

 private:
  void OnReordered();

  Weak<UiNode> node_;
  gui::ItemOrder options_;  // Of the node's children.
  std::optional<gui::ItemOrder> arranged_;
};

}  // namespace frontend
