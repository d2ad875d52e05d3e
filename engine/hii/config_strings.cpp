#include "engine/hii/config_strings.h"

#include "engine/hii/callbacks.h"
#include "engine/hii/protocols.h"
#include "engine/setup_flags.h"
#include "platform/base/format.h"
#include "platform/base/number_text.h"
#include "platform/base/scope_exit.h"
#include "platform/uefi/form_browser.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace engine {
namespace {

constexpr TextView kValueLabel = u"&VALUE=";
constexpr TextView kBlankHeader = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";
constexpr TextView kLowerDigits = u"0123456789abcdef";
constexpr TextView kUpperDigits = u"0123456789ABCDEF";
// A name/value value that is wider is text.
constexpr size_t kMaxNumberWidth = 8;

void AppendHex(Text& text, std::byte byte, TextView digits) {
  text += digits[static_cast<size_t>(byte) >> 4];
  text += digits[static_cast<size_t>(byte) & 0xF];
}

Text HexBytes(ByteSpan bytes) {
  Text text;
  for (const std::byte byte : bytes) AppendHex(text, byte, kLowerDigits);
  return text;
}

Text HexNumber(ByteSpan bytes, TextView digits = kUpperDigits) {
  Text text;
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) AppendHex(text, *byte, digits);
  return text;
}

Text HexText(TextView characters, TextView digits) {
  Text text;
  for (const char16_t character : characters) text += HexNumber(BytesOf(character), digits);
  return text;
}

Text FormatConfigHeader(const Guid& guid, TextView name, const DevicePath& path) {
  return u"GUID=" + HexBytes(BytesOf(guid)) + u"&NAME=" + HexText(name, kLowerDigits) + u"&PATH=" +
         HexBytes(path.bytes());
}

// A network card's option ROM keeps this one itself.
bool IsUndiData(const VariableRecord& record) {
  return record.guid == "A31ABB16-C627-475B-988E-7EE0776740F3"_guid && record.name == u"UndiNVData";
}

template <class Protocol>
Result<Text> Extract(Protocol* protocol, const Text& request) {
  uefi::PoolPtr<char16_t> results;
  const char16_t* progress = nullptr;
  TRY(protocol->ExtractConfig(protocol, request.c_str(), &progress, uefi::Out(results)));
  if (!results) return Status::kNotFound;
  return Text(results.get());
}

Result<Text> ExtractConfig(const VariableRecord& record, const Text& request) {
  const HandleContext context(record.hii_handle, record.index);
  const ScopedValue active(Flags().form_callback_active, true);
  if (record.name_value_store) return Extract(TRY(GetConfigAccess(record.hii_handle)), request);
  return Extract(TRY(LocateHiiProtocols()).routing, request);
}

// Takes the text up to the next "&" from the front of `configuration`.
TextView TakeElement(TextView& configuration) {
  const TextView element = configuration.substr(0, configuration.find(u'&'));
  configuration.remove_prefix(std::min(configuration.size(), element.size() + 1));
  return element;
}

// The bytes of an element that is `label` and a hexadecimal number.
Result<Bytes> ParseElement(TextView element, TextView label) {
  if (!element.starts_with(label)) return Status::kInvalidParameter;
  element.remove_prefix(label.size());
  Bytes number = HexStringToBuffer(element);
  if (number.empty() || !element.empty()) return Status::kInvalidParameter;
  return number;
}

Result<size_t> ParseSize(TextView element, TextView label) {
  const Bytes digits = TRY(ParseElement(element, label));
  size_t size = 0;
  const size_t taken = CopyInto(MutableBytesOf(size), digits);
  if (!IsAllZero(ByteSpan(digits).subspan(taken))) return Status::kInvalidParameter;
  return size;
}

}  // namespace

Result<Bytes> ReadVariableThroughConfig(const VariableRecord& record, size_t offset, size_t width) {
  if (width == 0) return Status::kInvalidParameter;
  Text request = TRY(BuildConfigHeader(record));
  if (record.name_value_store) {
    request += u'&' + record.name;
  } else {
    AppendOffsetWidth(request, offset, width);
  }
  const Text response = TRY(ExtractConfig(record, request));
  TRY(ValidateConfigResponse(response, record.name_value_store));

  const Text label = record.name_value_store ? u'&' + record.name + u'=' : Text(kValueLabel);
  const size_t found = response.find(label, response.find(u"&PATH=") + 1);
  if (found == Text::npos) return Status::kNotFound;
  const TextView digits = TextView(response).substr(found + label.size());
  Bytes value = record.name_value_store ? DecodeHexValue(digits, width) : DecodeHexNumber(digits);
  value.resize(width);
  return value;
}

