// The layout of the setup data that the build puts into the driver's firmware file. A table is a 32-bit count followed
// by as many 32-bit offsets.
#pragma once

#include "platform/uefi/setup_access.h"
#include "platform/uefi/types.h"

namespace engine::stored {

inline constexpr Guid kSetupDataSectionGuid = "FE612B72-203C-47B1-8560-A66D946EB371"_guid;

// The offsets count from the start of the setup data.
struct Header {
  uint8_t unused0[20];
  Guid main_form_set;
  uint32_t unused1[2];
  uint32_t page_list;  // Unlike the other tables, its offsets count from the start of the setup data too.
  uint32_t control_data;
  uint32_t variable_list;
  uint32_t form_set_sizes;  // A FormSetSize for each FormSetId but the first.
  uint32_t special_variables;
  uint32_t form_set_ids;
};
static_assert(sizeof(Header) == 0x44);

struct FormSetId {
  Guid guid;
  uint16_t form_class;
  uint16_t subclass;
};
static_assert(sizeof(FormSetId) == 20);

struct FormSetSize {
  uint32_t package_length;
  uint32_t unused;
};

// The offsets of its controls in the control data follow.
struct Page {
  static constexpr uint32_t kNotATab = 0x01;
  static constexpr uint32_t kModal = 0x10;
  static constexpr uint32_t kDriverPage = 0x20;
  static constexpr uint32_t kStandardFormMap = 0x40;

  uint64_t hii_handle;
  uint16_t form_set;
  uint16_t form_id;
  uint16_t unused0;
  uint16_t title;
  uint16_t id;
  uint16_t parent;
  uint32_t flags;
  uint32_t unused1;
  uint32_t control_count;
};
static_assert(sizeof(Page) == 32);

// The manufacturing default, the standard default and the list of {16-bit id, value} follow.
struct Control {
  static constexpr uint16_t kTypeMask = 0x0FFF;

  static constexpr uint32_t kAccessMask = 0x06;
  static constexpr uint32_t kAccessShift = 1;
  static constexpr uint32_t kResetRequired = 0x08;
  static constexpr uint32_t kReadOnly = 0x10;
  static constexpr uint32_t kCallback = 0x20;
  static constexpr uint32_t kDefaultByExpression = 0x40;
  static constexpr uint32_t kRefreshShift = 8;
  static constexpr uint32_t kValueExpressions = 0x20000;

  uint64_t hii_handle;
  uint32_t variable;
  uint16_t question_id;
  uint16_t device_path;
  uint8_t default_count;
  uint8_t unused0;
  uint16_t target_question;
  uint16_t type;
  uint16_t page;
  uint16_t destination;
  uint16_t unused1;
  uint32_t flags;
  uint16_t help;
  uint16_t unused2;
  uint16_t second_key;
  uint16_t unused3;
  uint64_t opcode;     // From the package header; 0 for checks.
  uint64_t condition;  // From the opcode, or without one from the package header.
  uint16_t width;
  uint16_t value_size;
  uint16_t prompt;
  uint16_t unused4;
};
static_assert(sizeof(Control) == 64);

// Other drivers read the same records through the setup access protocol.
using Variable = uefi::SetupVariableRecord;
inline constexpr size_t kNameField = Variable::kNameField;

struct SpecialVariable {
  static constexpr uint32_t kActsByKind = 0x01;
  static constexpr uint32_t kBootsFirmwareFile = 0x02;
  static constexpr uint32_t kBootsPaths = 0x04;
  static constexpr uint32_t kAsksOwner = 0x08;

  Guid guid;
  char16_t paths[kNameField];
  uint32_t flags;
  uint32_t kind;
};
static_assert(sizeof(SpecialVariable) == 104);

}  // namespace engine::stored
