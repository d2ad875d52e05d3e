// Stands in for a boot loader: says how it was started and who logged in, and then stays, unless its load options are
// "return".
#include "platform/base/hardware.h"
#include "platform/base/log.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_output.h"
#include "platform/uefi/variable.h"

namespace probe {

Status ReportStart() {
  const auto* image = uefi::HandleProtocol<uefi::LoadedImageProtocol>(uefi::ImageHandle());
  const Text options = TextFromBytes(BytesAt(image->load_options, image->load_options_size));
  const auto current = uefi::GetVariableAs<uint16_t>(u"BootCurrent", uefi::kGlobalVariableGuid);
  Log("Loader: BootCurrent %d, options '%s'", current ? *current : -1, options);
  // Left by the POST login: 1 when it gave restricted access.
  constexpr Guid kSystemAccessGuid = "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid;
  if (const auto access = uefi::GetVariableAs<uint8_t>(u"SystemAccess", kSystemAccessGuid)) {
    Log("Loader: SystemAccess %d", *access);
  }

  // Firmware without the board's debug log shows this on the serial port.
  auto* console = uefi::System().con_out;
  Discard(console->OutputString(console, u"The loader is running.\r\n"));
  if (options != u"return") GetHardware().Halt();
  return Status::kAborted;
}

}  // namespace probe
