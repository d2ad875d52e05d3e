// The engine alone on a simulated machine: no board, no boot manager, and setup data with nothing but the main page and
// the variables that have fixed indices.
#pragma once

#include <map>

#include "engine/database/database.h"
#include "tests/host/support/ifr_builder.h"
#include "tests/sim/firmware.h"
#include "tests/sim/form_driver.h"

namespace support {

inline constexpr Guid kEngineVariableGuid = "2A2B2C2D-1111-4222-8333-444455556666"_guid;
inline constexpr Guid kDynamicPageCountGuid = "B63BF800-F267-4F55-9217-E97FB3B69846"_guid;

// Variable 5 is "Passwords" and 3 "UserDefaults", both of kEngineVariableGuid.
engine::SetupDataBlob BareSetupData();

class EngineMachine : public sim::Firmware {
 public:
  EngineMachine();
  ~EngineMachine();
};

using Strings = std::map<uefi::StringId, Text>;

// Installs the forms, or replaces those that the driver has.
uefi::HiiHandle Publish(sim::FormDriver& driver, const Bytes& form_set, Strings strings = {});

}  // namespace support
