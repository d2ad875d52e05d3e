// The boot and driver options in memory. They are read once a boot; the menus, setup and the launch work on these.
#pragma once

#include <vector>

#include "boot/options/load_option.h"

namespace boot {

struct LegacyDeviceEntry {
  uint16_t bbs_index;
  Text name;
};

struct BootOptionRecord : LoadOption {
  bool legacy() const { return LegacyDeviceType(path).has_value(); }

  uint16_t number = 0;
  Text variable_name;  // As stored, which may be in another case than usual.
  // The other spellings of the number that the store holds. The firmware may boot any of them, so a deletion takes all.
  std::vector<Text> twin_names;

  // A legacy option stands for a group of "LegacyDevOrder". Without devices it has no group.
  size_t group_offset = 0;
  std::vector<LegacyDeviceEntry> devices;
};

struct OptionList {
  // Null for a number that no option has.
  BootOptionRecord* Find(uint16_t number);

  std::vector<BootOptionRecord> options;  // In the order of the variable store.
  uint16_t placeholder = 0xFFFF;          // A number that no option has; in a cached order it means "Disabled".
};

OptionList& BootOptions();
OptionList& DriverOptions();

inline BootOptionRecord* FindBootOption(uint16_t number) { return BootOptions().Find(number); }
inline uint16_t BootPlaceholder() { return BootOptions().placeholder; }

// The legacy option whose devices setup's legacy device page shows; null when none is chosen or it has been deleted.
BootOptionRecord* CurrentLegacyGroup();
void SetCurrentLegacyGroup(const BootOptionRecord& option);

// Reads the options and their hot keys, skipping malformed ones, and rewrites the order variables to match. To save
// time, a pass-through boot reads only the first option of the order and writes nothing.
void BuildBootOptionLists();

}  // namespace boot
