// What the engine is attached to, and the flags that it shares with them.
#include "engine/boot_manager.h"
#include "engine/front_end.h"
#include "engine/setup_flags.h"
#include "platform/base/global.h"

namespace engine {
namespace {

struct NoBootManager final : BootManager {};
struct NoFrontEnd final : FrontEnd {};

constinit NoBootManager no_boot_manager;
constinit NoFrontEnd no_front_end;
constinit BootManager* attached_boot_manager = nullptr;
constinit FrontEnd* attached_front_end = nullptr;
constinit Global<SetupFlags> flags;

}  // namespace

Status BootManager::EnterSetupForDriver() { return AttachedFrontEnd().EnterSetupUi(); }

void AttachBootManager(BootManager* manager) { attached_boot_manager = manager; }
BootManager& AttachedBootManager() { return attached_boot_manager ? *attached_boot_manager : no_boot_manager; }

void AttachFrontEnd(FrontEnd* front_end) { attached_front_end = front_end; }
FrontEnd& AttachedFrontEnd() { return attached_front_end ? *attached_front_end : no_front_end; }

SetupFlags& Flags() { return *flags; }

}  // namespace engine
