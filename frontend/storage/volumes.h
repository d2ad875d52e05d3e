// The file systems that the firmware has mounted, numbered and named as the UEFI shell does, and the files on them. A
// path is a volume's name followed by folders and a file name: "fs1:\updates\board.cap".
#pragma once

#include <span>
#include <vector>

#include "platform/uefi/file.h"

namespace frontend {

struct Volume {
  uefi::Handle handle;
  Text plain_name;  // "fs1:\"
  Text sized_name;  // "fs1:\ [240 MB]"; the plain name when the size cannot be read.
};

struct FileSystemList {
  std::vector<Volume> volumes;  // In the order of their numbers.
  // Their sized names count the USB volumes only, so the first is "fs0:\ [USB 240 MB]" whatever its plain name.
  std::vector<Volume> usb_volumes;
};

FileSystemList EnumerateFileSystems();

// The list that paths refer to. It stays as it is until it is refreshed.
const FileSystemList& FileSystems();
// Status::kUnsupported when there is no volume.
Status RefreshFileSystemList();
void FreeFileSystemList();

// The largest number for a path that does not begin with "fs", a number and a colon.
uint64_t ParseFsIndex(TextView path);

Result<uefi::File> OpenVolumeFile(TextView path, uint64_t mode = uefi::kFileModeRead);
// An empty file to write to, in place of any of that name.
Result<uefi::File> CreateVolumeFile(TextView path);

// An empty file counts as a failure, and so does a write that falls short.
Result<Bytes> ReadWholeFile(const uefi::File& file);
Status WriteWholeFile(const uefi::File& file, ByteSpan content);
// Writes a new file and closes it. One that could not be written whole is not left behind.
Status FinishFile(uefi::File file, ByteSpan content);

struct DirectoryEntry {
  Text name;
  bool is_folder;
  uint64_t size;  // 0 for a folder.
  uefi::Time modified;
};
using DirectoryListing = std::vector<DirectoryEntry>;

// The folders, ".." among them, and the files that have one of the `extensions` anywhere in their name. They come in
// the file system's order.
Result<DirectoryListing> ListDirectory(TextView folder, std::span<const TextView> extensions);

}  // namespace frontend
