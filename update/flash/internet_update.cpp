#include "update/flash/internet_update.h"

#include <array>
#include <optional>

#include "art/images.h"
#include "engine/hii/strings.h"
#include "frontend/dialogs/popups.h"
#include "frontend/tree/navigation.h"
#include "frontend/tree/page_items.h"
#include "gui/core/application.h"
#include "gui/core/update_list.h"
#include "gui/widgets/value_edit_box.h"
#include "platform/base/lifetime.h"
#include "platform/base/log.h"
#include "platform/uefi/firmware_release.h"
#include "strings/flash.h"
#include "strings/internet.h"
#include "update/flash/download_progress_box.h"
#include "update/flash/network_stack.h"
#include "update/net/ascii_fields.h"
#include "update/net/update_connection.h"

namespace update {
namespace {

using frontend::Button;
using frontend::Divider;
using frontend::Fill;
using frontend::Label;
using frontend::PageItemDesc;
using frontend::Panel;
using frontend::UiNode;
namespace theme = frontend::theme;
namespace attr = gui::attr;

// The text of the flash page's internet button, and the one that it starts with. Both belong to the flash page.
constexpr uefi::StringId kInternetButtonString = 597;
constexpr uefi::StringId kInternetOfflineString = 599;

constexpr gfx::Colour kBlack = 0xFF000000;
constexpr gfx::Colour kWaitColour = 0xFFFFF100;

// A dialog-sized frame in the band across the screen.
constexpr int kFrameX = 256;
constexpr int kFrameY = 229;
constexpr int kFrameWidth = 512;
constexpr int kFrameHeight = 340;

// Titles and short texts of the panels; the labels of the entries and the longer texts are a size smaller.
constexpr int kPanelTextSize = 16;
constexpr int kSmallTextSize = 15;
constexpr int kFileNameSize = 20;
constexpr gui::Layout kPanelTitle = theme::kLabel + attr::TextSize(kPanelTextSize) + attr::TextColour(theme::kAccent);
constexpr gui::Layout kPanelText = theme::kLabel + attr::TextSize(kPanelTextSize);
constexpr gui::Layout kFieldLabel = theme::kLabel + attr::TextSize(kSmallTextSize);
constexpr gui::Layout kFileName = theme::kLabel + attr::TextSize(kFileNameSize);
constexpr gui::Layout kWaitLine = theme::kLabel + attr::TextSize(kSmallTextSize) + attr::TextColour(kWaitColour);
constexpr gui::Layout kPanelParagraph = theme::kParagraph + attr::TextSize(kSmallTextSize);
// The bar beneath a choice button that was pressed once: a little narrower than the button, just below it.
constexpr int kChoiceHeight = 84;
constexpr int kMarkInset = 10;
constexpr int kMarkHeight = 3;
constexpr gui::Layout kChoiceMark = attr::Height(kMarkHeight) + attr::Background(theme::kAccent);

// The grid of the fixed-address panel: a line for each address, a box for each octet with a dot behind it.
constexpr int kFirstAddressY = 92;
constexpr int kAddressPitch = 46;
constexpr int kFirstOctetX = 200;
constexpr int kOctetPitch = 62;
constexpr int kOctetWidth = 40;
constexpr int kDotOffset = 46;
// What was typed counts once the focus moves on, since the user may go straight to "OK".
constexpr gui::Layout kEntryBox = theme::kEditBox + attr::CommitOnLeave(true);
constexpr gui::Layout kSeparator = attr::Background(theme::kLine);

// The account box takes what the dialling record can hold. The password box takes more, since its stars do not show
// where it would stop, and a longer password is refused when the user asks to connect.
constexpr uint16_t kLongestCredential = Credential::kLongest;
constexpr uint16_t kLongestTypedPassword = 256;
constexpr uint16_t kHighestFirstOctet = 223;
constexpr uint16_t kHighestOctet = 255;

enum class Method : uint8_t { kNone, kStorage, kInternet };
enum class Connection : uint8_t { kNone, kDhcp, kPppoe, kFixedAddresses };
enum class UpdatePanel : uint8_t { kConnectionType, kPppoe, kFixedAddresses, kNewestFile, kFailure };

// Why the page gave up, which also says whether the link goes down with it.
enum class Failure : uint8_t { kNoLink, kLinkLost, kIndexNotFound, kDownloadFailed, kDamagedFile, kUpToDate };

struct FailureTexts {
  uefi::StringId title, text;
};

constexpr FailureTexts TextsOf(Failure failure) {
  switch (failure) {
    case Failure::kIndexNotFound:
    case Failure::kDownloadFailed:
      return {str::kFileNotFound, str::kServerConnectionFailed};
    case Failure::kDamagedFile:
      return {str::kDamagedFile, str::kDamagedFileText};
    case Failure::kUpToDate:
      return {str::kSmile, str::kAlreadyUpToDate};
    default:
      return {str::kConnectionFailed, str::kCheckConnection};
  }
}

// The four lines of typed addresses, each of four octets.
enum AddressLine : size_t { kStation, kSubnetMask, kGateway, kDnsServer, kAddressLines };
constexpr size_t kOctetsPerLine = sizeof(Ipv4Address);
constexpr size_t kOctets = kAddressLines * kOctetsPerLine;
constexpr uefi::StringId kAddressLabels[kAddressLines] = {str::kIpAddress, str::kSubnetMask, str::kDefaultGateway,
                                                          str::kPrimaryDns};

// What lasts for the rest of the boot: the flash utility's entries, the link, and whether the server was reached over
// it.
struct NetworkLink {
  FlashUtilityEntries flash = {};
  std::optional<UpdateConnection> connection;
  bool online = false;
};
NetworkLink& Network() { return StateOf<Lifetime::kBoot, NetworkLink>(); }

// One run of setup.
struct InternetUpdateState {
  ~InternetUpdateState() { WipeText(password); }

