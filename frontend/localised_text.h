// Texts made at run time that are shown through a string id.
#pragma once

#include "platform/base/format.h"
#include "platform/uefi/hii.h"

namespace frontend {

// Writes the text, cut to 1023 characters, under `id` in every language of the package. Stops at the first failure.
Status SetHiiStringEverywhere(uefi::HiiHandle package, uefi::StringId id, TextView text);

template <typename... Arguments>
Status SetHiiStringPrintf(uefi::HiiHandle package, uefi::StringId id, TextView format, const Arguments&... arguments) {
  return SetHiiStringEverywhere(package, id, Format(format, arguments...));
}

}  // namespace frontend
