// What the compiler and the C++ library's headers expect to be linked with. Nothing can be thrown, so whatever would
// be stops the machine.

#include <algorithm>
#include <new>

#include "platform/runtime/allocation.h"
#include "platform/runtime/start.h"

using runtime::Fatal;

void* operator new(size_t size, const std::nothrow_t&) noexcept { return runtime::Allocate(std::max<size_t>(size, 1)); }
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }

void* operator new(size_t size) {
  void* block = operator new(size, std::nothrow);
  if (block == nullptr) Fatal("out of memory");
  return block;
}
void* operator new[](size_t size) { return operator new(size); }

void operator delete(void* block) noexcept { runtime::Free(block); }
void operator delete(void* block, size_t) noexcept { runtime::Free(block); }
void operator delete[](void* block) noexcept { runtime::Free(block); }
void operator delete[](void* block, size_t) noexcept { runtime::Free(block); }

namespace std {

const nothrow_t nothrow{};

void terminate() noexcept { Fatal("terminated"); }
void __throw_bad_alloc() { Fatal("out of memory"); }
void __throw_bad_array_new_length() { Fatal("an array is too long"); }
void __throw_bad_function_call() { Fatal("an empty function was called"); }
void __throw_invalid_argument(const char* what) { Fatal(what); }
void __throw_length_error(const char* what) { Fatal(what); }
void __throw_logic_error(const char* what) { Fatal(what); }
void __throw_out_of_range(const char* what) { Fatal(what); }
void __throw_out_of_range_fmt(const char* what, ...) { Fatal(what); }

}  // namespace std

extern "C" {

char __libc_single_threaded = 1;
void* __dso_handle = nullptr;

// A module never ends in an orderly way, so the destructors of local statics are not kept.
int __cxa_atexit(void (*)(void*), void*, void*) { return 0; }

void __cxa_pure_virtual() { Fatal("a pure virtual function was called"); }

}  // extern "C"
