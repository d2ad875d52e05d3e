#include "tests/sim/images.h"

#include <algorithm>

#include "platform/base/scope_exit.h"
#include "platform/uefi/load_file.h"
#include "platform/uefi/simple_file_system.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

using uefi::DevicePathProtocol;

// A device that offers `Protocol` on the way along a path, and what is left of the path beyond it.
template <class Protocol>
struct Source {
  explicit Source(const Bytes& path) {
    const Handles::Match match = Machine().handles.Nearest(path.data(), Protocol::kGuid);
    protocol = Machine().handles.Find<Protocol>(match.handle);
    rest = ByteSpan(path).subspan(match.path_size);
  }

  Protocol* protocol;
  ByteSpan rest;
};

// The contents of each node; an error if one is not of the same kind as `model`.
Result<std::vector<ByteSpan>> NodeContents(ByteSpan path, const Bytes& model) {
  std::vector<ByteSpan> contents;
  for (ByteSpan nodes = NodesOf(path.data()); !nodes.empty();) {
    const auto node = Load<DevicePathProtocol>(nodes.data());
    if (!Equal(nodes.first(2), ByteSpan(model).first(2))) return Status::kNotFound;
    contents.push_back(nodes.first(node.length).subspan(sizeof node));
    nodes = nodes.subspan(node.length);
  }
  if (contents.empty()) return Status::kNotFound;
  return contents;
}

Result<Bytes> Read(const Source<uefi::FirmwareVolume2Protocol>& source) {
  const auto file = TRY(ReadAt<Guid>(TRY(NodeContents(source.rest, FirmwareFileNode({}))).front(), 0));
  void* section = nullptr;
  size_t size = 0;
  uint32_t authentication = 0;
  TRY(source.protocol->ReadSection(source.protocol, &file, uefi::SectionType::kPe32, 0, &section, &size,
                                   &authentication));
  Bytes bytes = Copy(BytesAt(section, size));
  Machine().pool.Free(section);
  return bytes;
}

Result<Bytes> Read(const Source<uefi::SimpleFileSystemProtocol>& source) {
  Text name;
  for (const ByteSpan part : TRY(NodeContents(source.rest, FileNode(u"")))) name += u"\\" + TextFromBytes(part);
  uefi::FileProtocol* root = nullptr;
  TRY(source.protocol->OpenVolume(source.protocol, &root));
  const ScopeExit close_root([&] { Discard(root->Close(root)); });
  uefi::FileProtocol* file = nullptr;
  TRY(root->Open(root, &file, name.c_str(), uefi::kFileModeRead, 0));
  const ScopeExit close_file([&] { Discard(file->Close(file)); });

  size_t size = 0x1000;  // More than any of our programs has.
  Bytes bytes(size);
  TRY(file->Read(file, &size, bytes.data()));
  bytes.resize(size);
  return bytes;
}

Result<Bytes> Read(const Source<uefi::LoadFileProtocol>& source, bool boot_policy) {
  const auto* const rest = reinterpret_cast<const DevicePathProtocol*>(source.rest.data());
  size_t size = 0;
  const Status probe = source.protocol->LoadFile(source.protocol, rest, boot_policy, &size, nullptr);
  if (probe != Status::kBufferTooSmall) return Status::kNotFound;
  Bytes bytes(size);
  TRY(source.protocol->LoadFile(source.protocol, rest, boot_policy, &size, bytes.data()));
  return bytes;
}

}  // namespace

Bytes Images::Program(std::string name, Entry entry) {
  const Bytes bytes = TerminatedBytes("MZ simulated program " + std::to_string(executables_.size()));
  executables_.push_back({bytes, std::move(name), std::move(entry)});
  return bytes;
}

void Images::Place(ByteSpan device_path, ByteSpan program) { placed_.emplace_back(Copy(device_path), Copy(program)); }

std::vector<std::string> Images::StartedNames() const {
  std::vector<std::string> names;
  for (const Start& start : started) names.push_back(start.name);
  return names;
}

