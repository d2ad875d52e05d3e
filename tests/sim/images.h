// The simulated image loader, whose programs are C++ functions.
#pragma once

#include <functional>
#include <list>

#include "platform/uefi/loaded_image.h"
#include "tests/sim/support.h"

namespace sim {

class Images {
 public:
  using Entry = std::function<Status(uefi::Handle image)>;

  struct Start {
    std::string name;
    Bytes device_path;  // Empty for an image loaded from memory without one.
    Bytes load_options;
  };

  // Returns the bytes of an executable, to put in a file, a PE32 section or a buffer. Any other bytes are refused as
  // unsupported. Without an entry the program returns success.
  //
  //   stick.Write(u"\\EFI\\BOOT\\BOOTX64.EFI", firmware.images.Program("loader"));
  Bytes Program(std::string name, Entry entry = nullptr);

  // Makes exactly this device path loadable, with no device behind it.
  void Place(ByteSpan device_path, ByteSpan program);

  std::vector<std::string> StartedNames() const;
  size_t loaded_count() const { return loaded_.size(); }

  std::vector<Bytes> requested;  // The device path of every attempt to load.
  std::vector<Start> started;
  Status load_status = Status::kSuccess;  // An error here is the answer to every attempt.

  // The boot services.
  Status LoadImage(bool boot_policy, uefi::Handle parent, const uefi::DevicePathProtocol* path, const void* source,
                   size_t source_size, uefi::Handle* image);
  Status StartImage(uefi::Handle image, size_t* exit_data_size, char16_t** exit_data);
  Status UnloadImage(uefi::Handle image);

 private:
  struct Executable {
    Bytes bytes;
    std::string name;
    Entry entry;
  };
  struct Loaded {
    const Executable* executable;
    Bytes device_path;
    uefi::LoadedImageProtocol protocol{};
    uefi::Handle handle = nullptr;
    bool started = false;
  };

  Result<Bytes> Fetch(const Bytes& path, bool boot_policy) const;
  Loaded* Find(uefi::Handle image);

  std::list<Executable> executables_;
  std::vector<std::pair<Bytes, Bytes>> placed_;
  std::list<Loaded> loaded_;
};

}  // namespace sim
