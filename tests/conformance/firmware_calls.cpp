#include "tests/conformance/firmware_calls.h"

#include <algorithm>
#include <bit>

#include "platform/base/log.h"
#include "platform/uefi/hii_config_routing.h"
#include "platform/uefi/hii_database.h"
#include "platform/uefi/hii_font.h"
#include "platform/uefi/hii_string.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace conformance {
namespace {

using uefi::Boot;
using uefi::EventHandle;
using uefi::Handle;
using uefi::HiiHandle;
using uefi::PackageNotifyType;
using uefi::PackageType;
using uefi::Runtime;
using uefi::Tpl;

constexpr Guid kGuid = "01010101-0101-0101-0101-010101010101"_guid;
constexpr uint64_t kMillisecond = 10'000;

// The answers of the row that is running, as words.
constinit Text* answers = nullptr;

void Note(TextView word) { *answers += (answers->empty() ? u"" : u" ") + Text(word); }
void Note(size_t number) { Note(Format(u"%ld", number)); }
void Note(Status status) {
  const std::string_view name =
      StatusName(status).value_or(status == Status::kInvalidLanguage ? "EFI_INVALID_LANGUAGE" : "EFI_UNNAMED");
  Note(status == Status::kSuccess ? u"ok" : Widen(name.substr(name.find('_') + 1)));
}

void EFIAPI NoteContext(EventHandle, void* word) { Note(static_cast<const char16_t*>(word)); }

EventHandle NotingEvent(Tpl level, const char16_t* word, const Guid* group = nullptr,
                        uint32_t type = uefi::kEventNotifySignal) {
  EventHandle event = nullptr;
  Discard(Boot().CreateEventEx(type, level, NoteContext, const_cast<char16_t*>(word), group, &event));
  return event;
}

void Close(std::initializer_list<EventHandle> events) {
  for (const EventHandle event : events) Discard(Boot().CloseEvent(event));
}

void NotificationOrder() {
  const EventHandle low = NotingEvent(Tpl::kCallback, u"low");
  const EventHandle high = NotingEvent(Tpl::kNotify, u"high");
  const EventHandle closed = NotingEvent(Tpl::kNotify, u"closed");
  const Tpl previous = Boot().RaiseTpl(Tpl::kNotify);
  for (const EventHandle event : {low, low, closed, high}) Discard(Boot().SignalEvent(event));
  size_t index = 0;
  Note(Boot().WaitForEvent(1, &low, &index));
  Close({closed});
  Boot().RestoreTpl(previous);
  Note(Boot().CheckEvent(low));
  Close({low, high});
}

void Groups() {
  const EventHandle older = NotingEvent(Tpl::kCallback, u"older", &kGuid);
  const EventHandle newer = NotingEvent(Tpl::kCallback, u"newer", &kGuid);
  Note(Boot().SignalEvent(older));
  Close({older, newer});
}

void TimersAndWaits() {
  EventHandle timer = nullptr;
  const EventHandle polled = NotingEvent(Tpl::kCallback, u"polled", nullptr, uefi::kEventNotifyWait);
  Note(Boot().CreateEvent(uefi::kEventNotifySignal, Tpl::kApplication, NoteContext, nullptr, &timer));
  Note(Boot().CreateEvent(uefi::kEventTimer, Tpl::kApplication, nullptr, nullptr, &timer));
  Note(Boot().SetTimer(polled, uefi::TimerDelay::kRelative, kMillisecond));
  Note(Boot().CheckEvent(polled));
  Note(Boot().SetTimer(timer, uefi::TimerDelay::kRelative, 20 * kMillisecond));
  size_t index = 0;
  Note(Boot().WaitForEvent(1, &timer, &index));
  Note(Boot().CheckEvent(timer));
  Close({timer, polled});
}

void Protocols() {
  int interface = 0;
  void* found = nullptr;
  void* registration = nullptr;
  Handle handle = nullptr;
  Note(uefi::InstallProtocol(handle, kGuid, &interface));
  Note(uefi::InstallProtocol(handle, kGuid, &interface));
  const EventHandle listener = NotingEvent(Tpl::kCallback, u"heard");
  Note(Boot().RegisterProtocolNotify(&kGuid, listener, &registration));
  Note(Boot().LocateProtocol(&kGuid, registration, &found));
  Note(Boot().LocateProtocol(&kGuid, registration, &found));
  Note(Boot().ReinstallProtocolInterface(handle, &kGuid, &interface, &interface));
  Note(Boot().LocateProtocol(&kGuid, registration, &found));
  Note(Boot().HandleProtocol(handle, &uefi::DevicePathProtocol::kGuid, &found));
  Note(Boot().UninstallProtocolInterface(handle, &kGuid, nullptr));
  Note(Boot().UninstallProtocolInterface(handle, &kGuid, &interface));
  Note(Boot().HandleProtocol(handle, &kGuid, &found));
  Close({listener});
}

void Variables() {
  const auto set = [](uint32_t attributes, size_t size) {
    Note(Runtime().SetVariable(u"Probe", &kGuid, attributes, size, Bytes(size + 1).data()));
  };
  const auto probe = [] {
    uint32_t attributes = 0;
    size_t size = 0;
    Note(Runtime().GetVariable(u"Probe", &kGuid, &attributes, &size, nullptr));
    Note(size);
    Note(attributes);
  };
  set(uefi::kPersistentPublic, 0);
  set(uefi::kVariableRuntimeAccess, 1);
  set(uefi::kPersistentPublic, 0x9000);
  set(uefi::kPersistentPublic, 0x8000);
  set(uefi::kPersistentPublic, 2);
  set(uefi::kPersistentPrivate, 2);
  set(uefi::kPersistentPrivate, 0);
  set(uefi::kPersistentPublic | uefi::kVariableAppendWrite, 3);
  probe();
  set(0, 0);
  probe();
}

void Dates() {
  uefi::Time now{};
  Note(Runtime().GetTime(&now, nullptr));
  for (const uint16_t year : {1996, 2000, 2023, 2096, 2100}) {
    uefi::Time leap_day = now;
    leap_day.year = year;
    leap_day.month = 2;
    leap_day.day = 29;
    Note(Runtime().SetTime(&leap_day));
  }
  Note(Runtime().SetTime(&now));
}

void Append(Bytes& bytes, ByteSpan more) { bytes.insert(bytes.end(), more.begin(), more.end()); }

template <class... Parts>
Bytes Join(const Parts&... parts) {
  Bytes bytes;
  (Append(bytes, parts), ...);
  return bytes;
}

Bytes Raw(std::initializer_list<uint8_t> values) { return Copy(std::as_bytes(std::span(values))); }

Bytes Package(PackageType type, const Bytes& body) {
  return Join(BytesOf(uefi::PackageHeader::Make(type, sizeof(uefi::PackageHeader) + body.size())), body);
}

// Has the string 1, skips 2, and has 3.
Bytes Strings(std::string_view language) {
  const auto header_size = static_cast<uint32_t>(sizeof(uefi::StringPackageHeader) + language.size() + 1);
  return Package(PackageType::kStrings,
                 Join(BytesOf(header_size), BytesOf(header_size), Bytes(32), Raw({1, 0}), AsciiBytes(language),
                      Raw({0, 0x14, 'L', 0, 0, 0, 0x22, 1, 0x14, 'S', 0, 0, 0, 0})));
}

// A form set whose store is the four bytes of the EFI variable "V": a number with the default 5 at offset 0, and a
// check box at offset 2.
Bytes Forms() {
  const Bytes form_set = Join(Raw({0x0E, 0x80 | 23}), BytesOf(kGuid), Raw({1, 0, 1, 0, 0}));
  const Bytes default_store = Raw({0x5C, 6, 1, 0, 0, 0});
  const Bytes store = Join(Raw({0x26, 28, 1, 0}), BytesOf(kGuid), BytesOf(uefi::kVolatilePrivate), Raw({4, 0, 'V', 0}));
  const Bytes form = Raw({0x01, 0x80 | 6, 1, 0, 1, 0});
  const Bytes number = Raw({0x07, 0x80 | 17, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 9, 1, 0x5B, 6, 0, 0, 0, 5});
  const Bytes check_box = Raw({0x06, 14, 1, 0, 1, 0, 2, 0, 1, 0, 2, 0, 0, 1});
  const Bytes end = Raw({0x29, 2});
  return Package(PackageType::kForms, Join(form_set, default_store, store, form, number, end, check_box, end, end));
}

Bytes List(const Bytes& packages) {
  const Bytes body = Join(packages, Package(PackageType::kEnd, {}));
  return Join(BytesOf(kGuid), BytesOf(static_cast<uint32_t>(sizeof(uefi::PackageListHeader) + body.size())), body);
}

const uefi::PackageListHeader* HeaderOf(const Bytes& list) {
  return reinterpret_cast<const uefi::PackageListHeader*>(list.data());
}

// A driver with a device path, forms and strings, for the length of a row.
struct Publisher {
  Publisher() {
    Discard(uefi::InstallProtocol(driver, uefi::DevicePathProtocol::kGuid, path.data()));
    Note(database->NewPackageList(database, HeaderOf(list), driver, &handle));
  }
  ~Publisher() {
    Discard(database->RemovePackageList(database, handle));
    Discard(Boot().UninstallProtocolInterface(driver, &uefi::DevicePathProtocol::kGuid, path.data()));
  }

