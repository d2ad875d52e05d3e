#include "engine/hii/callbacks.h"

#include "engine/database/database.h"
#include "engine/database/questions.h"
#include "engine/front_end.h"
#include "engine/hii/config_strings.h"
#include "engine/hii/form_browser.h"
#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "engine/variables/control_values.h"
#include "platform/base/lifetime.h"
#include "platform/base/scope_exit.h"

namespace engine {
namespace {

using ifr::Op;
using ifr::Type;

// A question's bytes. They may be a password, so they are wiped when they go.
class QuestionValue {
 public:
  QuestionValue() = default;
  explicit QuestionValue(size_t size, ByteSpan content = {}) : bytes_(size) { CopyInto(bytes_, content); }
  QuestionValue(QuestionValue&& other) noexcept { bytes_.swap(other.bytes_); }
  QuestionValue& operator=(QuestionValue&& other) noexcept {
    bytes_.swap(other.bytes_);
    return *this;
  }
  ~QuestionValue() { Wipe(bytes_); }

  bool empty() const { return bytes_.empty(); }
  MutableByteSpan bytes() { return bytes_; }

 private:
  Bytes bytes_;
};

struct PendingChange {
  QuestionValue old_question_value;
  QuestionValue new_question_value;
};

// What the next callback is given, and whose driver is being called now.
struct CallState {
  PendingChange pending_change;
  const HandleContext* current_context = nullptr;
};

CallState& Calls() { return StateOf<Lifetime::kBoot, CallState>(); }

// What Callback gets a pointer to: never less than a whole IFR value, which drivers may read or write in full.
class CallbackValue {
 public:
  explicit CallbackValue(Type type, ByteSpan content = {})
      : type_(type), value_(std::max(content.size(), sizeof(ifr::ReferenceValue)), content) {}

  Type type() const { return type_; }
  MutableByteSpan bytes() { return value_.bytes(); }

 private:
  Type type_;
  QuestionValue value_;
};

Result<uefi::BrowserActionRequest> CallConfigAccess(uefi::HiiConfigAccessProtocol* access, BrowserAction action,
                                                    QuestionId question, CallbackValue& value) {
  const ScopedValue active(Flags().form_callback_active, true);
  auto request = uefi::BrowserActionRequest::kNone;
  TRY(access->Callback(access, action, question, static_cast<uint8_t>(value.type()), value.bytes().data(), &request));
  return request;
}

Status CallFormCallback(const ControlRecord& control, BrowserAction action, CallbackValue& value) {
  const HandleContext context(control.hii_handle, control.variable);
  const auto request =
      TRY(CallConfigAccess(TRY(GetConfigAccess(control.hii_handle)), action, control.question_id, value));
  if (request == uefi::BrowserActionRequest::kNone) return Status::kSuccess;
  return AttachedFrontEnd().HandleBrowserActionRequest(request);
}

Type ValueTypeOf(Opcode question) {
  switch (question.op()) {
    case Op::kOneOf:
    case Op::kNumeric:
      return static_cast<Type>(question.As<ifr::Numeric>().flags & ifr::Numeric::kSizeMask);
    case Op::kCheckbox:
      return Type::kBoolean;
    case Op::kPassword:
    case Op::kString:
      return Type::kString;
    case Op::kDate:
      return Type::kDate;
    case Op::kTime:
      return Type::kTime;
    case Op::kOrderedList:
      return Type::kBuffer;
    case Op::kRef:
      return Type::kRef;
    default:
      return Type::kOther;
  }
}

Result<QuestionValue> ReadCachedValue(const ControlRecord& control) {
  QuestionValue value(GetStorageWidth(control));
  TRY(GetVariableSlice(control.variable, control.offset, value.bytes()));
  return value;
}

// One call for one question, from building the value to keeping what the driver made of it.
class QuestionCall {
 public:
  QuestionCall(const ControlRecord& control, BrowserAction action) : control_(&control), action_(action) {}
  QuestionCall(const QuestionCall&) = delete;
  QuestionCall& operator=(const QuestionCall&) = delete;
  ~QuestionCall() { ClearStringAllLanguages(control_->hii_handle, carrier_); }

  Status Run(PendingChange change) {
    CallbackValue value = TRY(BuildValue(change));
    Flags().no_write_back = false;
    Status status = CallFormCallback(*control_, action_, value);
    const bool discarded = std::exchange(Flags().no_write_back, false);
    if (control_->type == ControlType::kSubmenu) return status;

    // A driver that does not handle kChanging has no objection; it may be waiting for kChanged.
    const bool changing = action_ == BrowserAction::kChanging;
    if (changing && status == Status::kUnsupported) status = Status::kSuccess;
    if ((IsOk(status) || status == Status::kNotFound) && !discarded && !sent_.empty()) WriteBack(value);
    if (!changing || IsError(status)) return status;
    Discard(CallFormCallback(*control_, BrowserAction::kChanged, value));
    return Status::kSuccess;
  }

