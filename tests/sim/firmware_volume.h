// A simulated firmware volume, filled from C++ or from the files that the build makes.
#pragma once

#include <optional>

#include "platform/uefi/firmware_volume.h"
#include "tests/sim/binding.h"
#include "tests/sim/support.h"

namespace sim {

class FirmwareVolume {
 public:
  // Makes a handle with a device path and Firmware Volume 2.
  explicit FirmwareVolume(const Guid& name);

  // Appends a section to a file, making the file if it is new.
  void AddSection(const Guid& file, uefi::SectionType type, ByteSpan contents,
                  uefi::FileType file_type = uefi::FileType::kFreeform);
  void AddRawSection(const Guid& file, ByteSpan contents) { AddSection(file, uefi::SectionType::kRaw, contents); }
  void AddFreeformSection(const Guid& file, const Guid& subtype, ByteSpan contents);

  // `contents` is all that follows the file's header: sections, unless the type is raw.
  void AddFile(const Guid& name, uefi::FileType type, ByteSpan contents);
  // The same from a whole file with its header, as in a ".ffs" file.
  void AddFile(ByteSpan file);
  void RemoveFile(const Guid& name);

  // The contents of a section, without its header.
  std::optional<ByteSpan> Section(const Guid& file, uefi::SectionType type, size_t instance = 0) const;

  uefi::Handle handle() const { return handle_; }
  Bytes PathTo(const Guid& file) const;

 private:
  struct File {
    Guid name;
    uefi::FileType type;
    Bytes contents;
  };

  Status ReadFile(const Guid* name, void** buffer, size_t* size, uefi::FileType* type, uint32_t* attributes,
                  uint32_t* authentication_status);
  Status ReadSection(const Guid* name, uefi::SectionType type, size_t instance, void** buffer, size_t* size,
                     uint32_t* authentication_status);
  Status GetNextFile(void* key, uefi::FileType* type, Guid* name, uint32_t* attributes, size_t* size);

  const File* Find(const Guid& name) const;

  Interface<uefi::FirmwareVolume2Protocol> protocol_{this};
  Bytes device_path_;
  uefi::Handle handle_;
  std::vector<File> files_;
};

}  // namespace sim
