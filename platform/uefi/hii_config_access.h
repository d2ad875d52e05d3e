// What a driver offers the form browser: its settings as configuration strings, and a callback for its questions.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

namespace uefi {

enum class BrowserAction : size_t {
  kChanging = 0,
  kChanged = 1,
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kSubmitted = 5,
  kDefaultStandard = 0x1000,
  kDefaultManufacturing = 0x1001,
  kDefaultSafe = 0x1002,
  kDefaultPlatform = 0x2000,
  kDefaultHardware = 0x3000,
  kDefaultFirmware = 0x4000,
};

enum class BrowserActionRequest : size_t {
  kNone = 0,
  kReset = 1,
  kSubmit = 2,
  kExit = 3,
  kFormSubmitExit = 4,
  kFormDiscardExit = 5,
  kFormApply = 6,
  kFormDiscard = 7,
  kReconnect = 8,
};

struct HiiConfigAccessProtocol {
  static constexpr Guid kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

  Status(EFIAPI* ExtractConfig)(HiiConfigAccessProtocol* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  Status(EFIAPI* RouteConfig)(HiiConfigAccessProtocol* self, const char16_t* configuration, const char16_t** progress);
  // `value` points at a value of the IFR type `type`.
  Status(EFIAPI* Callback)(HiiConfigAccessProtocol* self, BrowserAction action, QuestionId question, uint8_t type,
                           void* value, BrowserActionRequest* request);
};
static_assert(sizeof(HiiConfigAccessProtocol) == 24);

}  // namespace uefi
