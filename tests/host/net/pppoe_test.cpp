#include "platform/base/byte_reader.h"
#include "platform/uefi/protocols.h"
#include "tests/host/support/printers.h"
#include "tests/sim/firmware.h"
#include "tests/sim/network_card.h"
#include "update/net/pppoe/service.h"

namespace update {
namespace {

using namespace std::chrono_literals;

constexpr EthernetAddress kUs = sim::NetworkCard::kAddress;
constexpr EthernetAddress kServer = {2, 0, 0, 0, 0, 9};
constexpr EthernetAddress kStranger = {2, 0, 0, 0, 0, 8};
constexpr uint16_t kSession = 0x0102;
// Behind the Ethernet header, the version and the code.
constexpr size_t kSessionIdOffset = 16;

PppoeConfig Account() { return {*Credential::FromText(u"alice"), *Credential::FromText(u"hush")}; }

// The answer to a PADI or a PADR.
Bytes Offer(const PppoeFrame& request, EthernetAddress source = kServer, std::string_view service = "BIOS") {
  ByteWriter tags;
  Discard(AppendTag(tags, TagType::kAcName, AsciiBytes("ac")));
  Discard(AppendTag(tags, TagType::kAcCookie, AsciiBytes("cookie")));
  Discard(AppendTag(tags, TagType::kServiceName, AsciiBytes(service)));
  Discard(AppendTag(tags, TagType::kHostUniq, BytesOf(*DiscoveryTags::Parse(request.payload)->host_uniq)));
  const bool padi = request.code == PppoeCode::kPadi;
  return PppoeFrame{kUs,
                    source,
                    EtherType::kPppoeDiscovery,
                    padi ? PppoeCode::kPado : PppoeCode::kPads,
                    padi ? uint16_t{0} : kSession,
                    tags.bytes()}
      .Serialize();
}

Bytes SessionFrame(ByteSpan payload) {
  return PppoeFrame{kUs, kServer, EtherType::kPppoeSession, PppoeCode::kSessionData, kSession, payload}.Serialize();
}

// The test plays the peer, one packet at a time.
class Pppoe : public testing::Test {
 protected:
  using Payloads = std::vector<Bytes>;

  PppoeFrame LastFrame() { return *PppoeFrame::Parse(sent.back()); }

  void Discover() {
    client.StartDiscovery();
    client.Receive_PPPOE_Frame(Offer(LastFrame()));
    client.Receive_PPPOE_Frame(Offer(LastFrame()));
    client.link().Start();
  }

  template <typename Action>
  Payloads SentDuring(Action action) {
    sent.clear();
    action();
    Payloads payloads;
    for (const Bytes& frame : sent) payloads.push_back(Copy(PppoeFrame::Parse(frame)->payload));
    return payloads;
  }
  Payloads Peer(const std::vector<uint8_t>& payload) {
    return SentDuring([&] { client.Receive_PPPOE_Frame(SessionFrame(std::as_bytes(std::span(payload)))); });
  }
  Payloads Wait(std::chrono::seconds time) {
    return SentDuring([&] {
      for (auto ticks = time / 500ms; ticks > 0; --ticks) client.PppoeTimerTick();
    });
  }
  static Payloads Just(std::initializer_list<int> payload) { return {MakeBytes(payload)}; }

  Payloads AcknowledgeOurLcpRequest() { return Peer({0xC0, 0x21, 2, 1, 0, 4}); }

