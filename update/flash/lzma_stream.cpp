#include "update/flash/lzma_stream.h"

#include <lzma.h>

#include "platform/base/scope_exit.h"

namespace update {
namespace {

struct [[gnu::packed]] LzmaHeader {
  uint8_t properties;
  uint32_t dictionary_size;
  uint64_t unpacked_size;
};
static_assert(sizeof(LzmaHeader) == 13);

constexpr size_t kShortestData = 5;

Result<LzmaHeader> ReadHeader(ByteSpan stream) {
  if (stream.size() < sizeof(LzmaHeader) + kShortestData) return Status::kInvalidParameter;
  return ReadAt<LzmaHeader>(stream, 0);
}

bool Feed(lzma_stream& decoder, ByteSpan input) {
  decoder.next_in = reinterpret_cast<const uint8_t*>(input.data());
  decoder.avail_in = input.size();
  const lzma_ret outcome = lzma_code(&decoder, LZMA_RUN);
  return outcome == LZMA_OK || outcome == LZMA_STREAM_END;
}

}  // namespace

Result<uint64_t> LzmaUnpackedSize(ByteSpan stream) { return uint64_t{TRY(ReadHeader(stream)).unpacked_size}; }

Status UnpackLzma(ByteSpan stream, MutableByteSpan output) {
  LzmaHeader header = TRY(ReadHeader(stream));
  // The decoder allocates whatever the header names, up to 4 GiB, though it never looks back beyond its output.
  if (header.dictionary_size > output.size()) header.dictionary_size = static_cast<uint32_t>(output.size());

  lzma_stream decoder = LZMA_STREAM_INIT;
  if (lzma_alone_decoder(&decoder, UINT64_MAX) != LZMA_OK) return Status::kOutOfResources;
  const ScopeExit end([&] { lzma_end(&decoder); });
  decoder.next_out = reinterpret_cast<uint8_t*>(output.data());
  decoder.avail_out = output.size();
  const bool decoded = Feed(decoder, BytesOf(header)) && Feed(decoder, stream.subspan(sizeof(LzmaHeader)));
  return decoded && decoder.avail_out == 0 ? Status::kSuccess : Status::kInvalidParameter;
}

}  // namespace update
