// The simulated services and devices, used as the product uses them.
#include <png.h>

#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "tests/conformance/firmware_calls.h"
#include "tests/host/support/printers.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"
#include "tests/sim/form_driver.h"
#include "tests/sim/volume.h"

namespace {

using testing::ElementsAre;

constexpr Guid kGuid = "3D5B8A10-7C42-4E96-A1F3-60B9D2E7845C"_guid;

class Devices : public testing::Test {
 protected:
  sim::Firmware firmware;
};

TEST_F(Devices, AnswerAsTheEmulatorsFirmwareDoes) {
  EXPECT_OK(conformance::CheckFirmwareCalls()) << testing::PrintToString(firmware.log.lines);
  EXPECT_EQ(firmware.pool.blocks(), 0u);
}

TEST_F(Devices, ThePoolRefusesTheChosenRequest) {
  firmware.pool.RefuseAfter(1, 1);
  const auto first = uefi::EngineAllocatePool(10);
  EXPECT_EQ(uefi::EngineAllocatePool(10), nullptr);
  EXPECT_NE(uefi::EngineAllocatePool(5), nullptr);
  EXPECT_EQ(firmware.pool.bytes(), 10u);
  EXPECT_EQ(firmware.pool.peak_bytes(), 15u);
}

TEST_F(Devices, AVolumeFillsUpAndIsPulledOut) {
  sim::Volume stick;
  stick.MakeDirectory(u"\\Logs");
  stick.capacity = 4;
  auto* const file_system = uefi::LocateProtocol<uefi::SimpleFileSystemProtocol>();
  uefi::FileProtocol* root = nullptr;
  uefi::FileProtocol* file = nullptr;
  ASSERT_OK(file_system->OpenVolume(file_system, &root));
  constexpr uint64_t kCreate = uefi::kFileModeRead | uefi::kFileModeWrite | uefi::kFileModeCreate;
  EXPECT_EQ(root->Open(root, &file, u"missing\\a.txt", kCreate, 0), Status::kNotFound);
  ASSERT_OK(root->Open(root, &file, u"LOGS\\..\\logs\\a.txt", kCreate, 0));

  const auto write = [&](std::string_view text) {
    size_t size = text.size();
    return file->Write(file, &size, text.data());
  };
  EXPECT_OK(write("abc"));
  EXPECT_EQ(write("de"), Status::kVolumeFull);
  stick.Pull();
  EXPECT_EQ(write("d"), Status::kNoMedia);
  EXPECT_EQ(uefi::LocateProtocol<uefi::SimpleFileSystemProtocol>(), nullptr);
  EXPECT_EQ(stick.Read(u"\\Logs\\A.TXT"), MakeBytes({'a', 'b', 'c'}));
  EXPECT_EQ(stick.open_files(), 2u);
}

TEST_F(Devices, ProgramsLoadFromFilesAndFromTheFlash) {
  sim::Volume disk(sim::Bus::kSata);
  disk.Write(u"\\EFI\\loader.efi", firmware.images.Program("loader", [](uefi::Handle) { return Status::kAborted; }));
  disk.Write(u"\\notes.txt", "no program");
  firmware.flash.AddSection(kGuid, uefi::SectionType::kPe32, firmware.images.Program("shell"));
  const auto launch = [](const Bytes& path) {
    uefi::Handle image = nullptr;
    TRY(uefi::Boot().LoadImage(true, uefi::ImageHandle(), sim::AsProtocol(path), nullptr, 0, &image));
    return uefi::Boot().StartImage(image, nullptr, nullptr);
  };
  EXPECT_EQ(launch(disk.PathTo(u"\\EFI\\LOADER.EFI")), Status::kAborted);
  EXPECT_EQ(launch(disk.PathTo(u"\\notes.txt")), Status::kUnsupported);
  EXPECT_EQ(launch(disk.device_path()), Status::kNotFound);
  EXPECT_OK(launch(firmware.flash.PathTo(kGuid)));
  EXPECT_THAT(firmware.images.StartedNames(), ElementsAre("loader", "shell"));
  EXPECT_EQ(disk.open_files(), 0u);
}

TEST_F(Devices, ConfigurationReachesTheDriverThatItsPathNames) {
  sim::FormDriver other;
  sim::FormDriver driver;
  driver.blocks[u"Block"] = other.blocks[u"Block"] = MakeBytes({1, 2, 3});
  driver.named_values[u"Speed"] = u"01";
  auto* const routing = firmware.routing.protocol();
  const auto header = [&](const char16_t* name) {
    return sim::ConfigHeader{kGuid, name, driver.device_path()}.ToText();
  };
  const char16_t* progress = nullptr;
  const Text changes = header(u"Block") + u"&OFFSET=1&WIDTH=2&VALUE=0908&" + header(u"") + u"&Speed=05";
  EXPECT_OK(routing->RouteConfig(routing, changes.c_str(), &progress));
  EXPECT_EQ(driver.blocks[u"Block"], MakeBytes({1, 8, 9}));
  EXPECT_TRUE(other.routed.empty());

  uefi::PoolPtr<char16_t> answer;
  ASSERT_OK(routing->ExtractConfig(routing, (header(u"") + u"&Speed").c_str(), &progress, uefi::Out(answer)));
  EXPECT_EQ(answer.get(), header(u"") + u"&Speed=05");
}

TEST_F(Devices, TheScreenTakesPartOfABufferAndSavesItself) {
  auto* const screen = firmware.screen.protocol();
  uefi::BltPixel buffer[2][2] = {{{}, {}}, {{}, {0x33, 0x22, 0x11, 0}}};
  EXPECT_OK(screen->Blt(screen, *buffer, uefi::BltOperation::kBufferToVideo, 1, 1, 1023, 0, 1, 1, sizeof *buffer));
  EXPECT_EQ(screen->Blt(screen, *buffer, uefi::BltOperation::kBufferToVideo, 0, 0, 1023, 0, 2, 1, 0),
            Status::kInvalidParameter);
  EXPECT_EQ(firmware.screen.Pixel(1023, 0), 0xFF11'2233);
  EXPECT_EQ(firmware.screen.traffic.pixels, 1u);

  const std::string file = testing::TempDir() + "screen" + std::to_string(getpid()) + ".png";
  firmware.screen.SavePng(file);
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> pixels(image.width * image.height);
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_TRUE(pixels == firmware.screen.pixels());
  std::filesystem::remove(file);
}

}  // namespace
