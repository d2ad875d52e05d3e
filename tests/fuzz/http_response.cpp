// What a web server sends back, in pieces whose size the first byte gives.
#include "update/net/http_response.h"

#include "platform/base/byte_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(BytesAt(data, size));
  const size_t piece = in.Read<uint8_t>().value_or(0) + 1;
  update::HttpResponse response;
  while (!in.empty() && IsOk(response.Feed(*in.Take(std::min(piece, in.remaining()))))) {
    CHECK(response.received() <= response.content_length());
  }
  return 0;
}
