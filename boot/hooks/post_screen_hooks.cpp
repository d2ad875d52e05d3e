#include "boot/hooks/post_screen_hooks.h"

#include <algorithm>

#include "boot/hooks/board_variables.h"
#include "boot/post/logo.h"
#include "platform/base/lifetime.h"
#include "platform/uefi/event.h"
#include "platform/uefi/firmware_file.h"
#include "platform/uefi/platform_hooks.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_text_input.h"

namespace boot {
namespace {

constexpr Guid kPostScreenEventGroup = "1BB13967-8B24-411B-9828-18D285A9CC4D"_guid;

struct ConsoleInputWatch {
  uefi::Event event;
};
uefi::Event& InputWatch() { return StateOf<Lifetime::kBoot, ConsoleInputWatch>().event; }

bool HidesSetupPrompt() { return ReadBoardItem(BoardItem::kSetupPrompt) == 0; }

void EFIAPI WatchConsoleInput(uefi::EventHandle, void*) {
  if (!uefi::System().con_in) return;
  InputWatch().Close();
  SignalPostScreenEvent();
}

}  // namespace

void ClearPostPromptLine() {
  constexpr size_t kPromptLength = 50;
  if (HidesSetupPrompt() && !IsLargeScreen()) DrawPromptLine(Text(kPromptLength, u' '));
}

void DrawUhdBlankImage() {
  constexpr size_t kBmpHeaderSize = 54;
  if (!HidesSetupPrompt() || !IsLargeScreen()) return;
  Result<Bytes> image = uefi::ReadFvRawSection(kLargeScreenPromptFile);
  if (!image || image->size() < kBmpHeaderSize) return;
  std::fill(image->begin() + kBmpHeaderSize, image->end(), std::byte{0});
  DrawPromptImage(*image);
}

void ResetIfPending() {
  auto* record = uefi::LocateProtocol<uefi::PendingResetRecord>();
  if (!record || !std::exchange(record->pending, 0)) return;
  uefi::ResetSystem(uefi::ResetType{record->reset_type});
}

void SignalPostScreenEvent() {
  if (uefi::System().con_in) return Discard(uefi::SignalEventGroup(kPostScreenEventGroup));
  InputWatch() = uefi::Event::OnProtocol(uefi::SimpleTextInputProtocol::kGuid, WatchConsoleInput).value_or({});
}

}  // namespace boot
