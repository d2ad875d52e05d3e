// Collects what the product reports through the status-code service. Set SIM_LOG to see the lines as they come.
#pragma once

#include <string>
#include <vector>

#include "platform/uefi/status_code.h"

namespace sim {

class StatusLog {
 public:
  struct Code {
    uint32_t type;
    uint32_t value;

    bool operator==(const Code&) const = default;
  };

  StatusLog();

  bool Contains(std::string_view text) const;

  uefi::StatusCodeProtocol* protocol() { return &protocol_; }

  std::vector<std::string> lines;  // Debug text, without newlines.
  std::vector<Code> codes;         // Everything else.

 private:
  void AddLine(std::string line);

  uefi::StatusCodeProtocol protocol_{};
};

}  // namespace sim
