// The files that tests read: fixtures under tests/data, and what the build has generated.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/base/bytes.h"

namespace support {

Bytes ReadFixture(std::string_view name);
Bytes ReadGenerated(std::string_view name);

std::filesystem::path BuildFolder();

// The file NAME.png in the build's folder "screenshots", which is made if it is not there yet.
std::filesystem::path ScreenshotFile(std::string_view name);

}  // namespace support
