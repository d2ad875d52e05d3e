// The look that the dialogs share: a band across the dimmed screen, with a title, a column of contents and a row of
// buttons. The band grows when the contents need more room, and a button when its text does.
//
//   DialogBox dialog("question", kMessageBoxFrame, title);
//   dialog.AddText(message);
//   dialog.AddButtons(str::kYes, str::kNo);
//   const bool yes = dialog.Run();
#pragma once

#include <initializer_list>
#include <vector>

#include "frontend/tree/page_items.h"

namespace frontend {

// Where things stand as long as the contents fit.
struct DialogFrame {
  static constexpr int kTop = 229;

  int height = 350;
  int left = 225;  // Of the title and the contents.
  int width = 600;
  int title_y = 239;
  int title_size = theme::kTitleSize;
  int contents_y = 279;
  int buttons_y = 534;
  int buttons_right = 790;
  int button_width = 130;
  int button_height = theme::kButtonHeight;
  int button_gap = 10;
};

inline constexpr DialogFrame kMessageBoxFrame = {};
inline constexpr DialogFrame kListFrame = {
    .height = 410, .left = 256, .width = 512, .contents_y = 275, .buttons_y = 594, .buttons_right = 768};

class DialogBox {
 public:
  static constexpr int kUsualListHeight = 240;

  struct Cell {
    int x;
    int y;
    PageItemDesc item;
  };

  struct ButtonDesc {
    uefi::StringId text;
    Action action;
  };

  DialogBox(const char* name, const DialogFrame& frame, TextSource title);
  DialogBox(const DialogBox&) = delete;
  DialogBox& operator=(const DialogBox&) = delete;

  // The root, for its handlers and for refreshing it.
  PageItemDesc& page() { return page_; }

  // Left of the column.
  void SetIcon(gui::ImageRef icon);

  // --- The contents. Each goes below the last, and the focus moves through them in that order.

  // An empty text takes no room.
  void AddText(const Text& text, LayoutRef style = theme::kBody);
  void AddDivider();
  // The cells' places count from the row's top left corner.
  void AddRow(int height, const std::vector<Cell>& cells);
  // The lines are asked for when the dialog comes up. Without `on_pick` the list only scrolls.
  void AddList(std::function<std::vector<Text>()> lines, std::function<void(size_t)> on_pick = {},
               int height = kUsualListHeight);
  // Leaves the column empty down to `y`.
  void SkipTo(int y) { next_y_ = std::max(next_y_, y); }

  // --- The buttons come last.

  void AddButtons(std::initializer_list<ButtonDesc> buttons);
  // One that accepts and one that dismisses.
  void AddButtons(uefi::StringId accept, uefi::StringId dismiss);
  // One that accepts, in the middle.
  void AddOnlyButton(uefi::StringId text);

  // --- Showing it, once.

  enum class FirstFocus : bool { kFirstItem, kFirstButton };
  // Waits for Accept(), Dismiss() or Escape, and returns whether it was the first.
  bool Run(FirstFocus focus = FirstFocus::kFirstItem);
  void Accept() { closed_ = accepted_ = true; }
  void Dismiss() { closed_ = true; }

  // In place of Run(), for a dialog that takes no input.
  Ref<UiNode> Build();

 private:
  int ButtonWidth(uefi::StringId text) const;
  void AddButton(const ButtonDesc& button, int x);
  int FooterHeight() const;

  const DialogFrame frame_;
  PageItemDesc page_;
  std::vector<Cell> contents_;  // Placed as if the band did not grow.
  std::vector<Cell> buttons_;
  int next_y_;
  bool closed_ = false;
  bool accepted_ = false;
};

}  // namespace frontend
