/*
 * Runs the board's on-screen keyboard behind the UEFI input panel protocol and checks typing,
 * dragging, release and drawing. Tests start the keyboard service themselves, because one of them
 * needs it absent. A panel is then raised for an edit box or by SyncMousePointer, and the fixture
 * finds it through Area, presses its keys and reads the result back as the key source's
 * characters. A page of a plain colour lies beneath to show what gets through.
 */
#include <gmock/gmock.h>

#include "board/screen_keyboard/screen_keyboard.h"
#include "gui/core/soft_pointer.h"
#include "platform/uefi/key_source.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/desktop_fixture.h"
#include "tests/host/support/printers.h"
#include "tests/host/toolkit/probe.h"

namespace gui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr gfx::Colour kPage = 0xFF000080;

class InputPanelTest : public support::DesktopTest {
 protected:
  InputPanelTest() { page.GetView().SetBackgroundColour(kPage); }

  // Looked up on each call and dereferenced at once, so StartScreenKeyboard must have succeeded
  // first.
  uefi::InputPanelProtocol& service() { return *uefi::LocateProtocol<uefi::InputPanelProtocol>(); }

  gfx::IntRect Area() {
    uint32_t top, left, width, height;
    // The protocol gives top before left, while FromXywh wants left first.
    EXPECT_OK(service().GetPosition(&service(), 0, &top, &left));
    EXPECT_OK(service().GetSize(&service(), &width, &height));
    return gfx::IntRect::FromXywh(left, top, width, height);
  }

  // Holds the button down on a point of the keyboard, and asks for keys as the board's key-code service does.
  char16_t Press(int x, int y) {
    // An earlier press may still be held, so the button goes up first. The read before the new
    // press drops a waiting key, so what is returned belongs to this press. Area is asked before
    // any step is played.
    Play({sim::ButtonUp(), sim::MoveTo(Area().left + x, Area().top + y), [&] { ReadKey(); }, sim::ButtonDown()});
    return ReadKey();
  }

  char16_t ReadKey() {
    auto* source = uefi::LocateProtocol<uefi::KeySourceProtocol>();
    uefi::KeyData data{};
    // A key without a character looks the same as no key: both give 0.
    return IsOk(source->ReadKey(source, &data)) ? data.key.unicode_char : u'\0';
  }

  Probe& page = Create<Probe>(desktop(), 0, 0, 1024, 768);
};

TEST_F(InputPanelTest, WithoutTheServiceNothingHappens) {
  // With no service to find, raising and releasing must simply do nothing.
  EXPECT_EQ(SyncMousePointer(), Status::kNotFound);
  RaiseInputPanelForEdit(uefi::InputMode::kText);
  EXPECT_FALSE(IsInputPanelUp());
  ReleaseInputPanel();
}

TEST_F(InputPanelTest, PressesOnTheKeyboardTypeAndNeverReachThePage) {
  ASSERT_OK(board::StartScreenKeyboard());
  RaiseInputPanelForEdit(uefi::InputMode::kText);
  // Braces evaluate from left to right, so the presses happen in this order. A held key types
  // once, hence the 0 after q. The press at 30, 115 gives no character but makes the next letter a
  // capital, and only that one.
  EXPECT_THAT((std::array{Press(75, 50), ReadKey(), Press(30, 115), Press(75, 50), Press(75, 50)}),
              ElementsAre(u'q', 0, 0, u'Q', u'q'));
  Screenshot("screen_keyboard");

  RaiseInputPanelForEdit(uefi::InputMode::kDecimal);
  EXPECT_THAT((std::array{Press(20, 20), Press(140, 115)}), ElementsAre(u'7', u'\r'));
  Screenshot("screen_keypad");
  const gfx::IntRect area = Area();
  ReleaseInputPanel();
  // The button is still down from the last press when the panel goes. Its release must not reach
  // the page now showing there.
  Play({sim::Wait(std::chrono::milliseconds(100)), sim::ButtonUp()});
  EXPECT_EQ(firmware.screen.Pixel(area.left + 5, area.top + 5), kPage);
  EXPECT_THAT(page.TakeEvents(), IsEmpty());
}

TEST_F(InputPanelTest, ItIsDraggedByItsFrameAndStaysOnTheScreen) {
  ASSERT_OK(board::StartScreenKeyboard());
  ASSERT_OK(SyncMousePointer());
  const gfx::IntRect before = Area();
  Play({sim::Drag(before.left + 10, before.top - 5, 1000, 200)});
  // Stops 2 pixels short of the 1024 wide screen, although the pointer went further.
  EXPECT_EQ(Area().right, 1022);
  // The frame was grabbed 5 pixels above the area, so the area ends up 5 below the pointer, at
  // 205.
  EXPECT_EQ(Area().top, 205);
  // Starts inside the area, at 230, and not on the frame, so nothing moves.
  Play({sim::Drag(Area().left + 20, 230, 10, 10)});
  EXPECT_EQ(Area().top, 205);
}

TEST_F(InputPanelTest, AnEditBoxLeavesTheUsersKeyboardUpAndTheSessionDoesNot) {
  ASSERT_OK(board::StartScreenKeyboard());
  ASSERT_OK(SyncMousePointer());
  RaiseInputPanelForEdit(uefi::InputMode::kDecimal);
  // Ends only the edit box's use of the panel, which SyncMousePointer had brought up before.
  ReleaseInputPanel();
  EXPECT_TRUE(SoftPointerOn() && service().active);
  Reopen();
  EXPECT_FALSE(SoftPointerOn() || service().active);
}

TEST_F(InputPanelTest, APartialBltIsCutToTheArea) {
  ASSERT_OK(board::StartScreenKeyboard());
  // Static because the function below must convert to a plain function pointer and so cannot
  // capture. It is installed before SyncMousePointer, so that it catches the graphics output
  // handed over.
  static uefi::GraphicsOutputProtocol* graphics;
  service().SetGraphicsOutput = [](uefi::InputPanelProtocol*, uefi::GraphicsOutputProtocol* given, bool)
                                    EFIAPI { return graphics = given, Status::kSuccess; };
  ASSERT_OK(SyncMousePointer());
  const gfx::IntRect area = Area();
  constexpr gfx::Pixel kRed = 0xFFFF0000;
  const auto blt = [&](std::vector<gfx::Pixel>& pixels, uefi::BltOperation operation) {
    // Of the 10 by 10 block, 4 columns and 3 rows lie inside the area, which gives the 12 pixels
    // expected both on the screen and in the buffer.
    const size_t x = area.right - 4, y = area.bottom - 3;
    return graphics->Blt(graphics, reinterpret_cast<uefi::BltPixel*>(pixels.data()), operation, x, y, x, y, 10, 10, 0);
  };
  std::vector<gfx::Pixel> red(100, kRed), read(100);
  ASSERT_OK(blt(red, uefi::BltOperation::kBufferToVideo));
  ASSERT_OK(blt(read, uefi::BltOperation::kVideoToBuffer));
  Settle();
  EXPECT_EQ(firmware.screen.Count(kRed), 12u);
  EXPECT_EQ(std::count(read.begin(), read.end(), kRed), 12);
}

}  // namespace
}  // namespace gui
