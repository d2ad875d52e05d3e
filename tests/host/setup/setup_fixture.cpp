#include "tests/host/setup/setup_fixture.h"

#include <filesystem>

#include "tests/host/support/test_files.h"

namespace frontend {

SetupTest::SetupTest() { EXPECT_OK(machine.PowerOn()); }

sim::Ending SetupTest::Enter(const sim::Steps& steps) {
  boot::State().post_status = uefi::PostPhase::kSetupEntered;
  return machine.Start([this] { result = engine::AttachedFrontEnd().EnterSetupUi(); }, steps);
}

void SetupTest::Screenshot(std::string_view name) {
  const std::filesystem::path folder = support::BuildFolder() / "screenshots";
  std::filesystem::create_directories(folder);
  machine.screen.SavePng(folder / (std::string(name) + ".png"));
}

}  // namespace frontend
