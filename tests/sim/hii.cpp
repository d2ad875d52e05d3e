/*
 * Keeps package lists with their strings parsed into one table for each language and their other
 * packages as raw bytes. String packages are rebuilt from the tables when packages are read out,
 * so changed strings show in exports. New and updated lists run through AddPackage and removals
 * through RemovePackages, and both tell the listeners for that package type and event. The
 * protocol functions are bound to methods here, and the test's own entry points for adding,
 * updating and removing call the same methods.
 */
#include "tests/sim/hii.h"

#include <algorithm>

#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

using uefi::HiiHandle;
using uefi::PackageNotifyType;
using uefi::PackageType;

// An exported list has its packages in this order, whatever order they came in.
constexpr PackageType kExportOrder[] = {
    PackageType::kGuid,  PackageType::kForms,  PackageType::kKeyboardLayout, PackageType::kStrings,
    PackageType::kFonts, PackageType::kImages, PackageType::kSimpleFonts,    PackageType::kDevicePath};

const uefi::PackageListHeader* HeaderOf(ByteSpan list) {
  return reinterpret_cast<const uefi::PackageListHeader*>(list.data());
}

ByteSpan ListAt(const uefi::PackageListHeader* list) {
  // The length comes from the list's own header, so the caller's bytes must reach that far.
  return BytesAt(list, Load<uefi::PackageListHeader>(list).length);
}

}  // namespace

Hii::Hii() {
  database_.NewPackageList = kMethod<&Hii::NewPackageList>;
  database_.RemovePackageList = kMethod<&Hii::RemovePackageList>;
  database_.UpdatePackageList = kMethod<&Hii::UpdatePackageList>;
  database_.ListPackageLists = kMethod<&Hii::ListPackageLists>;
  database_.ExportPackageLists = kMethod<&Hii::ExportPackageLists>;
  database_.RegisterPackageNotify = kMethod<&Hii::RegisterPackageNotify>;
  database_.UnregisterPackageNotify = kMethod<&Hii::UnregisterPackageNotify>;
  database_.FindKeyboardLayouts = kAlways<Status::kNotFound>;
  database_.GetKeyboardLayout = kAlways<Status::kNotFound>;
  database_.SetKeyboardLayout = kAlways<Status::kNotFound>;
  database_.GetPackageListHandle = kMethod<&Hii::GetPackageListHandle>;
  strings_.NewString = kMethod<&Hii::NewString>;
  strings_.GetString = kMethod<&Hii::GetString>;
  strings_.SetString = kMethod<&Hii::SetString>;
  strings_.GetLanguages = kMethod<&Hii::GetLanguages>;
  strings_.GetSecondaryLanguages = kMethod<&Hii::GetSecondaryLanguages>;
}

HiiHandle Hii::Add(ByteSpan package_list, uefi::Handle driver) {
  HiiHandle handle = nullptr;
  if (IsError(NewPackageList(HeaderOf(package_list), driver, &handle))) Fail("the test's package list was refused");
  return handle;
}

void Hii::Update(HiiHandle handle, ByteSpan package_list) {
  if (IsError(UpdatePackageList(handle, HeaderOf(package_list)))) Fail("the test's package list was refused");
}

// An unknown or null handle is let pass, so a driver that published nothing can still withdraw.
void Hii::Remove(HiiHandle handle) { Discard(RemovePackageList(handle)); }

std::vector<HiiHandle> Hii::handles() const {
  std::vector<HiiHandle> handles;
  for (const List& list : lists_) handles.push_back(list.handle);
  return handles;
}

uefi::Handle Hii::DriverOf(HiiHandle handle) const {
  const List* const list = Find(handle);
  return list ? list->driver : nullptr;
}

std::vector<Bytes> Hii::Packages(HiiHandle handle, PackageType type) const {
  std::vector<Bytes> packages;
  const List* const list = Find(handle);
  if (!list) return packages;
  if (type == PackageType::kStrings) {
    for (const StringTable& table : list->languages) packages.push_back(table.ToPackage());
  }
  for (const Bytes& package : list->other_packages) {
    if (TypeOf(package) == type) packages.push_back(package);
  }
  return packages;
}

