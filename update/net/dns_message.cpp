#include "update/net/dns_message.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "update/net/logging.h"

namespace update {
namespace {

constexpr size_t kLongestLabel = 31;
constexpr size_t kLongestQuery = 128;

constexpr uint16_t kIsResponse = 0x8000;
constexpr uint16_t kRecursionDesired = 0x0100;
constexpr uint16_t kRecursionAvailable = 0x0080;

// A label length with these bits starts a two-byte pointer to an earlier name.
constexpr uint8_t kNamePointer = 0xC0;

constexpr uint16_t kTypeAddress = 1;
constexpr uint16_t kClassInternet = 1;

struct Header {
  BigEndian<uint16_t> id, flags, questions, answers, authorities, additionals;
};

struct RecordKind {
  BigEndian<uint16_t> type, record_class;

  bool IsAddress() const { return type == kTypeAddress && record_class == kClassInternet; }
};

// What follows the name of an answer.
struct Record {
  RecordKind kind;
  BigEndian<uint32_t> time_to_live;
  BigEndian<uint16_t> data_length;
};

Status SkipName(ByteReader& in) {
  while (const auto length = TRY(in.Read<uint8_t>())) {
    if ((length & kNamePointer) == kNamePointer) return in.Skip(1);
    TRY(in.Skip(length));
  }
  return Status::kSuccess;
}

Result<Ipv4Address> FindAddress(ByteReader in, uint16_t answers) {
  for (uint16_t i = 0; i < answers; ++i) {
    TRY(SkipName(in));
    const auto record = TRY(in.Read<Record>());
    const ByteSpan data = TRY(in.Take(record.data_length));
    if (record.kind.IsAddress() && data.size() == sizeof(Ipv4Address)) return ReadAt<Ipv4Address>(data, 0);
  }
  return Status::kNotFound;
}

}  // namespace

Result<Bytes> BuildDnsQuery(uint16_t transaction_id, std::string_view host) {
  ByteWriter out;
  out.Write(Header{transaction_id, kRecursionDesired, 1, 0, 0, 0});
  do {
    const std::string_view label = host.substr(0, host.find('.'));
    if (label.empty() || label.size() > kLongestLabel) return Status::kInvalidParameter;
    out.Write(static_cast<uint8_t>(label.size())).Append(AsciiBytes(label));
    host.remove_prefix(std::min(label.size() + 1, host.size()));
  } while (!host.empty());
  out.Write(uint8_t{0}).Write(RecordKind{kTypeAddress, kClassInternet});
  if (out.size() > kLongestQuery) return Status::kInvalidParameter;
  return out.Finish();
}

Result<Ipv4Address> DnsCheckResponse(ByteSpan query, ByteSpan response) {
  ByteReader asked(query);
  const auto question = TRY(asked.Read<Header>());
  const ByteSpan name = TRY(asked.Take(asked.remaining() - sizeof(RecordKind)));

  ByteReader in(response);
  const auto header = in.Read<Header>();
  if (!header || header->id != question.id) return Refuse("Transaction ID wrong!");
  if ((header->flags & kIsResponse) == 0 || (header->flags & kRecursionAvailable) == 0) {
    return Refuse("Query error: not standard query!");
  }
  if (header->questions != question.questions) return Refuse("question count wrong!");
  if (!Equal(in.Take(name.size()).value_or({}), name)) return Refuse("question query wrong!");
  if (const auto kind = in.Read<RecordKind>(); !kind || !kind->IsAddress()) return Refuse("Not Type A,Class IN!");

  const auto address = FindAddress(in, header->answers);
  if (!address) return Refuse("no IP answer!");
  return address;
}

}  // namespace update
