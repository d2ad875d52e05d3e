#include "boot/options/load_option.h"

#include "engine/uefi/key_map.h"
#include "platform/base/byte_reader.h"
#include "platform/base/format.h"
#include "platform/base/hex.h"
#include "platform/uefi/simple_text_input_ex.h"

namespace boot {
namespace {

constexpr size_t kNameDigits = 4;
constexpr uint32_t kKeyCountShift = 30;

uint32_t ShiftStateOf(uint32_t key_data) {
  constexpr uint32_t kFirstModifierBit = 0x100;
  constexpr uint32_t kModifiers[] = {engine::kEitherShift, engine::kEitherControl, engine::kEitherAlt,
                                     engine::kEitherLogo,  uefi::kMenuKeyPressed,  uefi::kSysReqPressed};
  uint32_t state = uefi::kShiftStateValid;
  for (size_t i = 0; i < std::size(kModifiers); ++i) {
    if (key_data & kFirstModifierBit << i) state |= kModifiers[i];
  }
  return state;
}

}  // namespace

Result<LoadOption> ParseLoadOption(ByteSpan variable) {
  ByteReader in(variable);
  LoadOption option;
  option.attributes = TRY(in.Read<uint32_t>());
  const auto paths_size = TRY(in.Read<uint16_t>());
  option.description = TRY(in.ReadTerminatedText());
  const ByteSpan paths = TRY(in.Take(paths_size));
  option.path = TRY(DevicePath::Parse(paths));
  if (option.path.size() < paths.size()) option.second_path = TRY(DevicePath::Parse(paths.subspan(option.path.size())));
  option.optional_data = Copy(in.Rest());
  return option;
}

std::optional<uint16_t> LegacyDeviceType(const DevicePath& path) {
  constexpr uint16_t kUnpackedBit = 0x8000;  // Old firmware sets it in the node's type.
  if (path.empty()) return std::nullopt;
  const DevicePathNode first = path.nodes().front();
  const auto kind = static_cast<uefi::NodeKind>(static_cast<uint16_t>(first.kind()) & ~kUnpackedBit);
  const auto device_type = ReadAt<uint16_t>(first.payload(), 0);
  return kind == uefi::NodeKind::kBbs && device_type ? std::optional(*device_type) : std::nullopt;
}

Result<HotKeyBootOption> ParseKeyOption(ByteSpan variable) {
  ByteReader in(variable);
  const auto key_data = TRY(in.Read<uint32_t>());
  const auto crc = TRY(in.Read<uint32_t>());
  const auto number = TRY(in.Read<uint16_t>());
  if (key_data >> kKeyCountShift != 1) return Status::kUnsupported;
  // Some writers pad the header to twelve bytes.
  if (variable.size() % sizeof(uefi::InputKey) == 0) in.Align(sizeof(uefi::InputKey));
  if (in.remaining() % sizeof(uefi::InputKey) != 0) return Status::kBadBufferSize;
  return HotKeyBootOption{TRY(in.Read<uefi::InputKey>()), ShiftStateOf(key_data), number, crc};
}

std::optional<uint16_t> ParseOptionName(TextView name, TextView prefix) {
  if (name.size() != prefix.size() + kNameDigits || !EqualIgnoringCase(name.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  uint16_t number = 0;
  for (const char16_t character : name.substr(prefix.size())) {
    const auto digit = HexDigitValue(character);
    if (!digit) return std::nullopt;
    number = number << 4 | *digit;
  }
  return number;
}

Text BootOptionVariableName(uint16_t number) { return Format(u"Boot%04X", number); }

}  // namespace boot
