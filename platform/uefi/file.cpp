#include "platform/uefi/file.h"

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace uefi {

Result<File> OpenVolume(Handle device) {
  auto* file_system = HandleProtocol<SimpleFileSystemProtocol>(device);
  if (file_system == nullptr) return Status::kUnsupported;
  FileProtocol* root = nullptr;
  TRY(file_system->OpenVolume(file_system, &root));
  return File(root);
}

Result<File> OpenFile(const File& directory, const Text& name, uint64_t mode, uint64_t attributes) {
  FileProtocol* file = nullptr;
  TRY(directory->Open(directory.get(), &file, name.c_str(), mode, attributes));
  return File(file);
}

Result<Bytes> GetFileInfo(const File& file, const Guid& type) {
  return ReadSized([&](size_t* size, void* buffer) { return file->GetInfo(file.get(), &type, size, buffer); });
}

Result<Text> GetVolumeLabel(const File& file) {
  const Bytes info = TRY(GetFileInfo(file, FileSystemInfo::kGuid));
  ByteReader in(info);
  TRY(in.Skip(sizeof(FileSystemInfo)));
  return TextFromBytes(in.Rest());
}

namespace {

// Beside the file that is being replaced, in its folder. Their extension is none that a page lists, so that a copy
// left behind by a drive pulled half way is never offered as a profile or a BIOS file; the next write there clears it.
constexpr TextView kNewCopyName = u"~NEW.TMP";
constexpr TextView kOldCopyName = u"~OLD.TMP";

void Delete(File file) {
  FileProtocol* closing = file.release();  // Deleting closes it.
  Discard(closing->Delete(closing));
}

void DeleteIfThere(const File& root, const Text& path) {
  if (auto file = OpenFile(root, path, kFileModeRead | kFileModeWrite)) Delete(std::move(*file));
}

bool IsFolder(const File& file) {
  const Result<Bytes> info = GetFileInfo(file, FileInfo::kGuid);
  return !info || (ReadAt<FileInfo>(*info, 0).value_or({}).attribute & kFileDirectory) != 0;
}

// Another name in the same folder; the size, times and attributes stay as they are.
Status Rename(const File& file, TextView name) {
  FileInfo record = TRY(ReadAt<FileInfo>(TRY(GetFileInfo(file, FileInfo::kGuid)), 0));
  record.size = sizeof record + (name.size() + 1) * sizeof(char16_t);
  ByteWriter renamed;
  renamed.Write(record).WriteTerminatedText(name);
  return file->SetInfo(file.get(), &FileInfo::kGuid, renamed.size(), renamed.bytes().data());
}

// A new file that holds the whole content, or none at all.
Result<File> WriteNewFile(const File& root, const Text& path, ByteSpan content) {
  DeleteIfThere(root, path);
  File file = TRY(OpenFile(root, path, kFileModeRead | kFileModeWrite | kFileModeCreate));
  size_t written = content.size();
  Status status = file->Write(file.get(), &written, content.data());
  if (IsOk(status)) status = written == content.size() ? file->Flush(file.get()) : Status::kVolumeFull;
  if (IsError(status)) {
    Delete(std::move(file));
    return status;
  }
  return file;
}

}  // namespace

Status ReplaceFile(Handle device, TextView path, ByteSpan content) {
  const size_t name_at = path.rfind(u'\\') + 1;  // 0 for a name in the root given without its "\".
  const Text folder(path.substr(0, name_at));
  const Text name(path.substr(name_at));
  const File root = TRY(OpenVolume(device));

  // A file that may not be replaced, or a drive that takes nothing, is found out before anything is written.
  Result<File> old = OpenFile(root, Text(path), kFileModeRead | kFileModeWrite);
  if (!old && old.status() != Status::kNotFound) return old.status();
  if (old && IsFolder(*old)) return Status::kAccessDenied;

  File written = TRY(WriteNewFile(root, folder + Text(kNewCopyName), content));
  // The old file steps aside rather than going, so that it can come back should the new one not take its name.
  if (old) {
    DeleteIfThere(root, folder + Text(kOldCopyName));
    if (const Status status = Rename(*old, kOldCopyName); IsError(status)) {
      Delete(std::move(written));
      return status;
    }
  }
  if (const Status status = Rename(written, name); IsError(status)) {
    if (old) Discard(Rename(*old, name));
    Delete(std::move(written));
    return status;
  }
  if (old) Delete(std::move(*old));
  return Status::kSuccess;
}

bool IsUsbVolume(Handle device) {
  const DevicePath path = DevicePath::OfHandle(device).value_or({});
  const auto nodes = path.nodes();
  return nodes.size() >= 3 && nodes[0].kind() == NodeKind::kAcpi && nodes[1].kind() == NodeKind::kPci &&
         nodes[2].kind() == NodeKind::kUsb;
}

}  // namespace uefi
