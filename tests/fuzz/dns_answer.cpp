// What a name server sends back.
#include "update/net/dns_message.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Discard(update::DnsCheckResponse(*update::BuildDnsQuery(0x1234, "a.bc"), BytesAt(data, size)));
  return 0;
}
