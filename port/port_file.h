// Opens files by name: "file://" and a path is looked for on every volume, the program's own first; any other name is
// one of the files built into the program.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "port/file_handle.h"

namespace port {

inline constexpr std::string_view kBuiltInFont = "DroidSans.ttf";

// The contents of a built-in file. Its name must match exactly.
Result<ByteSpan> FindMemoryFile(std::string_view name);

class PortFile {
 public:
  explicit PortFile(ByteSpan contents) : contents_(contents) {}
  explicit PortFile(std::unique_ptr<FileHandle> device) : device_(std::move(device)) {}

  uint64_t Size() const { return device_ ? device_->Size() : contents_.size(); }

  // Returns how many bytes were read: none on failure, and none when the file has fewer left than `buffer` takes.
  size_t Read(MutableByteSpan buffer);
  Status Seek(uint64_t offset, SeekOrigin origin);

  // The whole of a file that has just been opened.
  Result<Bytes> ReadAll();

 private:
  std::unique_ptr<FileHandle> device_;

  // Without a device.
  ByteSpan contents_;
  size_t position_ = 0;
};

// Bits of the mode.
inline constexpr uint16_t kOpenRead = 1;
inline constexpr uint16_t kOpenWrite = 2;

Result<PortFile> PortFileOpen(std::string_view name, uint16_t mode);
inline Result<PortFile> PortFileOpenRead(std::string_view name) { return PortFileOpen(name, kOpenRead); }

}  // namespace port
