#include "tests/host/flash/image_builder.h"

#include <lzma.h>

#include "platform/base/byte_writer.h"
#include "platform/uefi/flash.h"

namespace image {
namespace {

using uefi::SectionType;

uefi::Size24 Size24(size_t size) { return {{uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16)}}; }

}  // namespace

Bytes Join(std::initializer_list<Bytes> parts, size_t alignment) {
  ByteWriter out;
  for (const Bytes& part : parts) out.Align(alignment).Append(part);
  return out.Finish();
}

Bytes Erased(size_t size) { return Bytes(size, std::byte{0xFF}); }

Bytes Section(SectionType type, const Bytes& contents, Form form) {
  ByteWriter out;
  out.Write(uefi::SectionHeader{Size24(form == Form::kLarge ? 0xFF'FFFF : contents.size() + 4), type});
  if (form == Form::kLarge) out.Write(uint32_t(contents.size() + 8));
  return out.Append(contents).Finish();
}

Bytes Compression(uint8_t type, const Bytes& packed) {
  return Section(SectionType::kCompression, ByteWriter().Write(uint32_t{0}).Write(type).Append(packed).Finish());
}

Bytes LzmaStream(const Bytes& sections) {
  lzma_options_lzma options;
  lzma_lzma_preset(&options, 0);
  lzma_stream encoder = LZMA_STREAM_INIT;
  CHECK(lzma_alone_encoder(&encoder, &options) == LZMA_OK);
  Bytes packed(sections.size() + 1024);
  encoder.next_in = reinterpret_cast<const uint8_t*>(sections.data());
  encoder.avail_in = sections.size();
  encoder.next_out = reinterpret_cast<uint8_t*>(packed.data());
  encoder.avail_out = packed.size();
  CHECK(lzma_code(&encoder, LZMA_FINISH) == LZMA_STREAM_END);
  packed.resize(encoder.total_out);
  lzma_end(&encoder);
  return Patched<uint64_t>(packed, 5, sections.size());
}

Bytes Lzma(const Bytes& sections) { return Compression(2, LzmaStream(sections)); }

Bytes Standard(const Bytes& sections) {
  return Compression(1, ByteWriter().Write(uint32_t(sections.size())).Append(sections).Finish());
}

Bytes GuidDefined(const Guid& definition, const Bytes& sections) {
  return Section(SectionType::kGuidDefined,
                 ByteWriter().Write(definition).Write(uint16_t{24}).Write(uint16_t{1}).Append(sections).Finish());
}

Bytes File(const Guid& name, uefi::FileType type, const Bytes& contents, Form form) {
  const bool large = form == Form::kLarge;
  ByteWriter out;
  out.Write(uefi::FirmwareFileHeader{.name = name,
                                     .type = type,
                                     .attributes = large,
                                     .size = Size24(large ? 0 : contents.size() + 24),
                                     .state = 0xF8});
  if (large) out.Write(uint64_t{contents.size() + 32});
  return out.Append(contents).Finish();
}

Bytes Volume(std::initializer_list<Bytes> files, bool extended_header) {
  constexpr uint16_t kHeaderLength = 72;
  ByteWriter out;
  out.Write(uefi::FirmwareVolumeHeader{.signature = uefi::FirmwareVolumeHeader::kSignature,
                                       .header_length = kHeaderLength,
                                       .extended_header_offset = extended_header ? kHeaderLength : uint16_t{0}});
  out.AppendZeros(kHeaderLength - out.size());
  if (extended_header) out.Write(Guid{}).Write(uint32_t{20});
  out.Align(8).Append(Join(files, 8)).Align(8).Append(Erased(32));
  out.Patch(offsetof(uefi::FirmwareVolumeHeader, length), uint64_t{out.size()});
  return out.Finish();
}

Bytes Capsule(const Bytes& image, uint16_t image_offset) {
  const uefi::BiosCapsuleHeader header = {uefi::BiosCapsuleHeader::kGuid, image_offset, 0,
                                          uint32_t(image_offset + image.size()), image_offset};
  return ByteWriter().Write(header).AppendZeros(image_offset - sizeof(header)).Append(image).Finish();
}

}  // namespace image
