/*
 * Answers a simulated network card's DNS queries and HTTP requests from memory and notes what was
 * asked. Publishing a version adds to the index text and stores the archive under the path that
 * the index names, so a client can follow one to the other. The card's callbacks hold a pointer to
 * the server, which must therefore stay in place while the card is used.
 */
#include "tests/host/support/update_server.h"

#include <zlib.h>

#include "platform/base/byte_writer.h"

namespace support {

std::string MakeZip(std::string_view name, ByteSpan content) {
  const auto* input = reinterpret_cast<const Bytef*>(content.data());
  // The bound is the worst case. compress() replaces it with the length really written, from which
  // the deflated part is cut.
  uLongf size = compressBound(content.size());
  Bytes stream(size);
  compress(reinterpret_cast<Bytef*>(stream.data()), &size, input, content.size());
  // Without the zlib stream's two-byte header and four-byte checksum.
  const ByteSpan deflated = ByteSpan(stream).subspan(2, size - 6);

  ByteWriter out;
  // A local file header, its fields in the order that ZIP prescribes. No central directory follows
  // the data, so a reader has to go by this header.
  out.Append(AsciiBytes("PK\3\4"))
      .Write<uint16_t>(20)
      .Write<uint16_t>(0)
      .Write<uint16_t>(Z_DEFLATED)
      .Write<uint32_t>(0);
  // The checksum is that of the unpacked content, and the packed size comes before the unpacked
  // one.
  out.Write<uint32_t>(crc32(0, input, content.size())).Write<uint32_t>(deflated.size()).Write<uint32_t>(content.size());
  out.Write<uint16_t>(name.size()).Write<uint16_t>(0).Append(AsciiBytes(name)).Append(deflated);
  return std::string(AsciiView(out.bytes()));
}

Bytes MakeDnsAnswer(ByteSpan query, uefi::Ipv4Address address) {
  ByteWriter out;
  const auto add_record = [&](uint16_t type, ByteSpan data) {
    // A compression pointer: the two top bits mark it, and the rest is offset 12, where the name
    // in the question starts, right after the DNS header.
    constexpr uint16_t kQueriedName = 0xC00C;
    out.WriteBigEndian(kQueriedName).WriteBigEndian(type).WriteBigEndian<uint16_t>(1).WriteBigEndian<uint32_t>(60);
    out.WriteBigEndian<uint16_t>(data.size()).Append(data);
  };
  out.Append(query);
  // Turns the copied query into a response without error, with recursion desired and available.
  // The answer count after it covers the two records below.
  out.Patch(2, BigEndian<uint16_t>(0x8180));
  out.Patch(6, BigEndian<uint16_t>(2));
  // The alias has 200 bytes of filler for a name, so a client must step over it by its length to
  // reach the address.
  add_record(5, Bytes(200));
  add_record(1, BytesOf(address));
  return out.Finish();
}

UpdateServer::UpdateServer(sim::NetworkCard& card) {
  card.lease = {{192, 0, 2, 100}, {255, 255, 255, 0}, {192, 0, 2, 1}};
  card.name_server = [this](uefi::Ipv4Address resolver, ByteSpan query) {
    resolvers_asked.push_back(resolver);
    return MakeDnsAnswer(query, kAddress);
  };
  card.web_server = [this](const std::string& request) -> sim::NetworkCard::Reply {
    requests.push_back(request);
    // The path lies between the first two spaces: in "GET /a HTTP/1.1" it starts at 4 and is two
    // characters long.
    const size_t start = request.find(' ') + 1;
    const auto file = files.find(request.substr(start, request.find(' ', start) - start));
    if (file == files.end()) return {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"};
    return {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) + "\r\n\r\n" + file->second};
  };
}

void UpdateServer::Publish(int version, std::string archive) {
  const std::string name = "BOARD-" + std::to_string(version) + ".zip";
  // Entries stand in the order of publishing. The index writes the path with backslashes while the
  // file is kept under forward slashes, so the client has to convert it. Before the first call
  // there is no index, and asking for it gives a 404.
  files[kIndexPath] +=
      "<version> " + std::to_string(version) + "\r\n<release-date> 17/6/2019\r\n<path> \\pub\\files\\" + name + "\r\n";
  files["/pub/files/" + name] = std::move(archive);
}

}  // namespace support
