#include "driver/hook_table.h"

#include "engine/startup/drive_settings.h"
#include "engine/startup/hooks.h"
#include "engine/uefi/key_map.h"

namespace driver {
namespace {

using namespace engine;

// The rows of one hook stand together and run from top to bottom.
constexpr HookRow kHookTable[] = {
    EmptyHandler(kHookPostLogo),

    EmptyHandler(kHookConsoleReady),

    EmptyHandler(kHookBeforeSetup),

    EmptyHandler(kHookBeforeBoot),

    EmptyHandler(kHookDriverEntry),

    EmptyHandler(kHookBootFlowStart),

    Attach<LookUpKeyAction>(kHookKeyMap),

    EmptyHandler(kHookHotKeyPoll),

    EmptyHandler(kHookBeforeLegacyBoot),

    EmptyHandler(kHookAfterLegacyBoot),

    EmptyHandler(kHookBeforeEfiBoot),

    EmptyHandler(kHookAfterEfiBoot),

    EmptyHandler(kHookVariablesSaved),

    EmptyHandler(kHookDefaultsLoaded),

    EmptyHandler(kHookBootWaitTick),

    EmptyHandler(kHookPasswordEncode),

    Attach<DefaultControlColors>(kHookControlColors),

    EmptyHandler(kHookInvalidKey),

    EmptyHandler(kHookUserDefaultsRestored),

    EmptyHandler(kHookDefaultBootOrder),

    EmptyHandler(kHookLoadPreviousValues),

    EmptyHandler(kHookVariableChanged),

    EmptyHandler(kHookBootMenu),

    EmptyHandler(kHookBootPopup),

    EmptyHandler(kHookLoadDefaults),

    Attach<DisableDriveSettingsPreservation>(kHookReset),

    Attach<DefaultClickToAction>(kHookClickMap),

    EmptyHandler(kHookBbsEntryChosen),

    EmptyHandler(kHookAfterPostScreen),

    EmptyHandler(kHookSetupEntry),

    EmptyHandler(kHookPostRedraw),

    EmptyHandler(kHookTabKey),

    EmptyHandler(kHookSetupBuilt),
};

}  // namespace

HookTable BuiltInHooks() { return kHookTable; }

}  // namespace driver
