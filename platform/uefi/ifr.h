// The Internal Forms Representation: the opcodes that a forms package is made of. The records begin at the opcode's
// first byte and lie at any address; optional trailing fields exist only where the opcode's length covers them.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

namespace uefi::ifr {

enum class Op : uint8_t {
  kNone = 0x00,
  kForm = 0x01,
  kSubtitle = 0x02,
  kText = 0x03,
  kImage = 0x04,
  kOneOf = 0x05,
  kCheckbox = 0x06,
  kNumeric = 0x07,
  kPassword = 0x08,
  kOneOfOption = 0x09,
  kSuppressIf = 0x0A,
  kLocked = 0x0B,
  kAction = 0x0C,
  kResetButton = 0x0D,
  kFormSet = 0x0E,
  kRef = 0x0F,
  kNoSubmitIf = 0x10,
  kInconsistentIf = 0x11,
  kEqIdVal = 0x12,
  kEqIdId = 0x13,
  kEqIdValList = 0x14,
  kAnd = 0x15,
  kOr = 0x16,
  kNot = 0x17,
  kRule = 0x18,
  kGrayOutIf = 0x19,
  kDate = 0x1A,
  kTime = 0x1B,
  kString = 0x1C,
  kRefresh = 0x1D,
  kDisableIf = 0x1E,
  kAnimation = 0x1F,
  kToLower = 0x20,
  kToUpper = 0x21,
  kMap = 0x22,
  kOrderedList = 0x23,
  kVarStore = 0x24,
  kVarStoreNameValue = 0x25,
  kVarStoreEfi = 0x26,
  kVarStoreDevice = 0x27,
  kVersion = 0x28,
  kEnd = 0x29,
  kMatch = 0x2A,
  kGet = 0x2B,
  kSet = 0x2C,
  kRead = 0x2D,
  kWrite = 0x2E,
  kEqual = 0x2F,
  kNotEqual = 0x30,
  kGreaterThan = 0x31,
  kGreaterEqual = 0x32,
  kLessThan = 0x33,
  kLessEqual = 0x34,
  kBitwiseAnd = 0x35,
  kBitwiseOr = 0x36,
  kBitwiseNot = 0x37,
  kShiftLeft = 0x38,
  kShiftRight = 0x39,
  kAdd = 0x3A,
  kSubtract = 0x3B,
  kMultiply = 0x3C,
  kDivide = 0x3D,
  kModulo = 0x3E,
  kRuleRef = 0x3F,
  kQuestionRef1 = 0x40,
  kQuestionRef2 = 0x41,
  kUint8 = 0x42,
  kUint16 = 0x43,
  kUint32 = 0x44,
  kUint64 = 0x45,
  kTrue = 0x46,
  kFalse = 0x47,
  kToUint = 0x48,
  kToString = 0x49,
  kToBoolean = 0x4A,
  kMid = 0x4B,
  kFind = 0x4C,
  kToken = 0x4D,
  kStringRef1 = 0x4E,
  kStringRef2 = 0x4F,
  kConditional = 0x50,
  kQuestionRef3 = 0x51,
  kZero = 0x52,
  kOne = 0x53,
  kOnes = 0x54,
  kUndefined = 0x55,
  kLength = 0x56,
  kDup = 0x57,
  kThis = 0x58,
  kSpan = 0x59,
  kValue = 0x5A,
  kDefault = 0x5B,
  kDefaultStore = 0x5C,
  kFormMap = 0x5D,
  kCatenate = 0x5E,
  kGuid = 0x5F,
  kSecurity = 0x60,
  kModalTag = 0x61,
  kRefreshId = 0x62,
  kWarningIf = 0x63,
  kMatch2 = 0x64,
};

enum class Type : uint8_t {
  kUint8 = 0,
  kUint16 = 1,
  kUint32 = 2,
  kUint64 = 3,
  kBoolean = 4,
  kTime = 5,
  kDate = 6,
  kString = 7,
  kOther = 8,
  kUndefined = 9,
  kAction = 10,
  kBuffer = 11,
  kRef = 12,
};

inline constexpr Guid kPlatformSetupClassGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr Guid kDriverHealthFormSetGuid = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr Guid kUserCredentialFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
inline constexpr Guid kStandardFormGuid = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;
// The questions inside a GUID opcode with this GUID count their offset and width in bits.
inline constexpr Guid kBitFieldStorageGuid = "82DDD68B-9163-4187-9B27-20A8FD60A71D"_guid;

struct Header {
  static constexpr uint8_t kScope = 0x80;

  Op op;
  uint8_t length_and_scope;

