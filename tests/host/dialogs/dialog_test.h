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
#include "tests/host/support/shown_page.h"

namespace frontend {

using support::BoundsOf;
using support::ClickOn;
using support::ShownTexts;

class DialogTest : public testing::Test {
 protected:
  DialogTest();
  ~DialogTest() override;

  // Ends the session and begins another on a screen of this size.
  void Reopen(uint32_t width, uint32_t height);

  // For the loop of the next dialog, which must use them all.
  void Given(const sim::Steps& steps) { machine.script.Add(steps); }

  // Writes NAME.png into the folder "screenshots" of the build: a step, to be taken while a dialog is up.
  sim::Step Screenshot(std::string_view name);

  support::BoardMachine machine;

 private:
  void Open();

  std::unique_ptr<gui::Session> session_;
};

}  // namespace frontend
