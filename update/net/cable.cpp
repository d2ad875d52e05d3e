#include "update/net/cable.h"

#include "platform/uefi/dhcp4.h"
#include "update/net/completion.h"
#include "update/net/logging.h"
#include "update/net/service_child.h"

namespace update {
namespace {

// Asks for the subnet mask, the router and the name server.
constexpr uint8_t kParameterRequestList[] = {55, 3, 1, 3, 6};

constexpr int kClockChangesAllowed = 10;
constexpr uefi::Duration kPause = uefi::Milliseconds(500);
// Ends the wait on a machine whose clock stands still.
constexpr int kMostPauses = 24;

uint8_t ClockSecond() {
  uefi::Time now = {};
  Discard(uefi::Runtime().GetTime(&now, nullptr));
  return now.second;
}

Status AwaitExchange(const Completion& exchange) {
  uint8_t second = ClockSecond();
  for (int changes = 0, pauses = 0; !exchange.done(); ++pauses) {
    const uint8_t now = ClockSecond();
    if (std::exchange(second, now) != now) ++changes;
    if (changes > kClockChangesAllowed || pauses == kMostPauses) return Status::kTimeout;
    uefi::Stall(kPause);
  }
  return Status::kSuccess;
}

Status RunExchange(uefi::Dhcp4Protocol* dhcp, uefi::Dhcp4ConfigData config) {
  const uint8_t* options[] = {kParameterRequestList};
  config.option_count = std::size(options);
  config.options = options;
  TRY(LogFailure(dhcp->Configure(dhcp, &config), "Cable_Init DHCP configurature fail -%r!"));

  Completion exchange;
  uefi::CompletionToken token;
  TRY(LogFailure(exchange.Arm(token), "Cable_Init create event fail -%r!"));
  TRY(LogFailure(dhcp->Start(dhcp, token.event), "Cable_Init start fail -%r!"));
  const Status status = LogFailure(AwaitExchange(exchange), "Cable_Init timeout fail -%r!");
  // An exchange that is still running would signal the event after it is closed.
  if (IsError(status)) Discard(dhcp->Stop(dhcp));
  return status;
}

}  // namespace

Result<RouteTable> StartCable(uefi::Handle controller, uefi::Handle agent) {
  constexpr std::string_view kNoChild = "Cable_Init create service child fail -%r!";
  ServiceChild<uefi::Dhcp4Protocol> dhcp;
  TRY(dhcp.Open(controller, agent, {kNoChild, kNoChild, "Cable_Init open protocol fail -%r!"}));

  uefi::Dhcp4ModeData mode = {};
  TRY(dhcp->GetModeData(dhcp.get(), &mode));
  if (mode.state == uefi::Dhcp4State::kBound) {
    Log("Cable_Init DHCP already complete!");
  } else {
    TRY(RunExchange(dhcp.get(), mode.config));
    TRY(dhcp->GetModeData(dhcp.get(), &mode));
    if (mode.state != uefi::Dhcp4State::kBound) return LogFailure(Status::kNoMapping, "Cable_Init start fail -%r!");
  }

  Log("Cable_Init start success:");
  for (const Ipv4Address& address : {mode.client_address, mode.subnet_mask, mode.router_address}) {
    LogAddress("    ", address);
  }
  return RouteTable{mode.client_address, mode.subnet_mask, {{.gateway = mode.router_address}}};
}

}  // namespace update
