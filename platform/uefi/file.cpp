#include "platform/uefi/file.h"

#include "platform/base/byte_reader.h"
#include "platform/base/device_path.h"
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

Status ReplaceFile(Handle device, TextView path, ByteSpan content) {
  const auto remove = [](File file) {
    FileProtocol* closing = file.release();
    Discard(closing->Delete(closing));
  };
  const Text name(path);
  const File root = TRY(OpenVolume(device));
  if (auto old = OpenFile(root, name, kFileModeRead | kFileModeWrite)) remove(std::move(*old));

  File file = TRY(OpenFile(root, name, kFileModeRead | kFileModeWrite | kFileModeCreate));
  size_t written = content.size();
  Status status = file->Write(file.get(), &written, content.data());
  if (IsOk(status)) status = written == content.size() ? file->Flush(file.get()) : Status::kVolumeFull;
  if (IsError(status)) remove(std::move(file));
  return status;
}

bool IsUsbVolume(Handle device) {
  const DevicePath path = DevicePath::OfHandle(device).value_or({});
  const auto nodes = path.nodes();
  return nodes.size() >= 3 && nodes[0].kind() == NodeKind::kAcpi && nodes[1].kind() == NodeKind::kPci &&
         nodes[2].kind() == NodeKind::kUsb;
}

}  // namespace uefi
