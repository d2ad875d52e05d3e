// Images that other drivers want shown beside the POST logo.
#pragma once

#include "platform/uefi/post_screen_service.h"
#include "platform/uefi/types.h"

namespace uefi {

struct OemBadgingProtocol {
  static constexpr Guid kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // `instance` starts at 0 and is advanced by each call; an error says that no image is left.
  Status(EFIAPI* FindImage)(OemBadgingProtocol* self, uint32_t* instance, uint32_t* format, uint8_t** data,
                            size_t* size, ScreenAlignment* alignment, size_t* x, size_t* y);
};

}  // namespace uefi
