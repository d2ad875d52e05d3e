// A driver's forms, with their expressions, arriving and leaving while setup runs beside a good form set.
#include "engine/database/build.h"
#include "engine/database/conditions.h"
#include "engine/database/page_requests.h"
#include "engine/database/questions.h"
#include "engine/database/special_controls.h"
#include "engine/hii/callbacks.h"
#include "engine/variables/control_values.h"
#include "tests/host/support/engine_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace support::ifr;
  // Both objects are allocated once and never freed, so they serve run after run and no destructor
  // of theirs runs at exit.
  static auto& machine = *new support::EngineMachine;
  static auto& good = *new sim::FormDriver;
  sim::FormDriver hostile;
  support::Publish(good, FormSet({Form(1, {})}, kStoreGuid));
  CHECK(IsOk(engine::ReloadSetupData()));

  hostile.blocks[u"Settings"] = Bytes(8, std::byte{1});
  support::Publish(hostile, FormSet({Copy(BytesAt(data, size))}), {{3, u"Name"}, {4, u"0x1f,true"}});
  engine::ApplyPageRequests();
  for (const auto& control : engine::LiveControls()) {
    engine::GetControlCondition(*control);
    engine::GetOptionList(*control);
    engine::GetConditionValue(*control);
    Discard(engine::RefreshControlValue(*control));
  }
  engine::CallAllQuestionCallbacks(engine::BrowserAction::kChanging);
  Discard(engine::LoadPageValues(2));
  // Withdrawn before the destructor runs at return, since the static machine outlives this driver.
  // The requests applied next must drop its pages, which leaves just the one of the good form set.
  hostile.Withdraw();
  engine::ApplyPageRequests();
  CHECK(engine::DriverPages().size() == 1);
  // The machine is kept between runs, so its record of writes would otherwise grow with every
  // input.
  machine.variables.writes.clear();
  return 0;
}