  sim::Firmware firmware;
  std::vector<Bytes> sent;
  PppoeClient client{kUs, Account(), [this](Bytes frame) {
                       sent.push_back(std::move(frame));
                       return Status::kSuccess;
                     }};
};

TEST_F(Pppoe, DiscoveryListensOnlyToItsOwnConcentrator) {
  client.StartDiscovery();
  EXPECT_EQ(sent.back(),
            MakeBytes({255, 255, 255, 255, 255, 255, 0x52, 0x54, 0,   0,   0, 1, 0x88, 0x63, 0x11, 9, 0, 0,
                       0,   16,  1,   1,   0,   4,   'B',  'I',  'O', 'S', 1, 3, 0,    4,    1,    0, 0, 0}));
  client.Receive_PPPOE_Frame(Offer(LastFrame(), kStranger, "other"));
  EXPECT_EQ(client.state(), PppoeClient::State::kPadiSent);
  client.Receive_PPPOE_Frame(Offer(LastFrame()));
  EXPECT_EQ(AsciiView(*DiscoveryTags::Parse(LastFrame().payload)->ac_cookie), "cookie");

  client.Receive_PPPOE_Frame(Offer(LastFrame(), kStranger));
  EXPECT_EQ(client.state(), PppoeClient::State::kPadrSent);
  // A session id of 0 is a refusal.
  Bytes refusal = Offer(LastFrame());
  refusal[kSessionIdOffset] = refusal[kSessionIdOffset + 1] = std::byte{0};
  client.Receive_PPPOE_Frame(refusal);
  EXPECT_EQ(client.state(), PppoeClient::State::kPadrSent);
  client.Receive_PPPOE_Frame(Offer(LastFrame()));

  const auto end_session = [&](EthernetAddress source, uint16_t session) {
    client.Receive_PPPOE_Frame(
        PppoeFrame{kUs, source, EtherType::kPppoeDiscovery, PppoeCode::kPadt, session, {}}.Serialize());
    return client.state();
  };
  EXPECT_EQ(end_session(kStranger, kSession), PppoeClient::State::kSession);
  EXPECT_EQ(end_session(kServer, kSession + 1), PppoeClient::State::kSession);
  EXPECT_EQ(end_session(kServer, kSession), PppoeClient::State::kEndedByPeer);
}

TEST_F(Pppoe, ASessionForAnotherServiceIsEndedAtOnce) {
  client.StartDiscovery();
  client.Receive_PPPOE_Frame(Offer(LastFrame()));
  client.Receive_PPPOE_Frame(Offer(LastFrame(), kServer, "other"));

  EXPECT_EQ(client.state(), PppoeClient::State::kIdle);
  const PppoeFrame goodbye = LastFrame();
  EXPECT_EQ(goodbye.code, PppoeCode::kPadt);
  EXPECT_EQ(goodbye.destination, kServer);
  EXPECT_EQ(goodbye.session_id, kSession);
}

TEST_F(Pppoe, LcpAnswersEachKindOfRequest) {
  Discover();
  const std::pair<std::vector<uint8_t>, Payloads> cases[] = {
      {{0xC0, 0x21, 1, 7, 0, 11, 1, 4, 5, 0xD4, 13, 3, 6}, Just({0xC0, 0x21, 4, 7, 0, 7, 13, 3, 6})},
      {{0xC0, 0x21, 1, 7, 0, 8, 3, 4, 0xC2, 0x27}, Just({0xC0, 0x21, 3, 7, 0, 8, 3, 4, 0xC0, 0x23})},
      {{0xC0, 0x21, 1, 7, 0, 9, 3, 5, 0xC2, 0x23, 0x81}, Just({0xC0, 0x21, 3, 7, 0, 9, 3, 5, 0xC2, 0x23, 5})},
      {{0x00, 0x57, 1, 7}, Just({0xC0, 0x21, 8, 7, 0, 8, 0x00, 0x57, 1, 7})},
      {{0xC0, 0x21, 42, 7, 0, 4}, Just({0xC0, 0x21, 7, 7, 0, 8, 42, 7, 0, 4})},
      {{0xC0, 0x21, 1, 7, 0, 6, 1, 0}, {}},   // An option of no length.
      {{0xC0, 0x21, 1, 7, 0, 6, 1, 40}, {}},  // An option past the packet.
      {{0xC0, 0x21, 1, 7, 0, 40}, {}},        // A packet past the frame.
      {{0xC0, 0x21, 4, 9, 0, 4}, {}},         // A reply to nothing that we asked.
      {{0xC0, 0x21, 4, 1, 0, 10, 5, 6, 0, 0, 0, 0}, Just({0xC0, 0x21, 1, 2, 0, 8, 1, 4, 5, 0xD4})},
  };
  for (const auto& [request, answer] : cases) EXPECT_EQ(Peer(request), answer);
}

// Our request is 1, 4 and the MRU, then the magic number.
TEST_F(Pppoe, LcpTakesTheMruThatTheConcentratorOffersUntilItRefusesTooOften) {
  Discover();
  const std::pair<uint16_t, uint16_t> offers[] = {{1452, 1452}, {64, 128}, {9000, 1492}, {1400, 1400}};
  uint8_t identifier = 1;
  for (const auto& [offered, asked] : offers) {
    SCOPED_TRACE(offered);
    const Payloads sent = Peer({0xC0, 0x21, 3, identifier, 0, 8, 1, 4, uint8_t(offered >> 8), uint8_t(offered)});
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][3], std::byte{++identifier});
    EXPECT_TRUE(Equal(ByteSpan(sent[0]).subspan(6, 4), MakeBytes({1, 4, asked >> 8, asked & 0xFF})));
  }
  // Ten refusals in a row, of any kind, end it.
  for (; identifier < 10; ++identifier) Peer({0xC0, 0x21, 4, identifier, 0, 4});
  EXPECT_FALSE(client.link().failure());
  EXPECT_EQ(Peer({0xC0, 0x21, 3, identifier, 0, 8, 1, 4, 5, 0xD4}), Payloads());
  EXPECT_EQ(client.link().failure(), PppProtocol::kLcp);
}

