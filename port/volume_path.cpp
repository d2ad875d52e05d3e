#include "port/volume_path.h"

#include <algorithm>
#include <charconv>

#include "platform/uefi/block_io.h"
#include "platform/uefi/file.h"
#include "platform/uefi/load_file.h"
#include "platform/uefi/protocols.h"

namespace port {
namespace {

constexpr std::string_view kDigits = "0123456789";

// What comes before the first colon, and what after it.
std::pair<std::string_view, std::string_view> SplitAtColon(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {text, {}};
  return {text.substr(0, colon), text.substr(colon + 1)};
}

// No digits count as 0, and too many as the largest number.
uint64_t LeadingNumber(std::string_view text, int base) {
  uint64_t value = 0;
  const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return parsed.ec == std::errc::result_out_of_range ? UINT64_MAX : value;
}

uint64_t ParseNumber(std::string_view text) {
  return StartsWithIgnoringCase(text, "0x") ? LeadingNumber(text.substr(2), 16) : LeadingNumber(text, 10);
}

Window ParseWindow(std::string_view text) {
  const auto [start, length] = SplitAtColon(text);
  return {ParseNumber(start), ParseNumber(length)};
}

// The device that the first number in `path` picks.
template <typename Device>
Result<Device> Pick(const std::vector<Device>& devices, std::string_view path) {
  const size_t digits = path.find_first_of(kDigits);
  if (digits == std::string_view::npos) return Status::kNotFound;
  const uint64_t index = LeadingNumber(path.substr(digits), 10);
  if (index >= devices.size()) return Status::kNotFound;
  return devices[index];
}

// These win over labels, so that no volume can pass itself off as another device.
bool IsDeviceName(std::string_view name) {
  constexpr std::string_view kNumberedKinds[] = {"fs", "fv", "l", "b"};
  return EqualIgnoringCase(name, "a") || std::any_of(std::begin(kNumberedKinds), std::end(kNumberedKinds),
                                                     [name](auto kind) { return IsNumberedDevice(name, kind); });
}

// A path cannot hold a blank, so an underscore stands for one.
bool LabelBeginsWith(TextView label, std::string_view name) {
  return label.size() >= name.size() && std::equal(name.begin(), name.end(), label.begin(), [](char a, char16_t b) {
           return static_cast<unsigned char>(a) == b || (a == '_' && b == u' ');
         });
}

OpenedFile OpenInFirmwareVolume(uefi::Handle volume, std::string_view rest) {
  if (rest.starts_with('/') || rest.starts_with('\\')) rest.remove_prefix(1);
  const auto [name, section] = SplitAtColon(rest);
  const uint64_t type = ParseNumber(section);
  if (type > UINT8_MAX) return Status::kNotFound;
  return OpenFvFile(volume, name, type != 0 ? std::optional(static_cast<uefi::SectionType>(type)) : std::nullopt);
}

}  // namespace

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool IsNumberedDevice(std::string_view name, std::string_view kind) {
  return name.size() > kind.size() && StartsWithIgnoringCase(name, kind) &&
         name.find_first_not_of(kDigits, kind.size()) == std::string_view::npos;
}

DeviceLists RefreshFileSystems() {
  DeviceLists devices{.file_systems = {},
                      .firmware_volumes = uefi::LocateHandles<uefi::FirmwareVolume2Protocol>(),
                      .load_file_devices = uefi::LocateHandles<uefi::LoadFileProtocol>(),
                      .disks = uefi::LocateHandles<uefi::BlockIoProtocol>()};
  for (const uefi::Handle handle : uefi::LocateHandles<uefi::SimpleFileSystemProtocol>()) {
    const Result<uefi::File> root = uefi::OpenVolume(handle);
    devices.file_systems.push_back({handle, root ? uefi::GetVolumeLabel(*root).value_or({}) : Text()});
  }
  return devices;
}

OpenedFile ResolveVolumePath(const DeviceLists& devices, std::string_view path, uint64_t access) {
  if (path.find(':') == std::string_view::npos) return Status::kNotFound;
  const auto [device, rest] = SplitAtColon(path);
  if (!IsDeviceName(device)) {
    for (const DeviceLists::FileSystem& volume : devices.file_systems) {
      if (LabelBeginsWith(volume.label, device)) return OpenVolumeFile(volume.handle, rest, access);
    }
  }
  if (StartsWithIgnoringCase(device, "fs")) {
    return OpenVolumeFile(TRY(Pick(devices.file_systems, path)).handle, rest, access);
  }
  if (StartsWithIgnoringCase(device, "fv"))
    return OpenInFirmwareVolume(TRY(Pick(devices.firmware_volumes, path)), rest);
  if (StartsWithIgnoringCase(device, "l")) return OpenLoadFile(TRY(Pick(devices.load_file_devices, path)));
  if (StartsWithIgnoringCase(device, "b")) return OpenDisk(TRY(Pick(devices.disks, path)), ParseWindow(rest));
  if (StartsWithIgnoringCase(device, "a")) return OpenMemoryRange(ParseWindow(rest));
  return Status::kNotFound;
}

}  // namespace port
