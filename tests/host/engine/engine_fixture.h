// One driver with an eight-byte store, and short ways to reach its questions.
#pragma once

#include "engine/boot_manager.h"
#include "engine/database/build.h"
#include "engine/database/conditions.h"
#include "engine/database/questions.h"
#include "engine/front_end.h"
#include "engine/hii/callbacks.h"
#include "engine/setup_flags.h"
#include "engine/variables/cache.h"
#include "tests/host/support/engine_machine.h"
#include "tests/host/support/printers.h"

namespace engine {

using support::Publish;
using namespace support::ifr;  // The tests are mostly forms.

inline constexpr Guid kOtherGuid = "3A3B3C3D-1111-4222-8333-444455556666"_guid;

class EngineTest : public testing::Test {
 protected:
  EngineTest() { driver.blocks[u"Settings"] = Bytes(8); }

  static Bytes Forms(Body forms, uint16_t size = 8) {
    return FormSet({VarStore(kStore, "Settings", size), All(forms)});
  }

  // Publishes the forms and enters setup.
  void Enter(const Bytes& form_set, support::Strings strings = {}) {
    Publish(driver, form_set, std::move(strings));
    ASSERT_OK(ReloadSetupData());
    driver.calls.clear();
  }

  static PageRecord& Page(FormId form, const Guid& form_set = kFormSetGuid) {
    PageRecord* page = FindPageByGuidAndForm(form_set, form);
    if (page == nullptr) sim::Fail("no page for form " + std::to_string(form));
    return *page;
  }

  static ControlRecord& Control(QuestionId id, const Guid& form_set = kFormSetGuid) {
    ControlRecord* control = FindQuestion(FindPageByFormSetGuid(form_set)->id, id);
    if (control == nullptr) sim::Fail("no question " + std::to_string(id));
    return *control;
  }

  static Bytes Value(const ControlRecord& control) {
    Bytes value(GetStorageWidth(control));
    EXPECT_OK(GetVariableSlice(control.variable, control.offset, value));
    return value;
  }
  static int Byte(QuestionId id) { return static_cast<int>(Value(Control(id)).front()); }

  // What the front end does when the user changes a question.
  static Status Change(QuestionId id, const Bytes& value) {
    const ControlRecord& control = Control(id);
    SaveOldQuestionValue(&control);
    TRY(SetVariableSlice(control.variable, control.offset, value));
    return control.has_callback ? CallQuestionCallback(control, BrowserAction::kChanging) : Status::kSuccess;
  }
  static Status Change(QuestionId id, int value) { return Change(id, MakeBytes({value})); }

  // The first error of writing every cached value.
  static Status SaveAll() {
    for (const VariableRecord& record : VariableList()) {
      const Bytes value = CopyCachedVariable(record.index);
      if (!value.empty()) TRY(SetVariableByIndex(record.index, value));
    }
    return Status::kSuccess;
  }

  support::EngineMachine machine;
  sim::FormDriver driver;
};

}  // namespace engine
