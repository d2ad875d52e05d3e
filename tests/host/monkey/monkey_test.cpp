// Random keys, clicks and drags through all of setup, under the sanitizers. Whatever the input, setup must neither
// crash nor hang. A run that leaves setup, by saving, resetting or booting, enters it again.
//
// A failing run is replayed from the seed it printed, and a long run asks for more events:
//
//   MONKEY_SEED=1234 MONKEY_EVENTS=200000 build/host/tests/host_monkey
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "boot/state.h"
#include "engine/front_end.h"
#include "gui/render/desktop.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"
#include "tests/sim/binding.h"

namespace frontend {
namespace {

using namespace std::chrono_literals;

// Enough for a few seconds in the ordinary run of the tests.
constexpr uint64_t kShortRunEvents = 2000;
// What setup logs as it shows a page, for a summary of where the run went.
constexpr std::string_view kPageShown = "setup: page";
// So that a long run shows how far it got.
constexpr uint64_t kEventsBetweenReports = 10'000;

uint64_t Setting(const char* name, uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value ? std::strtoull(value, nullptr, 0) : otherwise;
}

// Keys that setup answers, each as likely as one typed character.
constexpr sim::Key kShiftTab = sim::Shift(sim::kTab), kCtrlS = sim::Ctrl(sim::CharKey(u's')),
                   kAltF = sim::Alt(sim::CharKey(u'f')), kCtrlF12 = sim::Ctrl(sim::kF12),
                   kShiftF5 = sim::Shift(sim::kF5), kPlus = sim::CharKey(u'+'), kMinus = sim::CharKey(u'-');
constexpr sim::Key kKeys[] = {sim::kUp,    sim::kDown,      sim::kLeft,   sim::kRight,  sim::kTab,    kShiftTab,
                              sim::kEnter, sim::kEscape,    sim::kHome,   sim::kEnd,    sim::kPageUp, sim::kPageDown,
                              sim::kSpace, sim::kBackspace, sim::kDelete, sim::kInsert, sim::kF1,     sim::kF2,
                              sim::kF3,    sim::kF4,        sim::kF5,     sim::kF6,     sim::kF7,     sim::kF8,
                              sim::kF9,    sim::kF10,       sim::kF11,    sim::kF12,    kCtrlS,       kAltF,
                              kCtrlF12,    kShiftF5,        kPlus,        kMinus};

// What the user does next, and how often, against the others.
enum class Action { kKey, kCharacter, kClick, kRightClick, kDoubleClick, kDrag, kWheel, kPause };
constexpr double kActionWeights[] = {3, 1, 2, 0.25, 0.75, 1, 1, 1};
static_assert(std::size(kActionWeights) == static_cast<size_t>(Action::kPause) + 1);
// Long enough for animations to end and for timers, such as the monitor's, to fire.
constexpr std::chrono::milliseconds kLongestPause{1500};
// Now and then a character from anywhere in the plane, else one that a form takes.
constexpr size_t kOneInThisManyFromThePlane = 8;

// One user's action, as steps of one action each, so that setup may end between any two of them.
class Monkey {
 public:
  Monkey(uint64_t seed, int width, int height) : random_(seed), width_(width), height_(height) {}

  sim::Steps Next() {
    switch (static_cast<Action>(action_(random_))) {
      case Action::kKey:
        return {kKeys[Pick(std::size(kKeys))]};
      case Action::kCharacter:
        return {RandomCharacter()};
      case Action::kClick:
        return Click(uefi::PointerButton::kLeft);
      case Action::kRightClick:
        return Click(uefi::PointerButton::kRight);
      case Action::kDoubleClick:
        return DoubleClick();
      case Action::kDrag:
        return Drag();
      case Action::kWheel:
        return {sim::MoveTo(X(), Y()), Pick(2) ? sim::WheelUp() : sim::WheelDown()};
      case Action::kPause:
        return {sim::Wait(std::chrono::milliseconds(Pick(kLongestPause.count())))};
    }
    return {};
  }

 private:
  size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
  int X() { return static_cast<int>(Pick(width_)); }
  int Y() { return static_cast<int>(Pick(height_)); }

  sim::Key RandomCharacter() {
    if (Pick(kOneInThisManyFromThePlane) != 0) return sim::CharKey(static_cast<char16_t>(u' ' + Pick(u'~' - u' ' + 1)));
    return sim::CharKey(static_cast<char16_t>(1 + Pick(0xFFFE)));
  }

  sim::Steps Click(uefi::PointerButton button) {
    return {sim::MoveTo(X(), Y()), sim::ButtonDown(button), sim::ButtonUp()};
  }

  sim::Steps DoubleClick() {
    const int x = X(), y = Y();
    return {sim::MoveTo(x, y), sim::ButtonDown(), sim::ButtonUp(), sim::ButtonDown(), sim::ButtonUp()};
  }

  sim::Steps Drag() {
    sim::Steps steps = {sim::MoveTo(X(), Y()), sim::ButtonDown()};
    for (size_t moves = 1 + Pick(4); moves > 0; --moves) steps.push_back(sim::MoveTo(X(), Y()));
    steps.push_back(sim::ButtonUp());
    return steps;
  }

  std::mt19937_64 random_;
  std::discrete_distribution<int> action_{std::begin(kActionWeights), std::end(kActionWeights)};
  int width_, height_;
};

TEST(SetupMonkey, RandomInputNeitherCrashesNorHangsSetup) {
  const uint64_t seed = Setting("MONKEY_SEED", std::random_device()());
  const uint64_t events = Setting("MONKEY_EVENTS", kShortRunEvents);
  std::printf("MONKEY_SEED=%llu MONKEY_EVENTS=%llu\n", static_cast<unsigned long long>(seed),
              static_cast<unsigned long long>(events));
  std::fflush(stdout);
  RecordProperty("seed", std::to_string(seed));

  support::BoardMachine machine;
  ASSERT_OK(machine.PowerOn());
  // A reset would leave setup's state as a machine has it when its memory is about to go. Here it is noted and
  // returns, so that setup ends as it would have, and is entered again.
  machine.runtime_services.ResetSystem =
      sim::Efi([](uefi::ResetType type, auto...) { sim::Machine().resets.push_back(type); });
  const auto enter = [&] {
    boot::State().post_status = uefi::PostPhase::kSetupEntered;
    return machine.Start([] { Discard(engine::AttachedFrontEnd().EnterSetupUi()); });
  };

  Monkey monkey(seed, machine.screen.width(), machine.screen.height());
  sim::Ending ending = enter();
  int entries = 1;
  for (uint64_t event = 0; event < events; ++event) {
    if (ending != sim::Ending::kPaused) {
      ending = enter();
      ++entries;
      ASSERT_EQ(ending, sim::Ending::kPaused)
          << "setup did not open again, after event " << event << " ended it with " << static_cast<int>(ending);
      ASSERT_TRUE(gui::CDesktop::Exists()) << "after event " << event;
    }
    if (event % kEventsBetweenReports == 0) {
      std::printf("%llu events\n", static_cast<unsigned long long>(event));
      std::fflush(stdout);
    }
    for (const sim::Step& step : monkey.Next()) {
      ending = machine.Play({step});
      if (ending != sim::Ending::kPaused) break;
    }
  }
  std::printf("setup was entered %d times and reset the machine %zu times\n", entries, machine.resets.size());
  const std::set<std::string> pages(machine.log.lines.begin(), machine.log.lines.end());
  for (const std::string& line : pages) {
    if (line.starts_with(kPageShown)) std::printf("%s\n", line.c_str());
  }
}

}  // namespace
}  // namespace frontend
