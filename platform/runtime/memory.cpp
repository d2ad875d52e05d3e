// The C library's memory functions. They move 16 bytes at a time in plain loops, which an emulator runs several times
// faster than the processor's string instructions.

#include <cstddef>
#include <cstdint>

namespace {

using Chunk [[gnu::vector_size(16), gnu::aligned(1), gnu::may_alias]] = unsigned char;
using Word [[gnu::aligned(1), gnu::may_alias]] = uint64_t;

template <typename Unit>
void CopyForwards(unsigned char*& to, const unsigned char*& from, size_t& size) {
#pragma GCC unroll 4
  for (; size >= sizeof(Unit); size -= sizeof(Unit), to += sizeof(Unit), from += sizeof(Unit)) {
    Unit unit;
    __builtin_memcpy(&unit, from, sizeof(Unit));
    __builtin_memcpy(to, &unit, sizeof(Unit));
  }
}

void CopyBackwards(unsigned char* to, const unsigned char* from, size_t size) {
  while (size >= sizeof(Chunk)) {
    size -= sizeof(Chunk);
    *reinterpret_cast<Chunk*>(to + size) = *reinterpret_cast<const Chunk*>(from + size);
  }
  while (size-- > 0) to[size] = from[size];
}

}  // namespace

extern "C" {

void* memmove(void* destination, const void* source, size_t size) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  const bool overwrites_unread = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  if (overwrites_unread) {
    CopyBackwards(to, from, size);
  } else {
    CopyForwards<unsigned __int128>(to, from, size);
    CopyForwards<uint32_t>(to, from, size);
    CopyForwards<uint8_t>(to, from, size);
  }
  return destination;
}

[[gnu::alias("memmove")]] void* memcpy(void* destination, const void* source, size_t size);

void* memset(void* destination, int value, size_t size) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto byte = static_cast<unsigned char>(value);
  const Chunk chunk = Chunk{} + byte;
#pragma GCC unroll 4
  for (; size >= sizeof(Chunk); size -= sizeof(Chunk), to += sizeof(Chunk)) *reinterpret_cast<Chunk*>(to) = chunk;
  while (size-- > 0) *to++ = byte;
  return destination;
}

int memcmp(const void* left, const void* right, size_t size) {
  const auto* a = static_cast<const unsigned char*>(left);
  const auto* b = static_cast<const unsigned char*>(right);
  size_t at = 0;
  while (size - at >= sizeof(Word) &&
         *reinterpret_cast<const Word*>(a + at) == *reinterpret_cast<const Word*>(b + at)) {
    at += sizeof(Word);
  }
  for (; at < size; ++at) {
    if (a[at] != b[at]) return a[at] - b[at];
  }
  return 0;
}

}  // extern "C"
