// The setup data: pages, controls and variables that the build made from the board's forms, so that an unchanged form
// set need not be parsed at run time. It is read once, from a section of the driver's own firmware file.
#pragma once

#include <vector>

#include "engine/database/records.h"

namespace engine {

// A control that has yet to meet its forms package.
struct PrebuiltControl {
  ControlFields fields;
  uint64_t opcode_offset = 0;  // For a check, where its conditions begin.
};

struct PrebuiltPage {
  PageFields fields;
  std::vector<PrebuiltControl> controls;
};

struct PrebuiltFormSet {
  FormSetIdRecord id;
  size_t package_length = 0;
};

struct SetupDataBlob {
  std::vector<PrebuiltFormSet> form_sets;  // Without the main form set.
  std::vector<PrebuiltPage> pages;
  std::vector<VariableRecord> variables;
  std::vector<SpecialVariableRecord> special_variables;
};

// The bytes of the setup data in the firmware file of `image`.
Result<Bytes> LoadSetupDataBlob(uefi::Handle image);
Result<SetupDataBlob> ParseSetupDataBlob(ByteSpan blob);

}  // namespace engine
