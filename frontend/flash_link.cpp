#include "frontend/flash_link.h"

#include "platform/base/lifetime.h"
#include "platform/base/log.h"

namespace frontend {
namespace {

// Handed in once by the driver's entry.
struct FlashLink {
  void (*run)() = nullptr;
};

FlashLink& Link() { return StateOf<Lifetime::kBoot, FlashLink>(); }

}  // namespace

void AttachFlashUtility(void (*run_flash_utility)()) { Link().run = run_flash_utility; }

void OpenFlashUtility() {
  if (Link().run == nullptr) {
    Log("setup: this image has no flash utility");
    return;
  }
  Link().run();
}

}  // namespace frontend
