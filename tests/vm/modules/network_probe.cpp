// Stands in for the update page, as a boot loader: connects as the variable "NetworkProbe" says, fetches the index and
// downloads its newest file, which every USB stick then holds. Each step logs its outcome, so that a journey can follow
// the real clients against real servers. The variable holds "dhcp", "fixed ADDRESS MASK GATEWAY DNS" or
// "pppoe USER PASSWORD", and then "pause" to wait between the index and the download, as a user would.
#include "platform/base/hardware.h"
#include "platform/base/log.h"
#include "platform/uefi/event.h"
#include "platform/uefi/system_table.h"
#include "platform/uefi/variable.h"
#include "update/net/update_connection.h"

namespace probe {
namespace {

constexpr Guid kProbeGuid = "3C0B5E7A-94D1-4F26-8A3B-61E07C52D9F4"_guid;
constexpr uefi::Duration kUsersPause = uefi::Seconds(3);

std::vector<Text> Words(TextView text) {
  std::vector<Text> words;
  while (!text.empty()) {
    const size_t end = std::min(text.find(u' '), text.size());
    if (end != 0) words.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return words;
}

Result<update::ConnectionType> Parse(const std::vector<Text>& words) {
  if (words.size() == 1 && words[0] == u"dhcp") return update::ConnectionType(update::DhcpLink{});
  if (words.size() == 3 && words[0] == u"pppoe") {
    return update::ConnectionType(
        update::PppoeConfig{TRY(update::Credential::FromText(words[1])), TRY(update::Credential::FromText(words[2]))});
  }
  if (words.size() == 5 && words[0] == u"fixed") {
    update::Ipv4Address addresses[4];
    for (size_t i = 0; i < 4; ++i) {
      const auto address = update::ParseIPv4Text(words[i + 1]);
      if (!address) return Status::kInvalidParameter;
      addresses[i] = *address;
    }
    return update::ConnectionType(update::FixedAddresses{addresses[0], addresses[1], addresses[2], addresses[3]});
  }
  return Status::kInvalidParameter;
}

Status Run() {
  const Bytes setting = TRY(uefi::GetVariableAlloc(u"NetworkProbe", kProbeGuid));
  std::vector<Text> words = Words(Widen(AsciiView(setting)));
  const bool pause = !words.empty() && words.back() == u"pause";
  if (pause) words.pop_back();
  const auto type = TRY(Parse(words));
  update::UpdateConnection connection(TRY(update::InstallNetProtocols(uefi::ImageHandle())));

  const Status connected = connection.ConnectNetwork(type);
  Log("Probe: connected, %r", connected);
  TRY(connected);
  const auto newest = connection.FetchNewest();
  Log("Probe: index, %r", newest.status());
  TRY(newest);
  Log("Probe: newest %ld at %s/%s", newest->version, newest->rom_path, newest->name);
  if (pause) uefi::Stall(kUsersPause);
  const auto file = connection.Download(*newest, nullptr);
  Log("Probe: download, %r", file.status());
  TRY(file);
  Log("Probe: %d bytes", file->size());
  // The page has the copy made once the flash drivers have accepted the file. The probe's files are no BIOS files, so
  // it has it made at once.
  connection.CopyDownloadToUsb(*file);
  return Status::kSuccess;
}

}  // namespace

Status RunNetworkProbe() {
  Log("Probe: done, %r", Run());
  GetHardware().Halt();
  return Status::kAborted;
}

}  // namespace probe
