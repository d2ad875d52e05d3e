#include "platform/uefi/file.h"

#include "platform/base/byte_reader.h"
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

}  // namespace uefi
