#include "frontend/monitor/kind_one_timings.h"

#include <algorithm>
#include <optional>
#include <span>

#include "platform/base/format.h"
#include "platform/base/hardware.h"
#include "platform/uefi/event.h"

namespace frontend {
namespace {

constexpr uint64_t kControllerSelect = 0xF80C'110C;
constexpr uint32_t kControllerMask = 7;
constexpr uint64_t kRegisters = 0xF80C'2000;  // Of the selected controller.
constexpr uint32_t kChipSelects[] = {0x40, 0x48};
constexpr uint32_t kIndirectIndex = 0x98;
constexpr uint32_t kIndirectData = 0x9C;
constexpr uint32_t kIndirectDone = 0x8000'0000;
// The controller answers within microseconds; one that has not in a millisecond will not.
constexpr int kIndirectPolls = 100;
constexpr auto kIndirectPollInterval = uefi::Microseconds(10);

struct Timing {
  uefi::StringId prompt;
  uint32_t offset, mask;
  uint8_t shift;
  uint8_t further_shift = 0;  // In the second channel.
  uint8_t bias = 0;
};

constexpr Timing kTimings[] = {
    {2027, 0x200, 0x1F, 0},       {2029, 0x200, 0x1F, 8},   {2031, 0x200, 0x1F, 16},     {2033, 0x200, 0x3F, 24},
    {2095, 0x094, 0x1, 20, 0, 1}, {2035, 0x204, 0x7F, 0},   {2134, 0x204, 0xF, 24},      {2136, 0x204, 0xF, 8},
    {2142, 0x204, 0xF, 12},       {2037, 0x20C, 0xF, 8},    {2144, 0x20C, 0xF, 12},      {2132, 0x20C, 0x1F, 0},
    {2138, 0x22C, 0x1F, 0},       {2140, 0x204, 0x3F, 16},  {2039, 0x2A0, 0x7FF, 0, 16}, {2154, 0x218, 0x3, 30},
    {2156, 0x218, 0xF, 24},       {2158, 0x218, 0xF, 16},   {2160, 0x218, 0xF, 8},       {2162, 0x218, 0xF, 0},
    {2164, 0x21C, 0xF, 28},       {2166, 0x21C, 0xF, 24},   {2168, 0x21C, 0x1F, 16},     {2170, 0x21C, 0x1F, 8},
    {2197, 0x214, 0xF, 16},       {2199, 0x214, 0xF, 8},    {2201, 0x214, 0xF, 0},       {2203, 0x20C, 0x7FF, 20},
    {2195, 0x094, 0x1, 15},       {2205, 0x208, 0x3FF, 20}, {2207, 0x208, 0xFFFF, 0},    {2209, 0x220, 0x3F, 8},
    {2211, 0x220, 0xF, 0},        {2213, 0x224, 0xFF, 24},  {2215, 0x224, 0xF, 8},       {2217, 0x224, 0x1F, 0},
    {2219, 0x228, 0xFF, 0, 8},    {2223, 0x22C, 0xFF, 24},
};

struct Ohms {
  uint32_t code;
  const char16_t* text;
};

constexpr Ohms kDriveStrengths[] = {{1, u"  120"},  {3, u"   60"},  {7, u"   40"},
                                    {15, u"   30"}, {31, u"   24"}, {63, u"   20"}};
constexpr Ohms kTerminations[] = {
    {1, u"  480"},   {4, u"  240"},   {5, u"  160"},   {12, u"  120"},  {13, u"   96"},  {15, u"   80"},
    {21, u"   68"},  {48, u"   60"},  {49, u" 53.3"},  {52, u"   48"},  {53, u" 43.6"},  {112, u"   40"},
    {113, u" 36.9"}, {116, u" 34.3"}, {117, u"   32"}, {124, u"   30"}, {125, u" 28.2"}, {127, u" 26.7"},
};

struct Resistance {
  uefi::StringId prompt;
  uint32_t index, mask;
  std::span<const Ohms> values;
};

constexpr Resistance kResistances[] = {
    {2097, 0x3041, 0x3F, kDriveStrengths}, {2098, 0x20'9041, 0x3F, kDriveStrengths},
    {2099, 0x4041, 0x3F, kDriveStrengths}, {2100, 0x10'2041, 0x3F, kDriveStrengths},
    {2101, 0x1'0041, 0x7F, kTerminations}, {2102, 0x1'8041, 0x7F, kTerminations},
    {2103, 0x1'B04D, 0xF, kTerminations},
};

uint32_t Read(uint32_t offset) { return GetHardware().ReadRegister32(kRegisters + offset); }

void SelectController(size_t channel) {
  const uint32_t others = GetHardware().ReadRegister32(kControllerSelect) & ~kControllerMask;
  GetHardware().WriteRegister32(kControllerSelect, others | static_cast<uint32_t>(channel));
}

uint32_t ReadKindOneValue(const Timing& timing, size_t channel) {
  return (Read(timing.offset) >> (timing.shift + timing.further_shift * channel) & timing.mask) + timing.bias;
}

std::optional<uint32_t> ReadIndirectRegister(uint32_t index) {
  GetHardware().WriteRegister32(kRegisters + kIndirectIndex, index);
  for (int poll = 0; poll < kIndirectPolls; ++poll) {
    if ((Read(kIndirectIndex) & kIndirectDone) != 0) return Read(kIndirectData);
    uefi::Stall(kIndirectPollInterval);
  }
  return std::nullopt;
}

Text ReadKindOneIndirect(const Resistance& resistance) {
  const std::optional<uint32_t> value = ReadIndirectRegister(resistance.index);
  if (!value) return {};
  const auto ohms = std::ranges::find(resistance.values, *value & resistance.mask, &Ohms::code);
  return ohms != resistance.values.end() ? ohms->text : u"    0";
}

}  // namespace

bool IsKindOneChannelPresent(size_t channel) {
  SelectController(channel);
  return std::ranges::any_of(kChipSelects, Read);
}

bool IsKindOneItem(uefi::StringId prompt) {
  return std::ranges::count(kTimings, prompt, &Timing::prompt) > 0 ||
         std::ranges::count(kResistances, prompt, &Resistance::prompt) > 0;
}

Text ReadKindOneText(uefi::StringId prompt, size_t channel) {
  SelectController(channel);
  const Timing* timing = std::ranges::find(kTimings, prompt, &Timing::prompt);
  if (timing != std::end(kTimings)) return Format(u"%5d", ReadKindOneValue(*timing, channel));
  const Resistance* resistance = std::ranges::find(kResistances, prompt, &Resistance::prompt);
  return resistance != std::end(kResistances) ? ReadKindOneIndirect(*resistance) : Text();
}

}  // namespace frontend