Hii::List* Hii::Find(HiiHandle handle) const {
  const auto list = std::find_if(lists_.begin(), lists_.end(), [&](const List& each) { return each.handle == handle; });
  return list == lists_.end() ? nullptr : const_cast<List*>(&*list);
}

// Listeners hear of each package as it goes in, so they see the list unfinished: forms may still lack their strings.
Status Hii::AddPackage(List& list, ByteSpan package, PackageNotifyType reason) {
  if (TypeOf(package) == PackageType::kStrings) {
    StringTable table = TRY(StringTable::Parse(package));
    // A second package for a language the list already has is refused before it is stored or
    // announced.
    if (FindLanguage(list.handle, table.language)) return Status::kUnsupported;
    list.languages.push_back(std::move(table));
  } else {
    list.other_packages.emplace_back(package.begin(), package.end());
  }
  // The package is stored before the notice, and RemovePackages gives its notice before it clears,
  // so listeners can read the package from the database in both cases.
  Notify(list, package, reason);
  return Status::kSuccess;
}

void Hii::RemovePackages(List& list, PackageType type) {
  for (const Bytes& package : Packages(list.handle, type)) Notify(list, package, PackageNotifyType::kRemove);
  if (type == PackageType::kStrings) list.languages.clear();
  std::erase_if(list.other_packages, [&](const Bytes& package) { return TypeOf(package) == type; });
}

void Hii::Notify(const List& list, ByteSpan package, PackageNotifyType reason) {
  const PackageType type = TypeOf(package);
  const Bytes copy(package.begin(), package.end());  // A listener that keeps the pointer is then caught.
  // The loop runs over a copy because a listener may unregister itself or others, which could
  // remove the node the loop stands on. One unregistered during this round is therefore still
  // called in it.
  for (const Listener& listener : std::list(listeners_)) {
    if (listener.type != type || listener.notify_type != reason) continue;
    Discard(
        listener.notify(type, nullptr, reinterpret_cast<const uefi::PackageHeader*>(copy.data()), list.handle, reason));
  }
}

Status Hii::NewPackageList(const uefi::PackageListHeader* header, uefi::Handle driver, HiiHandle* handle) {
  if (!header || !handle) return Status::kInvalidParameter;
  const Guid guid = Load<Guid>(header);
  for (const List& list : lists_) {
    if (list.guid == guid && list.driver == driver) return Status::kInvalidParameter;
  }
  // Split up before the list is created, so an error here leaves no list behind.
  const std::vector<ByteSpan> packages = TRY(PackagesOf(ListAt(header)));

  // The driver stays null until the caller's packages are in: a listener that asks
  // GetPackageListHandle during those notices succeeds but gets null. The device path package
  // comes last, with the driver already set.
  List& list = lists_.emplace_back(List{reinterpret_cast<HiiHandle>(last_handle_ += 8), guid, nullptr, {}, {}});
  for (const ByteSpan package : packages) TRY(AddPackage(list, package, PackageNotifyType::kNew));
  list.driver = driver;
  if (const void* const path = Machine().handles.Find(driver, uefi::DevicePathProtocol::kGuid)) {
    TRY(AddPackage(list, Package(PackageType::kDevicePath, MakePath({NodesOf(path)})), PackageNotifyType::kNew));
  }
  *handle = list.handle;
  return Status::kSuccess;
}

Status Hii::RemovePackageList(HiiHandle handle) {
  List* const list = Find(handle);
  if (!list) return Status::kNotFound;
  // Listeners hear of the packages in export order while the list can still be found; it is
  // dropped only afterwards.
  for (const PackageType type : kExportOrder) RemovePackages(*list, type);
  lists_.remove_if([&](const List& each) { return each.handle == handle; });
  return Status::kSuccess;
}

