// The simulated HII database and its string service.
#pragma once

#include <list>
#include <optional>

#include "platform/uefi/hii_database.h"
#include "platform/uefi/hii_string.h"
#include "tests/sim/binding.h"
#include "tests/sim/hii_packages.h"

namespace sim {

class Hii {
 public:
  Hii();

  // What a driver would do, notifications included. A list that is refused fails the test.
  uefi::HiiHandle Add(ByteSpan package_list, uefi::Handle driver = nullptr);
  void Update(uefi::HiiHandle handle, ByteSpan package_list);
  void Remove(uefi::HiiHandle handle);

  std::optional<Text> String(uefi::HiiHandle handle, uefi::StringId id, std::string_view language = "en-US") const;
  size_t StringCount(uefi::HiiHandle handle) const;
  std::vector<uefi::HiiHandle> handles() const;
  uefi::Handle DriverOf(uefi::HiiHandle handle) const;
  std::vector<Bytes> Packages(uefi::HiiHandle handle, uefi::PackageType type) const;

  uefi::HiiDatabaseProtocol* database() { return &database_; }
  uefi::HiiStringProtocol* strings() { return &strings_; }

 private:
  struct List {
    uefi::HiiHandle handle;
    Guid guid;
    uefi::Handle driver;
    std::vector<StringTable> languages;
    std::vector<Bytes> other_packages;
  };
  struct Listener {
    uefi::PackageType type;
    uefi::PackageNotifyFunction notify;
    uefi::PackageNotifyType notify_type;
  };

  Status NewPackageList(const uefi::PackageListHeader* header, uefi::Handle driver, uefi::HiiHandle* handle);
  Status RemovePackageList(uefi::HiiHandle handle);
  Status UpdatePackageList(uefi::HiiHandle handle, const uefi::PackageListHeader* header);
  Status ListPackageLists(uefi::PackageType type, const Guid* guid, size_t* size, uefi::HiiHandle* handles);
  Status ExportPackageLists(uefi::HiiHandle handle, size_t* size, uefi::PackageListHeader* buffer);
  Status RegisterPackageNotify(uefi::PackageType type, const Guid* guid, uefi::PackageNotifyFunction notify,
                               uefi::PackageNotifyType notify_type, uefi::Handle* registration);
  Status UnregisterPackageNotify(uefi::Handle registration);
  Status GetPackageListHandle(uefi::HiiHandle handle, uefi::Handle* driver);

  Status NewString(uefi::HiiHandle handle, uefi::StringId* id, const char* language, const char16_t* language_name,
                   const char16_t* text, const uefi::FontInfo* font);
  Status GetString(const char* language, uefi::HiiHandle handle, uefi::StringId id, char16_t* text, size_t* size,
                   uefi::FontInfo** font);
  Status SetString(uefi::HiiHandle handle, uefi::StringId id, const char* language, const char16_t* text,
                   const uefi::FontInfo* font);
  Status GetLanguages(uefi::HiiHandle handle, char* languages, size_t* size);
  Status GetSecondaryLanguages(uefi::HiiHandle handle, const char* primary, char* languages, size_t* size);

  List* Find(uefi::HiiHandle handle) const;
  StringTable* FindLanguage(uefi::HiiHandle handle, std::string_view language) const;
  Status AddPackage(List& list, ByteSpan package, uefi::PackageNotifyType reason);
  void RemovePackages(List& list, uefi::PackageType type);
  Bytes Export(const List& list) const;
  void Notify(const List& list, ByteSpan package, uefi::PackageNotifyType reason);

  Interface<uefi::HiiDatabaseProtocol> database_{this};
  Interface<uefi::HiiStringProtocol> strings_{this};
  std::list<List> lists_;
  std::list<Listener> listeners_;
  uintptr_t last_handle_ = 0x4811'0000;
};

}  // namespace sim