TEST_F(Pppoe, AnUnansweredRequestIsResentTenTimes) {
  Discover();
  EXPECT_EQ(Wait(30s).size(), 10u);
  EXPECT_FALSE(client.link().failure());
  EXPECT_EQ(Wait(3s).size(), 0u);
  EXPECT_EQ(client.link().failure(), PppProtocol::kLcp);
}

TEST_F(Pppoe, PapIsResentAndNeverLogged) {
  Discover();
  Peer({0xC0, 0x21, 1, 7, 0, 8, 3, 4, 0xC0, 0x23});
  EXPECT_EQ(AcknowledgeOurLcpRequest(),
            Just({0xC0, 0x23, 1, 2, 0, 15, 5, 'a', 'l', 'i', 'c', 'e', 4, 'h', 'u', 's', 'h'}));
  EXPECT_FALSE(firmware.log.Contains("68 75 73 68"));
  EXPECT_EQ(Wait(3s).size(), 1u);
  EXPECT_EQ(Peer({0xC0, 0x23, 2, 2, 0, 4}), Payloads());
  Peer({0xC0, 0x23, 3, 3, 0, 4});
  Peer({0xC0, 0x21, 5, 8, 0, 4});
  EXPECT_EQ(client.link().failure(), PppProtocol::kPap);
  EXPECT_FALSE(Credential::FromText(Text(41, u'x')));
}

TEST_F(Pppoe, ChapProvesTheSecretBeforeIpcpStarts) {
  Discover();
  Peer({0xC0, 0x21, 1, 7, 0, 9, 3, 5, 0xC2, 0x23, 5});
  AcknowledgeOurLcpRequest();
  EXPECT_EQ(Peer({0xC2, 0x23, 3, 7, 0, 4}), Payloads());
  EXPECT_EQ(Peer({0xC2, 0x23, 1, 7, 0, 6, 200, 1}), Payloads());
  EXPECT_EQ(Peer({0xC2, 0x23, 1, 7, 0, 7, 2, 'x', 'y'}),
            Just({0xC2, 0x23, 2,    7,    0,    26,   16,   0x69, 0xA5, 0x5D, 0x02, 0xA6, 0x66, 0xBC,
                  0x5B, 0x54, 0x9F, 0xA2, 0x8D, 0x88, 0x66, 0x6E, 0xFC, 'a',  'l',  'i',  'c',  'e'}));
  EXPECT_EQ(Peer({0xC2, 0x23, 3, 7, 0, 4}).size(), 1u);
}

