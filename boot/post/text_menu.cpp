// The menu from which another driver has the user choose.
#include <algorithm>

#include "boot/post/text_popups.h"
#include "boot/text/popup_list.h"
#include "engine/hii/strings.h"

namespace boot {
namespace {

using uefi::PostMenuItem;

constexpr uint16_t kSeparatorId = 0;

// The caller's menu as it stands now: a callback may change any of it.
struct Snapshot {
  bool operator==(const Snapshot&) const = default;

  size_t PlaceOf(size_t item) const { return std::ranges::find(origins, item) - origins.begin(); }

  PopupMenuDesc desc;
  std::vector<uint16_t> origins;  // For each item of the popup, its index in the caller's list.
};

class Menu {
 public:
  Menu(uefi::HiiHandle strings, uint16_t title_id, uint16_t legend_id, std::span<PostMenuItem> items)
      : strings_(strings), title_id_(title_id), legend_id_(legend_id), items_(items) {}

  Status Run(uint16_t& selection) {
    snapshot_ = TakeSnapshot();
    const size_t wanted = snapshot_.PlaceOf(selection);
    TRY(Open(wanted < items_.size() && snapshot_.desc.items[wanted].selectable() ? wanted : 0));

    InputAction action;
    while (true) {
      const std::optional<uefi::KeyRecord> key = list_->ShowAndPoll(action);
      if (!key) continue;
      if (!IsClosingKey(*key)) list_->HandleAction(*key);
      selection = snapshot_.origins[list_->selection()];
      if (IsClosingKey(*key) || list_->cancelled()) return Status::kAborted;

      // A disabled item is chosen by its key without being highlighted: the caller is told that item, not the one
      // that the highlight is on.
      const std::optional<size_t> choice = list_->TakeChoice();
      if (!choice) continue;
      selection = snapshot_.origins[*choice];
      const PostMenuItem& item = items_[selection];
      if (!item.callback) return Status::kSuccess;
      uint16_t chosen = selection;
      item.callback(item.user_data, &*list_, &chosen, nullptr);
      TRY(FollowChanges(snapshot_.origins[list_->selection()]));
    }
  }

 private:
  Text String(uint16_t id) const { return id != 0 ? engine::GetHiiString(strings_, id).value_or(Text()) : Text(); }

  PopupMenuItem Describe(const PostMenuItem& item) const {
    const bool disabled = item.string_id == PostMenuItem::kDisabledStringId;
    return {item.string_id != kSeparatorId ? std::optional(String(item.string_id)) : std::nullopt, item.key,
            disabled ? PostMenuItem::State::kDisabled : item.state};
  }

  Snapshot TakeSnapshot() const {
    Snapshot snapshot{{String(title_id_), String(legend_id_)}};
    for (const bool shown : {true, false}) {
      for (size_t i = 0; i < items_.size(); ++i) {
        if (PopupMenuItem item = Describe(items_[i]); item.shown() == shown) {
          snapshot.desc.items.push_back(std::move(item));
          snapshot.origins.push_back(i);
        }
      }
    }
    return snapshot;
  }

  Status Open(size_t place) {
    if (std::ranges::none_of(snapshot_.desc.items, &PopupMenuItem::selectable)) return Status::kUnsupported;
    list_.emplace(snapshot_.desc).Select(place);
    return Status::kSuccess;
  }

  Status FollowChanges(uint16_t selection) {
    Snapshot now = TakeSnapshot();
    if (now == snapshot_) return Status::kSuccess;
    snapshot_ = std::move(now);
    return Open(snapshot_.PlaceOf(selection));
  }

  bool IsClosingKey(const uefi::KeyRecord& key) const {
    return std::ranges::any_of(snapshot_.desc.items, [&](const PopupMenuItem& item) {
      return item.state == PostMenuItem::State::kKeyItem && item.HasKey(key);
    });
  }

  const uefi::HiiHandle strings_;
  const uint16_t title_id_;
  const uint16_t legend_id_;
  const std::span<PostMenuItem> items_;
  Snapshot snapshot_;
  std::optional<PopupList> list_;
};

}  // namespace

Status TextMenu(uefi::HiiHandle strings, uint16_t title_id, uint16_t legend_id, PostMenuItem* items, uint16_t count,
                uint16_t* selection) {
  if (!items || !selection) return Status::kInvalidParameter;
  return Menu(strings ? strings : engine::EngineHiiHandle(), title_id, legend_id, {items, count}).Run(*selection);
}

}  // namespace boot
