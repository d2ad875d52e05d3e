// An open file or device, read like a row of bytes. Each kind of device has a subclass: see file_kinds.h.
#pragma once

#include <cstdint>

#include "platform/base/bytes.h"

namespace port {

enum class SeekOrigin : uint32_t { kSet = 0, kCurrent = 1, kEnd = 2 };

class FileHandle {
 public:
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  virtual ~FileHandle() = default;

  uint64_t Size() const { return size_; }

  // kNotFound for a position beyond the end; from the end, only offset 0 is supported.
  virtual Status Seek(uint64_t offset, SeekOrigin origin);

  // Returns how many bytes the device gave. A request that passes the end reads nothing, and fails with kEndOfFile.
  virtual Result<size_t> Read(MutableByteSpan buffer);

 protected:
  explicit FileHandle(uint64_t size) : size_(size) {}

 private:
  // The range lies within Size().
  virtual Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) = 0;

  uint64_t size_;
  uint64_t position_ = 0;
};

}  // namespace port
