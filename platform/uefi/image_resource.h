// The service that holds the pictures of the GUI, as image files by image source and id. Its operations take no
// interface pointer.
#pragma once

#include "platform/uefi/types.h"

namespace uefi {

struct ImageResourceProtocol {
  static constexpr Guid kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* unused[16];
  Status(EFIAPI* OpenImageSet)(const Guid* source);
  // The data stays the service's, and is good until the set is closed.
  Status(EFIAPI* GetImage)(const Guid* source, uint16_t id, const void** data, size_t* size);
  Status(EFIAPI* CloseImageSet)(const Guid* source);
  // As GetImage, for an image that is also known by its place in a series.
  Status(EFIAPI* GetSeriesImage)(const Guid* source, uint16_t id, uint32_t series, uint32_t index, const void** data,
                                 size_t* size);
};
static_assert(sizeof(ImageResourceProtocol) == 20 * sizeof(void*));

}  // namespace uefi
