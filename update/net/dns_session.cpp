#include "update/net/dns_session.h"

#include "update/net/dns_message.h"
#include "update/net/logging.h"
#include "update/net/time_random.h"

namespace update {

DnsSession::DnsSession(uefi::Handle agent, Ipv4Address subnet_mask)
    : agent_(agent), udp_(CurrentAddresses().station_address, subnet_mask, CurrentAddresses().dns_server_address) {}

Status DnsSession::Connect(uefi::Handle controller, const RouteTable* routes) {
  if (controller == nullptr) return Status::kAborted;
  TRY(LogFailure(udp_.OpenUdp4Child(controller, agent_), "Open Udp4 Protocol Fail"));
  TRY(LogFailure(udp_.ConfigureUdp4Instance(), "Configure UDP4 Instance Fail"));
  if (routes != nullptr) TRY(LogFailure(udp_.DnsAddRoutes(*routes), "DNS add route table fail"));
  return udp_.ReadStationPort();
}

Status DnsSession::GetIPbyName(std::string_view host) {
  const auto transaction_id = static_cast<uint16_t>(TimeRandom());
  Log("DNS_GetIPbyName TransactionID = %X", transaction_id);
  const Bytes query = TRY(BuildDnsQuery(transaction_id, host));
  TRY(LogFailure(udp_.DNSTransmit(query), "DNSTransmit Fail"));

  Log("DNS Receive");
  const Bytes response = TRY(LogFailure(udp_.UDPReceive(), "DNS Receive Fail: %r"));
  Log("RxData size = %d", response.size());
  Log("%s", HexDump(response));

  CurrentAddresses().remote_ip = TRY(DnsCheckResponse(query, response));
  LogAddress("RemoteIP = ", CurrentAddresses().remote_ip);
  return Status::kSuccess;
}

}  // namespace update
