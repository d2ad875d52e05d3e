// Each step of the network clients logs its own failure, so that a log shows where a connection went wrong.
#pragma once

#include "platform/base/log.h"
#include "platform/base/result.h"
#include "platform/uefi/network_address.h"

namespace update {

// Passes a Status or a Result through. For an error it logs `message`, in which %r stands for the status.
template <typename Outcome>
Outcome LogFailure(Outcome outcome, std::string_view message) {
  if (const Status status = try_detail::StatusOf(outcome); IsError(status)) Log(message, status);
  return outcome;
}

// Logs why input was refused, and gives the status for it.
template <typename... Arguments>
Status Refuse(std::string_view reason, const Arguments&... arguments) {
  Log(reason, arguments...);
  return Status::kProtocolError;
}

inline void LogAddress(std::string_view label, const uefi::Ipv4Address& address) {
  Log("%a%d.%d.%d.%d", label, address[0], address[1], address[2], address[3]);
}

inline Text HexDump(ByteSpan bytes) {
  Text dump;
  for (const std::byte byte : bytes) dump += Format(u"%02x ", byte);
  return dump;
}

}  // namespace update
