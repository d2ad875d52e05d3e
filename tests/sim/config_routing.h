// The simulated HII configuration routing.
#pragma once

#include "platform/uefi/hii_config_routing.h"
#include "tests/sim/binding.h"
#include "tests/sim/config_strings.h"

namespace sim {

// As in real firmware: the path in a string's header chooses the driver; storage that the driver's forms declare as an
// EFI variable is read and written here, without asking the driver; a request without elements stands for all the
// storage's questions; and the defaults that the forms give follow an answer under "ALTCFG=0000".
class ConfigRouting {
 public:
  ConfigRouting();

  uefi::HiiConfigRoutingProtocol* protocol() { return &protocol_; }

  std::vector<Text> extracted;  // Every request so far.
  std::vector<Text> routed;     // Every configuration so far.

 private:
  Status ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results);
  Status RouteConfig(const char16_t* configuration, const char16_t** progress);
  Status BlockToConfig(const char16_t* request, const void* block, size_t block_size, char16_t** configuration,
                       const char16_t** progress);
  Status ConfigToBlock(const char16_t* configuration, void* block, size_t* block_size, const char16_t** progress);

  Interface<uefi::HiiConfigRoutingProtocol> protocol_{this};
};

}  // namespace sim
