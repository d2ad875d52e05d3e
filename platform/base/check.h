// Assertions, which are for our own bugs only: outside input is answered with a status.
#pragma once

inline namespace platform {

// Logs the broken condition and stops the machine.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

}  // namespace platform

#define CHECK(condition) \
  (__builtin_expect(!!(condition), 1) ? void() : ::AssertionFailed(#condition, __FILE_NAME__, __LINE__))
