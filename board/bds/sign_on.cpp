#include "board/bds/sign_on.h"

#include "build_settings.h"
#include "platform/base/format.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

constexpr size_t kLabelWidth = 14;

Text White(TextView text) { return Format(u"\x1B[1;37;40m%s\x1B[0;37;40m", text); }
Text Cyan(TextView text) { return Format(u"\x1B[1;36;40m%s\x1B[0;37;40m", text); }

Text Fact(Text label, TextView value) {
  label.resize(kLabelWidth, u' ');
  return label + White(value) + u"\n";
}

Text HardwareFacts() {
  Text facts;
  auto* names = uefi::LocateProtocol<uefi::ProcessorNameProtocol>();
  const uefi::ProcessorNameProtocol::Record* processor = nullptr;
  if (names != nullptr && IsOk(names->GetProcessor(names, 0, &processor))) {
    facts += Fact(u"Processor", Widen(processor->brand));
  }
  if (const auto* info = uefi::LocateProtocol<uefi::ProcessorInfoRecord>()) {
    facts += Fact(u"Speed", Format(u"%d MHz", info->processor_mhz));
    facts += Fact(u"Memory", Format(u"%d MB at %d MHz", info->memory_megabytes, info->memory_mhz));
  }
  return facts;
}

Text DeviceFacts(std::span<const BootableDevice> devices) {
  if (devices.empty()) return Fact(u"Boot devices", u"None found");
  Text facts;
  for (const BootableDevice& device : devices) facts += Fact(facts.empty() ? u"Boot devices" : u"", device.description);
  return facts;
}

}  // namespace

void ShowSignOn(const uefi::PostScreenService& screen, std::span<const BootableDevice> devices) {
  const uefi::FirmwareRelease release = uefi::RunningRelease();
  const Text text =
      Fact(u"Board", Widen(build::kBoardModel)) +
      Fact(u"UEFI BIOS", Format(u"%a of %a", release.version, release.date)) + HardwareFacts() + DeviceFacts(devices) +
      Format(u"\nPress %s or %s to enter setup, %s for the boot menu\n", Cyan(u"DEL"), Cyan(u"F2"), Cyan(u"F8"));
  Discard(screen.ShowPostMessage(text.c_str()));
}

}  // namespace board
