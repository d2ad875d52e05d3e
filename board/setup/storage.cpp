/*
 * Writes the board's variables from the tables of the form data, and answers configuration strings
 * for the variables that are routed through here. Seeding, the default stores and the key flags
 * all end in Store, which logs a failed write and goes on, so one failure does not hold up the
 * next variable. ExtractConfig and RouteConfig take the other path: the head of the string selects
 * a routed variable, ReadBlock supplies its bytes at full size, and the platform's routing
 * protocol translates between block and string.
 */
#include "board/setup/storage.h"

#include <array>

#include "forms/board_data.h"
#include "platform/base/log.h"
#include "platform/uefi/hii_config_routing.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

constexpr Guid kDefaultStoresGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
constexpr Guid kImageSecurityGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

void Store(const SetupVariable& variable, ByteSpan value) {
  if (const Status status = variable.Write(value); IsError(status)) {
    Log("Board: cannot write %s: %r", variable.name, status);
  }
}

void Seed(const SeededVariable& seeded) {
  SetupVariable variable = *seeded.variable;
  // This puts the stored attributes into the local copy, so a variable that is only lengthened
  // keeps the ones it has.
  const Result<Bytes> stored = uefi::GetVariableAlloc(variable.name, variable.guid, &variable.attributes);
  // A variable that merely cannot be read now may still hold the user's settings, or passwords.
  if (stored ? stored->size() >= variable.size : stored.status() != Status::kNotFound) return;
  // The failed read may have touched the attributes, so a new variable takes them from the table
  // again.
  if (!stored) variable.attributes = seeded.variable->attributes;

  Bytes value = Copy(std::as_bytes(seeded.defaults));
  // With 3 bytes stored and 5 of defaults, the result is the 3 stored bytes followed by the last 2
  // defaults.
  if (stored) CopyInto(value, *stored);
  Store(variable, value);
}

// How a configuration string that addresses `variable` begins.
Text ConfigPrefix(const SetupVariable& variable) {
  Text prefix = u"GUID=";
  for (const std::byte byte : BytesOf(variable.guid)) prefix += Format(u"%02x", byte);
  prefix += u"&NAME=";
  // Four hex digits per character: "S" becomes 0053. The "&" after the name keeps it from matching
  // a longer name that begins with it.
  for (const char16_t character : TextView(variable.name)) prefix += Format(u"%04x", character);
  return prefix + u"&";
}

const RoutedVariable* FindRoutedVariable(TextView configuration) {
  for (const RoutedVariable& routed : board_forms::kRoutedVariables) {
    const Text prefix = ConfigPrefix(*routed.variable);
    // Hex digits may come in either case. A string shorter than the prefix compares unequal.
    if (EqualIgnoringCase(configuration.substr(0, prefix.size()), prefix)) return &routed;
  }
  return nullptr;
}

// A state that the platform does not keep reads as zeros.
Bytes ReadBlock(const SetupVariable& variable) {
  Bytes block = variable.Read().value_or({});
  // Pads a short value with zeros and cuts a long one, so callers can count on exactly
  // `variable.size` bytes.
  block.resize(variable.size);
  return block;
}

}  // namespace

ByteSpan FormPackages() { return std::as_bytes(board_forms::kPackageList); }

void SeedVariables() {
  for (const SeededVariable& seeded : board_forms::kSeededVariables) Seed(seeded);
}

void PublishDefaultStores() {
  Store({u"StdDefaults", kDefaultStoresGuid, uefi::kVolatilePrivate}, std::as_bytes(board_forms::kStandardDefaults));
  Store({u"MfgDefaults", kDefaultStoresGuid, uefi::kVolatilePrivate},
        std::as_bytes(board_forms::kManufacturingDefaults));
}

void PublishKeyPresence() {
  const auto exists = [](TextView name, const Guid& guid) { return uefi::GetVariableAlloc(name, guid).ok(); };
  // The order is the layout of the stored variable, one byte for each database: byte 0 is dbx and
  // byte 5 is PK.
  const std::array<bool, board_forms::kSecureVarPresent.size> present = {
      exists(u"dbx", kImageSecurityGuid),        exists(u"dbt", kImageSecurityGuid),
      exists(u"dbr", kImageSecurityGuid),        exists(u"db", kImageSecurityGuid),
      exists(u"KEK", uefi::kGlobalVariableGuid), exists(u"PK", uefi::kGlobalVariableGuid)};
  Store(board_forms::kSecureVarPresent, BytesOf(present));
}

// The platform asks for everything, with a null request, only to pass it on to the operating system. That is declined.
Status EFIAPI ExtractConfig(uefi::HiiConfigAccessProtocol*, const char16_t* request, const char16_t** progress,
                            char16_t** results) {
  if (progress == nullptr || results == nullptr) return Status::kInvalidParameter;
  *progress = request;
  const RoutedVariable* routed = FindRoutedVariable(TextOrEmpty(request));
  auto* routing = uefi::LocateProtocol<uefi::HiiConfigRoutingProtocol>();
  if (routed == nullptr || routing == nullptr) return Status::kNotFound;

  const Bytes block = ReadBlock(*routed->variable);
  return routing->BlockToConfig(routing, request, block.data(), block.size(), results, progress);
}

Status EFIAPI RouteConfig(uefi::HiiConfigAccessProtocol*, const char16_t* configuration, const char16_t** progress) {
  if (configuration == nullptr || progress == nullptr) return Status::kInvalidParameter;
  *progress = configuration;
  const RoutedVariable* routed = FindRoutedVariable(configuration);
  auto* routing = uefi::LocateProtocol<uefi::HiiConfigRoutingProtocol>();
  if (routed == nullptr || routing == nullptr) return Status::kNotFound;
  if (!routed->writable) return Status::kWriteProtected;

  // The string may name just some of the bytes; the others are written back as they were read
  // here.
  Bytes block = ReadBlock(*routed->variable);
  size_t size = block.size();
  // An error returns before the write, so a string that cannot be converted changes nothing.
  TRY(routing->ConfigToBlock(routing, configuration, block.data(), &size, progress));
  return routed->variable->Write(block);
}

}  // namespace board
