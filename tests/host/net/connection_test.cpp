#include "tests/host/support/printers.h"
#include "tests/host/support/update_server.h"
#include "tests/sim/firmware.h"
#include "tests/sim/volume.h"
#include "update/net/update_connection.h"

namespace update {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr Ipv4Address kFallbackResolver = {192, 0, 2, 53};
constexpr FixedAddresses kTyped = {{10, 0, 0, 2}, {255, 0, 0, 0}, kNoAddress, {10, 0, 0, 53}};

class Connection : public testing::Test {
 protected:
  Connection() { server.Publish(1700, support::MakeZip("NEW.CAP", image)); }

  Result<Bytes> ConnectAndDownload() {
    TRY(connection.ConnectNetwork(DhcpLink{}));
    return connection.Download(TRY(connection.FetchNewest()), nullptr);
  }

  const Bytes image = Bytes(5000, std::byte{7});
  sim::Firmware firmware;
  sim::NetworkCard card;
  support::UpdateServer server{card};
  UpdateConnection connection{*InstallNetProtocols(firmware.image_handle())};
};

TEST_F(Connection, DownloadsTheNewestFileAndCopiesItToEveryStickOnceChecked) {
  sim::Volume first(sim::Bus::kUsb), second(sim::Bus::kUsb, u"", 1), disk(sim::Bus::kSata);
  const Bytes own = Bytes(9000, std::byte{'x'});
  second.Write(u"NEW.CAP", own);
  card.segment_size = 10;
  ASSERT_OK(connection.ConnectNetwork(DhcpLink{}));
  std::vector<unsigned> shown;
  const auto file =
      connection.Download(*connection.FetchNewest(), [&] { shown.push_back(connection.Percentage().value_or(0)); });

  EXPECT_EQ(*file, image);
  // Nobody has vouched for it yet: the stick's own file of that name stands.
  EXPECT_THAT(first.List(), IsEmpty());
  EXPECT_EQ(second.Read(u"NEW.CAP"), own);
  connection.CopyDownloadToUsb(*file);
  EXPECT_EQ(first.Read(u"NEW.CAP"), image);
  EXPECT_EQ(second.Read(u"NEW.CAP"), image);
  EXPECT_THAT(disk.List(), IsEmpty());
  EXPECT_EQ(server.requests.back(),
            "GET /pub/files/BOARD-1700.zip HTTP/1.1\r\nAccept: */*\r\nAccept-Encoding: identity\r\n"
            "Host: upload.firmware.example\r\nConnection: Keep-Alive\r\n\r\n");
  EXPECT_THAT(card.connections, ElementsAre(support::UpdateServer::kAddress));
  EXPECT_THAT(server.resolvers_asked, ElementsAre(kFallbackResolver));
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()) && shown.back() == 100);
  EXPECT_FALSE(connection.Percentage());

  connection.Disconnect();
  EXPECT_EQ(card.children(), 0u);
}

TEST_F(Connection, AnEntryNameThatIsNoBareBiosFileIsNeverWritten) {
  sim::Volume stick;
  stick.MakeDirectory(u"EFI");
  for (const std::string& name :
       {std::string("EFI/BOOTX64.EFI"), {"EFI\\A.CAP"}, {"startup.nsh"}, {""}, std::string(124, 'x') + ".CAP"}) {
    server.files["/pub/files/BOARD-1700.zip"] = support::MakeZip(name, image);
    const auto file = ConnectAndDownload();
    ASSERT_OK(file);
    connection.CopyDownloadToUsb(*file);
    EXPECT_THAT(stick.List(), ElementsAre(u"EFI"));
    EXPECT_THAT(stick.List(u"EFI"), IsEmpty());
  }
}

TEST_F(Connection, ReconnectsOnceAfterTheServerDroppedAnIdleConnection) {
  ASSERT_OK(connection.ConnectNetwork(DhcpLink{}));
  const UpdateIndexEntry newest = *connection.FetchNewest();
  card.CloseConnections();
  EXPECT_OK(connection.Download(newest, nullptr));
  EXPECT_EQ(card.connections.size(), 2u);

  card.web_server = [](auto&) { return sim::NetworkCard::Reply{"", true}; };
  EXPECT_EQ(connection.Download(newest, nullptr).status(), Status::kConnectionFin);
  EXPECT_EQ(card.connections.size(), 3u);
}

TEST_F(Connection, EveryFailureOfTheServerEndsInBoundedTime) {
  constexpr const char* kHalf = "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nhalf";
  const std::pair<sim::NetworkCard::Reply, Status> cases[] = {
      {{""}, Status::kFailure},
      {{kHalf}, Status::kFailure},
      {{kHalf, true}, Status::kConnectionFin},
      {{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nempty"}, Status::kNotFound},
  };
  for (const auto& [reply, status] : cases) {
    card.web_server = [answer = reply](auto&) { return answer; };
    const auto start = firmware.clock.Now();
    EXPECT_EQ(ConnectAndDownload().status(), status);
    EXPECT_LT(firmware.clock.Now() - start, 25s);
    EXPECT_FALSE(connection.Percentage());
  }
}

TEST_F(Connection, WithoutALeaseTheSecondControllerIsTried) {
  card.lease.reset();
  EXPECT_EQ(connection.ConnectNetwork(DhcpLink{}), Status::kTimeout);
  EXPECT_TRUE(firmware.clock.Now() >= 10s && firmware.clock.Now() <= 12s);
  EXPECT_EQ(card.children(), 0u);

  sim::NetworkCard second;
  const support::UpdateServer second_server(second);
  EXPECT_OK(connection.ConnectNetwork(DhcpLink{}));
  EXPECT_THAT(card.connections, IsEmpty());
  EXPECT_THAT(second.gateways, ElementsAre(second.lease->router));
  connection.Disconnect();
}

TEST_F(Connection, ASilentNameServerIsFollowedByTwoTriesOfTheFallback) {
  std::vector<Ipv4Address> asked;
  card.name_server = [&](Ipv4Address resolver, ByteSpan) {
    asked.push_back(resolver);
    return std::nullopt;
  };
  EXPECT_EQ(connection.ConnectNetwork(kTyped), Status::kTimeout);
  EXPECT_THAT(asked, ElementsAre(kTyped.dns_server, kFallbackResolver, kFallbackResolver));
  EXPECT_THAT(card.gateways, IsEmpty());
  EXPECT_EQ(card.children(), 0u);
}

TEST_F(Connection, OutsideFactoryModeThePublicServerIsAsked) {
  firmware.variables.SetValue<uint8_t>(u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid, 0);
  UpdateConnection retail(*InstallNetProtocols(firmware.image_handle()));
  ASSERT_OK(retail.ConnectNetwork(kTyped));
  EXPECT_FALSE(retail.FetchNewest());
  EXPECT_THAT(server.requests.back(), testing::StartsWith("GET /pub/VORN/mb/idx/Z2/ORLAN-K7-BOARD.idx "));
  EXPECT_THAT(server.requests.back(), testing::HasSubstr("Host: download.firmware.example"));
}

}  // namespace
}  // namespace update
