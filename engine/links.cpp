// What the engine is attached to, and the flags that it shares with them.
#include "engine/boot_manager.h"
#include "engine/front_end.h"
#include "engine/setup_flags.h"
#include "platform/base/lifetime.h"

namespace engine {
namespace {

// They hold no state: every call has its default answer.
struct NoBootManager final : BootManager {};
struct NoFrontEnd final : FrontEnd {};

constinit NoBootManager no_boot_manager;
constinit NoFrontEnd no_front_end;

// The driver's entry attaches them, once a boot.
struct Links {
  BootManager* boot_manager = nullptr;
  FrontEnd* front_end = nullptr;
};

Links& Attached() { return StateOf<Lifetime::kBoot, Links>(); }

}  // namespace

Status BootManager::EnterSetupForDriver() { return AttachedFrontEnd().EnterSetupUi(); }

void AttachBootManager(BootManager* manager) { Attached().boot_manager = manager; }
BootManager& AttachedBootManager() {
  BootManager* manager = Attached().boot_manager;
  return manager ? *manager : no_boot_manager;
}

void AttachFrontEnd(FrontEnd* front_end) { Attached().front_end = front_end; }
FrontEnd& AttachedFrontEnd() {
  FrontEnd* front_end = Attached().front_end;
  return front_end ? *front_end : no_front_end;
}

SetupFlags& Flags() { return StateOf<Lifetime::kBoot, SetupFlags>(); }

}  // namespace engine
