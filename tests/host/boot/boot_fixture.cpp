/*
 * Prepares a simulated board for the boot tests and runs the real boot flow on it. The constructor
 * sets the logos and a timeout of zero, a test adds loaders and variables, and Boot starts the
 * driver once before each run of the flow. Loaders and FakeSetup end a run by halting the machine
 * unless they have a result to return.
 */
#include "tests/host/boot/boot_fixture.h"

#include "platform/base/byte_writer.h"

namespace boot {

Bytes SolidBmp(uint32_t width, uint32_t height, uint32_t color) {
  ByteWriter row;
  for (uint32_t x = 0; x < width; ++x) row.Append(BytesOf(color).first(3));
  // Align pads the row itself, so a width of 3 takes 12 bytes instead of 9.
  const uint32_t size = row.Align(4).size() * height;
  ByteWriter file;
  file.Append(AsciiBytes("BM"));
  // With "BM" and the 16 zeros this makes 2 + 36 + 16 = 54 bytes, the offset given for the pixels.
  for (const uint32_t field : {54 + size, 0u, 54u, 40u, width, height, 24u << 16 | 1, 0u, size}) file.Write(field);
  file.AppendZeros(16);
  for (uint32_t y = 0; y < height; ++y) file.Append(row.bytes());
  return file.Finish();
}

Status FakeSetup::EnterSetupUi() {
  entries.push_back(State().post_status);
  EXPECT_EQ(PostService().ShowPostMessage(u"Not now"), Status::kUnsupported);
  // The count drops only when there is a result. With returns_left at 2, the third entry halts.
  if (!result || returns_left-- == 0) GetHardware().Halt();
  return *result;
}

BootTest::BootTest() {
  firmware.StartBoard();
  SetPicture(kPostLogoFile, SolidBmp(40, 30, kLogoColor));
  SetPicture(kSignOnLogoFile, SolidBmp(60, 20, kSignOnColor));
  SetNumbers(u"Timeout", {0});
}

void BootTest::SetPicture(const Guid& file, ByteSpan contents) {
  firmware.flash.RemoveFile(file);
  firmware.flash.AddRawSection(file, contents);
}

void BootTest::SetPostScreenStyle(PostScreenStyle style) {
  firmware.variables.SetValue(kPasswordVariableName, kPasswordVariableGuid, SetupPasswordRecord{.post_screen = style},
                              uefi::kPersistentPrivate);
}

void BootTest::AddLoader(uint16_t number, std::optional<Status> result, uint32_t attributes) {
  const Bytes path = sim::PciPath(number, 7);
  firmware.images.Place(path, firmware.images.Program(std::to_string(number), [result](uefi::Handle) {
    if (!result) GetHardware().Halt();
    return *result;
  }));
  SetBootOption(number, LoadOptionBytes(Format(u"%d", number), path, attributes));
}

void BootTest::StartDriver() {
  // A test may start the driver early to change its state; Boot then leaves that state alone.
  if (std::exchange(started_, true)) return;
  EXPECT_OK(firmware.PowerOn());
  engine::AttachFrontEnd(&setup);
}

sim::Ending BootTest::Boot(const sim::Steps& steps) {
  StartDriver();
  return firmware.Run([this] { flow_result = PostService().RunBootFlow(); }, steps);
}

}  // namespace boot
