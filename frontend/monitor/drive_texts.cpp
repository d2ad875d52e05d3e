/*
 * One text per SATA port is built from the drives' IDENTIFY data, kept in shared run-time state
 * and handed out by port index. BuildDriveTexts has to run before GetSataPortText, which only
 * looks up what was stored.
 */
#include "frontend/monitor/drive_texts.h"

#include <array>

#include "boot/options/disk_names.h"
#include "boot/options/sata_ports.h"
#include "frontend/monitor/board_info.h"
#include "platform/base/format.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/protocols.h"

namespace frontend {
namespace {

// Built at every entry to setup.
struct DriveTexts {
  std::array<Text, kSataPortCount> ports;
};

std::array<Text, kSataPortCount>& PortTexts() { return StateOf<Lifetime::kRun, DriveTexts>().ports; }

// A drive's answer to the ATA command IDENTIFY.
class IdentifyData {
 public:
  static Result<IdentifyData> Read(uefi::DiskInfoProtocol& disk) {
    uint32_t size = sizeof(words_);
    Bytes data(size);
    Status status = disk.Identify(&disk, data.data(), &size);
    // The first try offers 512 bytes. A driver with a longer answer puts the size it needs into
    // `size`, and the second call uses a buffer of that length.
    if (status == Status::kBufferTooSmall) {
      data = TRY(AllocateBytes(size));
      status = disk.Identify(&disk, data.data(), &size);
    }
    TRY(status);
    return ReadAt<IdentifyData>(data, 0);
  }

  bool IsPacketDevice() const { return (words_[kConfiguration] & kPacketDevice) != 0; }

  Text Model() const {
    Text model;
    for (const uint16_t pair : std::span(words_).subspan(kModel, kModelWords)) {
      // ATA strings keep the earlier character in the high byte of each word: 0x5341 yields "S",
      // then "A".
      model += {static_cast<char16_t>(pair >> 8), static_cast<char16_t>(pair & 0xFF)};
    }
    return Text(boot::TrimTrailingBlanks(model.c_str()));
  }

  uint64_t Capacity() const {
    const bool long_addresses = (words_[kCommandSets] & kLongAddresses) != 0;
    // Bit 15 must be clear and bits 14 and 12 set, so a word of 0xFFFF does not count as long
    // sectors.
    const bool long_sectors = (words_[kSectorLayout] & kSectorLayoutMask) == kLongSectors;
    const uint64_t sectors = long_addresses ? Number(kLongSectorCount, 4) : Number(kSectorCount, 2);
    // The drive gives its sector length in 16-bit words: 2048 words make 4096 bytes.
    return sectors * (long_sectors ? Number(kWordsPerSector, 2) * sizeof(uint16_t) : kUsualSectorSize);
  }

 private:
  enum Word : size_t {
    kConfiguration = 0,
    kModel = 27,
    kSectorCount = 60,
    kCommandSets = 83,
    kLongSectorCount = 100,
    kSectorLayout = 106,
    kWordsPerSector = 117,
  };
  static constexpr size_t kModelWords = 20;
  static constexpr uint16_t kPacketDevice = 0x8000;
  static constexpr uint16_t kLongAddresses = 0x0400;
  static constexpr uint16_t kSectorLayoutMask = 0xD000;
  static constexpr uint16_t kLongSectors = 0x5000;
  static constexpr uint64_t kUsualSectorSize = 512;

  // The lowest word comes first: 0x1234 followed by 0x0001 gives 0x00011234. At most four words
  // fit, and the zero start fills the upper half when only two are copied.
  uint64_t Number(Word first, size_t count) const {
    uint64_t number = 0;
    CopyInto(MutableBytesOf(number), std::as_bytes(std::span(words_).subspan(first, count)));
    return number;
  }

  std::array<uint16_t, 256> words_;
};

Text Describe(const IdentifyData& drive) {
  if (drive.IsPacketDevice()) return Format(u"%s ATAPI", drive.Model());
  constexpr uint64_t kTenthOfGigabyte = 100'000'000;
  // Decimal gigabytes, cut rather than rounded: 500,107,862,016 bytes are 5001 tenths, shown as
  // 500.1GB.
  const uint64_t tenths = drive.Capacity() / kTenthOfGigabyte;
  return Format(u"%s (%ld.%dGB)", drive.Model(), tenths / 10, tenths % 10);
}

void SetPortText(size_t port, TextView drive) {
  PortTexts()[port] = LabelledValue(port == boot::kM2Port ? u"M.2" : Format(u"SATA6G_%d", port + 1), drive);
}

}  // namespace

void BuildDriveTexts() {
  // Every port starts as N/A, so ports without a readable drive need no further step and old texts
  // do not outlast a rebuild.
  for (size_t port = 0; port < kSataPortCount; ++port) SetPortText(port, kNotAvailable);
  for (const uefi::Handle disk : uefi::LocateHandles<uefi::DiskInfoProtocol>()) {
    const size_t port = boot::GetSataPortNumber(disk);
    // Keeps disks without a listed port from writing past the array.
    if (port >= kSataPortCount) continue;
    const auto drive = IdentifyData::Read(*uefi::HandleProtocol<uefi::DiskInfoProtocol>(disk));
    if (!drive) continue;
    const Text description = Describe(*drive);
    Log("Hardware monitor: port %d: %s", port + 1, description);
    SetPortText(port, description);
  }
}

// The view points into the stored text, so it must not be kept across a rebuild. The port must be
// below kSataPortCount.
TextView GetSataPortText(size_t port) { return PortTexts()[port]; }

}  // namespace frontend