  constexpr size_t length() const { return length_and_scope & ~kScope; }  // With this header.
  constexpr bool opens_scope() const { return (length_and_scope & kScope) != 0; }
};

struct [[gnu::packed]] FormSet {
  Header header;
  Guid guid;
  StringId title;
  StringId help;
  uint8_t class_count;
  Guid first_class;  // Optional.
};
static_assert(sizeof(FormSet) == 39);

struct [[gnu::packed]] Form {
  Header header;
  FormId id;
  StringId title;
};

// At least one FormMapMethod follows.
struct [[gnu::packed]] FormMap {
  Header header;
  FormId id;
};

struct [[gnu::packed]] FormMapMethod {
  StringId title;
  Guid method;
};
static_assert(sizeof(FormMapMethod) == 18);

struct [[gnu::packed]] Statement {
  Header header;
  StringId prompt;
  StringId help;
};

struct [[gnu::packed]] TextStatement {
  Statement statement;
  StringId text;
};

struct [[gnu::packed]] Question {
  // Bits of `flags`.
  static constexpr uint8_t kReadOnly = 0x01;
  static constexpr uint8_t kCallback = 0x04;
  static constexpr uint8_t kResetRequired = 0x10;

  Statement statement;
  QuestionId id;
  VarStoreId store;
  uint16_t store_info;  // An offset, or in a name/value store the string that names the value.
  uint8_t flags;
};
static_assert(sizeof(Question) == 13);

// Also the head of a ONE_OF. Minimum, maximum and step follow, each of the question's size.
struct [[gnu::packed]] Numeric {
  // Fields of `flags`.
  static constexpr uint8_t kSizeMask = 0x03;
  static constexpr uint8_t kDisplayMask = 0x30;
  static constexpr uint8_t kDisplaySigned = 0x00;
  static constexpr uint8_t kDisplayUnsigned = 0x10;
  static constexpr uint8_t kDisplayHexadecimal = 0x20;

  Question question;
  uint8_t flags;
};

struct [[gnu::packed]] Checkbox {
  static constexpr uint8_t kStandardDefault = 0x01;
  static constexpr uint8_t kManufacturingDefault = 0x02;

  Question question;
  uint8_t flags;
};

struct [[gnu::packed]] Password {
  Question question;
  uint16_t min_size;
  uint16_t max_size;
};

struct [[gnu::packed]] String {
  Question question;
  uint8_t min_size;
  uint8_t max_size;
  uint8_t flags;
};

struct [[gnu::packed]] Action {
  Question question;
  StringId configuration;  // Optional.
};

struct [[gnu::packed]] OrderedList {
  Question question;
  uint8_t max_containers;
  uint8_t flags;
};

enum class ClockStorage : uint8_t { kVariable = 0x00, kRealTimeClock = 0x10, kWakeUpTime = 0x20 };

struct [[gnu::packed]] DateOrTime {
  static constexpr uint8_t kStorageMask = 0x30;

  Question question;
  uint8_t flags;
};

// Every field after the question is optional.
struct [[gnu::packed]] Reference {
  Question question;
  FormId form;
  QuestionId target_question;
  Guid form_set;
  StringId device_path;
};
static_assert(sizeof(Reference) == 35);

// The value follows.
struct [[gnu::packed]] OneOfOption {
  static constexpr uint8_t kStandardDefault = 0x10;
  static constexpr uint8_t kManufacturingDefault = 0x20;

  Header header;
  StringId text;
  uint8_t flags;
  Type type;
};

// The value follows, unless a VALUE expression in the scope gives it.
struct [[gnu::packed]] Default {
  Header header;
  uint16_t id;
  Type type;
};

// The name follows, in terminated ASCII.
struct [[gnu::packed]] VarStore {
  Header header;
  Guid guid;
  VarStoreId id;
  uint16_t size;
};
static_assert(sizeof(VarStore) == 22);

struct [[gnu::packed]] VarStoreNameValue {
  Header header;
  VarStoreId id;
  Guid guid;
};

// The name follows, in terminated ASCII. Old packages end before the size, and each question names its variable.
struct [[gnu::packed]] VarStoreEfi {
  Header header;
  VarStoreId id;
  Guid guid;
  uint32_t attributes;
  uint16_t size;
};
static_assert(sizeof(VarStoreEfi) == 26);

// GUID and REFRESH_ID. Only the former carries more.
struct [[gnu::packed]] GuidOpcode {
  enum class Extension : uint8_t { kClass = 3, kSubclass = 4 };

  Header header;
  Guid guid;
  Extension extension;
  uint16_t value;
};

// EQ_ID_VAL, EQ_ID_ID and EQ_ID_VAL_LIST: `operand` is a value, a second question, or the count of values that follow.
struct [[gnu::packed]] EqId {
  Header header;
  QuestionId question;
  uint16_t operand;
};

// Both fields are optional.
struct [[gnu::packed]] QuestionRef3 {
  Header header;
  StringId device_path;
  Guid form_set;
};

// GET and SET.
struct [[gnu::packed]] StorageAccess {
  Header header;
  VarStoreId store;
  uint16_t store_info;
  Type type;
};

// The value of a REF question; also the largest of all values.
struct [[gnu::packed]] ReferenceValue {
  QuestionId question;
  FormId form;
  Guid form_set;
  StringId device_path;
};
static_assert(sizeof(ReferenceValue) == 22);

inline constexpr size_t kDateSize = 4;
inline constexpr size_t kTimeSize = 3;

}  // namespace uefi::ifr
