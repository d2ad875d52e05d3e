#include "engine/hii/strings.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "platform/base/global.h"
#include "platform/uefi/firmware_release.h"
#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/protocols.h"
#include "strings/internet.h"
#include "tests/host/support/desktop_fixture.h"
#include "tests/host/support/printers.h"
#include "tests/host/support/shown_page.h"
#include "tests/host/support/test_files.h"
#include "tests/host/support/update_server.h"
#include "tests/sim/volume.h"
#include "update/flash/internet_update.h"
#include "update/net/pppoe/frame.h"

namespace update {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using uefi::ProgressBoxMode;

constexpr Guid kNetworkStackGuid = "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid;
constexpr Guid kSetupGuid = "EC87D643-EBA4-4BB5-A1E5-3F3E36B20DA9"_guid;
constexpr Guid kFlashRequestGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;
constexpr size_t kSetupSize = 452;

// Stands in for the flash utility, whose page is the current one, and whose drivers accept or refuse the file.
class FlashPage {
 public:
  FlashPage() : page_(frontend::Page("flash").Holding({frontend::Label(u"Flash")})) {
    shown_ = this;
    AttachFlashUtility({FlashFile, [] { ++shown_->button_refreshes; }, [] { ++shown_->drives_shown; }});
  }
  ~FlashPage() { shown_ = nullptr; }

  void Enter() { frontend::EnterPage(*page_); }
  bool shown() const { return frontend::IsLastShown(page_.get()); }

  int button_refreshes = 0;
  int drives_shown = 0;
  bool accepts = true;
  std::optional<Bytes> flashed;
  Text headline;

 private:
  static void FlashFile(ByteSpan file, TextView headline, void (*on_accepted)(ByteSpan file)) {
    if (shown_->accepts) on_accepted(file);
    shown_->flashed = Copy(file);
    shown_->headline = Text(headline);
  }

  static inline FlashPage* shown_ = nullptr;
  Ref<frontend::UiNode> page_;
};

// Notes what the progress box was asked to show.
struct ProgressBoxes {
  static Status EFIAPI Show(ProgressBoxMode mode, const char16_t*, const char16_t*, const char16_t*, size_t percent,
                            void** box, uefi::PostKey*) {
    if (box == nullptr) return Status::kInvalidParameter;
    calls->push_back({mode, percent});
    return Status::kSuccess;
  }

  static inline std::vector<std::pair<ProgressBoxMode, size_t>>* calls;
};

class InternetPage : public support::DesktopTest {
 protected:
  InternetPage() {
    engine::EngineHiiHandle() = firmware.hii.Add(support::ReadGenerated("strings.hii"));
    firmware.flash.AddRawSection(uefi::kFirmwareReleaseFile, AsciiBytes("1607 06/17/2019"));
    firmware.variables.Set(u"NetworkStackVar", kNetworkStackGuid, MakeBytes({1, 0, 0, 0, 0, 0, 0, 0}));
    firmware.variables.Set(u"Setup", kSetupGuid, Bytes(kSetupSize));
    server.Publish(1500, support::MakeZip("OLD.CAP", Bytes(10)));
    server.Publish(1700, support::MakeZip("NEW.CAP", image));

    ProgressBoxes::calls = &progress;
    service.PostProgressBox = ProgressBoxes::Show;
    uefi::Handle handle = nullptr;
    CHECK(IsOk(uefi::InstallProtocol(handle, service)));
    flash.Enter();
  }
  // The boot ends with the card still in its slot: the link that lasts for the rest of the boot is closed on it.
  ~InternetPage() override { ResetGlobals(); }

  // The steps answer what opening asks.
  void Open(const sim::Steps& steps = {}) {
    firmware.script.Add(steps);
    OpenInternetUpdate();
    Settle();
  }

  // Whether the flash page's internet button says that the server was reached.
  bool Online() const { return engine::EngineString(597) == engine::EngineString(str::kInternetOnline); }
  bool Logged(std::string_view text) const { return firmware.log.Contains(text); }

