// Files and directories of a volume as handles that close themselves.
#pragma once

#include <memory>

#include "platform/base/bytes.h"
#include "platform/base/text.h"
#include "platform/uefi/simple_file_system.h"

namespace uefi {

struct FileCloser {
  void operator()(FileProtocol* file) const { Discard(file->Close(file)); }
};

using File = std::unique_ptr<FileProtocol, FileCloser>;

// The root directory of the file system on `device`.
Result<File> OpenVolume(Handle device);
Result<File> OpenFile(const File& directory, const Text& name, uint64_t mode = kFileModeRead, uint64_t attributes = 0);

// The information record of that type, with the name that follows it.
Result<Bytes> GetFileInfo(const File& file, const Guid& type);
Result<Text> GetVolumeLabel(const File& file);

// Writes a whole file in place of any of that name; `path` is from the volume's root. The content goes into a file of
// its own first, which takes the name only once it is complete: a drive that fills up, refuses or is pulled on the way
// keeps the file it had.
Status ReplaceFile(Handle device, TextView path, ByteSpan content);

// Whether the volume is on a USB port of a controller that sits directly on a root bridge.
bool IsUsbVolume(Handle device);

}  // namespace uefi