Result<Bytes> Images::Fetch(const Bytes& path, bool boot_policy) const {
  if (path.empty()) return Status::kNotFound;
  for (const auto& [place, program] : placed_) {
    if (place == path) return program;
  }
  if (const Source<uefi::FirmwareVolume2Protocol> source(path); source.protocol) return Read(source);
  if (const Source<uefi::SimpleFileSystemProtocol> source(path); source.protocol) return Read(source);
  if (const Source<uefi::LoadFileProtocol> source(path); source.protocol) return Read(source, boot_policy);
  return Status::kNotFound;
}

Status Images::LoadImage(bool boot_policy, uefi::Handle parent, const DevicePathProtocol* path, const void* source,
                         size_t source_size, uefi::Handle* image) {
  Handles& handles = Machine().handles;
  if (!image || !handles.Find<uefi::LoadedImageProtocol>(parent)) return Status::kInvalidParameter;
  const Bytes device_path = requested.emplace_back(path ? MakePath({NodesOf(path)}) : Bytes());
  TRY(load_status);
  const Result<Bytes> bytes = source ? Copy(BytesAt(source, source_size)) : Fetch(device_path, boot_policy);
  if (!bytes) return Status::kNotFound;
  const auto executable = std::find_if(executables_.begin(), executables_.end(), [&](const Executable& each) {
    return bytes->size() >= each.bytes.size() && std::equal(each.bytes.begin(), each.bytes.end(), bytes->begin());
  });
  if (executable == executables_.end()) return Status::kUnsupported;

  Loaded& loaded = loaded_.emplace_back(Loaded{&*executable, device_path});
  loaded.protocol.revision = uefi::LoadedImageProtocol::kRevision;
  loaded.protocol.parent_handle = parent;
  loaded.protocol.system_table = &uefi::System();
  loaded.protocol.image_code_type = static_cast<uint32_t>(uefi::MemoryType::kLoaderCode);
  loaded.protocol.image_data_type = static_cast<uint32_t>(uefi::MemoryType::kLoaderData);
  if (path) {
    const Handles::Match device = handles.Nearest(path, DevicePathProtocol::kGuid);
    loaded.protocol.device_handle = device.handle;
    loaded.protocol.file_path = reinterpret_cast<DevicePathProtocol*>(&loaded.device_path[device.path_size]);
  }
  *image = loaded.handle = handles.Install(&loaded.protocol);
  handles.Install(uefi::kLoadedImageDevicePathGuid, AsProtocol(loaded.device_path), loaded.handle);
  return Status::kSuccess;
}

Status Images::StartImage(uefi::Handle image, size_t* exit_data_size, char16_t** exit_data) {
  Loaded* const loaded = Find(image);
  if (!loaded || std::exchange(loaded->started, true)) return Status::kInvalidParameter;
  const Executable& executable = *loaded->executable;
  started.push_back({executable.name, loaded->device_path,
                     Copy(BytesAt(loaded->protocol.load_options, loaded->protocol.load_options_size))});
  const Status status = executable.entry ? executable.entry(image) : Status::kSuccess;
  if (exit_data_size) *exit_data_size = 0;
  if (exit_data) *exit_data = nullptr;
  Discard(UnloadImage(image));  // Every program is an application, and those go when they return.
  return status;
}

Status Images::UnloadImage(uefi::Handle image) {
  if (!Find(image)) return Status::kInvalidParameter;
  Machine().handles.Remove(image);
  loaded_.remove_if([&](const Loaded& loaded) { return loaded.handle == image; });
  return Status::kSuccess;
}

Images::Loaded* Images::Find(uefi::Handle image) {
  const auto loaded =
      std::find_if(loaded_.begin(), loaded_.end(), [&](const Loaded& each) { return each.handle == image; });
  return loaded == loaded_.end() ? nullptr : &*loaded;
}

}  // namespace sim