  const Bytes image = Bytes(7000, std::byte{9});
  sim::NetworkCard card;
  support::UpdateServer server{card};
  FlashPage flash;
  uefi::PostScreenService service = {};
  std::vector<std::pair<ProgressBoxMode, size_t>> progress;
};

TEST_F(InternetPage, DhcpConnectsOnTheSecondPressAndTheNewestFileIsFlashed) {
  sim::Volume stick(sim::Bus::kUsb);
  card.segment_size = 100;
  OpenInternetUpdate();
  Play({sim::kEnter});
  EXPECT_THAT(card.connections, testing::IsEmpty());
  Screenshot("internet_connection_type");

  Play({sim::kEnter});
  EXPECT_EQ(server.requests.size(), 1u);
  EXPECT_TRUE(Logged("Internet update: latest BIOS file BOARD-1700.zip"));
  EXPECT_TRUE(Online());
  EXPECT_EQ(flash.button_refreshes, 1);
  Screenshot("internet_newest_file");

  Play({sim::kEnter});
  ASSERT_TRUE(flash.flashed);
  EXPECT_EQ(*flash.flashed, image);
  EXPECT_EQ(flash.headline, u"Download successfully!");
  EXPECT_EQ(stick.Read(u"NEW.CAP"), image);
  EXPECT_THAT(server.requests.back(), testing::StartsWith("GET /pub/files/BOARD-1700.zip "));
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), std::pair(ProgressBoxMode::kOpen, size_t{0}));
  EXPECT_EQ(progress.back().first, ProgressBoxMode::kClose);
  EXPECT_TRUE(std::is_sorted(progress.begin() + 1, progress.end() - 1,
                             [](const auto& a, const auto& b) { return a.second < b.second; }));

  // The link stays, so a second visit asks the server at once.
  flash.Enter();
  OpenInternetUpdate();
  EXPECT_EQ(server.requests.size(), 3u);
  EXPECT_EQ(card.connections.size(), 1u);
}

TEST_F(InternetPage, AFileThatTheDriversRefuseLeavesTheSticksAlone) {
  sim::Volume stick(sim::Bus::kUsb);
  stick.Write(u"NEW.CAP", "the user's own");
  flash.accepts = false;
  OpenInternetUpdate();
  Play({sim::kEnter, sim::kEnter, sim::kEnter});
  EXPECT_EQ(flash.flashed, image);
  EXPECT_EQ(stick.Read(u"NEW.CAP"), Copy(AsciiBytes("the user's own")));
}

TEST_F(InternetPage, EveryFailureShowsWhyInBoundedTimeAndLeavesTheFlashAlone) {
  struct Case {
    std::function<void()> arrange;
    const char* shown;
    bool online_after;
  };
  const auto lease = card.lease;
  const Case cases[] = {
      {[&] { card.lease.reset(); }, "Connection Failed.", false},
      {[&] {
         card.lease = lease;
         server.files.clear();
       },
       "File not found!", false},
      {[&] { server.Publish(1607, support::MakeZip("SAME.CAP", image)); }, "BIOS version is already up to date!", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.shown);
    firmware.log.lines.clear();
    test.arrange();
    const auto start = firmware.clock.Now();
    OpenInternetUpdate();
    Play({sim::kEnter, sim::kEnter});
    EXPECT_TRUE(Logged(test.shown));
    EXPECT_LT(firmware.clock.Now() - start, 30s);
    EXPECT_EQ(Online(), test.online_after);
    EXPECT_FALSE(flash.flashed);
    if (test.online_after) Screenshot("internet_up_to_date");

    Play({sim::kEnter});
    EXPECT_TRUE(flash.shown());
  }
}

TEST_F(InternetPage, AFailedDownloadTakesTheLinkDown) {
  OpenInternetUpdate();
  Play({sim::kEnter, sim::kEnter});
  server.files["/pub/files/BOARD-1700.zip"] = support::MakeZip("NEW.CAP", image).replace(14, 4, "XXXX");
  Play({sim::kEnter});
  // The whole file came, so the server is not to blame.
  EXPECT_TRUE(Logged("Internet update: File is damaged! The downloaded file is damaged."));
  Screenshot("internet_damaged_file");
  EXPECT_FALSE(flash.flashed);
  EXPECT_FALSE(Online());

  // With the link down, a new visit waits for the user to connect.
  const size_t requests = server.requests.size();
  Play({sim::kEnter});
  OpenInternetUpdate();
  EXPECT_EQ(server.requests.size(), requests);
}

