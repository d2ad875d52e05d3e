// The time that building the database takes should grow no faster than the number of questions.
#include <chrono>
#include <cstdio>

#include "engine/database/build.h"
#include "tests/host/support/engine_machine.h"

namespace {

using namespace support::ifr;

constexpr uint16_t kQuestionsPerForm = 50;
constexpr int kRuns = 200;

// Each question has options, a default and a condition; each form leads to the next.
Bytes MakeForms(uint16_t questions) {
  ByteWriter forms;
  for (uint16_t form = 1, id = 1; id <= questions; ++form) {
    ByteWriter body;
    for (uint16_t i = 0; i < kQuestionsPerForm; ++i, ++id) {
      const Bytes question = OneOf({id, id}, {Choice<uint8_t>(1, 0, 0x10), Choice<uint8_t>(2, 1)});
      body.Append(If(Op::kSuppressIf, {Equals(id - 1, 1), question}));
    }
    forms.Append(Form(form, {body.Finish(), Goto(0x8000 + form, form + 1)}));
  }
  return FormSet({VarStore(kStore, "Settings", questions + 1), forms.Finish()});
}

double BestMicroseconds(uint16_t questions) {
  sim::FormDriver driver;
  support::Publish(driver, MakeForms(questions));
  auto best = std::chrono::duration<double, std::micro>::max();
  for (int run = 0; run < kRuns; ++run) {
    engine::FreeSetupDatabase();
    const auto start = std::chrono::steady_clock::now();
    CHECK(IsOk(engine::BuildSetupDatabase()));
    best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
  }
  CHECK(engine::LiveControls().size() > questions);
  return best.count();
}

}  // namespace

int main() {
  const support::EngineMachine machine;
  const double small = BestMicroseconds(500);
  const double large = BestMicroseconds(5000);
  std::printf("database_build_500_questions_us %.0f\n", small);
  std::printf("database_build_5000_questions_us %.0f\n", large);
  std::printf("database_build_ratio %.1f\n", large / small);
}
