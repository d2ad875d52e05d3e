// Firmware volumes, files and sections for tests, each as its bytes.
#pragma once

#include <initializer_list>

#include "platform/base/bytes.h"
#include "platform/uefi/firmware_volume.h"

namespace image {

enum class Form : bool { kUsual, kLarge };

Bytes Join(std::initializer_list<Bytes> parts, size_t alignment = 1);
Bytes Erased(size_t size);

Bytes Section(uefi::SectionType type, const Bytes& contents, Form form = Form::kUsual);
Bytes Compression(uint8_t type, const Bytes& packed);
// These take sections. The last three are for sim::SectionDecoders.
Bytes Lzma(const Bytes& sections);
// With the 13-byte header that holds the unpacked size, as a GUID-defined section of the LZMA kind holds it.
Bytes LzmaStream(const Bytes& sections);
Bytes Standard(const Bytes& sections);
Bytes GuidDefined(const Guid& definition, const Bytes& sections);

Bytes File(const Guid& name, uefi::FileType type, const Bytes& contents, Form form = Form::kUsual);
Bytes Volume(std::initializer_list<Bytes> files, bool extended_header = false);

// With a header of 30 bytes, and the image at `image_offset`.
Bytes Capsule(const Bytes& image, uint16_t image_offset = 0x800);

template <Plain T>
Bytes Patched(Bytes bytes, size_t offset, T value) {
  CHECK(IsOk(WriteAt(bytes, offset, value)));
  return bytes;
}

}  // namespace image