TEST_F(InternetPage, AServerThatTricklesTheFileIsGivenUpInBoundedTime) {
  OpenInternetUpdate();
  Play({sim::kEnter, sim::kEnter});
  // Each byte comes within the wait for the next, but the file would take a day.
  card.segment_size = 1;
  card.segment_interval = 19s;
  const auto start = firmware.clock.Now();
  Play({sim::kEnter});
  EXPECT_TRUE(Logged("Internet update: File not found! Server connection failed."));
  EXPECT_LT(firmware.clock.Now() - start, 80s);
  EXPECT_FALSE(flash.flashed);
  EXPECT_FALSE(Online());
}

// As Info-ZIP writes it into a pipe, with the sizes behind the data: `zip - NEW.CAP | cat`.
TEST_F(InternetPage, AnArchiveStreamedByItsArchiverIsFlashed) {
  sim::Volume stick(sim::Bus::kUsb);
  const Bytes file = support::ReadFixture("archives/NEW.CAP");
  server.Publish(1700, std::string(AsciiView(support::ReadFixture("archives/infozip_pipe.zip"))));
  OpenInternetUpdate();
  Play({sim::kEnter, sim::kEnter, sim::kEnter});
  ASSERT_TRUE(flash.flashed);
  EXPECT_EQ(*flash.flashed, file);
  EXPECT_EQ(stick.Read(u"NEW.CAP"), file);
}

TEST_F(InternetPage, FixedAddressesAreTypedIntoTheirBoxes) {
  std::vector<uefi::Ipv4Address> asked;
  card.name_server = [&](uefi::Ipv4Address resolver, ByteSpan query) -> std::optional<Bytes> {
    asked.push_back(resolver);
    return support::MakeDnsAnswer(query, support::UpdateServer::kAddress);
  };
  OpenInternetUpdate();
  Play({sim::kRight, sim::kEnter, sim::kEnter, std::u16string(50, u'a'), sim::kDown, u"secret", sim::kEnter});
  Screenshot("internet_pppoe_account");
  Play({sim::Click(256 + 305, 229 + 317)});
  // Past DHCP and PPPoE to "Fixed IP", which the second press opens.
  Play({sim::kRight, sim::kRight, sim::kEnter, sim::kEnter});
  const char16_t* const typed[] = {u"10", u"0", u"0", u"2", u"255", u"0", u"0", u"0",
                                   u"0",  u"0", u"0", u"0", u"10",  u"0", u"0", u"53"};
  sim::Steps typing;
  for (int box = 0; box < 16; ++box) {
    typing.push_back(sim::Click(256 + 220 + box % 4 * 62, 229 + 107 + box / 4 * 46));
    typing.push_back(typed[box]);
  }
  Play(typing);
  Screenshot("internet_fixed_addresses");
  Play({sim::Click(256 + 445, 229 + 317)});
  EXPECT_THAT(asked, ElementsAre(uefi::Ipv4Address{10, 0, 0, 53}));
  EXPECT_TRUE(Logged("Internet update: latest BIOS file BOARD-1700.zip"));
}

