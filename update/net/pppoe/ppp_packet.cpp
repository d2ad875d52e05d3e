#include "update/net/pppoe/ppp_packet.h"

#include "platform/base/byte_reader.h"

namespace update {
namespace {

constexpr size_t kOptionHeaderSize = 2;

}  // namespace

Result<PppPacket> PppPacket::Parse(ByteSpan bytes) {
  ByteReader in(bytes);
  const auto code = TRY(in.Read<uint8_t>());
  const auto identifier = TRY(in.Read<uint8_t>());
  const auto length = TRY(in.ReadBigEndian<uint16_t>());
  if (length < kHeaderSize) return Status::kProtocolError;
  const ByteSpan data = TRY(in.Take(length - kHeaderSize));
  return PppPacket{code, identifier, data, bytes.first(length)};
}

Result<PppOptions> ParseOptions(ByteSpan data) {
  PppOptions options;
  for (ByteReader in(data); !in.empty();) {
    const auto type = TRY(in.Read<uint8_t>());
    const auto length = TRY(in.Read<uint8_t>());
    if (length < kOptionHeaderSize) return Status::kProtocolError;
    options.push_back({type, TRY(in.Take(length - kOptionHeaderSize))});
  }
  return options;
}

void AppendOption(ByteWriter& options, const PppOption& option) {
  options.Write(option.type).Write(static_cast<uint8_t>(kOptionHeaderSize + option.value.size())).Append(option.value);
}

}  // namespace update
