// The flash utility is built on the front end, so it is reached through the function that the driver's entry hands in.
#include "frontend/front_end.h"
#include "platform/base/log.h"

namespace frontend {
namespace {

using Runner = void (*)();
constinit Runner flash_utility = nullptr;

}  // namespace

void AttachFlashUtility(void (*run_flash_utility)()) { flash_utility = run_flash_utility; }

void OpenFlashUtility() {
  if (flash_utility == nullptr) {
    Log("setup: this image has no flash utility");
    return;
  }
  flash_utility();
}

}  // namespace frontend
