#include "driver/hook_table.h"

#include "boot/flow/boot_flow.h"
#include "boot/flow/entry_hooks.h"
#include "boot/hooks/csm_settings.h"
#include "boot/hooks/launch_hooks.h"
#include "boot/hooks/legacy_region.h"
#include "boot/hooks/post_screen_hooks.h"
#include "boot/hooks/secure_boot_state.h"
#include "boot/hooks/setup_hooks.h"
#include "boot/hooks/setup_status.h"
#include "boot/options/disk_names.h"
#include "boot/passwords/drive_unlocking.h"
#include "boot/passwords/password_encoding.h"
#include "boot/passwords/setup_login.h"
#include "boot/post/graphics.h"
#include "boot/post/hot_keys.h"
#include "boot/post/logo.h"
#include "boot/setup/reloading.h"
#include "engine/startup/drive_settings.h"
#include "engine/startup/hooks.h"
#include "engine/uefi/key_map.h"
#include "frontend/dialogs/date_time_handlers.h"
#include "frontend/setup_access.h"

namespace driver {
namespace {

using namespace boot;
using namespace engine;

// The rows of one hook stand together and run from top to bottom.
constexpr HookRow kHookTable[] = {
    Attach<ShowPostLogo>(kHookPostLogo),
    Attach<ClearPostPromptLine>(kHookPostLogo),
    Attach<ResetIfPending>(kHookPostLogo),
    Attach<ShowLargeScreenPrompt>(kHookPostLogo),
    Attach<SignalPostScreenEvent>(kHookPostLogo),
    Attach<DrawUhdBlankImage>(kHookPostLogo),

    Attach<CheckUserPassword>(kHookConsoleReady),
    Attach<RegisterDrivePasswordNotify>(kHookConsoleReady),

    Attach<PromptPasswordAtSetup>(kHookBeforeSetup),
    Attach<DecorateHardDriveOptions>(kHookBeforeSetup),
    Attach<NotifyBeforeSetupPlatform>(kHookBeforeSetup),

    EmptyHandler(kHookBeforeBoot),

    Attach<DefaultDriverEntryHook>(kHookDriverEntry),
    Attach<InstallSetupStatusProtocol>(kHookDriverEntry),

    EmptyHandler(kHookBootFlowStart),

    Attach<LookUpKeyAction>(kHookKeyMap),

    Attach<PollPostHotKeys>(kHookHotKeyPoll),
    Attach<NotifyHotKeyPlatform>(kHookHotKeyPoll),

    Attach<SetGraphicsModeFromEdid>(kHookBeforeLegacyBoot),
    Attach<EraseLegacyRsdpCopy>(kHookBeforeLegacyBoot),

    Attach<RetryLegacyBoot>(kHookAfterLegacyBoot),

    Attach<CancelAuxTimer>(kHookBeforeEfiBoot),
    Attach<SetGraphicsModeFromEdid>(kHookBeforeEfiBoot),
    Attach<CopyTablesToLegacyRegion>(kHookBeforeEfiBoot),
    Attach<NotifyBeforeEfiBoot>(kHookBeforeEfiBoot),
    Attach<LaunchOsLoaderDirectly>(kHookBeforeEfiBoot),

    Attach<NotifyAfterEfiBoot>(kHookAfterEfiBoot),

    Attach<CountSetupSaves>(kHookVariablesSaved),

    Attach<UpdateSecureBootState>(kHookDefaultsLoaded),
    Attach<UpdateTpmSetupState>(kHookDefaultsLoaded),

    EmptyHandler(kHookBootWaitTick),

    Attach<EncodePassword>(kHookPasswordEncode),

    Attach<DefaultControlColors>(kHookControlColors),

    EmptyHandler(kHookInvalidKey),

    EmptyHandler(kHookUserDefaultsRestored),

    EmptyHandler(kHookDefaultBootOrder),

    Attach<UpdateSecureBootState>(kHookLoadPreviousValues),

    EmptyHandler(kHookVariableChanged),

    EmptyHandler(kHookBootMenu),

    Attach<RecordBbsPopupCalled>(kHookBootPopup),

    Attach<LoadDefaultsHook>(kHookLoadDefaults),

    Attach<ClearCmosBank2Bit1>(kHookReset),
    Attach<DisableDriveSettingsPreservation>(kHookReset),

    Attach<DefaultClickToAction>(kHookClickMap),

    EmptyHandler(kHookBbsEntryChosen),

    EmptyHandler(kHookAfterPostScreen),

    Attach<PlaceSetupPages>(kHookSetupEntry),
    Attach<frontend::PatchDateTimeControls>(kHookSetupEntry),

    Attach<SignalPostScreenEvent>(kHookPostRedraw),

    EmptyHandler(kHookTabKey),

    Attach<PrepareCsmSettings>(kHookSetupBuilt),
    Attach<frontend::InstallSetupAccessProtocol>(kHookSetupBuilt),
};

}  // namespace

HookTable BuiltInHooks() { return kHookTable; }

}  // namespace driver