 private:
  Result<CallbackValue> BuildValue(PendingChange& change) {
    const Opcode question = control_->opcode;
    const Type type = ValueTypeOf(question);
    if (action_ == BrowserAction::kFormOpen) return CallbackValue(Type::kUndefined);
    if (question.op() == Op::kAction) return CallbackValue(type, question.BytesFrom(sizeof(ifr::Question)));
    if (GetStorageWidth(*control_) == 0) return CallbackValue(type);

    sent_as_typed_ = question.op() == Op::kPassword && !change.new_question_value.empty();
    sent_ = sent_as_typed_ ? std::move(change.new_question_value) : TRY(ReadCachedValue(*control_));
    // The driver is to find the old value in its storage while it judges the new one.
    if (!change.old_question_value.empty()) Store(change.old_question_value.bytes());
    if (type != Type::kString) return CallbackValue(type, sent_.bytes());

    Text text = TextFromBytes(sent_.bytes());
    carrier_ = AddStringAllLanguages(control_->hii_handle, text);
    WipeText(text);
    return CallbackValue(type, BytesOf(carrier_));
  }

  void WriteBack(CallbackValue& value) {
    const size_t width = sent_.bytes().size();
    if (value.type() != Type::kString) return Store(value.bytes().first(width));

    // Text that came from the cache is in its stored form already.
    auto returned = GetHiiString(control_->hii_handle, *ReadAt<StringId>(value.bytes(), 0));
    Text sent = TextFromBytes(sent_.bytes());
    const bool replaced = returned && *returned != sent;
    QuestionValue field(width, replaced ? TextBytes(*returned) : sent_.bytes());
    WipeText(sent);
    if (returned) WipeText(*returned);
    const bool is_encoded = control_->opcode.op() == Op::kPassword && IsPasswordQuestion(*control_);
    if (is_encoded && (replaced || sent_as_typed_)) return Store(EncodePasswordText(field.bytes()));
    Store(field.bytes());
  }

  void Store(ByteSpan bytes) const { Discard(SetVariableSlice(control_->variable, control_->offset, bytes)); }

  const Ref<const ControlRecord> control_;  // The driver's request may make the front end drop it.
  const BrowserAction action_;
  QuestionValue sent_;
  bool sent_as_typed_ = false;
  StringId carrier_ = kNoString;  // Takes a text to the driver.
};

}  // namespace

Status CallQuestionCallback(const ControlRecord& control, BrowserAction action) {
  PendingChange change = std::exchange(Calls().pending_change, {});
  const bool is_known = (action <= BrowserAction::kFormClose && action != BrowserAction::kChanged) ||
                        action == BrowserAction::kDefaultStandard || action == BrowserAction::kDefaultManufacturing;
  if (!is_known) return Status::kUnsupported;
  // The driver's own strings have no driver to call behind them.
  if (control.hii_handle != nullptr && control.hii_handle == EngineHiiHandle()) return Status::kSuccess;
  return QuestionCall(control, action).Run(std::move(change));
}

void CallAllQuestionCallbacks(BrowserAction action) {
  const ScopedValue loading(Flags().loading_defaults, true);
  const BrowserDataSweep sweep;
  for (const auto& control : LiveControls()) {
    if (!control->has_callback) continue;
    SaveOldQuestionValue(nullptr);
    Discard(CallQuestionCallback(*control, action));
  }
}

void SaveOldQuestionValue(const ControlRecord* control) {
  const bool wanted = control != nullptr && control->has_callback;
  Calls().pending_change.old_question_value = wanted ? ReadCachedValue(*control).value_or({}) : QuestionValue();
}

void SetNewQuestionValue(const ControlRecord* control, ByteSpan value) {
  const bool wanted = control != nullptr && control->has_callback;
  Calls().pending_change.new_question_value = QuestionValue(wanted ? GetQuestionWidth(control->opcode) : 0, value);
}

Status CallActionCallback(const ControlRecord& control) {
  const StringId prompt = GetQuestionPromptId(control.opcode);
  CallbackValue value(Type::kOther, BytesOf(prompt));
  return CallFormCallback(control, BrowserAction::kChanging, value);
}

Status CallFormCallbackChanged(HiiHandle handle, QuestionId question, uint64_t number) {
  CallbackValue value(Type::kUint64, BytesOf(number));
  Discard(CallConfigAccess(TRY(GetConfigAccess(handle)), BrowserAction::kChanged, question, value).status());
  return Status::kSuccess;
}

Status ProcessActionConfig(const ControlRecord& control) {
  if (!control.opcode) return Status::kUnsupported;
  if (control.opcode.op() != Op::kAction) return Status::kSuccess;
  const auto configuration = GetHiiString(control.hii_handle, control.opcode.As<ifr::Action>().configuration);
  return configuration && !configuration->empty() ? RouteConfig(*configuration) : Status::kSuccess;
}

HandleContext::HandleContext(HiiHandle form_set, VariableIndex index)
    : handle(form_set), variable(index), outer_(std::exchange(Calls().current_context, this)) {}

HandleContext::~HandleContext() { Calls().current_context = outer_; }

const HandleContext* HandleContext::Current() { return Calls().current_context; }

}  // namespace engine
