// Frames from the wire, through the PPPoE and PPP state machines and the board's filter. The input is a series of
// frames, each after its 16-bit length; an empty one stands for a tick of the clock.
#include "board/pppoe/encapsulation.h"
#include "platform/base/byte_reader.h"
#include "tests/sim/firmware.h"
#include "update/net/pppoe/client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static sim::Firmware firmware;
  update::PppoeClient client({}, {}, [](const Bytes& frame) {
    constexpr size_t kLargestEthernetFrame = 1514;
    CHECK(frame.size() <= kLargestEthernetFrame);
    return Status::kSuccess;
  });
  client.StartDiscovery();
  bool started = false;
  for (ByteReader in(BytesAt(data, size)); const auto frame = in.Take(in.Read<uint16_t>().value_or(UINT16_MAX));) {
    frame->empty() ? client.PppoeTimerTick() : client.Receive_PPPOE_Frame(*frame);
    if (client.state() == update::PppoeClient::State::kSession && !std::exchange(started, true)) client.link().Start();
    Discard(board::UnwrapFrame(client.SessionRecord(), *frame));
  }
  firmware.log.lines.clear();
  return 0;
}
