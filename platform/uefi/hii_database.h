// The store of package lists: every driver's forms, strings and fonts.
#pragma once

#include "platform/uefi/hii.h"
#include "platform/uefi/types.h"

namespace uefi {

enum class PackageNotifyType : size_t { kNew = 1, kRemove = 2, kExport = 4, kAdd = 8 };

using PackageNotifyFunction = Status(EFIAPI*)(PackageType type, const Guid* guid, const PackageHeader* package,
                                              HiiHandle handle, PackageNotifyType notify_type);

struct HiiDatabaseProtocol {
  static constexpr Guid kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

  Status(EFIAPI* NewPackageList)(HiiDatabaseProtocol* self, const PackageListHeader* list, Handle driver,
                                 HiiHandle* handle);
  Status(EFIAPI* RemovePackageList)(HiiDatabaseProtocol* self, HiiHandle handle);
  // Replaces all packages of the types that `list` contains.
  Status(EFIAPI* UpdatePackageList)(HiiDatabaseProtocol* self, HiiHandle handle, const PackageListHeader* list);
  // `size` counts bytes, not handles.
  Status(EFIAPI* ListPackageLists)(HiiDatabaseProtocol* self, PackageType type, const Guid* guid, size_t* size,
                                   HiiHandle* handles);
  // A null `handle` exports every list.
  Status(EFIAPI* ExportPackageLists)(HiiDatabaseProtocol* self, HiiHandle handle, size_t* size,
                                     PackageListHeader* buffer);
  Status(EFIAPI* RegisterPackageNotify)(HiiDatabaseProtocol* self, PackageType type, const Guid* guid,
                                        PackageNotifyFunction notify, PackageNotifyType notify_type,
                                        Handle* registration);
  Status(EFIAPI* UnregisterPackageNotify)(HiiDatabaseProtocol* self, Handle registration);
  Status(EFIAPI* FindKeyboardLayouts)(HiiDatabaseProtocol* self, uint16_t* size, Guid* layouts);
  Status(EFIAPI* GetKeyboardLayout)(HiiDatabaseProtocol* self, const Guid* layout, uint16_t* size, void* buffer);
  Status(EFIAPI* SetKeyboardLayout)(HiiDatabaseProtocol* self, const Guid* layout);
  Status(EFIAPI* GetPackageListHandle)(HiiDatabaseProtocol* self, HiiHandle handle, Handle* driver);
};
static_assert(sizeof(HiiDatabaseProtocol) == 88);

}  // namespace uefi
