// What the form browser offers drivers: showing their forms, and access to values not yet saved.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/hii_config_access.h"
#include "platform/uefi/types.h"

namespace uefi {

struct ScreenDescriptor {
  size_t left_column;
  size_t right_column;
  size_t top_row;
  size_t bottom_row;
};

struct FormBrowser2Protocol {
  static constexpr Guid kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

  Status(EFIAPI* SendForm)(FormBrowser2Protocol* self, const HiiHandle* handles, size_t handle_count,
                           const Guid* form_set, FormId form, const ScreenDescriptor* screen,
                           BrowserActionRequest* request);
  Status(EFIAPI* BrowserCallback)(FormBrowser2Protocol* self, size_t* size, char16_t* data, bool retrieve,
                                  const Guid* variable_guid, const char16_t* variable_name);
};
static_assert(sizeof(FormBrowser2Protocol) == 16);

}  // namespace uefi
