// A menu: the user moves with Up and Down, chooses with Enter or an item's key, and leaves with Escape.
#pragma once

#include <vector>

#include "boot/text/popup_frame.h"
#include "platform/uefi/post_screen_service.h"

namespace boot {

struct PopupMenuItem {
  using State = uefi::PostMenuItem::State;

  bool shown() const { return state != State::kDisabled && state != State::kKeyItem; }
  bool selectable() const { return state == State::kSelectable && text; }
  bool HasKey(const uefi::KeyRecord& record) const;
  bool operator==(const PopupMenuItem&) const = default;

  std::optional<Text> text;  // A separator has none.
  uefi::PostKey key{};
  State state = State::kSelectable;
};

struct PopupMenuDesc {
  bool operator==(const PopupMenuDesc&) const = default;

  Text title;
  Text legend;
  std::vector<PopupMenuItem> items;  // Those that are not shown come last.
};

class PopupList final : public PopupFrame {
 public:
  explicit PopupList(const PopupMenuDesc& desc);

  // An item that cannot be selected passes the selection on to the next that can.
  void Select(size_t item);
  size_t selection() const { return selection_; }

  void Draw() override;
  void HandleAction(const uefi::KeyRecord& key) override;

  // The item chosen since the last call. A disabled one is chosen by its key alone, without being selected.
  std::optional<size_t> TakeChoice() { return std::exchange(choice_, std::nullopt); }
  bool cancelled() const { return cancelled_; }

 private:
  size_t visible_rows() const { return area().height - 2; }
  bool scrolls() const { return shown_count_ > visible_rows(); }

  void MoveSelection(size_t step);
  void ChooseByKey(const uefi::KeyRecord& key);
  void ScrollToSelection();
  void DrawItem(size_t item, size_t row) const;
  void DrawScrollBar() const;

  std::vector<PopupMenuItem> items_;
  size_t shown_count_;
  size_t selection_ = 0;
  size_t first_visible_ = 0;
  std::optional<size_t> choice_;
  bool cancelled_ = false;
};

}  // namespace boot
