// Builds HII packages for tests, and takes them apart for the simulated database.
#pragma once

#include <map>

#include "platform/uefi/hii.h"
#include "tests/sim/support.h"

namespace sim {

struct StringTable {
  // Reads every kind of block; fonts are dropped.
  static Result<StringTable> Parse(ByteSpan package);
  Bytes ToPackage() const;

  bool IsIn(std::string_view wanted_language) const;

  std::string language;
  std::map<uefi::StringId, Text> strings;
  uefi::StringId last_id = 0;  // Skipped identifiers count.
};

Bytes Package(uefi::PackageType type, ByteSpan body);
inline Bytes FormPackage(ByteSpan opcodes) { return Package(uefi::PackageType::kForms, opcodes); }
Bytes StringPackage(std::string_view language, std::map<uefi::StringId, Text> strings);

// Adds the end package.
Bytes PackageList(const Guid& guid, std::initializer_list<ByteSpan> packages);

// The packages of a list, each with its header, without the end package.
Result<std::vector<ByteSpan>> PackagesOf(ByteSpan list);

inline uefi::PackageType TypeOf(ByteSpan package) { return Load<uefi::PackageHeader>(package.data()).type(); }

}  // namespace sim
