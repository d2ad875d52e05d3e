#include "platform/base/check.h"

#include <cstdlib>

#include "platform/base/log.h"

inline namespace platform {

void AssertionFailed(const char* condition, const char* file, int line) {
  Log("%a:%d: check failed: %a", file, line, condition);
  std::abort();
}

}  // namespace platform
