// F12: a picture of the screen as it was, as a BMP file on the USB drive that the user picks.
#include "frontend/storage/screen_capture.h"

#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "gui/core/application.h"
#include "platform/base/byte_reader.h"
#include "tests/host/pages/pages_test.h"
#include "tests/sim/volume.h"

namespace frontend {
namespace {

constexpr size_t kHeaderSize = 54;

class ScreenCaptureTest : public PagesTest {
 protected:
  ScreenCaptureTest() {
    // Something to take a picture of: the top half light, the bottom half dark.
    page_ = Page("picture").Holding({Fill(0xFFC0C0C0).At(0, 0, 1024, 384), Fill(0xFF102030).At(0, 384, 1024, 384)});
    ShowPage(*page_);
    gui::CApplication::Instance().RunDrawPass();
  }

  sim::Step Expect(TextView text) {
    return [text = Text(text)] { EXPECT_TRUE(Shows(text)) << Narrow(text); };
  }

  // The one file that the capture left, if any.
  static std::optional<Bytes> Picture(const sim::Volume& drive) {
    const std::vector<Text> files = drive.List();
    if (files.size() != 1) return std::nullopt;
    return drive.Read(u"\\" + files.front());
  }

  Ref<UiNode> page_;
};

TEST_F(ScreenCaptureTest, SavesTheScreenBeneathTheDialogBottomUp) {
  const sim::Volume disk(sim::Bus::kSata);
  sim::Volume stick(sim::Bus::kUsb);
  // The list offers the stick alone, and the time names the file.
  Given({Expect(u"fs0:\\ [USB 256 MB]"), sim::kEnter, Expect(u"Image saved in fs1:\\240315120000.BMP"),
         Screenshot("capture_saved"), sim::kEnter});
  OnScreenCaptureKey();

  const Bytes file = *stick.Read(u"\\240315120000.BMP");
  ASSERT_EQ(file.size(), 3'145'782u);
  ByteReader in(file);
  EXPECT_EQ(*in.Read<uint16_t>(), 0x4D42);
  EXPECT_EQ(*in.Read<uint32_t>(), 3'145'782u);
  EXPECT_EQ(*ReadAt<int32_t>(file, 22), 768);
  // The first row of the file is the bottom one of the screen, blue first.
  constexpr uint32_t kColour = 0x00FFFFFF;
  EXPECT_EQ(*ReadAt<uint32_t>(file, kHeaderSize) & kColour, 0x102030u);
  EXPECT_EQ(*ReadAt<uint32_t>(file, file.size() - 4) & kColour, 0xC0C0C0u);
}

TEST_F(ScreenCaptureTest, AFullOrReadOnlyDriveIsReported) {
  sim::Volume stick(sim::Bus::kUsb);
  stick.capacity = 1'000'000;
  Given({sim::kEnter, Expect(u"USB flash drive is out of resources."), sim::kEnter});
  OnScreenCaptureKey();
  EXPECT_EQ(Picture(stick), std::nullopt);

  stick.capacity = uint64_t{256} << 20;
  stick.read_only = true;
  Given({sim::kEnter, Expect(u"USB flash drive with NTFS format is not supported."), sim::kEnter});
  OnScreenCaptureKey();
  EXPECT_EQ(Picture(stick), std::nullopt);
}

TEST_F(ScreenCaptureTest, WithoutAUsbDriveThereIsNothingToChoose) {
  const sim::Volume disk(sim::Bus::kSata);
  Given({Expect(u"Please ensure that USB flash drive with available \r\nspace is plugged in, and try again."),
         sim::kEnter});
  OnScreenCaptureKey();
  EXPECT_TRUE(disk.List().empty());
}

}  // namespace
}  // namespace frontend
