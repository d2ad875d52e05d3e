# What a board maker sets for a release. The code finds each in "build_settings.h".

set(BOARD_MODEL "ORLAN K7-BOARD" CACHE STRING "The board's name")
set(BIOS_VERSION "1607" CACHE STRING "Four digits: the major and the minor version")
set(BIOS_DATE "07/16/2019" CACHE STRING "The release date, as MM/DD/YYYY")

file(CONFIGURE OUTPUT ${GENERATED_DIR}/build_settings.h @ONLY CONTENT [[
// Generated from cmake/settings.cmake.
#pragma once

#include <string_view>

namespace build {

inline constexpr std::string_view kBoardModel = "@BOARD_MODEL@";
inline constexpr std::string_view kBiosVersion = "@BIOS_VERSION@";
inline constexpr std::string_view kBiosDate = "@BIOS_DATE@";

}  // namespace build
]])