Status Hii::UpdatePackageList(HiiHandle handle, const uefi::PackageListHeader* header) {
  if (!header) return Status::kInvalidParameter;
  List* const list = Find(handle);
  if (!list) return Status::kNotFound;
  const std::vector<ByteSpan> packages = TRY(PackagesOf(ListAt(header)));
  // This takes two passes, since removal works by type. In a single pass, an update with English
  // and French strings would add the first package and clear it again on reaching the second.
  // Types that the update does not contain stay as they are.
  for (const ByteSpan package : packages) RemovePackages(*list, TypeOf(package));
  for (const ByteSpan package : packages) TRY(AddPackage(*list, package, PackageNotifyType::kAdd));
  return Status::kSuccess;
}

Status Hii::ListPackageLists(PackageType type, const Guid* guid, size_t* size, HiiHandle* handles) {
  // A GUID goes with GUID packages and with no other type. A null buffer is allowed only with size
  // 0, which asks for the size needed.
  if (!size || (*size > 0 && !handles) || (type == PackageType::kGuid) != (guid != nullptr))
    return Status::kInvalidParameter;
  const auto matches = [&](const Bytes& package) {
    return !guid || Load<Guid>(&package[sizeof(uefi::PackageHeader)]) == *guid;
  };
  std::vector<HiiHandle> found;
  for (const List& list : lists_) {
    const std::vector<Bytes> packages = Packages(list.handle, type);
    // kAll is a search value and not the type of a package, so Packages finds nothing for it. This
    // test lets the lists in, even those without packages.
    if (type == PackageType::kAll || std::any_of(packages.begin(), packages.end(), matches))
      found.push_back(list.handle);
  }
  return found.empty() ? Status::kNotFound : Answer(std::as_bytes(std::span(found)), size, handles);
}

Bytes Hii::Export(const List& list) const {
  Bytes packages;
  for (const PackageType type : kExportOrder) {
    for (const Bytes& package : Packages(list.handle, type))
      packages.insert(packages.end(), package.begin(), package.end());
  }
  return PackageList(list.guid, {packages});
}

Status Hii::ExportPackageLists(HiiHandle handle, size_t* size, uefi::PackageListHeader* buffer) {
  if (!size || (*size > 0 && !buffer)) return Status::kInvalidParameter;
  Bytes exported;
  for (const List& list : lists_) {
    // A null handle exports each list, one after another. An export holds at least its header, so
    // an empty result means that no list matched.
    if (!handle || list.handle == handle) exported = Join({exported, Export(list)});
  }
  return exported.empty() ? Status::kNotFound : Answer(exported, size, buffer);
}

Status Hii::RegisterPackageNotify(PackageType type, const Guid* guid, uefi::PackageNotifyFunction notify,
                                  PackageNotifyType notify_type, uefi::Handle* registration) {
  if (!registration || (type == PackageType::kGuid) != (guid != nullptr)) return Status::kInvalidParameter;
  *registration = &listeners_.emplace_back(Listener{type, notify, notify_type});
  return Status::kSuccess;
}

Status Hii::UnregisterPackageNotify(uefi::Handle registration) {
  // Registrations are the addresses of listeners, which a linked list does not move. They are only
  // compared here, so an unknown one gives kNotFound.
  const auto is_it = [&](const Listener& listener) { return &listener == registration; };
  return listeners_.remove_if(is_it) ? Status::kSuccess : Status::kNotFound;
}

Status Hii::GetPackageListHandle(HiiHandle handle, uefi::Handle* driver) {
  if (!driver || !Find(handle)) return Status::kInvalidParameter;
  *driver = DriverOf(handle);
  return Status::kSuccess;
}

StringTable* Hii::FindLanguage(HiiHandle handle, std::string_view language) const {
  if (List* const list = Find(handle)) {
    for (StringTable& table : list->languages) {
      if (table.IsIn(language)) return &table;
    }
  }
  return nullptr;
}

std::optional<Text> Hii::String(HiiHandle handle, uefi::StringId id, std::string_view language) const {
  const StringTable* const table = FindLanguage(handle, language);
  // An empty string is a result too; nullopt means that the language or the identifier is missing.
  if (!table || !table->strings.contains(id)) return std::nullopt;
  return table->strings.at(id);
}

