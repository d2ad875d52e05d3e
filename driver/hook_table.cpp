#include "driver/hook_table.h"

#include "boot/flow/boot_flow.h"
#include "boot/flow/entry_hooks.h"
#include "boot/options/boot_popup.h"
#include "boot/options/disk_names.h"
#include "boot/passwords/password_encoding.h"
#include "boot/post/graphics.h"
#include "boot/post/hot_keys.h"
#include "boot/post/logo.h"
#include "boot/setup/reloading.h"
#include "engine/startup/drive_settings.h"
#include "engine/startup/hooks.h"
#include "engine/uefi/key_map.h"

namespace driver {
namespace {

using namespace boot;
using namespace engine;

// The rows of one hook stand together and run from top to bottom.
constexpr HookRow kHookTable[] = {
    Attach<ShowPostLogo>(kHookPostLogo),
    Attach<ShowLargeScreenPrompt>(kHookPostLogo),

    EmptyHandler(kHookConsoleReady),

    Attach<DecorateHardDriveOptions>(kHookBeforeSetup),

    EmptyHandler(kHookBeforeBoot),

    Attach<DefaultDriverEntryHook>(kHookDriverEntry),

    EmptyHandler(kHookBootFlowStart),

    Attach<LookUpKeyAction>(kHookKeyMap),

    Attach<PollPostHotKeys>(kHookHotKeyPoll),

    Attach<SetGraphicsModeFromEdid>(kHookBeforeLegacyBoot),

    EmptyHandler(kHookAfterLegacyBoot),

    Attach<CancelAuxTimer>(kHookBeforeEfiBoot),
    Attach<SetGraphicsModeFromEdid>(kHookBeforeEfiBoot),

    EmptyHandler(kHookAfterEfiBoot),

    EmptyHandler(kHookVariablesSaved),

    EmptyHandler(kHookDefaultsLoaded),

    EmptyHandler(kHookBootWaitTick),

    Attach<EncodePassword>(kHookPasswordEncode),

    Attach<DefaultControlColors>(kHookControlColors),

    EmptyHandler(kHookInvalidKey),

    EmptyHandler(kHookUserDefaultsRestored),

    EmptyHandler(kHookDefaultBootOrder),

    EmptyHandler(kHookLoadPreviousValues),

    EmptyHandler(kHookVariableChanged),

    EmptyHandler(kHookBootMenu),

    Attach<BootFromPopup>(kHookBootPopup),

    Attach<LoadDefaultsHook>(kHookLoadDefaults),

    Attach<DisableDriveSettingsPreservation>(kHookReset),

    Attach<DefaultClickToAction>(kHookClickMap),

    EmptyHandler(kHookBbsEntryChosen),

    EmptyHandler(kHookAfterPostScreen),

    Attach<PlaceSetupPages>(kHookSetupEntry),

    EmptyHandler(kHookPostRedraw),

    EmptyHandler(kHookTabKey),

    EmptyHandler(kHookSetupBuilt),
};

}  // namespace

HookTable BuiltInHooks() { return kHookTable; }

}  // namespace driver
