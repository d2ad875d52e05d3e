#include "frontend/pages/boot_order_list.h"

#include <algorithm>
#include <utility>

#include "boot/options/boot_entries.h"
#include "boot/options/option_lists.h"
#include "gui/containers/drag_list.h"

namespace frontend {
namespace {

constexpr Layout kList = attr::Direction(gui::Orientation::kVertical) + attr::GapY(4);

struct ShownEntries {
  gui::ItemOrder options;
  std::vector<size_t> offsets;
};

ShownEntries FindShownEntries(ByteSpan order) {
  ShownEntries shown;
  for (size_t offset = 0; const Result<uint16_t> number = ReadAt<uint16_t>(order, offset); offset += sizeof(uint16_t)) {
    const boot::BootOptionRecord* option = boot::FindBootOption(*number);
    if (option == nullptr || option->hidden()) continue;
    shown.options.push_back(*number);
    shown.offsets.push_back(offset);
  }
  return shown;
}

uint16_t IconOf(BootDevice device) {
  switch (device) {
    case BootDevice::kFloppy:
      return art::kBootFloppy;
    case BootDevice::kDisc:
      return art::kBootDisc;
    case BootDevice::kUsb:
      return art::kBootUsb;
    default:
      return art::kBootHardDisk;
  }
}

}  // namespace

BootDevice BootDeviceKind(uint16_t option) {
  const boot::BootOptionRecord* record = boot::FindBootOption(option);
  if (record == nullptr) return BootDevice::kHardDisk;
  for (const BootDevice device : {BootDevice::kFloppy, BootDevice::kDisc, BootDevice::kUsb}) {
    if (boot::LegacyDeviceType(record->path) == static_cast<uint16_t>(device)) return device;
  }
  return record->path.Contains(uefi::NodeKind::kCdRom) ? BootDevice::kDisc : BootDevice::kHardDisk;
}

PageItemDesc BootOrderList::Describe() {
  return Item<gui::CScrollDragListContainer>(kList).OnActivate([this] { OnReordered(); }).Named(node_);
}

void BootOrderList::Show(ByteSpan order, LayoutRef row_layout) {
  arranged_.reset();
  options_ = FindShownEntries(order).options;
  node_->RemoveChildren();
  for (const uint16_t option : options_) {
    node_->AppendChildNode(Button(boot::GetBootOptionName(*boot::FindBootOption(option)), row_layout, [] {
                           }).With(attr::Icon(IconOf(BootDeviceKind(option)))));
  }
  RefreshNodeTree(*node_);
  if (auto* list = node_->WidgetAs<gui::CScrollDragListContainer>()) list->ResetDragListScroll();
}

// The views have changed places, and the nodes have not.
void BootOrderList::OnReordered() {
  const std::vector<Ref<UiNode>>& rows = node_->children();
  arranged_.emplace();
  for (const gui::CView& view : node_->widget()->GetChildHost().Children()) {
    const auto row = std::ranges::find(rows, NodeOfView(&view), &Ref<UiNode>::get);
    if (row != rows.end()) arranged_->push_back(options_[row - rows.begin()]);
  }
}

bool BootOrderList::Commit(MutableByteSpan order) {
  const std::optional<gui::ItemOrder> arranged = std::exchange(arranged_, std::nullopt);
  const ShownEntries shown = FindShownEntries(order);
  if (!arranged || !std::ranges::is_permutation(*arranged, shown.options)) return false;
  for (size_t i = 0; i < arranged->size(); ++i) Discard(WriteAt(order, shown.offsets[i], (*arranged)[i]));
  return true;
}

}  // namespace frontend
