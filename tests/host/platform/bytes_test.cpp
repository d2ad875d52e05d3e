/*
 * Checks that short or malformed input is refused by the byte reader and the device path parser,
 * and that a path built node by node has the expected bytes and parses back to an equal path.
 */
#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"
#include "tests/host/support/printers.h"

namespace {

TEST(ByteReader, AFailedReadLeavesTheCursor) {
  const Bytes bytes = MakeBytes({0x12, 0x34, 'A', 0, 'B'});
  ByteReader in(bytes);
  EXPECT_EQ(*in.ReadBigEndian<uint16_t>(), 0x1234);
  EXPECT_FALSE(in.Read<uint32_t>());
  EXPECT_FALSE(in.Take(SIZE_MAX));
  // Twice this count is 2^64 + 2, which wraps to 2 and would fit the three bytes left.
  EXPECT_FALSE(in.ReadArray<uint16_t>(SIZE_MAX / 2 + 2));
  // In 16-bit units the rest is 0x0041 and half a unit, without a terminator; the ASCII read then
  // starts at the same 'A'.
  EXPECT_FALSE(in.ReadTerminatedText());
  EXPECT_EQ(*in.ReadTerminatedAscii(), "A");
  EXPECT_EQ(in.remaining(), 1u);
}

TEST(DevicePath, RefusesMalformedPaths) {
  const Bytes cases[] = {
      {},
      MakeBytes({1, 1, 0, 0, 0x7F, 0xFF, 4, 0}),         // A node of no length.
      MakeBytes({1, 1, 5, 0, 9, 0x7F, 0xFF, 4, 0}),      // Too short for a PCI node.
      MakeBytes({1, 1, 60, 0, 0, 2, 0x7F, 0xFF, 4, 0}),  // Past the end.
      MakeBytes({1, 1, 6, 0, 0, 2}),                     // No end node.
  };
  for (const Bytes& bytes : cases) EXPECT_EQ(DevicePath::Parse(bytes).status(), Status::kInvalidParameter);
}

TEST(DevicePath, BuildsAndTakesApart) {
  EXPECT_EQ(AppendDevicePath({}, {}).size(), 4u);

  DevicePath controller;
  controller.Append(uefi::PciNode{.function = 0, .device = 2});
  const DevicePath file = AppendDevicePath(controller, FileDevicePath(nullptr, u"a"));
  // A PCI node of 6 bytes, a file node of 8 and a single end node of 4.
  EXPECT_EQ(Copy(file.bytes()), MakeBytes({1, 1, 6, 0, 0, 2, 4, 4, 8, 0, 'a', 0, 0, 0, 0x7F, 0xFF, 4, 0}));
  EXPECT_EQ(DevicePathSize(file.raw()), file.size());
  EXPECT_EQ(file.Find<uefi::PciNode>()->device, 2);
  EXPECT_TRUE(file.StartsWith(controller));
  EXPECT_FALSE(controller.StartsWith(file));
  EXPECT_EQ(file.Subpath(0, 1), controller);
  EXPECT_EQ(*DevicePath::Parse(file.bytes()), file);
}

}  // namespace
