// The simulated handle database: protocols, who has them open, and who waits for them.
#pragma once

#include <deque>
#include <functional>
#include <list>

#include "platform/uefi/boot_services.h"
#include "tests/sim/support.h"

namespace sim {

class Handles {
 public:
  struct Match {
    uefi::Handle handle = nullptr;
    size_t path_size = 0;  // How many bytes of the path led there.
  };

  // For tests, which these fail if the firmware would refuse. Installing on no handle makes a new one.
  uefi::Handle Install(const Guid& protocol, void* interface, uefi::Handle handle = nullptr);
  template <class Protocol>
  uefi::Handle Install(Protocol* interface, uefi::Handle handle = nullptr) {
    return Install(Protocol::kGuid, interface, handle);
  }
  uefi::Handle AddDevice(ByteSpan device_path);
  // Takes the protocol off every handle, as on a machine that lacks it.
  void Uninstall(const Guid& protocol);
  void Remove(uefi::Handle handle);

  void* Find(uefi::Handle handle, const Guid& protocol) const;
  template <class Protocol>
  Protocol* Find(uefi::Handle handle) const {
    return static_cast<Protocol*>(Find(handle, Protocol::kGuid));
  }
  std::vector<uefi::Handle> With(const Guid& protocol) const;
  // The handle with `protocol` whose device path is the longest beginning of `path`.
  Match Nearest(const void* path, const Guid& protocol) const;

  // How often the protocol has been installed so far. Drivers signal one another by installing and uninstalling.
  size_t TimesInstalled(const Guid& protocol) const;
  void OnInstall(const Guid& protocol, std::function<void()> notify);

  // There is no driver model: these two services only succeed, take a note and call the test's function.
  std::vector<uefi::Handle> connected;
  std::vector<uefi::Handle> disconnected;
  std::function<Status(uefi::Handle)> on_connect;

  // The boot services.
  Status InstallProtocolInterface(uefi::Handle* handle, const Guid* protocol, uefi::InterfaceType type,
                                  void* interface);
  Status ReinstallProtocolInterface(uefi::Handle handle, const Guid* protocol, void* old_interface,
                                    void* new_interface);
  Status UninstallProtocolInterface(uefi::Handle handle, const Guid* protocol, void* interface);
  Status RegisterProtocolNotify(const Guid* protocol, uefi::EventHandle event, void** registration);
  Status LocateHandle(uefi::LocateSearchType search, const Guid* protocol, void* key, size_t* size,
                      uefi::Handle* handles);
  Status LocateHandleBuffer(uefi::LocateSearchType search, const Guid* protocol, void* key, size_t* count,
                            uefi::Handle** handles);
  Status LocateProtocol(const Guid* protocol, void* registration, void** interface);
  Status LocateDevicePath(const Guid* protocol, const uefi::DevicePathProtocol** path, uefi::Handle* device);
  Status OpenProtocol(uefi::Handle handle, const Guid* protocol, void** interface, uefi::Handle agent,
                      uefi::Handle controller, uint32_t attributes);
  Status CloseProtocol(uefi::Handle handle, const Guid* protocol, uefi::Handle agent, uefi::Handle controller);
  Status OpenProtocolInformation(uefi::Handle handle, const Guid* protocol,
                                 uefi::OpenProtocolInformationEntry** entries, size_t* count);
  Status ProtocolsPerHandle(uefi::Handle handle, Guid*** protocols, size_t* count);
  Status ConnectController(uefi::Handle controller, uefi::Handle* drivers,
                           const uefi::DevicePathProtocol* remaining_path, bool recursive);
  Status DisconnectController(uefi::Handle controller, uefi::Handle driver, uefi::Handle child);

 private:
  struct Entry {
    uefi::Handle handle;
    Guid protocol;
    void* interface;
    uint64_t serial;
    std::vector<uefi::OpenProtocolInformationEntry> users = {};
  };
  struct Registration {
    Guid protocol;
    uefi::EventHandle event;
    uint64_t last_serial_seen = 0;
  };

  bool Exists(uefi::Handle handle) const;
  Entry* FindEntry(uefi::Handle handle, const Guid& protocol) const;
  const Entry* NextFor(void* registration) const;
  Result<std::vector<uefi::Handle>> Search(uefi::LocateSearchType search, const Guid* protocol, void* key) const;
  void Add(uefi::Handle handle, const Guid& protocol, void* interface);

  std::list<Entry> entries_;  // In the order of installation. A handle exists while it has one.
  std::deque<Registration> registrations_;
  std::deque<Bytes> device_paths_;
  std::vector<Guid> history_;
  uintptr_t last_handle_ = 0x4A0D'0000;
};

}  // namespace sim
