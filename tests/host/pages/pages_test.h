// The board's machine with setup's engine, strings and an open desktop, on which one page or dialog is run as setup
// runs it: in a loop of its own, which plays the steps given before it is opened.
//
//   Given({sim::kF2, u"NAME", sim::kEnter});
//   ASSERT_OK(LaunchUserProfile(callback));
#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string_view>
#include <vector>

#include "gui/core/session.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"

namespace frontend {

using namespace std::chrono_literals;

class PagesTest : public testing::Test {
 protected:
  PagesTest();
  ~PagesTest() override;

  // For the loop of the next page, which must use them all.
  void Given(const sim::Steps& steps) { machine.script.Add(steps); }

  // The texts of every widget on show, in the order of the views.
  static std::vector<Text> ShownTexts();
  static bool Shows(TextView text);

  // A step that writes NAME.png into the folder "screenshots" of the build.
  static sim::Step Screenshot(std::string_view name);

  support::BoardMachine machine;

 private:
  std::unique_ptr<gui::Session> session_;
};

}  // namespace frontend