// A concentrator that agrees to everything, names our address, and notes the account it was given.
void Concentrate(sim::NetworkCard& card, std::string& account) {
  constexpr EthernetAddress kServer = {2, 0, 0, 0, 0, 9};
  constexpr uint16_t kSession = 7;
  card.on_frame = [&card, &account](ByteSpan bytes) {
    const PppoeFrame frame = *PppoeFrame::Parse(bytes);
    const auto reply = [&](PppoeCode code, uint16_t session, ByteSpan payload) {
      const EtherType type = code == PppoeCode::kSessionData ? EtherType::kPppoeSession : EtherType::kPppoeDiscovery;
      card.Deliver(PppoeFrame{frame.source, kServer, type, code, session, payload}.Serialize());
    };
    if (frame.code == PppoeCode::kPadi || frame.code == PppoeCode::kPadr) {
      ByteWriter tags;
      Discard(AppendTag(tags, TagType::kAcName, AsciiBytes("ac")));
      Discard(AppendTag(tags, TagType::kServiceName, AsciiBytes("BIOS")));
      Discard(AppendTag(tags, TagType::kHostUniq, BytesOf(*DiscoveryTags::Parse(frame.payload)->host_uniq)));
      const bool padi = frame.code == PppoeCode::kPadi;
      return reply(padi ? PppoeCode::kPado : PppoeCode::kPads, padi ? 0 : kSession, tags.bytes());
    }
    if (frame.code != PppoeCode::kSessionData || frame.payload[2] != std::byte{1}) return;
    Bytes answer = Copy(frame.payload);
    const bool pap = answer[0] == std::byte{0xC0} && answer[1] == std::byte{0x23};
    if (pap) account = std::string(AsciiView(ByteSpan(answer).subspan(6)));
    const bool has_no_address = answer[0] == std::byte{0x80} && answer[8] == std::byte{0};
    if (has_no_address) answer[8] = std::byte{10};
    answer[2] = has_no_address ? std::byte{3} : std::byte{2};
    reply(PppoeCode::kSessionData, kSession, answer);
    // Its own requests: PAP in LCP, and nothing in IPCP.
    if (answer[0] == std::byte{0xC0} && !pap) {
      reply(PppoeCode::kSessionData, kSession, MakeBytes({0xC0, 0x21, 1, 1, 0, 8, 3, 4, 0xC0, 0x23}));
    } else if (answer[0] == std::byte{0x80} && !has_no_address) {
      reply(PppoeCode::kSessionData, kSession, MakeBytes({0x80, 0x21, 1, 1, 0, 4}));
    }
  };
}

TEST_F(InternetPage, PppoeDialsWithTheTypedAccountCutToWhatItHolds) {
  std::string account;
  Concentrate(card, account);
  OpenInternetUpdate();
  const std::u16string name(45, u'n');
  Play({sim::kRight, sim::kEnter, sim::kEnter, name, sim::kDown, u"secret", sim::kEnter});
  Play({sim::Click(256 + 445, 229 + 317)});
  EXPECT_EQ(account, "\x28" + std::string(40, 'n') + "\x06secret");
  EXPECT_TRUE(Logged("Internet update: latest BIOS file BOARD-1700.zip"));
  EXPECT_FALSE(Logged("secret"));
}

// Its stars do not show that a long password would be cut short, which would then fail as a wrong one.
TEST_F(InternetPage, APppoePasswordLongerThanTheDiallingRecordHoldsIsRefused) {
  std::string account;
  Concentrate(card, account);
  OpenInternetUpdate();
  std::vector<Text> shown;
  Play({sim::kRight, sim::kEnter, sim::kEnter, u"name", sim::kDown, std::u16string(41, u'p'), sim::kEnter,
        sim::Click(256 + 445, 229 + 317),
        [&] {
          shown = support::ShownTexts();
          Screenshot("internet_password_too_long");
        },
        sim::kEnter});
  EXPECT_THAT(shown, testing::Contains(u"The password may have at most 40 characters."));
  EXPECT_THAT(card.connections, testing::IsEmpty());
  EXPECT_TRUE(account.empty());

  // The box has the focus again, and forty will do.
  Play({std::u16string(40, u'p'), sim::kEnter, sim::Click(256 + 445, 229 + 317)});
  EXPECT_EQ(account, "\x04name\x28" + std::string(40, 'p'));
  EXPECT_TRUE(Logged("Internet update: latest BIOS file BOARD-1700.zip"));
}

