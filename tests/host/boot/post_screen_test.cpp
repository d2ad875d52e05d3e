#include "boot/post/post_screen.h"

#include "boot/post/bgrt.h"
#include "boot/post/images.h"
#include "boot/post/keys.h"
#include "boot/post/version.h"
#include "boot/text/text_screen.h"
#include "engine/hii/form_browser.h"
#include "engine/hii/strings.h"
#include "platform/uefi/bgrt_invalidate.h"
#include "platform/uefi/edid.h"
#include "platform/uefi/oem_badging.h"
#include "platform/uefi/platform_data.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/ui_override.h"
#include "strings/engine.h"
#include "tests/host/boot/boot_fixture.h"
#include "tests/host/support/test_files.h"

namespace boot {
namespace {

using gfx::IntRect;

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kSilver = 0xFFC0C0C0;

class PostScreenTest : public BootTest {
 protected:
  // Whether the colour covers exactly this part of the screen.
  bool Covers(uint32_t color, IntRect area) {
    const size_t pixels = area.width() * area.height();
    return firmware.screen.Count(color) == pixels &&
           firmware.screen.Count(color, area.left, area.top, area.width(), area.height()) == pixels;
  }

  bool ShowsPrompt() {
    return std::ranges::count(firmware.font.drawn, u"Please press DEL or F2 to enter UEFI BIOS setting") > 0;
  }
};

TEST_F(PostScreenTest, TheLogoIsScaledPlacedAndPublished) {
  SetPicture(kPostLogoFile, SolidBmp(1600, 1200, kRed));
  StartDriver();
  EXPECT_EQ(PostService().GetPostStatus(), PostPhase::kLogoScreen);
  EXPECT_TRUE(Covers(kRed, IntRect::FromXywh(307, 140, 409, 307)));
  EXPECT_TRUE(ShowsPrompt());

  InvalidateBgrt();
  ASSERT_EQ(firmware.tables.acpi_tables.size(), 1u);
  const auto table = *ReadAt<BgrtTable>(firmware.tables.acpi_tables.begin()->second, 0);
  EXPECT_EQ(std::pair(+table.image_x, +table.image_y), std::pair(307u, 140u));
  const Bytes expected = SolidBmp(409, 307, kRed);
  EXPECT_TRUE(Equal(BytesAt(reinterpret_cast<void*>(table.image_address), expected.size()), expected));

  RemoveBgrt();
  InvalidateBgrt();
  EXPECT_THAT(firmware.tables.acpi_tables, IsEmpty());
}

Bytes CutBmp() {
  Bytes logo = SolidBmp(100, 100, kRed);
  logo.resize(1000);
  return logo;
}

// Sampled 4:2:2, as `cjpeg -sample 2x1` writes it, which the POST screen cannot decode.
Bytes JpegOfOtherSampling() { return support::ReadFixture("images/ramp_cjpeg_422.jpg"); }

class BadLogo : public PostScreenTest, public testing::WithParamInterface<Bytes (*)()> {};

TEST_P(BadLogo, MeansABootWithoutLogo) {
  SetPicture(kPostLogoFile, GetParam()());
  AddLoader(1);
  EXPECT_EQ(Boot(), sim::Ending::kHalted);
  EXPECT_THAT(firmware.tables.acpi_tables, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PostScreenTest, BadLogo, testing::Values(CutBmp, JpegOfOtherSampling));

TEST_F(PostScreenTest, AnUnscaledLogoSwitchesModeAndBadgesJoinIt) {
  static Bytes badge = SolidBmp(100, 50, kSilver);
  uefi::OemBadgingProtocol badging{sim::Efi([](auto*, uint32_t* instance, uint32_t*, uint8_t** data, size_t* size,
                                               ScreenAlignment* alignment, size_t* x, size_t* y) {
    *data = reinterpret_cast<uint8_t*>(badge.data());
    *size = badge.size();
    *alignment = ScreenAlignment::kRightBottom;
    *x = *y = 10;
    return ++*instance == 1 ? Status::kSuccess : Status::kNotFound;
  })};
  firmware.handles.Install(&badging);
  SetPostScreenStyle(PostScreenStyle::kLogo);
  SetPicture(kPostLogoFile, SolidBmp(1800, 900, kRed));
  StartDriver();
  EXPECT_TRUE(Covers(kRed, IntRect::FromXywh(60, 90, 1800, 900)));
  EXPECT_TRUE(Covers(kSilver, IntRect::FromXywh(1810, 1020, 100, 50)));
  EXPECT_THAT(firmware.tables.acpi_tables, IsEmpty());
}

TEST_F(PostScreenTest, TheMonitorChoosesTheModeAndALargeOneGetsThePromptAsAnImage) {
  std::array<uint8_t, 128> edid{};
  uefi::EdidDiscoveredProtocol monitor{edid.size(), edid.data()};
  const auto prefer = [&](int width, int height) {
    edid[24] = 2;
    edid[56] = width, edid[58] = width >> 8 << 4;
    edid[59] = height, edid[61] = height >> 8 << 4;
  };
  firmware.screen.SetModes({{800, 600}, {1024, 768}, {3840, 2160}, {1920, 1080}});
  firmware.handles.Install(&monitor, firmware.handles.With(uefi::GraphicsOutputProtocol::kGuid).back());
  SetPicture(kLargeScreenPromptFile, SolidBmp(40, 20, kRed));
  prefer(3840, 2160);
  StartDriver();
  EXPECT_TRUE(Covers(kRed, IntRect::FromXywh(1900, 2140, 40, 20)));
  EXPECT_FALSE(ShowsPrompt());

  for (const auto [width, height, chosen] : {std::array{2560, 1440, 1920}, {1280, 1024, 1024}, {0, 0, 1024}}) {
    prefer(width, height);
    SetGraphicsModeFromEdid();
    EXPECT_EQ(firmware.screen.width(), chosen);
  }
}

TEST_F(PostScreenTest, ImagesAreAlignedAndClipped) {
  StartDriver();
  using enum ScreenAlignment;
  const std::pair<Placement, IntRect> cases[] = {
      {{kCenterTop, 7, 5}, {462, 5, 562, 55}},
      {{kRightTop, 7, 5}, {917, 5, 1017, 55}},
      {{kCenterRight, 7, 5}, {917, 359, 1017, 409}},
      {{kCenterBottom, 7, 5}, {462, 713, 562, 763}},
      {{kLeftBottom, 7, 5}, {7, 713, 107, 763}},
      {{kCenterLeft, 7, 5}, {7, 359, 107, 409}},
      {{kCenter}, {462, 268, 562, 318}},
      {{kCustom, -30, 748}, {0, 748, 70, 768}},
      {{kLeftTop, INT64_MAX, 0}, {}},
  };
  for (const auto& [placement, area] : cases) {
    ClearGraphicsScreen();
    EXPECT_OK(DrawImage(SolidBmp(100, 50, kRed), placement, ImageFit::kAsItIs));
    EXPECT_TRUE(Covers(kRed, area)) << static_cast<int>(placement.alignment);
  }
  EXPECT_EQ(DrawImage(SolidBmp(2000, 1, kRed), {kLeftTop}, ImageFit::kLogoBox)->height(), 1);
  EXPECT_TRUE(DrawImage(SolidBmp(2000, 1, kRed), {kLeftTop}, ImageFit::kAsItIs)->empty());
}

TEST(ScaleImage, InterpolatesBetweenNeighbours) {
  auto source = *gfx::Bitmap::Create(2, 2, gfx::kBlack);
  source.At(1, 0) = 0xFFC80000;
  source.At(0, 1) = 0xFF006400;
  const auto scaled = *ScaleImage(source, {4, 4});
  EXPECT_THAT(scaled.Row(0), ElementsAre(0xFF000000, 0xFF640000, 0xFFC80000, 0xFFC80000));
  EXPECT_EQ(scaled.At(1, 1), 0xFF321900);
}

TEST_F(PostScreenTest, TabShowsTheMessagesThatTheLogoHid) {
  StartDriver();
  EXPECT_OK(PostService().ShowPostMessage(u"USB: 1 drive"));
  EXPECT_FALSE(firmware.console.Shows(u"USB"));

  firmware.input.Press(sim::kTab);
  firmware.clock.Advance(500ms);
  EXPECT_EQ(PostService().GetPostStatus(), PostPhase::kTextScreen);
  EXPECT_EQ(firmware.console.Row(2), "USB: 1 drive") << "below a logo of 20 pixels";
  EXPECT_EQ(firmware.screen.Count(kLogoColor), 0u);
  EXPECT_TRUE(Covers(kSignOnColor, IntRect::FromXywh(192, 146, 60, 20)));
  EXPECT_EQ(PostService().SwitchToTextPostScreen(), Status::kUnsupported);
}

TEST_F(PostScreenTest, ItWaitsForTheLastConsole) {
  firmware.handles.Uninstall(uefi::ConsoleControlProtocol::kGuid);
  StartDriver();
  EXPECT_EQ(PostService().GetPostStatus(), PostPhase::kLoaded);
  firmware.handles.Install(firmware.console.control());
  EXPECT_EQ(PostService().GetPostStatus(), PostPhase::kLogoScreen);
  EXPECT_EQ(firmware.console.screen_mode, uefi::ScreenMode::kGraphics);
}

// The key protocols live on the input's own handle, which is not the output's here.
TEST_F(PostScreenTest, TheConsoleInputKeepsAHandleOfItsOwn) {
  const uefi::Handle input = firmware.system.console_in_handle;
  StartDriver();
  EXPECT_EQ(firmware.system.console_in_handle, input);
  EXPECT_EQ(PostService().GetPostStatus(), PostPhase::kLogoScreen);
}

TEST_F(PostScreenTest, TheConsoleInputWithoutAHandleTakesTheOutputs) {
  firmware.system.console_in_handle = nullptr;
  StartDriver();
  EXPECT_EQ(firmware.system.console_in_handle, firmware.system.console_out_handle);
  EXPECT_EQ(PostService().GetPostStatus(), PostPhase::kLogoScreen);
}

TEST_F(PostScreenTest, AFailedEntryLeavesNoServiceBehind) {
  firmware.boot_services.RegisterProtocolNotify = sim::kAlways<Status::kOutOfResources>;
  EXPECT_EQ(firmware.PowerOn(), Status::kOutOfResources);
  EXPECT_THAT(firmware.handles.With(uefi::PostScreenService::kGuid), IsEmpty());
  EXPECT_THAT(firmware.handles.With(uefi::BgrtInvalidateProtocol::kGuid), IsEmpty());
}

TEST_F(PostScreenTest, TheProgressBarFillsInWholeSteps) {
  StartDriver();
  EXPECT_EQ(PostService().AdvanceProgressBar(), Status::kUnsupported);
  EXPECT_EQ(PostService().InitProgressBar(10, 10, 100, 10, 0), Status::kInvalidParameter);
  EXPECT_OK(PostService().InitProgressBar(10, 10, 100, 10, 3));
  EXPECT_OK(PostService().AdvanceProgressBar());
  EXPECT_EQ(firmware.screen.Count(kSilver, 0, 15, 200, 1), 33u + 2);
  for (int step = 0; step < 3; ++step) EXPECT_OK(PostService().AdvanceProgressBar());
  EXPECT_TRUE(Covers(kSilver, IntRect::FromXywh(10, 10, 99, 10)));
}

// Drivers that start before the consoles may already have moved it on; the logo shows the steps they took.
TEST_F(PostScreenTest, AProgressBarAdvancedBeforeTheLogoShowsItsOwnSteps) {
  firmware.handles.Uninstall(uefi::ConsoleControlProtocol::kGuid);
  StartDriver();
  EXPECT_OK(PostService().InitProgressBar(10, 10, 100, 10, 3));
  EXPECT_OK(PostService().AdvanceProgressBar());
  firmware.handles.Install(firmware.console.control());
  ASSERT_EQ(PostService().GetPostStatus(), PostPhase::kLogoScreen);
  EXPECT_EQ(firmware.screen.Count(kSilver, 0, 15, 200, 1), 33u + 2);
}

// Without its notification a console is never counted as there: the boot flow starts the POST screen instead.
TEST_F(PostScreenTest, AConsoleThatCannotBeWatchedIsPassedOver) {
  const auto register_notify = firmware.boot_services.RegisterProtocolNotify;
  firmware.boot_services.RegisterProtocolNotify =
      sim::Efi([register_notify](const Guid* protocol, uefi::EventHandle event, void** registration) {
        if (*protocol == uefi::ConsoleControlProtocol::kGuid) return Status::kOutOfResources;
        return register_notify(protocol, event, registration);
      });
  StartDriver();
  EXPECT_THAT(firmware.handles.With(uefi::PostScreenService::kGuid), testing::SizeIs(1));
  EXPECT_EQ(uefi::LocateProtocol<uefi::FormBrowser2Protocol>(), engine::FormBrowser2Interface());
  EXPECT_EQ(PostService().GetPostStatus(), PostPhase::kLoaded);

  AddLoader(1);
  EXPECT_EQ(Boot(), sim::Ending::kHalted);
  EXPECT_TRUE(ShowsPrompt());
}

// A popup must fit the console: the screen takes any direction in which the console's mode is smaller.
TEST_F(PostScreenTest, TheTextScreenTakesTheShapeOfTheConsole) {
  SetPostScreenStyle(PostScreenStyle::kText);
  firmware.console.SetModes({{80, 25}, {80, 50}, {100, 31}, {128, 25}});
  uefi::SimpleTextOutputProtocol& console = *firmware.console.protocol();
  ASSERT_OK(console.SetMode(&console, 1));
  StartDriver();
  EXPECT_OK(PostService().ShowPostMessage(u"USB: 1 drive"));
  EXPECT_EQ(ScreenColumns(), 80u);
  EXPECT_EQ(ScreenRows(), 38u) << "as many as the text screen holds";

  // A driver changes the console's mode; the text screen follows when it is drawn again, and keeps its messages.
  ASSERT_OK(console.SetMode(&console, 3));
  RedrawPostScreen();
  EXPECT_EQ(ScreenColumns(), 128u);
  EXPECT_EQ(ScreenRows(), 24u);
  FlushScreenBuffer();
  EXPECT_TRUE(firmware.console.Shows(u"USB: 1 drive")) << firmware.console.Contents();
}

TEST_F(PostScreenTest, AnotherDriverCanTakeOverThePopups) {
  using uefi::UiOverrideProtocol;
  static std::map<UiOverrideProtocol::State, void*> handed;
  UiOverrideProtocol other{.PostMessageBox = sim::Efi([](auto, auto, auto, auto) { return Status::kAborted; }),
                           .HandOverImage = sim::Efi([](auto, auto) {}),
                           .HandOverState = sim::Efi([](auto id, size_t, void* object, void* value) {
                             handed[id] = object ? object : value;
                             return Status::kSuccess;
                           })};
  firmware.handles.Install(&other);
  StartDriver();

  uint8_t result = 0;
  EXPECT_EQ(PostService().PostMessageBox(u"Title", u"Text", uefi::MessageBoxType::kOk, &result), Status::kAborted);
  EXPECT_EQ(handed.size(), 10u);
  EXPECT_EQ(*static_cast<uint64_t*>(handed[UiOverrideProtocol::State::kPostStatus]), 2u);
  EXPECT_STREQ(static_cast<UiOverrideProtocol::Language*>(handed[UiOverrideProtocol::State::kLanguages])->code,
               "en-US");
  EXPECT_EQ(PostService().PostMenu(nullptr, 0, 0, nullptr, 0, nullptr), Status::kNotReady)
      << "the options are not loaded";
}

TEST_F(PostScreenTest, TheVersionComesFromThePlatformsRecord) {
  const char* record = "5.1";
  uefi::PlatformRecordProtocol records{sim::Efi([&](auto*, uint32_t, const char** text) {
    *text = record;
    return Status::kSuccess;
  })};
  firmware.handles.Install(&records);
  StartDriver();
  EXPECT_FALSE(FormatVersionText(u"%x"));
  record = "5.13.0420.2021";
  UpdateVersionStrings();
  EXPECT_THAT(Narrow(engine::EngineString(str::kVersion)), testing::HasSubstr("5.13.0420. Copyright (C) 2021"));
}

TEST_F(PostScreenTest, ATimedReadTakesTheFirstKeyOfABurstAtAnyLevel) {
  const uefi::ScopedTpl level(uefi::Tpl::kCallback);
  EXPECT_EQ(ReadKeyTimed().status(), Status::kNotReady);
  EXPECT_NEAR(firmware.clock.Now() / 1ms, 50, 10);
  firmware.input.Type(u"abc");
  EXPECT_EQ(ReadKeyTimed()->key.unicode_char, u'a');
  EXPECT_EQ(firmware.input.pending_keys(), 0u);
}

}  // namespace
}  // namespace boot
