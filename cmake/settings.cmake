# What a board maker sets for a release. The code finds each in "build_settings.h".

set(BOARD_MODEL "ORLAN K7-BOARD" CACHE STRING "The board's name")
set(BIOS_VERSION "1607" CACHE STRING "Four digits: the major and the minor version")
set(BIOS_DATE "07/16/2019" CACHE STRING "The release date, as MM/DD/YYYY")
set(UPDATE_UPLOAD_HOST "upload.firmware.example" CACHE STRING "The update server of boards in factory mode")
set(UPDATE_DOWNLOAD_HOST "download.firmware.example" CACHE STRING "The update server of all other boards")
set(FALLBACK_RESOLVER "192.0.2.53" CACHE STRING "The name server to ask when the link names none, or that one is silent")

file(CONFIGURE OUTPUT ${GENERATED_DIR}/build_settings.h @ONLY CONTENT [[
// Generated from cmake/settings.cmake.
#pragma once

#include <string_view>

namespace build {

inline constexpr std::string_view kBoardModel = "@BOARD_MODEL@";
inline constexpr std::string_view kBiosVersion = "@BIOS_VERSION@";
inline constexpr std::string_view kBiosDate = "@BIOS_DATE@";
inline constexpr std::string_view kUploadHost = "@UPDATE_UPLOAD_HOST@";
inline constexpr std::string_view kDownloadHost = "@UPDATE_DOWNLOAD_HOST@";
inline constexpr std::string_view kFallbackResolver = "@FALLBACK_RESOLVER@";

}  // namespace build
]])