TEST_F(Pppoe, IpcpTakesItsAddressFromTheNakAndDropsWhatIsRejected) {
  Discover();
  Peer({0xC0, 0x21, 1, 7, 0, 4});
  EXPECT_EQ(AcknowledgeOurLcpRequest(),
            Just({0x80, 0x21, 1, 2, 0, 22, 3, 6, 0, 0, 0, 0, 129, 6, 0, 0, 0, 0, 131, 6, 0, 0, 0, 0}));
  Peer({0x80, 0x21, 1, 1, 0, 10, 3, 6, 10, 0, 0, 1});
  EXPECT_EQ(Peer({0x80, 0x21, 4, 2, 0, 16, 129, 6, 0, 0, 0, 0, 131, 6, 0, 0, 0, 0}),
            Just({0x80, 0x21, 1, 3, 0, 10, 3, 6, 0, 0, 0, 0}));
  Peer({0x80, 0x21, 3, 3, 0, 10, 3, 6, 10, 0, 0, 2});
  Peer({0x80, 0x21, 2, 4, 0, 10, 3, 6, 10, 0, 0, 2});
  EXPECT_TRUE(client.link().up());
  EXPECT_EQ(client.link().ipcp().own_address(), (Ipv4Address{10, 0, 0, 2}));
  EXPECT_EQ(client.link().ipcp().primary_dns(), kNoAddress);
}

TEST(PppoeService, WithoutAConcentratorSixOffersGoOutAndNothingStays) {
  sim::Firmware firmware;
  sim::NetworkCard card;
  int frames = 0;
  card.on_frame = [&](ByteSpan) { ++frames; };
  const size_t events = firmware.events.count();
  EXPECT_EQ((*PPPOEService::Create(card.handle(), firmware.image_handle(), Account()))->Discovery(),
            Status::kUnsupported);
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(card.children(), 0u);
  EXPECT_EQ(firmware.events.count(), events);
}

TEST(PppoeService, PublishesTheSessionUntilItStops) {
  sim::Firmware firmware;
  sim::NetworkCard card;
  PppoeCode last_code = {};
  // Agrees to everything, and names our address.
  card.on_frame = [&](ByteSpan bytes) {
    const PppoeFrame frame = *PppoeFrame::Parse(bytes);
    last_code = frame.code;
    if (frame.code == PppoeCode::kPadi || frame.code == PppoeCode::kPadr) return card.Deliver(Offer(frame));
    if (frame.code != PppoeCode::kSessionData || frame.payload[2] != std::byte{1}) return;
    Bytes reply = Copy(frame.payload);
    const bool has_no_address = reply[0] == std::byte{0x80} && reply[8] == std::byte{0};
    if (has_no_address) reply[8] = std::byte{10};
    reply[2] = has_no_address ? std::byte{3} : std::byte{2};
    card.Deliver(SessionFrame(reply));
    if (!has_no_address) card.Deliver(SessionFrame(MakeBytes({static_cast<int>(reply[0]), 0x21, 1, 1, 0, 4})));
  };
  const auto service = *PPPOEService::Create(card.handle(), firmware.image_handle(), Account());
  EXPECT_EQ(service->Session().status(), Status::kNotReady);
  ASSERT_OK(service->Discovery());
  EXPECT_EQ(service->Session()->local_address, (Ipv4Address{10, 0, 0, 0}));

  const auto* record = uefi::LocateProtocol<uefi::PppoeSessionRecord>();
  EXPECT_EQ(Copy(BytesOf(*record)),
            MakeBytes({1, 0x52, 0x54, 0, 0, 0, 1, 2, 0, 0, 0, 0, 9, 0, 0x64, 0x88, 0x11, 0, 1, 2, 0x21, 0}));
  service->Stop();
  EXPECT_FALSE(record->enabled);
  EXPECT_EQ(last_code, PppoeCode::kPadt);
}

}  // namespace
}  // namespace update
