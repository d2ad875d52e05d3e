# What a board maker sets for a release. The code gets the version and the date from uefi::RunningRelease(), and finds
# the rest in "build_settings.h".

set(BOARD_MODEL "ORLAN K7-BOARD" CACHE STRING "The board's name")
set(BIOS_VERSION "1607" CACHE STRING "Four digits: the major and the minor version")
set(BIOS_RELEASE_DATE "06/17/2019" CACHE STRING "As MM/DD/YYYY")
set(SAMPLE_UPDATE_VERSION "1700" CACHE STRING "The version of the update that is on the stick of `./dev run`")
set(SAMPLE_UPDATE_DATE "09/02/2019" CACHE STRING "Its date")
set(DEVELOPMENT_KEY ${PROJECT_SOURCE_DIR}/build/keys/development.pem) # Made on first use.
set(SIGNING_KEY ${DEVELOPMENT_KEY} CACHE FILEPATH "The RSA key, as PEM, whose BIOS files the board accepts")
set(INPUT_LOCK_PASSWORD "FlashLocked" CACHE STRING "Eleven letters, with which the keyboard is locked for an update")
set(UPDATE_UPLOAD_HOST "upload.firmware.example" CACHE STRING "The update server of boards in factory mode")
set(UPDATE_DOWNLOAD_HOST "download.firmware.example" CACHE STRING "The update server of all other boards")
set(FALLBACK_RESOLVER "192.0.2.53" CACHE STRING "The name server to ask when the link names none, or that one is silent")
set(SECTION_EXTRACTORS "EE4E5898-3914-4259-9D6E-DC7BD79403CF" CACHE STRING
    "The GUID-defined sections, by GUID and separated by semicolons, that the flash utility has the platform open")
foreach(number 1 2)
  set(KNOWN_CERTIFICATE_${number} "" CACHE STRING "The SHA-256, in hexadecimal, of a Secure Boot test key to warn of")
endforeach()

list(TRANSFORM SECTION_EXTRACTORS REPLACE "^(.+)$" "\"\\1\"_guid" OUTPUT_VARIABLE extractor_literals)
list(JOIN extractor_literals ", " SECTION_EXTRACTOR_GUIDS)
list(LENGTH SECTION_EXTRACTORS SECTION_EXTRACTOR_COUNT)

file(CONFIGURE OUTPUT ${GENERATED_DIR}/build_settings.h @ONLY CONTENT [[
// Generated from cmake/settings.cmake.
#pragma once

#include <array>
#include <string_view>

#include "platform/base/guid.h"

namespace build {

inline constexpr std::string_view kBoardModel = "@BOARD_MODEL@";
inline constexpr char16_t kInputLockPassword[] = u"@INPUT_LOCK_PASSWORD@";
inline constexpr std::string_view kUploadHost = "@UPDATE_UPLOAD_HOST@";
inline constexpr std::string_view kDownloadHost = "@UPDATE_DOWNLOAD_HOST@";
inline constexpr std::string_view kFallbackResolver = "@FALLBACK_RESOLVER@";
inline constexpr std::string_view kKnownCertificateDigests[] = {"@KNOWN_CERTIFICATE_1@", "@KNOWN_CERTIFICATE_2@"};
inline constexpr std::array<Guid, @SECTION_EXTRACTOR_COUNT@> kSectionExtractors = {@SECTION_EXTRACTOR_GUIDS@};

}  // namespace build
]])
