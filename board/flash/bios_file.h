// The BIOS files of this board, as tools/image/bios_file.py makes them: a header of 4096 bytes, and the flash image.
// The header names the release and holds an RSA signature (PKCS #1 v1.5, SHA-256) of every other byte of the file.
#pragma once

#include <string>

#include "platform/base/bytes.h"
#include "platform/uefi/firmware_release.h"

namespace board {

struct BiosFile {
  uefi::FirmwareRelease release;
  ByteSpan image;
};

// Accepts only a file for this model that was signed with the build's key. `file` has at least a capsule header, and
// with the right GUID as many bytes as that header says.
Result<BiosFile> VerifyBiosFile(const void* file);
// The same with another key, as DER.
Result<BiosFile> VerifyBiosFile(const void* file, ByteSpan public_key);

}  // namespace board
