#include "boot/post/ui_override.h"

#include <vector>

#include "boot/options/option_lists.h"
#include "boot/post/bgrt.h"
#include "boot/post/graphics.h"
#include "boot/state.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/protocols.h"

namespace boot {
namespace {

using uefi::UiOverrideProtocol;

// The other driver keeps the addresses that it is given, so what we hold in another form has a lasting copy here.
struct Override {
  UiOverrideProtocol* protocol = nullptr;
  std::vector<engine::Language> languages;
  std::vector<Text> wide_codes;
  std::vector<UiOverrideProtocol::Language> language_records;
  size_t language_count = 0;
  uint32_t reserved = 0;
};
Override& Ui() { return StateOf<Lifetime::kBoot, Override>(); }

void CopyLanguages() {
  Override& ui = Ui();
  ui.languages = engine::LanguageList();
  ui.language_count = ui.languages.size();
  ui.wide_codes.resize(ui.language_count);
  ui.language_records.resize(ui.language_count);
  for (size_t i = 0; i < ui.language_count; ++i) {
    const engine::Language& language = ui.languages[i];
    ui.wide_codes[i] = Widen(language.code);
    ui.language_records[i] = {language.code.c_str(), ui.wide_codes[i].c_str(), language.name.c_str(), language.name_id};
  }
}

Status HandOver(UiOverrideProtocol::State id, void* object, void* value) {
  return Ui().protocol->HandOverState(id, 1, object, value);
}

}  // namespace

UiOverrideProtocol* LocateUiOverride() {
  Override& ui = Ui();
  if (!ui.protocol) ui.protocol = uefi::LocateProtocol<UiOverrideProtocol>();
  if (!ui.protocol) return nullptr;

  using enum UiOverrideProtocol::State;
  CopyLanguages();
  Discard(HandOver(kHiiHandle, engine::EngineHiiHandle(), nullptr));
  Discard(HandOver(kLanguages, ui.language_records.data(), &ui.language_count));
  Discard(HandOver(kGraphicsOutput, EngineGraphicsOutput(), nullptr));
  Discard(HandOver(kPostStatus, nullptr, &State().post_status));
  Discard(HandOver(kQuietBoot, nullptr, &State().quiet_boot));
  Discard(HandOver(kReserved, nullptr, &ui.reserved));
  Discard(HandOver(kBootPlaceholder, nullptr, &BootOptions().placeholder));
  Discard(HandOver(kDriverPlaceholder, nullptr, &DriverOptions().placeholder));
  Discard(HandOver(kBgrt, nullptr, &Bgrt().table));
  const Status accepted = HandOver(kBgrtKey, nullptr, &Bgrt().key);
  ui.protocol->HandOverImage(uefi::ImageHandle(), &uefi::System());
  return IsOk(accepted) ? ui.protocol : nullptr;
}

}  // namespace boot
