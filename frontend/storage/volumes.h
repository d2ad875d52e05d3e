// The file systems that the firmware has mounted, numbered and named as the UEFI shell does, and the files on them. A
// path is a volume's name followed by folders and a file name: "fs1:\updates\board.cap".
#pragma once

#include <span>
#include <vector>

#include "platform/uefi/file.h"

namespace frontend {

// A volume as a page chose it. It stays that drive when the volumes are listed again and numbered afresh: the number in
// its names is only what the user was shown.
struct Volume {
  uefi::Handle handle = nullptr;
  // The handle's when it was listed. A drive pulled since has none, and one in its place another.
  uefi::SimpleFileSystemProtocol* file_system = nullptr;
  Text plain_name;  // "fs1:\"
  Text sized_name;  // "fs1:\ [240 MB]"; the plain name when the size cannot be read.
};

// Each page that offers drives lists them for itself, so that nothing done on another page renumbers its own.
struct FileSystemList {
  std::vector<Volume> volumes;  // In the order of their numbers.
  // Their sized names count the USB volumes only, so the first is "fs0:\ [USB 240 MB]" whatever its plain name.
  std::vector<Volume> usb_volumes;
};

FileSystemList EnumerateFileSystems();

// A path begins with a volume's name, as the page shows it; the file is looked for on `volume` whatever that name's
// number, from the first "\" on. A volume that is no longer there is kNoMedia.
Result<uefi::File> OpenVolumeFile(const Volume& volume, TextView path);
// Writes the whole file in place of any of that name; on failure the old one is as it was (uefi::ReplaceFile).
Status ReplaceVolumeFile(const Volume& volume, TextView path, ByteSpan content);
// Whether a failed write came of a drive that takes no files of ours at all, as one with a file system that the
// firmware can only read, rather than of a lack of room, a fault or a drive that has gone.
bool IsRefusedByDrive(Status status);

// An empty file counts as a failure.
Result<Bytes> ReadWholeFile(const uefi::File& file);

struct DirectoryEntry {
  Text name;
  bool is_folder;
  uint64_t size;  // 0 for a folder.
  uefi::Time modified;
};
using DirectoryListing = std::vector<DirectoryEntry>;

// The folders, ".." among them, and the files that have one of the `extensions` anywhere in their name. They come in
// the file system's order.
Result<DirectoryListing> ListDirectory(const Volume& volume, TextView folder, std::span<const TextView> extensions);

}  // namespace frontend