  Method method_mark = Method::kNone;
  Connection connection_mark = Connection::kNone;
  Connection connection_type = Connection::kNone;

  Ref<UiNode> method_page;
  Ref<UiNode> page;
  UpdatePanel shown = UpdatePanel::kConnectionType;
  Weak<UiNode> dhcp_button, account_box, password_box, download_button, failure_button;
  Weak<UiNode> octet_boxes[kOctets];

  Text user_name;
  Text password;
  std::array<uint16_t, kOctets> octets = {};
  Failure failure = Failure::kNoLink;
  UpdateIndexEntry newest;
  bool downloading = false;
};

InternetUpdateState& State() { return StateOf<Lifetime::kRun, InternetUpdateState>(); }

void FetchUpdateIndex();

// --- The flash page's internet button.

void SetInternetButton(bool online) {
  Network().online = online;
  const Text text = engine::EngineString(online ? str::kInternetOnline : kInternetOfflineString);
  engine::SetHiiStringAllLanguages(engine::EngineHiiHandle(), kInternetButtonString, text);
  if (Network().flash.refresh_internet_button != nullptr) Network().flash.refresh_internet_button();
}

// --- Panels.

void SwitchUpdatePanel(UpdatePanel panel, const Weak<UiNode>& focus) {
  InternetUpdateState& state = State();
  // Asking for the panel that is already on show keeps it there.
  state.shown = panel;
  frontend::Refresh(*state.page);
  // The widgets of a panel that was never shown come into being hidden, and show once the deferred updates are done.
  gui::CUpdateList::Instance().Flush();
  if (UiNode* node = focus.get()) frontend::FocusNode(*node);
}

void ShowConnectionTypes() {
  InternetUpdateState& state = State();
  frontend::ShowPage(*state.page, state.dhcp_button.get());
  state.connection_mark = Connection::kNone;
  SwitchUpdatePanel(UpdatePanel::kConnectionType, state.dhcp_button);
}

void AbortNetworkUpdate(Failure failure) {
  InternetUpdateState& state = State();
  state.failure = failure;
  state.downloading = false;
  NetworkLink& link = Network();
  const bool takes_link_down = failure == Failure::kLinkLost || failure == Failure::kIndexNotFound ||
                               failure == Failure::kDownloadFailed || failure == Failure::kDamagedFile;
  if (takes_link_down && link.connection) link.connection->Disconnect();
  if (link.online && (takes_link_down || !link.connection || !link.connection->connected())) SetInternetButton(false);

  const FailureTexts texts = TextsOf(failure);
  Log("Internet update: %s %s", engine::EngineString(texts.title), engine::EngineString(texts.text));

  frontend::ReturnToCurrentPage();
  ShowConnectionTypes();
  SwitchUpdatePanel(UpdatePanel::kFailure, state.failure_button);
}

// --- Connecting.

// Installs the clients' interfaces the first time; later calls find them in place.
UpdateConnection* OpenLink() {
  NetworkLink& link = Network();
  if (!link.connection) {
    const auto records = InstallNetProtocols(uefi::ImageHandle());
    if (!records) return nullptr;
    link.connection.emplace(*records);
  }
  return &*link.connection;
}

// Only once a connection has been tried.
UpdateConnection& Link() {
  CHECK(Network().connection);
  return *Network().connection;
}

Ipv4Address TypedAddress(AddressLine line) {
  const auto& octets = State().octets;
  Ipv4Address address;
  for (size_t i = 0; i < address.size(); ++i) address[i] = static_cast<uint8_t>(octets[line * kOctetsPerLine + i]);
  return address;
}

Result<ConnectionType> TypedConnection() {
  InternetUpdateState& state = State();
  switch (state.connection_type) {
    case Connection::kPppoe:
      return ConnectionType(
          PppoeConfig{TRY(Credential::FromText(state.user_name)), TRY(Credential::FromText(state.password))});
    case Connection::kFixedAddresses:
      return ConnectionType(FixedAddresses{TypedAddress(kStation), TypedAddress(kSubnetMask), TypedAddress(kGateway),
                                           TypedAddress(kDnsServer)});
    default:
      return ConnectionType(DhcpLink{});
  }
}

Status ConnectNetwork() {
  // The press that started it is on the screen before the wait.
  gui::CApplication::Instance().RunDrawPass();
  const auto type = TypedConnection();
  if (!type) {
    AbortNetworkUpdate(Failure::kNoLink);
    return type.status();
  }
  UpdateConnection* const link = OpenLink();
  const Status status = link != nullptr ? link->ConnectNetwork(*type) : Status::kNotFound;
  if (IsError(status)) {
    const bool no_link = status == Status::kNotFound || std::holds_alternative<FixedAddresses>(*type);
    AbortNetworkUpdate(no_link ? Failure::kNoLink : Failure::kLinkLost);
  }
  return status;
}

void ConnectAndFetch() {
  if (IsOk(ConnectNetwork())) FetchUpdateIndex();
}

// "16" and "07" make 1607.
uint64_t RunningVersion() { return LeadingDecimal(uefi::RunningRelease().version).value_or(0); }

void FetchUpdateIndex() {
  InternetUpdateState& state = State();
  const auto newest = Link().FetchNewest();
  if (!newest) return AbortNetworkUpdate(Failure::kIndexNotFound);
  SetInternetButton(true);
  if (newest->version <= RunningVersion()) return AbortNetworkUpdate(Failure::kUpToDate);

  state.newest = *newest;
  state.downloading = false;
  Log("Internet update: latest BIOS file %s", state.newest.name);
  frontend::ReturnToCurrentPage();
  ShowConnectionTypes();
  SwitchUpdatePanel(UpdatePanel::kNewestFile, state.download_button);
}

void DownloadAndFlash() {
  InternetUpdateState& state = State();
  state.downloading = true;
  frontend::Refresh(*state.page);
  gui::CApplication::Instance().RunDrawPass();

  DownloadProgressBox progress;
  Discard(ShowDownloadProgress(progress, true));

  const auto percent = [] { return Link().Percentage().value_or(0); };
  auto image = Link().Download(state.newest, [&] { RedrawDownloadProgress(progress, percent); });
  if (progress.service != nullptr) Discard(ShowDownloadProgress(progress, false));
  if (!image) {
    // The whole file came but cannot be unpacked, which is no fault of the connection.
    const bool damaged = image.status() == Status::kCrcError;
    return AbortNetworkUpdate(damaged ? Failure::kDamagedFile : Failure::kDownloadFailed);
  }

  state.downloading = false;
  // Its name and its bytes come from the network, so the sticks get their copy only once the drivers have accepted it.
  const auto copy_to_usb = [](ByteSpan accepted) { Link().CopyDownloadToUsb(accepted); };
  if (Network().flash.flash_file != nullptr) {
    Network().flash.flash_file(*image, engine::EngineString(str::kDownloadSucceeded), copy_to_usb);
  }
}

// --- Handlers.

void OnDhcpItem() {
  InternetUpdateState& state = State();
  if (state.connection_mark != Connection::kDhcp) {
    state.connection_mark = Connection::kDhcp;
    return frontend::Refresh(*state.page);
  }
  state.connection_mark = Connection::kNone;
  state.connection_type = Connection::kDhcp;
  ConnectAndFetch();
}

void OnEntryItem(Connection type, UpdatePanel panel, const Weak<UiNode>& focus) {
  InternetUpdateState& state = State();
  if (state.connection_mark != type) {
    state.connection_mark = type;
    return frontend::Refresh(*state.page);
  }
  state.connection_mark = Connection::kNone;
  state.connection_type = type;
  SwitchUpdatePanel(panel, focus);
}

void OnPppoeItem() { OnEntryItem(Connection::kPppoe, UpdatePanel::kPppoe, State().account_box); }
void OnStaticIpItem() {
  OnEntryItem(Connection::kFixedAddresses, UpdatePanel::kFixedAddresses, State().octet_boxes[0]);
}

void OnConnectionOk() {
  switch (State().connection_mark) {
    case Connection::kDhcp:
      return OnDhcpItem();
    case Connection::kPppoe:
      return OnPppoeItem();
    case Connection::kFixedAddresses:
      return OnStaticIpItem();
    case Connection::kNone:
      return;
  }
}

void OnCancelInternetUpdate() { frontend::ReturnToCurrentPage(); }

void OnBackToConnectionType() { SwitchUpdatePanel(UpdatePanel::kConnectionType, State().dhcp_button); }

void OnLeaveInternetUpdate() {
  State().shown = UpdatePanel::kConnectionType;
  frontend::ReturnToCurrentPage();
}

// What is typed but not yet committed counts too.
void CommitTyping(const Weak<UiNode>& box) {
  if (UiNode* node = box.get(); node != nullptr && node->widget() != nullptr) node->widget()->OnKey(KeyAction::kEnter);
}

void OnConnectButton() {
  InternetUpdateState& state = State();
  if (state.connection_type == Connection::kPppoe) {
    CommitTyping(state.account_box);
    CommitTyping(state.password_box);
    // Cut short, it would fail as a wrong password, and the user could not tell why.
    if (state.password.size() > kLongestCredential) {
      Discard(frontend::ShowMessageBox({str::kPppoeTitle, str::kPppoePasswordTooLong}));
      return SwitchUpdatePanel(UpdatePanel::kPppoe, state.password_box);
    }
  } else if (state.connection_type == Connection::kFixedAddresses) {
    for (const Weak<UiNode>& box : state.octet_boxes) CommitTyping(box);
  } else {
    return;
  }
  ConnectAndFetch();
}

// --- The pages.

// A choice acts on its second press in a row; a bar beneath shows the one pressed once.
PageItemDesc ChoiceMark(int x, int y, int width, std::function<bool()> marked) {
  return Panel(kChoiceMark)
      .At(x + kMarkInset, y + kChoiceHeight + kMarkHeight, width - 2 * kMarkInset, kMarkHeight)
      .VisibleWhen(std::move(marked));
}

PageItemDesc PanelFrame(UpdatePanel panel, uefi::StringId title, uefi::StringId text,
                        std::vector<PageItemDesc> contents) {
  std::vector<PageItemDesc> items = {
      Label(title, kPanelTitle).At(20, 14, 472, 24),
      Label(text, kPanelText).At(20, 44, 472, 24),
      Divider().At(20, 74, 472, 1),
  };
  items.insert(items.end(), contents.begin(), contents.end());
  return Panel()
      .At(kFrameX, kFrameY, kFrameWidth, kFrameHeight)
      .VisibleWhen([panel] { return State().shown == panel; })
      .Holding(items);
}

PageItemDesc ConnectionTypePanel() {
  InternetUpdateState& state = State();
  const auto marked = [](Connection type) { return [type] { return State().connection_mark == type; }; };
  return PanelFrame(
      UpdatePanel::kConnectionType, str::kNetworkConnection, str::kChooseConnection,
      {
          Button(str::kDhcp, theme::kDialogButton, OnDhcpItem).At(48, 118, 85, kChoiceHeight).Named(state.dhcp_button),
          ChoiceMark(48, 118, 85, marked(Connection::kDhcp)),
          Button(str::kPppoe, theme::kDialogButton, OnPppoeItem).At(213, 118, 85, kChoiceHeight),
          ChoiceMark(213, 118, 85, marked(Connection::kPppoe)),
          Button(str::kFixedIp, theme::kDialogButton, OnStaticIpItem).At(378, 118, 85, kChoiceHeight),
          ChoiceMark(378, 118, 85, marked(Connection::kFixedAddresses)),
          Button(str::kNext, theme::kDialogButton, OnConnectionOk).At(240, 300, 130, 35),
          Button(str::kCancelUpdate, theme::kDialogButton, OnCancelInternetUpdate).At(380, 300, 130, 35),
      });
}

PageItemDesc CredentialBox(Text& field, gui::ValueKind kind) {
  const uint16_t longest = kind == gui::ValueKind::kPassword ? kLongestTypedPassword : kLongestCredential;
  const auto set = [&field, longest](const gui::Value& value) { field = Text(value.text().substr(0, longest)); };
  return frontend::Item<gui::CValueEditBox>(kEntryBox)
      .TakingFocus()
      .Showing([&field] { return field; }, kind)
      .WithData([longest] {
        return gui::TextLimits{0, longest};
      })
      .OnChange(set)
      .On(gui::WidgetEvent::kPasswordEntered, [set](UiNode&, const gui::WidgetReport& report) { set(report.value); });
}

PageItemDesc PppoePanel() {
  InternetUpdateState& state = State();
  return PanelFrame(
      UpdatePanel::kPppoe, str::kPppoeTitle, str::kEnterAccount,
      {
          Label(str::kAccount, kFieldLabel).At(40, 110, 120, 30),
          CredentialBox(state.user_name, gui::ValueKind::kText).At(160, 110, 300, 30).Named(state.account_box),
          Label(str::kPassword, kFieldLabel).At(40, 160, 120, 30),
          CredentialBox(state.password, gui::ValueKind::kPassword).At(160, 160, 300, 30).Named(state.password_box),
          Button(str::kBack, theme::kDialogButton, OnBackToConnectionType).At(240, 300, 130, 35),
          Button(str::kConnectOk, theme::kDialogButton, OnConnectButton).At(380, 300, 130, 35),
      });
}

PageItemDesc FixedAddressPanel() {
  InternetUpdateState& state = State();
  std::vector<PageItemDesc> rows;
  for (size_t line = 0; line < kAddressLines; ++line) {
    const int y = kFirstAddressY + static_cast<int>(line) * kAddressPitch;
    rows.push_back(Label(kAddressLabels[line], kFieldLabel).At(20, y, 170, 30));
    for (size_t part = 0; part < kOctetsPerLine; ++part) {
      const size_t index = line * kOctetsPerLine + part;
      const int x = kFirstOctetX + static_cast<int>(part) * kOctetPitch;
      // No class A, B or C address begins above 223; a mask may.
      const uint16_t highest = part == 0 && line != kSubnetMask ? kHighestFirstOctet : kHighestOctet;
      rows.push_back(frontend::NumberEdit([index] { return State().octets[index]; }, 0, highest,
                                          [index](uint16_t value) { State().octets[index] = value; }, kEntryBox)
                         .At(x, y, kOctetWidth, 30)
                         .Named(state.octet_boxes[index]));
      if (part + 1 != kOctetsPerLine) rows.push_back(Label(str::kOctetDot, kFieldLabel).At(x + kDotOffset, y, 12, 30));
    }
  }
  rows.push_back(Button(str::kBack, theme::kDialogButton, OnBackToConnectionType).At(240, 300, 130, 35));
  rows.push_back(Button(str::kConnectOk, theme::kDialogButton, OnConnectButton).At(380, 300, 130, 35));
  return PanelFrame(UpdatePanel::kFixedAddresses, str::kFixedIpTitle, str::kEnterAddresses, std::move(rows));
}

PageItemDesc NewestFilePanel() {
  InternetUpdateState& state = State();
  return PanelFrame(
      UpdatePanel::kNewestFile, str::kNote, str::kLatestFile,
      {
          frontend::Picture(art::kDialogNotice).At(20, 93, 36, 36),
          Label([] { return State().newest.name; }, kFileName).At(68, 96, 424, 30),
          Label(str::kDownloadQuestion, kPanelParagraph).At(20, 140, 472, 50),
          Label(str::kDownloading, kWaitLine).At(20, 210, 472, 24).VisibleWhen([] { return State().downloading; }),
          Button(str::kDownload, theme::kDialogButton, DownloadAndFlash)
              .At(240, 300, 130, 35)
              .Named(state.download_button),
          Button(str::kCancelUpdate, theme::kDialogButton, OnCancelInternetUpdate).At(380, 300, 130, 35),
      });
}

PageItemDesc FailurePanel() {
  InternetUpdateState& state = State();
  return Panel()
      .At(kFrameX, kFrameY, kFrameWidth, kFrameHeight)
      .VisibleWhen([] { return State().shown == UpdatePanel::kFailure; })
      .Holding({
          Label([] { return engine::EngineString(TextsOf(State().failure).title); }, kPanelTitle).At(20, 14, 472, 24),
          Divider().At(20, 74, 472, 1),
          Label([] { return engine::EngineString(TextsOf(State().failure).text); }, kPanelParagraph)
              .At(20, 100, 472, 60),
          Button(str::kConnectOk, theme::kDialogButton, OnLeaveInternetUpdate)
              .At(380, 300, 130, 35)
              .Named(state.failure_button),
      });
}

void BuildInternetUpdatePage() {
  InternetUpdateState& state = State();
  state.page = frontend::Page("internet update")
                   .OnDismiss(OnCancelInternetUpdate)
                   .Holding({
                       Fill(kBlack).At(0, 0, 1024, 768),
                       Fill(theme::kBand).At(0, kFrameY, 1024, kFrameHeight),
                       ConnectionTypePanel(),
                       PppoePanel(),
                       FixedAddressPanel(),
                       NewestFilePanel(),
                       FailurePanel(),
                   });
}

// --- The update method.

void OnStorageMethodItem() {
  InternetUpdateState& state = State();
  if (state.method_mark != Method::kStorage) {
    state.method_mark = Method::kStorage;
    return frontend::Refresh(*state.method_page);
  }
  state.method_mark = Method::kNone;
  frontend::ReturnToCurrentPage();
  if (Network().flash.show_drives != nullptr) Network().flash.show_drives();
}

void OnInternetMethodItem() {
  InternetUpdateState& state = State();
  if (state.method_mark != Method::kInternet) {
    state.method_mark = Method::kInternet;
    return frontend::Refresh(*state.method_page);
  }
  if (!EnsureNetworkStack()) return;
  state.method_mark = Method::kNone;
  OpenInternetUpdate();
}

void OnMethodPageOk() {
  switch (State().method_mark) {
    case Method::kStorage:
      return OnStorageMethodItem();
    case Method::kInternet:
      return OnInternetMethodItem();
    case Method::kNone:
      return;
  }
}

void BuildMethodPage() {
  InternetUpdateState& state = State();
  const auto marked = [](Method method) { return [method] { return State().method_mark == method; }; };
  state.method_page = frontend::Dialog("update method")
                          .Holding({
                              Fill(theme::kBand).At(0, kFrameY, 1024, kFrameHeight),
                              Panel()
                                  .At(kFrameX, kFrameY, kFrameWidth, kFrameHeight)
                                  .Holding({
                                      Label(str::kMethodTitle, kPanelTitle).At(20, 14, 472, 24),
                                      Label(str::kMethodQuestion, kPanelText).At(20, 44, 472, 24),
                                      Divider().At(20, 74, 472, 1),
                                      Button(str::kViaStorage, theme::kDialogButton, OnStorageMethodItem)
                                          .At(60, 128, 150, kChoiceHeight),
                                      ChoiceMark(60, 128, 150, marked(Method::kStorage)),
                                      Panel(kSeparator).At(255, 138, 1, 64),
                                      Button(str::kViaInternet, theme::kDialogButton, OnInternetMethodItem)
                                          .At(300, 128, 150, kChoiceHeight),
                                      ChoiceMark(300, 128, 150, marked(Method::kInternet)),
                                      Button(str::kNext, theme::kDialogButton, OnMethodPageOk).At(380, 300, 130, 35),
                                  }),
                          });
}

}  // namespace

void AttachFlashUtility(const FlashUtilityEntries& entries) { Network().flash = entries; }

void ShowUpdateMethodPage() {
  InternetUpdateState& state = State();
  BuildMethodPage();
  frontend::ShowPage(*state.method_page);
}

void ClearUpdateMethodChoice() { State().method_mark = Method::kNone; }

void OpenInternetUpdate() {
  InternetUpdateState& state = State();
  if (!EnsureNetworkStack()) return;
  state.user_name.clear();
  state.password.clear();
  BuildInternetUpdatePage();
  ShowConnectionTypes();
  if (Network().connection && Network().connection->connected()) FetchUpdateIndex();
}

}  // namespace update
