// The files that tests read: fixtures under tests/data, and what the build has generated.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/bytes.h"

namespace support {

Bytes ReadFixture(std::string_view name);
Bytes ReadGenerated(std::string_view name);

std::filesystem::path BuildFolder();

}  // namespace support