  uefi::HiiDatabaseProtocol* const database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  Bytes path = Raw({1, 5, 8, 0, 0x77, 0, 0, 0, 0x7F, 0xFF, 4, 0});
  const Bytes list = List(Join(Strings("en-US"), Forms(), Strings("fr-FR")));
  Handle driver = nullptr;
  HiiHandle handle = nullptr;
};

Status EFIAPI NotePackage(PackageType, const Guid*, const uefi::PackageHeader*, HiiHandle handle,
                          PackageNotifyType reason) {
  auto* const database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  Handle driver = nullptr;
  Discard(database->GetPackageListHandle(database, handle, &driver));
  Note(Format(u"heard%d%s", reason, driver ? u"" : u"-driverless"));
  return Status::kSuccess;
}

void PackageLists() {
  auto* const database = uefi::LocateProtocol<uefi::HiiDatabaseProtocol>();
  std::vector<Handle> registrations;
  for (const auto reason : {PackageNotifyType::kNew, PackageNotifyType::kRemove, PackageNotifyType::kAdd}) {
    Discard(database->RegisterPackageNotify(database, PackageType::kForms, nullptr, NotePackage, reason,
                                            &registrations.emplace_back()));
  }
  HiiHandle handle = nullptr;
  {
    const Publisher publisher;
    Note(database->NewPackageList(database, HeaderOf(publisher.list), publisher.driver, &handle));
    handle = publisher.handle;
    Note(database->UpdatePackageList(database, handle, HeaderOf(List(Forms()))));
    const Bytes exported =
        uefi::ReadSized([&](size_t* size, void* buffer) {
          return database->ExportPackageLists(database, handle, size, static_cast<uefi::PackageListHeader*>(buffer));
        }).value_or({});
    size_t offset = sizeof(uefi::PackageListHeader);
    while (const auto package = ReadAt<uefi::PackageHeader>(exported, offset)) {
      Note(static_cast<size_t>(package->type()));
      offset += std::max(package->length(), 1u);
    }
  }
  for (const Handle registration : registrations) Discard(database->UnregisterPackageNotify(database, registration));
}

void StringLookup() {
  const Publisher publisher;
  auto* const strings = uefi::LocateProtocol<uefi::HiiStringProtocol>();
  const auto get = [&](const char* language, uefi::StringId id) {
    char16_t text[8] = {};
    size_t size = sizeof text;
    const Status status = strings->GetString(strings, language, publisher.handle, id, text, &size, nullptr);
    IsOk(status) ? Note(Format(u"'%s'%d", text, size)) : Note(status);
  };
  for (const uefi::StringId id : {0, 2, 3, 4}) get("en-US", id);
  for (const char* language : {"EN-us", "en", "de-DE"}) get(language, 3);

  uefi::StringId id = 0;
  Note(strings->NewString(strings, publisher.handle, &id, "en-US", nullptr, u"New", nullptr));
  Note(id);
  get("fr-FR", id);
  Note(strings->SetString(strings, publisher.handle, id, "fr-FR", u"Neuf", nullptr));
  Note(strings->SetString(strings, publisher.handle, 2, "en-US", u"Gap", nullptr));
  get("en-US", 2);
  Note(strings->SetString(strings, publisher.handle, 9, "en-US", u"Past", nullptr));
  Note(strings->SetString(strings, publisher.handle, 3, "de-DE", u"Fremd", nullptr));
  char languages[32] = {};
  size_t size = sizeof languages;
  Note(strings->GetLanguages(strings, publisher.handle, languages, &size));
  Note(Format(u"%a %d", languages, size));
}

constexpr TextView kHeader = u"GUID=01010101010101010101010101010101&NAME=0056&PATH=01050800770000007fff0400";

Text WithHeader(TextView elements) { return Text(kHeader) + Text(elements); }

void NoteConfig(Status status, char16_t* const& pooled) {
  if (IsError(status)) return Note(status);
  Text text = uefi::PoolPtr<char16_t>(pooled).get();
  for (size_t at; (at = text.find(kHeader)) != Text::npos;) text.replace(at, kHeader.size(), u"H");
  Note(text);
}

void Blocks() {
  auto* const routing = uefi::LocateProtocol<uefi::HiiConfigRoutingProtocol>();
  uint8_t block[] = {0x1A, 0x2B, 0x3C, 0x4D};
  const char16_t* progress = nullptr;
  char16_t* result = nullptr;
  for (const Text& request : {WithHeader(u"&OFFSET=1&WIDTH=0002"), WithHeader(u"&OFFSET=3&WIDTH=2"), WithHeader(u""),
                              Text(u"OFFSET=0&WIDTH=1")}) {
    NoteConfig(routing->BlockToConfig(routing, request.c_str(), block, sizeof block, &result, &progress), result);
  }
  for (const TextView elements : {u"&OFFSET=1&WIDTH=2&VALUE=007", u"&OFFSET=3&WIDTH=3&VALUE=1", u"&OFFSET=0&WIDTH=1"}) {
    size_t size = sizeof block;
    Note(routing->ConfigToBlock(routing, WithHeader(elements).c_str(), block, &size, &progress));
    Note(size);
  }
  Note(Format(u"%x", std::bit_cast<uint32_t>(block)));
}

void VariableStorage() {
  const Publisher publisher;
  auto* const routing = uefi::LocateProtocol<uefi::HiiConfigRoutingProtocol>();
  const char16_t* progress = nullptr;
  const auto extract = [&](const Text& request) {
    char16_t* result = nullptr;
    NoteConfig(routing->ExtractConfig(routing, request.c_str(), &progress, &result), result);
  };
  const Text change = WithHeader(u"&OFFSET=0000&WIDTH=0001&VALUE=08");
  extract(WithHeader(u"&OFFSET=0000&WIDTH=0001"));
  Note(routing->RouteConfig(routing, change.c_str(), &progress));
  Note(Runtime().SetVariable(u"V", &kGuid, uefi::kVolatilePrivate, 4, Raw({1, 2, 0, 4}).data()));
  Note(routing->RouteConfig(routing, change.c_str(), &progress));
  extract(WithHeader(u"&OFFSET=0&WIDTH=4"));
  extract(WithHeader(u"&OFFSET=0000&WIDTH=0001"));
  extract(WithHeader(u""));
  extract(u"GUID=01010101010101010101010101010101&NAME=0056&PATH=01050800780000007fff0400");
  Discard(Runtime().SetVariable(u"V", &kGuid, 0, 0, nullptr));
}

void FontSizes() {
  auto* const font = uefi::LocateProtocol<uefi::HiiFontProtocol>();
  uefi::PoolPtr<uefi::ImageOutput> image;
  uefi::PoolPtr<uefi::RowInfo> rows;
  const auto note_image = [&] {
    if (!image) return Note(u"none");
    Note(Format(u"%dx%d", image->width, image->height));
    Discard(Boot().FreePool(std::exchange(image, nullptr)->bitmap));
  };
  for (const char16_t character : {u'A', u'\x01'}) {
    Note(font->GetGlyph(font, character, nullptr, uefi::Out(image), nullptr));
    note_image();
  }
  size_t row_count = 0;
  Note(font->StringToImage(font, uefi::HiiFontProtocol::kWrap, u"Two words", nullptr, uefi::Out(image), 0, 0,
                           uefi::Out(rows), &row_count, nullptr));
  note_image();
  if (row_count == 1) Note(Format(u"%dx%d", rows->line_width, rows->line_height));
}

struct Row {
  const char* name;
  void (*calls)();
  const char16_t* expected;
};

// The answers are those of the emulator's firmware. In configuration strings, "H" stands for the header.
constexpr Row kRows[] = {
    {"notification order", NotificationOrder, u"UNSUPPORTED high low INVALID_PARAMETER"},
    {"groups", Groups, u"newer older ok"},
    {"timers and waits", TimersAndWaits, u"INVALID_PARAMETER ok INVALID_PARAMETER polled NOT_READY ok ok NOT_READY"},
    {"protocols", Protocols,
     u"ok INVALID_PARAMETER ok ok NOT_FOUND heard ok ok UNSUPPORTED NOT_FOUND ok INVALID_PARAMETER"},
    {"variables", Variables,
     u"NOT_FOUND INVALID_PARAMETER INVALID_PARAMETER ok ok INVALID_PARAMETER INVALID_PARAMETER ok "
     u"BUFFER_TOO_SMALL 5 7 ok NOT_FOUND 0 0"},
    {"dates", Dates, u"ok INVALID_PARAMETER ok INVALID_PARAMETER ok INVALID_PARAMETER ok"},
    {"package lists", PackageLists, u"heard1-driverless ok INVALID_PARAMETER heard2 heard8 ok 2 4 4 8 223 heard2"},
    {"strings", StringLookup,
     u"ok INVALID_PARAMETER NOT_FOUND 'S'4 NOT_FOUND 'S'4 INVALID_LANGUAGE INVALID_LANGUAGE ok 4 ''2 ok ok "
     u"'Gap'8 NOT_FOUND NOT_FOUND ok en-US;fr-FR 32"},
    {"blocks", Blocks,
     u"H&OFFSET=1&WIDTH=0002&VALUE=3c2b DEVICE_ERROR H INVALID_PARAMETER ok 2 BUFFER_TOO_SMALL 6 "
     u"INVALID_PARAMETER 4 4d00071a"},
    {"variable storage", VariableStorage,
     u"ok NOT_FOUND NOT_FOUND ok ok H&OFFSET=0&WIDTH=4&VALUE=04000208"
     u"&H&ALTCFG=0000&OFFSET=0000&WIDTH=0001&VALUE=05&OFFSET=0002&WIDTH=0001&VALUE=01 "
     u"H&OFFSET=0000&WIDTH=0001&VALUE=08&H&ALTCFG=0000&OFFSET=0000&WIDTH=0001&VALUE=05 "
     u"H&OFFSET=0000&WIDTH=0001&VALUE=08&OFFSET=0002&WIDTH=0001&VALUE=00"
     u"&H&ALTCFG=0000&OFFSET=0000&WIDTH=0001&VALUE=05&OFFSET=0002&WIDTH=0001&VALUE=01 NOT_FOUND"},
    {"font", FontSizes, u"ok 8x19 WARN_UNKNOWN_GLYPH none ok 800x600 72x19"},
};

}  // namespace

Status CheckFirmwareCalls() {
  size_t differences = 0;
  for (const Row& row : kRows) {
    Text given;
    answers = &given;
    row.calls();
    if (given == row.expected) continue;
    ++differences;
    Log("Conformance: %a: %s", row.name, given);
  }
  answers = nullptr;
  Log("Conformance: %d of %d rows differ", differences, std::size(kRows));
  return differences == 0 ? Status::kSuccess : Status::kAborted;
}

}  // namespace conformance
