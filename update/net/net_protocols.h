// The five interfaces through which the update page reaches the network clients. They are installed together on one
// handle; nothing else in the system uses them, so their arguments are our own types.
#pragma once

#include <memory>

#include "update/net/dns_session.h"
#include "update/net/http_session.h"
#include "update/net/pppoe/service.h"

namespace update {

using Controllers = std::vector<uefi::Handle>;

struct CableProtocol {
  static constexpr Guid kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

  uefi::Handle image;
  Status(EFIAPI* DeviceHandle)(CableProtocol* self, Controllers* controllers);
  Status(EFIAPI* Start)(CableProtocol* self, uefi::Handle controller, RouteTable* routes);
  // The lease is not given back.
  Status(EFIAPI* Stop)(CableProtocol* self);
};

struct PppoeProtocol {
  static constexpr Guid kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

  uefi::Handle image;
  uefi::Handle handle;
  Status(EFIAPI* DeviceHandle)(PppoeProtocol* self, Controllers* controllers);
  Status(EFIAPI* PPPOEInit)(PppoeProtocol* self, uefi::Handle controller, std::unique_ptr<PPPOEService>* service,
                            const PppoeConfig* account);
  Status(EFIAPI* Discovery)(PppoeProtocol* self, PPPOEService* service);
  Status(EFIAPI* Session)(PppoeProtocol* self, PPPOEService* service, Ipv4Address* local, Ipv4Address* dns_server);
  Status(EFIAPI* PPPOE_Stop)(PppoeProtocol* self, PPPOEService* service);
};

struct DnsProtocol {
  static constexpr Guid kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

  uefi::Handle image;
  uefi::Handle handle;
  Status(EFIAPI* DNSDeviceHandle)(DnsProtocol* self, Controllers* controllers);
  Status(EFIAPI* DNSInit)(DnsProtocol* self, std::unique_ptr<DnsSession>* session, Ipv4Address subnet_mask);
  Status(EFIAPI* DNSConnect)(DnsProtocol* self, uefi::Handle controller, const RouteTable* routes, DnsSession* session);
  Status(EFIAPI* GetIPbyName)(DnsProtocol* self, DnsSession* session, const char* host);
  // Looks up the build's download host.
  Status(EFIAPI* DNS_GetIdxIPbyName)(DnsProtocol* self, DnsSession* session);
};

struct HttpProtocol {
  static constexpr Guid kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

  uefi::Handle image;
  uefi::Handle handle;
  HttpSession* session;  // Set by the caller once it is connected.
  Status(EFIAPI* DeviceHandle)(HttpProtocol* self, Controllers* controllers);
  // Always succeeds; a text that is no address leaves `address` as it was.
  Status(EFIAPI* ParseIPv4Text)(const char16_t* text, Ipv4Address* address);
  Status(EFIAPI* HTTPInit)(HttpProtocol* self, std::unique_ptr<HttpSession>* session, Ipv4Address station,
                           Ipv4Address subnet_mask);
  Status(EFIAPI* HTTPConnect)(HttpProtocol* self, uefi::Handle controller, const RouteTable* routes,
                              HttpSession* session);
  Status(EFIAPI* GET_Idx)(HttpProtocol* self, HttpSession* session, const char* host, const char* path);
  void* reserved;
  Status(EFIAPI* HTTPDisconnect)(HttpProtocol* self, HttpSession* session);
};

struct DownloadProtocol {
  static constexpr Guid kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  HttpSession* session;  // Set by the caller once it is connected.
  Status(EFIAPI* Download_File)(DownloadProtocol* self, const char* host, const char* path, bool unzip,
                                bool copy_to_usb, Bytes* file);
  Status(EFIAPI* GetDownloadProgress)(DownloadProtocol* self, uint64_t* total, uint64_t* received);
};

struct NetProtocolRecords {
  DnsProtocol* dns;
  HttpProtocol* http;
  PppoeProtocol* pppoe;
  CableProtocol* cable;
  DownloadProtocol* download;
};

// Installs the five the first time, and opens them for the image. They stay for the rest of the boot.
Result<NetProtocolRecords> InstallNetProtocols(uefi::Handle image);

}  // namespace update
