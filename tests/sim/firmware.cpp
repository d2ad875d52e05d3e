#include "tests/sim/firmware.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/base/global.h"
#include "platform/base/lifetime.h"
#include "tests/sim/device_paths.h"

// Present under the sanitizers only.
extern "C" [[gnu::weak]] void __sanitizer_print_stack_trace();

namespace sim {
namespace {

constexpr Guid kDefaultImageFile = "0B6D7C41-52E8-4A93-8F1D-C4A9E3752D60"_guid;
constexpr uint32_t kUefiRevision = 2 << 16 | 70;
constexpr size_t kLogLinesShownOnFailure = 20;

Firmware* current = nullptr;

}  // namespace

Firmware& Machine() {
  if (!current) Fail("there is no sim::Firmware");
  return *current;
}

void Fail(const std::string& reason) {
  std::fflush(stdout);
  std::fprintf(stderr, "error: simulated firmware: %s\n", reason.c_str());
  if (current) {
    const std::span lines(current->log.lines);
    for (const std::string& line : lines.last(std::min(lines.size(), kLogLinesShownOnFailure))) {
      std::fprintf(stderr, "log: %s\n", line.c_str());
    }
    std::fprintf(stderr, "%s\n", current->console.Contents().c_str());
  }
  if (__sanitizer_print_stack_trace) __sanitizer_print_stack_trace();
  std::abort();
}

Firmware::Presence::Presence(Firmware* firmware) {
  if (current) Fail("there is a sim::Firmware already");
  current = firmware;
}

Firmware::Presence::~Presence() { current = nullptr; }

Firmware::Firmware() {
  system.header.revision = kUefiRevision;
  system.firmware_vendor = u"Simulator";
  system.boot_services = &boot_services;
  system.runtime_services = &runtime_services;
  InstallConsoles();

  const uefi::Handle services = handles.Install(log.protocol());
  handles.Install(hii.database(), services);
  handles.Install(hii.strings(), services);
  handles.Install(font.protocol(), services);
  handles.Install(routing.protocol(), services);
  handles.Install(tables.acpi_protocol(), services);
  handles.Install(&path_to_text_, services);

  loaded_image_.revision = uefi::LoadedImageProtocol::kRevision;
  loaded_image_.system_table = &system;
  loaded_image_.device_handle = flash.handle();
  SetImageFile(kDefaultImageFile);
  image_handle_ = handles.Install(&loaded_image_);

  uefi::Attach(image_handle_, &system);
  SetHardware(modelled_hardware_);
}

Firmware::~Firmware() {
  // The image goes with its machine, and so does its state: the next machine loads it afresh. The boot ends first,
  // closing its events and uninstalling its protocols while the machine still answers; what is left goes after it.
  End(Lifetime::kBoot);
  ResetGlobals();
  uefi::Attach(nullptr, nullptr);
}

void Firmware::InstallConsoles() {
  system.con_in = input.text_input();
  system.console_in_handle = handles.Install(input.text_input());
  handles.Install(input.text_input_ex(), system.console_in_handle);
  handles.Install(input.key_code(), system.console_in_handle);
  handles.Install(input.pointer());

  system.con_out = system.std_err = console.protocol();
  system.console_out_handle = system.standard_error_handle = handles.AddDevice(PciPath(2, 0));
  handles.Install(console.protocol(), system.console_out_handle);
  handles.Install(screen.protocol(), system.console_out_handle);
  handles.Install(console.control());
}

Ending Firmware::Play(const Steps& steps) {
  script.Add(steps);
  script.PauseWhenFinished();
  return Checked(processor.Resume());
}

Ending Firmware::Checked(Ending ending) {
  script.CancelPause();
  if (ending != Ending::kPaused && !script.finished()) Fail("the product ended before its script did");
  return ending;
}

void Firmware::Reset(uefi::ResetType type) {
  resets.push_back(type);
  processor.Suspend(Ending::kReset);
}

void Firmware::SetImageFile(const Guid& file) {
  image_file_ = file;
  image_path_ = MakePath({FirmwareFileNode(file)});
  loaded_image_.file_path = AsProtocol(image_path_);
}

void Firmware::SetImagePackages(ByteSpan package_list) {
  handles.Uninstall(uefi::PackageListHeader::kGuid);
  image_packages_ = Copy(package_list);
  handles.Install(uefi::PackageListHeader::kGuid, image_packages_.data(), image_handle_);
}

}  // namespace sim
