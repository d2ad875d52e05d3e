#include "port/port_file.h"

#include <string>
#include <vector>

#include "platform/base/number_text.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_file_system.h"
#include "port/volume_path.h"

namespace port {
namespace {

constexpr std::string_view kFileScheme = "file://";

constexpr uint8_t kBuiltInFontData[] = {
#include "fonts/built_in_font.inc"
};

struct MemoryFile {
  std::string_view name;
  std::span<const uint8_t> contents;
};

constexpr MemoryFile kMemoryFileTable[] = {{kBuiltInFont, kBuiltInFontData}};

// The paths to try for `name`, in order.
std::vector<std::string> SearchOrder(const DeviceLists& devices, std::string_view name) {
  std::vector<std::string> paths;
  const size_t root = name.find(":\\");
  if (root != std::string_view::npos && IsNumberedDevice(name.substr(0, root), "fs")) paths.emplace_back(name);

  const auto* image = uefi::HandleProtocol<uefi::LoadedImageProtocol>(uefi::ImageHandle());
  for (size_t i = 0; i < devices.file_systems.size(); ++i) {
    const bool own = image != nullptr && image->device_handle == devices.file_systems[i].handle;
    paths.insert(own ? paths.begin() : paths.end(), "fs" + Narrow(ValueToString(i, 10)) + ":\\" + std::string(name));
  }
  return paths;
}

}  // namespace

Result<ByteSpan> FindMemoryFile(std::string_view name) {
  for (const MemoryFile& file : kMemoryFileTable) {
    if (file.name == name) return std::as_bytes(file.contents);
  }
  return Status::kNotFound;
}

size_t PortFile::Read(MutableByteSpan buffer) {
  if (device_) return device_->Read(buffer).value_or(0);
  if (buffer.size() > contents_.size() - position_) return 0;
  position_ += CopyInto(buffer, contents_.subspan(position_));
  return buffer.size();
}

Status PortFile::Seek(uint64_t offset, SeekOrigin origin) {
  if (origin > SeekOrigin::kEnd) return Status::kInvalidParameter;
  if (device_) return device_->Seek(offset, origin);
  const size_t base = origin == SeekOrigin::kCurrent ? position_ : 0;
  if (offset > contents_.size() - base) return Status::kInvalidParameter;
  position_ = origin == SeekOrigin::kEnd ? contents_.size() : base + offset;
  return Status::kSuccess;
}

Result<Bytes> PortFile::ReadAll() {
  Bytes contents = TRY(AllocateBytes(Size()));
  if (Read(contents) != contents.size()) return Status::kDeviceError;
  return contents;
}

Result<PortFile> PortFileOpen(std::string_view name, uint16_t mode) {
  if (!StartsWithIgnoringCase(name, kFileScheme)) return PortFile(TRY(FindMemoryFile(name)));

  const uint64_t access = (mode & kOpenRead ? uefi::kFileModeRead : 0) | (mode & kOpenWrite ? uefi::kFileModeWrite : 0);
  const DeviceLists devices = RefreshFileSystems();
  for (const std::string& path : SearchOrder(devices, name.substr(kFileScheme.size()))) {
    if (OpenedFile file = ResolveVolumePath(devices, path, access)) return PortFile(*std::move(file));
  }
  return Status::kNotFound;
}

}  // namespace port