// This is the highest identifier taken in the list's languages, not a number of strings: gaps
// count.
size_t Hii::StringCount(HiiHandle handle) const {
  size_t count = 0;
  if (const List* const list = Find(handle)) {
    for (const StringTable& table : list->languages) count = std::max<size_t>(count, table.last_id);
  }
  return count;
}

// The identifier is taken in every language; the others get an empty string.
Status Hii::NewString(HiiHandle handle, uefi::StringId* id, const char* language, const char16_t* language_name,
                      const char16_t* text, const uefi::FontInfo*) {
  if (!handle || !id || !language || !text) return Status::kInvalidParameter;
  List* const list = Find(handle);
  if (!list) return Status::kNotFound;
  // Identifiers have 16 bits: after 65535 the next would wrap to 0, which GetString and SetString
  // refuse. The check comes before a language is added, so a full list stays unchanged.
  if (StringCount(handle) == UINT16_MAX) return Status::kOutOfResources;
  // A new language starts with string 1, its name. In a list that had no language, the text
  // therefore gets identifier 2. If another language already reaches 5, the text gets 6, and the
  // new language has 1 and 6 with nothing between.
  if (!FindLanguage(handle, language))
    list->languages.push_back({language, {{1, language_name ? language_name : u""}}, 1});

  *id = static_cast<uefi::StringId>(StringCount(handle) + 1);
  for (StringTable& table : list->languages) {
    table.strings[*id] = table.IsIn(language) ? text : u"";
    table.last_id = *id;
  }
  return Status::kSuccess;
}

Status Hii::GetString(const char* language, HiiHandle handle, uefi::StringId id, char16_t* text, size_t* size,
                      uefi::FontInfo** font) {
  if (!language || !handle || id == 0 || !size || (!text && *size != 0)) return Status::kInvalidParameter;
  const List* const list = Find(handle);
  if (!list) return Status::kNotFound;
  if (font) *font = nullptr;
  if (const std::optional<Text> found = String(handle, id, language))
    return Answer(TerminatedBytes(*found), size, text);
  // The string may exist in another language only, as the gaps left by NewString allow; that gives
  // kInvalidLanguage instead of kNotFound.
  for (const StringTable& table : list->languages) {
    if (table.strings.contains(id)) return Status::kInvalidLanguage;
  }
  return Status::kNotFound;
}

Status Hii::SetString(HiiHandle handle, uefi::StringId id, const char* language, const char16_t* text,
                      const uefi::FontInfo*) {
  if (!handle || id == 0 || !language || !text) return Status::kInvalidParameter;
  StringTable* const table = FindLanguage(handle, language);
  // The bound is last_id, not whether the string is there, so a gap below it can be filled: with
  // last_id 6 and no string 3, the assignment creates string 3.
  if (!table || id > table->last_id) return Status::kNotFound;
  table->strings[id] = text;
  return Status::kSuccess;
}

Status Hii::GetLanguages(HiiHandle handle, char* languages, size_t* size) {
  if (!handle || !size || (!languages && *size != 0)) return Status::kInvalidParameter;
  const List* const list = Find(handle);
  if (!list || list->languages.empty()) return Status::kNotFound;
  std::string tags;
  for (const StringTable& table : list->languages) tags += (tags.empty() ? "" : ";") + table.language;
  size_t needed = *size;
  const Status status = Answer(TerminatedBytes(tags), &needed, languages);
  if (IsError(status)) *size = needed;  // After success, real firmware leaves the size as it was.
  return status;
}

Status Hii::GetSecondaryLanguages(HiiHandle handle, const char* primary, char* languages, size_t* size) {
  if (!handle || !primary || !size) return Status::kInvalidParameter;
  if (!Find(handle)) return Status::kNotFound;
  const StringTable* const table = FindLanguage(handle, primary);
  // A table's language can hold several tags, and the first is cut off: from x;y;z the answer is
  // y;z. Without a table the position is npos, so the next line also keeps a null table from being
  // used.
  const size_t separator = table ? table->language.find(';') : std::string::npos;
  if (separator == std::string::npos) return Status::kInvalidLanguage;
  return Answer(TerminatedBytes(table->language.substr(separator + 1)), size, languages);
}

}  // namespace sim