TEST_F(InternetPage, SwitchingTheStackOnWritesWhatItReadAndRestarts) {
  firmware.variables.Set(u"NetworkStackVar", kNetworkStackGuid, Bytes(8));
  firmware.variables.Erase(u"EnterJoloUpdate", kFlashRequestGuid);

  // Refused: nothing changes.
  Open({sim::kRight, sim::kEnter});
  EXPECT_EQ(firmware.variables.Get(u"NetworkStackVar", kNetworkStackGuid), Bytes(8));
  EXPECT_THAT(firmware.resets, testing::IsEmpty());

  // A write that fails is no reason to restart: the user is told, and what was written is put back.
  firmware.variables.RefuseWrites(u"Setup");
  Open({sim::kEnter,
        [] { EXPECT_THAT(support::ShownTexts(), testing::Contains(engine::EngineString(str::kStackNotSwitched))); },
        sim::kEnter});
  EXPECT_THAT(firmware.resets, testing::IsEmpty());
  EXPECT_FALSE(firmware.variables.Has(u"EnterJoloUpdate", kFlashRequestGuid));
  EXPECT_EQ(firmware.variables.Get(u"NetworkStackVar", kNetworkStackGuid), Bytes(8));
  EXPECT_TRUE(Logged("The network stack cannot be switched on"));

  firmware.variables.StopRefusing();
  Open({sim::kEnter});
  Bytes setup(kSetupSize);
  setup[441] = std::byte{6};
  EXPECT_EQ(firmware.variables.Get(u"NetworkStackVar", kNetworkStackGuid), MakeBytes({1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(firmware.variables.Get(u"Setup", kSetupGuid), setup);
  EXPECT_EQ(firmware.variables.GetValue<uint8_t>(u"EnterJoloUpdate", kFlashRequestGuid), 1);
  EXPECT_THAT(firmware.resets, ElementsAre(uefi::ResetType::kCold));

  // A "Setup" of another size is left as it is.
  firmware.resets.clear();
  firmware.variables.Set(u"NetworkStackVar", kNetworkStackGuid, Bytes(8));
  firmware.variables.Set(u"Setup", kSetupGuid, Bytes(10));
  Open({sim::kEnter});
  EXPECT_EQ(firmware.variables.Get(u"Setup", kSetupGuid), Bytes(10));
  EXPECT_THAT(firmware.resets, ElementsAre(uefi::ResetType::kCold));
}

// The operating system asks for the flash utility with run-time access, and a write with other attributes is refused.
TEST_F(InternetPage, SwitchingTheStackOnKeepsTheAttributesOfTheRequestForTheFlashUtility) {
  constexpr uint32_t kRuntimeAccess = uefi::kPersistentPublic;
  firmware.variables.Set(u"NetworkStackVar", kNetworkStackGuid, Bytes(8));
  firmware.variables.SetValue<uint8_t>(u"EnterJoloUpdate", kFlashRequestGuid, 0, kRuntimeAccess);
  Open({sim::kEnter});
  const auto* request = firmware.variables.Find(u"EnterJoloUpdate", kFlashRequestGuid);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->data, MakeBytes({1}));
  EXPECT_EQ(request->attributes, kRuntimeAccess);
  EXPECT_EQ(firmware.variables.Get(u"NetworkStackVar", kNetworkStackGuid), MakeBytes({1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_THAT(firmware.resets, ElementsAre(uefi::ResetType::kCold));

  // Refused all the same, it is the first write: nothing else has changed, and the user is told.
  firmware.resets.clear();
  firmware.variables.Set(u"NetworkStackVar", kNetworkStackGuid, Bytes(8));
  firmware.variables.RefuseWrites(u"EnterJoloUpdate");
  firmware.variables.writes.clear();
  Open({sim::kEnter, [&] { Screenshot("internet_stack_not_switched"); }, sim::kEnter});
  EXPECT_EQ(firmware.variables.Get(u"NetworkStackVar", kNetworkStackGuid), Bytes(8));
  EXPECT_THAT(firmware.variables.writes, testing::IsEmpty());
  EXPECT_THAT(firmware.resets, testing::IsEmpty());
}

TEST_F(InternetPage, TheMethodPageActsOnTheSecondPressOrOnNext) {
  ShowUpdateMethodPage();
  Play({sim::kRight, sim::kEnter});
  Screenshot("internet_method");
  EXPECT_FALSE(Logged("setup: page internet update"));
  Play({sim::kRight, sim::kRight, sim::kRight, sim::kEnter});
  EXPECT_TRUE(Logged("setup: page internet update"));

  ClearUpdateMethodChoice();
  firmware.log.lines.clear();
  ShowUpdateMethodPage();
  Play({sim::kEnter});
  EXPECT_EQ(flash.drives_shown, 0);
  Play({sim::kEnter});
  EXPECT_TRUE(flash.shown());
  EXPECT_EQ(flash.drives_shown, 1);
  EXPECT_FALSE(Logged("setup: page internet update"));
}

}  // namespace
}  // namespace update
