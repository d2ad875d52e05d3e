// One setting of the engine as a row of a list: its prompt, and the widget that changes it in the variable cache.
// Rows look after themselves on whatever page they stand: they commit, call their driver, and refresh that page.
#pragma once

#include <functional>
#include <optional>

#include "boot/setup/special_actions.h"
#include "engine/database/records.h"
#include "frontend/controls/control_ref.h"
#include "frontend/tree/ui_node.h"

namespace frontend {

// A control with the texts that stand in for its own, as an element of a repeated group has them.
struct ShownControl {
  Ref<engine::ControlRecord> control;
  std::optional<Text> prompt = {};
  std::optional<Text> help = {};
  // Of an element whose prompt is its control's own with the first "%d" replaced by the number.
  std::optional<size_t> number = {};
};

enum class RowPlace : uint8_t {
  kAdvancedPage,  // With submenu arrows and live markers; its help goes to the help line.
  kFavourites,    // As on its own page, on the favourites' tab, whose showing makes the markers live.
  kSearchResults,
};

// What a row asks of the mode whose pages it stands on. The mode hands it in with each row.
struct RowHost {
  void (*go_to_page)(engine::PageId page);
  // After the row has deleted a boot or a driver option.
  void (*show_rebuilt_page)();
  // The page of the mode on show, whose rows show live values; null when there is none.
  engine::PageRecord* (*shown_page)();
  // Into the help line; an empty function clears it.
  void (*show_help)(std::function<Text()> help);
  // What a special submenu of the exit page asks for.
  void (*run_setup_action)(boot::SetupAction action);
  void (*ask_to_save_and_reset)();
};

// The nodes that a row is made of.
enum class RowPart : uint8_t { kRow, kArrow, kLabel, kMarker, kValue };

// The item of each node of a row.
class ControlItem final : public UiItem {
 public:
  ControlItem(const ShownControl& shown, RowPart part, RowPlace place, const RowHost& host, uint8_t selector = 0);

  engine::ControlRecord& control() const { return *control_; }
  RowPart part() const { return part_; }
  ControlKey key() const { return KeyOf(*control_); }

  gui::ValueKind GetValueKind() const override;
  gui::WidgetData BuildWidgetData() override;
  gui::Value GetItemValue() override;
  gui::WidgetState ItemConditionState() override;
  bool TakesFocus() const override;
  bool OnReport(UiNode& node, const gui::WidgetReport& report) override;
  ControlItem* AsControlItem() override { return this; }

 private:
  Text Prompt() const;
  Text Help() const;
  void Activate(UiNode& node, const gui::Value& value);

  friend void RefreshTimedRows(UiNode& list);

  ControlRef control_;
  uint8_t countdown_ = 0;  // Seconds until a control that asks to be refreshed is read again.
  std::optional<Text> prompt_;
  std::optional<Text> help_;
  std::optional<size_t> number_;
  RowPart part_;
  RowPlace place_;
  const RowHost& host_;
  uint8_t selector_;  // Of a marker: which live value it shows.
};

// Appends a row, 816 wide, to a Column(). Checks, rules and markers of the form have nothing to show, and get none.
void BuildControlRow(UiNode& list, const ShownControl& shown, RowPlace place, const RowHost& host);

// How the row shows a number of this control: as its form says for a numeric, else in hexadecimal.
gui::NumberDisplay NumberDisplayOf(const engine::ControlRecord& control);

// The control that a row, or a part of one, stands for; null for other nodes.
engine::ControlRecord* ControlOf(const UiNode& node);

// The row of the list that has the same keys, or null.
UiNode* FindRowOfControl(const UiNode& list, const engine::ControlRecord& control);

// For each second that the list is on show: controls that ask to be refreshed are read again. Not while a picker or a
// drop-down is open, whose choice would be taken back.
void RefreshTimedRows(UiNode& list);

// After a value has changed: the rows of the page on show ask their controls again, so that conditions and texts
// follow at once.
void RefreshAfterChange();

}  // namespace frontend
