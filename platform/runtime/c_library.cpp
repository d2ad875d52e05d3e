// The part of the C library that has to do with the machine: the heap, errno and giving up.

#include <cassert>
#include <cerrno>
#include <cstdlib>

#include "platform/runtime/allocation.h"
#include "platform/runtime/start.h"

extern "C" {

void* malloc(size_t size) noexcept { return runtime::Allocate(size); }

void* calloc(size_t count, size_t size) noexcept {
  size_t total = 0;
  if (__builtin_mul_overflow(count, size, &total)) {
    errno = ENOMEM;
    return nullptr;
  }
  return runtime::AllocZeroed(total);
}

void* realloc(void* block, size_t size) noexcept { return runtime::Reallocate(block, size); }

void free(void* block) noexcept { runtime::Free(block); }

int* __errno_location() noexcept {
  static constinit int error_number = 0;
  return &error_number;
}

void abort() noexcept { runtime::Fatal("aborted"); }

void exit(int) noexcept { runtime::Fatal("a library called exit"); }

void __assert_fail(const char* condition, const char*, unsigned, const char*) noexcept { runtime::Fatal(condition); }

}  // extern "C"
