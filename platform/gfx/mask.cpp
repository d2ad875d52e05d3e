/*
 * Allocates zeroed coverage without throwing, and sets the bounds only once there is memory behind
 * them.
 */
#include "platform/gfx/mask.h"

#include <new>

namespace gfx {

Mask::Mask(const IntRect& bounds) {
  if (bounds.empty()) return;
  const size_t size = static_cast<size_t>(bounds.width()) * static_cast<size_t>(bounds.height());
  coverage_.reset(new (std::nothrow) uint8_t[size]());
  if (coverage_) bounds_ = bounds;
}

}  // namespace gfx
