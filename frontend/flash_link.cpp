// The flash utility is built on the front end, so it is reached through the function that the driver's entry hands in.
#include "frontend/front_end.h"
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
