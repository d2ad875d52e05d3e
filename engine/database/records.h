// The records of the setup database. Pages and controls are reference counted, and a control keeps its forms package
// alive, so whoever holds one may go on reading it after its form set is gone; it then has no HII handle.
#pragma once

#include <optional>
#include <vector>

#include "engine/database/forms_package.h"
#include "engine/variables/indices.h"
#include "platform/base/text.h"
#include "platform/uefi/board_setup.h"
#include "platform/uefi/runtime_services.h"

namespace engine {

using uefi::FormId;
using uefi::HiiHandle;
using uefi::QuestionId;
using uefi::StringId;

// A page's position in the page list.
using PageId = uint16_t;
inline constexpr PageId kMainPage = 0;  // Links the top-level pages; as a parent it means "none".
inline constexpr PageId kNoPage = 0xFFFF;

inline constexpr Guid kBoardFormSetGuid = uefi::board_setup::kFormSetGuid;

enum class ControlType : uint16_t {
  kNone = 0,  // LOCKED, MODAL_TAG and the gaps of the main page.
  kSubmenu = 1,
  kStatement = 2,
  kText = 3,
  kDate = 4,
  kTime = 5,
  kOneOf = 6,
  kSubtitle = 8,
  kInconsistentIf = 9,
  kCheckbox = 10,
  kNumeric = 11,
  kPassword = 13,
  kOrderedList = 15,
  kString = 19,
  kNoSubmitIf = 22,
  kAction = 27,
  kResetButton = 28,
  kRule = 29,
  kPrebuiltLink = 30,  // Leads to a page like a submenu; only the setup data has these.
  kVendorCheckbox = 31,
};

// What a restricted login may do with a control. Anything but the first overrides the control's conditions.
enum class AccessKind : uint8_t { kByConditions = 0, kAlways = 1, kGrayedForUser = 2, kHiddenFromUser = 3 };

struct Option {
  StringId text = 0;
  uint64_t value = 0;

  bool operator==(const Option&) const = default;
};

struct DefaultValue {
  uint16_t id = 0;
  Bytes value;
};

// What a control is made of; see ControlRecord.
struct ControlFields {
  static constexpr uint8_t kRefreshPeriodsPerSecond = 5;

  // False for rules, checks and markers, which have nothing to show.
  bool IsPresentable() const {
    return type != ControlType::kNone && type != ControlType::kRule && type != ControlType::kInconsistentIf &&
           type != ControlType::kNoSubmitIf;
  }

  HiiHandle hii_handle = nullptr;  // Of the strings and the callback.
  Ref<FormsPackage> package;
  Opcode opcode;  // The conditions of the control are the scopes around it. None on the main page.
  ControlType type = ControlType::kNone;
  PageId page = kMainPage;

  // With the page's form id, these two identify a control across rebuilds and boots.
  QuestionId question_id = 0;  // Or a rule's id.
  uint16_t second_key = 0;     // The opcodes in the scopes of the form's earlier controls.

  StringId prompt = 0;
  StringId help = 0;
  StringId device_path = 0;

  PageId destination = kNoPage;
  QuestionId target_question = 0;

  VariableIndex variable = 0;
  size_t offset = 0;

  AccessKind access = AccessKind::kByConditions;
  bool reset_required = false;
  bool read_only = false;
  bool has_callback = false;
  bool default_by_expression = false;
  bool has_value_expressions = false;
  uint8_t refresh_period = 0;  // In fifths of a second; 0 for none.

  // All of one size; empty when the question has no default.
  Bytes manufacturing_default;
  Bytes standard_default;
  std::vector<DefaultValue> default_list;

  // Only clones have these: the comparison of the condition that tests for another value than its opcode says, and
  // options made at run time, which replace those of the opcode.
  Opcode overridden_comparison;
  uint16_t compared_value = 0;
  std::optional<std::vector<Option>> choices;
};

// A statement, question, rule or validity check of a form.
struct ControlRecord : RefCounted, ControlFields {
  ControlRecord() = default;
  explicit ControlRecord(const ControlFields& fields) : ControlFields(fields) {}
};

struct FormSetIdRecord {
  Guid guid{};
  uint16_t form_class = 0;
  uint16_t subclass = 0;

  bool operator==(const FormSetIdRecord&) const = default;
};

// What a page is made of besides its controls; see PageRecord.
struct PageFields {
  // False while the form set is not installed, and for the main page.
  bool IsLive() const { return hii_handle != nullptr; }

  HiiHandle hii_handle = nullptr;
  FormSetIdRecord form_set;
  FormId form_id = 0;
  StringId title = 0;
  PageId id = kMainPage;
  PageId parent = kMainPage;

  bool not_a_tab = false;
  bool modal = false;
  bool driver_page = false;  // The top page of another driver's form set, listed on the DriverFormsParentPage.
  bool standard_form_map = false;
};

// A form.
class PageRecord : public RefCounted, public PageFields {
 public:
  PageRecord() = default;
  explicit PageRecord(const PageFields& fields) : PageFields(fields) {}

  const std::vector<Ref<ControlRecord>>& controls() const { return controls_; }
  void AppendControlRecord(Ref<ControlRecord> control);
  // Takes the HII handle from the page and its controls.
  void Detach();
  // The first question of the page with that id, or null.
  ControlRecord* FindQuestion(QuestionId question) const;

 private:
  std::vector<Ref<ControlRecord>> controls_;
  mutable std::vector<ControlRecord*> questions_by_id_;  // Made by the first search.
};

// A variable store.
struct VariableRecord {
  static constexpr uint32_t kDefaultAttributes = uefi::kPersistentPublic;

  VariableIndex index = 0;
  Guid guid{};
  Text name;
  uint32_t attributes = kDefaultAttributes;
  uefi::VarStoreId store_id = 0;
  StringId name_id = 0;            // Set when a question names the variable, and is all of it.
  HiiHandle hii_handle = nullptr;  // Of the form set that has claimed it.
  size_t size = 0;                 // As declared.

  bool never_written = false;
  bool memory_only = false;
  bool efi_store = false;
  bool name_value_store = false;
  bool private_storage = false;  // Holds the values of a form set's questions that have no store.
};

// What the controls do whose condition tests a variable of a special GUID.
enum class SpecialKind : uint32_t {
  kNone = 0,
  kBootOptions = 1,
  kActionTable = 2,
  kFormCallback = 3,
  kLanguages = 5,
  kLegacyGroups = 7,
  kDrives = 8,
  kDriverPages = 14,
  kHealthDrivers = 16,
  kHealthItems = 17,
  kDriverOptions = 18,
};

struct SpecialVariableRecord {
  Guid guid{};  // Also the name of the firmware file to boot.
  Text paths;   // Separated by '|'.
  SpecialKind kind = SpecialKind::kNone;

  bool acts_by_kind = false;
  bool boots_firmware_file = false;
  bool boots_paths = false;
  bool asks_owner_before_expanding = false;
};

}  // namespace engine
