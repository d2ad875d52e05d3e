#include "platform/runtime/allocation.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "platform/base/bytes.h"
#include "platform/uefi/system_table.h"

namespace runtime {
namespace {

constexpr size_t kAlignment = 16;
constexpr size_t kPoolAlignment = 8;

// Lies just before the block.
struct Header {
  static constexpr uint32_t kPoolSignature = 0x7061'6568;   // "heap": a pool buffer of its own
  static constexpr uint32_t kPagesSignature = 0x6567'6170;  // "page": pages of its own, the header at their start
  static constexpr uint32_t kSmallSignature = 0x6C6C'6D73;  // "smll": a slot of a chunk

  uint32_t signature;
  uint32_t offset;  // Back to the start of the pool buffer, or of the chunk.
  size_t size;      // As asked for.
};
static_assert(sizeof(Header) == kAlignment);

constexpr size_t kOverhead = sizeof(Header) + kAlignment - kPoolAlignment;
// The pool adds its own overhead to a size without looking for an overflow.
constexpr size_t kLargestSize = SIZE_MAX / 2;

// The pool's large buffers cost far more than whole pages, to take and to give back.
constexpr size_t kSmallestPagedSize = 2 * uefi::kPageSize;

size_t PagesFor(size_t size) { return (size + sizeof(Header) + uefi::kPageSize - 1) / uefi::kPageSize; }

// --- Small blocks. A page's texts, vectors and nodes are mostly a few dozen bytes each, and the pool costs
// microseconds a call, so they are cut from chunks of pages, one size class a chunk. An empty chunk goes back to the
// firmware unless it is the last of its class with room, which is kept until ReleaseUnusedMemory.

constexpr std::array<size_t, 12> kClassSizes = {16, 32, 48, 64, 96, 128, 192, 256, 384, 512, 768, 1024};
constexpr size_t kChunkPages = 8;
constexpr size_t kChunkBytes = kChunkPages * uefi::kPageSize;

struct FreeSlot {
  FreeSlot* next;
};

struct Chunk {
  Chunk* next;  // In the class's list of chunks with room; `listed` says whether it is there.
  Chunk* previous;
  FreeSlot* free;        // Slots given back, each after its header.
  std::byte* untouched;  // Slots never handed out begin here.
  std::byte* end;
  uint32_t live;
  uint8_t size_class;
  bool listed;
};

// The class lists are changed at the highest level at which the firmware's memory services may be called, so that no
// event's code comes in between.
class [[nodiscard]] HeapLock {
 public:
  HeapLock() : previous_(uefi::Boot().RaiseTpl(uefi::Tpl::kNotify)) {}
  HeapLock(const HeapLock&) = delete;
  HeapLock& operator=(const HeapLock&) = delete;
  ~HeapLock() { uefi::Boot().RestoreTpl(previous_); }