Status WriteVariableThroughConfig(const VariableRecord& record, ByteSpan value) {
  if (IsUndiData(record)) return Status::kSuccess;
  Text configuration = TRY(BuildConfigHeader(record));
  if (record.name_value_store) {
    const Text digits =
        value.size() <= kMaxNumberWidth ? HexNumber(value) : HexText(TextFromBytes(value), kUpperDigits);
    configuration += u'&' + record.name + u'=' + digits + u'&';
  } else {
    AppendOffsetWidth(configuration, 0, value.size());
    configuration += Text(kValueLabel) + HexNumber(value);
  }
  const HandleContext context(record.hii_handle, record.index);
  return RouteConfig(configuration);
}

Status SetBrowserData(ByteSpan block, const Guid& guid, const char16_t* name) {
  auto* browser = uefi::LocateProtocol<uefi::FormBrowser2Protocol>();
  if (browser == nullptr) return Status::kNotFound;
  const Bytes current = TRY(uefi::ReadSized([&](size_t* size, void* buffer) {
    return browser->BrowserCallback(browser, size, static_cast<char16_t*>(buffer), true, &guid, name);
  }));
  if (current.empty()) return Status::kSuccess;

  Text configuration = TRY(BlockToConfig(Text(kBlankHeader) + StripConfigValues(TextFromBytes(current)), block));
  size_t size = (configuration.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, configuration.data(), false, &guid, name);
}

Result<Text> BuildConfigHeader(const VariableRecord& record) {
  if (record.hii_handle == nullptr) return Status::kNotFound;
  // Nothing can be routed to a driver without a device path, but its callbacks can still use BrowserCallback.
  return FormatConfigHeader(record.guid, record.name, GetHandleDevicePath(record.hii_handle).value_or({}));
}

void AppendOffsetWidth(Text& request, size_t offset, size_t width) {
  request += Format(u"&OFFSET=%x&WIDTH=%x", offset, width);
}

Result<Text> BlockToConfig(const Text& request, ByteSpan block) {
  auto* routing = TRY(LocateHiiProtocols()).routing;
  uefi::PoolPtr<char16_t> configuration;
  const char16_t* progress = nullptr;
  TRY(routing->BlockToConfig(routing, request.c_str(), block.data(), block.size(), uefi::Out(configuration),
                             &progress));
  return Text(TextOrEmpty(configuration.get()));
}

Status RouteConfig(const Text& configuration) {
  auto* routing = TRY(LocateHiiProtocols()).routing;
  const ScopedValue active(Flags().form_callback_active, true);
  const char16_t* progress = nullptr;
  return routing->RouteConfig(routing, configuration.c_str(), &progress);
}

Status ValidateConfigResponse(TextView response, bool name_value) {
  constexpr TextView kLabels[] = {u"&NAME=", u"&PATH=", u"&OFFSET=", u"&WIDTH=", kValueLabel};
  constexpr size_t kHeaderLabels = 2;
  size_t position = response.starts_with(u"GUID=") ? 0 : TextView::npos;
  for (const TextView label : std::span(kLabels).first(name_value ? kHeaderLabels : std::size(kLabels))) {
    position = response.find(label, position);
  }
  return position != TextView::npos ? Status::kSuccess : Status::kNotFound;
}

Text StripConfigValues(TextView configuration) {
  Text request;
  while (!configuration.empty()) {
    const TextView element = TakeElement(configuration);
    if (element.starts_with(kValueLabel.substr(1))) continue;
    if (!request.empty()) request += u'&';
    request += element;
  }
  return request;
}

Bytes DecodeHexNumber(TextView text) { return HexStringToBuffer(text); }

Bytes DecodeHexValue(TextView text, size_t width) {
  return width <= kMaxNumberWidth ? DecodeHexNumber(text) : Copy(TextBytes(HexToUcs2Buffer(text)));
}

Status ApplyConfigBlocks(TextView configuration, Bytes& block) {
  for (const TextView label : {u"GUID=", u"NAME=", u"PATH="}) {
    if (configuration.starts_with(label)) TakeElement(configuration);
  }
  do {
    const size_t offset = TRY(ParseSize(TakeElement(configuration), u"OFFSET="));
    const size_t width = TRY(ParseSize(TakeElement(configuration), u"WIDTH="));
    Bytes value = TRY(ParseElement(TakeElement(configuration), kValueLabel.substr(1)));
    const auto place = MutableSlice(block, offset, width);
    if (!place) return Status::kInvalidParameter;
    value.resize(width);
    CopyInto(*place, value);
  } while (!configuration.empty());
  return Status::kSuccess;
}

}  // namespace engine
