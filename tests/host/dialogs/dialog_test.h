// The board's machine with setup's strings and an open desktop, on which the dialogs are shown as setup shows them:
// each runs its own loop, which plays the steps given before it is opened.
//
//   Given({sim::kRight, sim::kEnter});
//   EXPECT_FALSE(ShowMessageBox(kQuestion, MessageBoxType::kYesNo));
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string_view>
#include <vector>

#include "frontend/tree/ui_node.h"
#include "gui/core/session.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"

namespace frontend {

class DialogTest : public testing::Test {
 protected:
  DialogTest();
  ~DialogTest() override;

  // Ends the session and begins another on a screen of this size.
  void Reopen(uint32_t width, uint32_t height);

  // For the loop of the next dialog, which must use them all.
  void Given(const sim::Steps& steps) { machine.script.Add(steps); }

  // What the page on top shows, in the order of its tree: texts, buttons and the lines of its lists.
  static std::vector<Text> ShownTexts();
  // Where the text or button on top that shows `text` stands on the screen.
  static gfx::IntRect BoundsOf(TextView text);
  // A step: the pointer goes there and clicks.
  static sim::Step ClickOn(TextView text);

  // Writes NAME.png into the folder "screenshots" of the build: a step, to be taken while a dialog is up.
  sim::Step Screenshot(std::string_view name);

  support::BoardMachine machine;

 private:
  void Open();

  std::unique_ptr<gui::Session> session_;
};

}  // namespace frontend