 private:
  uefi::Tpl previous_;
};

// Below every lifetime: the heap that the states of all of them live in.
constinit std::array<Chunk*, kClassSizes.size()> chunks_with_room{};

std::nullptr_t Fail(int error_number) {
  errno = error_number;
  return nullptr;
}

Header* HeaderOf(void* block) {
  Header* header = static_cast<Header*>(block) - 1;
  switch (header->signature) {
    case Header::kPoolSignature:
    case Header::kPagesSignature:
    case Header::kSmallSignature:
      return header;
    default:
      return Fail(EFAULT);
  }
}

size_t ClassOf(size_t size) {
  return static_cast<size_t>(std::ranges::lower_bound(kClassSizes, size) - kClassSizes.begin());
}

size_t SlotBytes(const Chunk& chunk) { return sizeof(Header) + kClassSizes[chunk.size_class]; }

void List(Chunk& chunk) {
  Chunk*& head = chunks_with_room[chunk.size_class];
  chunk.previous = nullptr;
  chunk.next = head;
  if (head != nullptr) head->previous = &chunk;
  head = &chunk;
  chunk.listed = true;
}

void Unlist(Chunk& chunk) {
  if (chunk.previous != nullptr) {
    chunk.previous->next = chunk.next;
  } else {
    chunks_with_room[chunk.size_class] = chunk.next;
  }
  if (chunk.next != nullptr) chunk.next->previous = chunk.previous;
  chunk.listed = false;
}

void ReleaseChunk(Chunk& chunk) {
  Unlist(chunk);
  Discard(uefi::Boot().FreePages(reinterpret_cast<uintptr_t>(&chunk), kChunkPages));
}

Chunk* NewChunk(size_t size_class) {
  uefi::PhysicalAddress memory = 0;
  if (IsError(uefi::Boot().AllocatePages(uefi::AllocateType::kAnyPages, uefi::MemoryType::kLoaderData, kChunkPages,
                                         &memory))) {
    return nullptr;
  }
  auto* chunk = new (reinterpret_cast<void*>(memory)) Chunk{};
  chunk->size_class = static_cast<uint8_t>(size_class);
  chunk->untouched = reinterpret_cast<std::byte*>(AlignUp(reinterpret_cast<uintptr_t>(chunk + 1), kAlignment));
  const size_t slots = (reinterpret_cast<std::byte*>(memory) + kChunkBytes - chunk->untouched) / SlotBytes(*chunk);
  chunk->end = chunk->untouched + slots * SlotBytes(*chunk);
  List(*chunk);
  return chunk;
}

bool IsFull(const Chunk& chunk) { return chunk.free == nullptr && chunk.untouched == chunk.end; }

void* AllocateSmall(size_t size) {
  const size_t size_class = ClassOf(size);
  const HeapLock lock;
  Chunk* chunk = chunks_with_room[size_class];
  if (chunk == nullptr) chunk = NewChunk(size_class);
  if (chunk == nullptr) return Fail(ENOMEM);

  std::byte* slot;
  if (chunk->free != nullptr) {
    slot = reinterpret_cast<std::byte*>(chunk->free) - sizeof(Header);
    chunk->free = chunk->free->next;
  } else {
    slot = chunk->untouched;
    chunk->untouched += SlotBytes(*chunk);
  }
  ++chunk->live;
  if (IsFull(*chunk)) Unlist(*chunk);
  const auto offset = static_cast<uint32_t>(slot - reinterpret_cast<std::byte*>(chunk));
  return new (slot) Header{Header::kSmallSignature, offset, size} + 1;
}

void FreeSmall(Header* header) {
  auto* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::byte*>(header) - header->offset);
  const HeapLock lock;
  header->signature = 0;
  auto* slot = reinterpret_cast<FreeSlot*>(header + 1);
  slot->next = chunk->free;
  chunk->free = slot;
  --chunk->live;
  if (!chunk->listed) List(*chunk);
  const bool last_with_room = chunks_with_room[chunk->size_class] == chunk && chunk->next == nullptr;
  if (chunk->live == 0 && !last_with_room) ReleaseChunk(*chunk);
}

void* AllocatePages(size_t size) {
  uefi::PhysicalAddress memory = 0;
  if (IsError(uefi::Boot().AllocatePages(uefi::AllocateType::kAnyPages, uefi::MemoryType::kLoaderData, PagesFor(size),
                                         &memory))) {
    return Fail(ENOMEM);
  }
  return new (reinterpret_cast<void*>(memory)) Header{Header::kPagesSignature, 0, size} + 1;
}

void* AllocateFromPool(size_t size) {
  void* buffer = nullptr;
  if (IsError(uefi::Boot().AllocatePool(uefi::MemoryType::kLoaderData, size + kOverhead, &buffer))) {
    return Fail(ENOMEM);
  }
  const auto address = reinterpret_cast<uintptr_t>(buffer);
  const auto offset = static_cast<uint32_t>(AlignUp(address, kAlignment) - address);
  return new (static_cast<std::byte*>(buffer) + offset) Header{Header::kPoolSignature, offset, size} + 1;
}

}  // namespace

void* Allocate(size_t size) {
  if (size == 0) return Fail(EINVAL);
  if (size > kLargestSize) return Fail(ENOMEM);
  if (size <= kClassSizes.back()) return AllocateSmall(size);
  return size + sizeof(Header) >= kSmallestPagedSize ? AllocatePages(size) : AllocateFromPool(size);
}

void* AllocZeroed(size_t size) {
  void* block = Allocate(size);
  return block != nullptr ? std::memset(block, 0, size) : nullptr;
}

void* Reallocate(void* block, size_t size) {
  if (block == nullptr) return size == 0 ? nullptr : Allocate(size);
  Header* header = HeaderOf(block);
  if (header == nullptr) return nullptr;
  // A block whose slot or pages have room stays where it is.
  const bool fits = header->signature == Header::kSmallSignature ? ClassOf(size) == ClassOf(header->size)
                    : header->signature == Header::kPagesSignature
                        ? size + sizeof(Header) >= kSmallestPagedSize && PagesFor(size) == PagesFor(header->size)
                        : false;
  if (size != 0 && fits) {
    header->size = size;
    return block;
  }

  void* moved = nullptr;
  if (size != 0) {
    moved = Allocate(size);
    if (moved == nullptr) return nullptr;
    std::memcpy(moved, block, std::min(size, header->size));
  }
  Free(block);
  return moved;
}

void Free(void* block) {
  Header* header = block != nullptr ? HeaderOf(block) : nullptr;
  if (header == nullptr) return;
  switch (header->signature) {
    case Header::kSmallSignature:
      return FreeSmall(header);
    case Header::kPagesSignature:
      header->signature = 0;
      Discard(uefi::Boot().FreePages(reinterpret_cast<uintptr_t>(header), PagesFor(header->size)));
      return;
    default:
      header->signature = 0;
      Discard(uefi::Boot().FreePool(reinterpret_cast<std::byte*>(header) - header->offset));
  }
}

void ReleaseUnusedMemory() {
  const HeapLock lock;
  for (Chunk* first : chunks_with_room) {
    for (Chunk* chunk = first; chunk != nullptr;) {
      Chunk* const next = chunk->next;
      if (chunk->live == 0) ReleaseChunk(*chunk);
      chunk = next;
    }
  }
}

}  // namespace runtime
