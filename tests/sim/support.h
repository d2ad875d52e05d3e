// Small tools for the simulator and for tests: building and reading bytes, and giving up.
#pragma once

#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/result.h"
#include "platform/base/text.h"

namespace sim {

// Ends the test as failed, with the reason, the end of the log, the console's text and the call stack. It is for what
// would crash or hang a real machine, and for mistakes in the test itself.
[[noreturn]] void Fail(const std::string& reason);

Bytes MakeBytes(std::initializer_list<int> values);
Bytes Join(std::initializer_list<ByteSpan> parts);
Bytes TerminatedBytes(TextView text);
Bytes TerminatedBytes(std::string_view text);
Bytes ReadHostFile(const std::filesystem::path& file);

template <class T>
Bytes ValueBytes(const T& value) {
  return Copy(BytesOf(value));
}

// Reads a value that may lie at any address.
template <class T>
T Load(const void* address) {
  T value;
  std::memcpy(static_cast<void*>(&value), address, sizeof value);
  return value;
}

// UEFI's way to return data: sets `*size` to what is needed, and copies when that fits.
Status Answer(ByteSpan data, size_t* size, void* buffer);

std::string Utf8(TextView text);
std::vector<TextView> Split(TextView text, char16_t separator);

}  // namespace sim
