#include "port/file_handle.h"

#include <algorithm>

namespace port {

Status FileHandle::Seek(uint64_t offset, SeekOrigin origin) {
  if (origin > SeekOrigin::kEnd) return Status::kNotFound;
  if (origin == SeekOrigin::kEnd && offset != 0) return Status::kUnsupported;
  const uint64_t base = origin == SeekOrigin::kSet ? 0 : origin == SeekOrigin::kCurrent ? position_ : size_;
  if (offset > size_ - base) return Status::kNotFound;
  position_ = base + offset;
  return Status::kSuccess;
}

Result<size_t> FileHandle::Read(MutableByteSpan buffer) {
  if (buffer.size() > size_ - position_) return Status::kEndOfFile;
  const size_t count = std::min(TRY(ReadAt(position_, buffer)), buffer.size());
  position_ += count;
  return count;
}

}  // namespace port
