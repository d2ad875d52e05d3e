// A simulated UEFI machine. While one exists, the product's calls to the system table and to Hardware come here:
//
//   sim::Firmware firmware;
//   firmware.variables.SetValue<uint16_t>(u"Timeout", uefi::kGlobalVariableGuid, 5);
//
// Code that returns by itself is simply called. Code that waits for the user, resets or halts is given its script:
//
//   EXPECT_EQ(firmware.Run(RunSetup, {sim::kF10, sim::kEnter}), sim::Ending::kReset);
//
// or is started and then played with, so that the test reads from top to bottom:
//
//   firmware.Start(RunSetup);
//   firmware.Play({sim::kDown, sim::kEnter});
//   EXPECT_EQ(firmware.screen.Pixel(400, 300), theme::kAccent);
//
// Time passes only in calls to the firmware, so a loop that spins on a flag must stall or poll as it does.
#pragma once

#include "platform/uefi/modelled_hardware.h"
#include "platform/uefi/system_table.h"
#include "tests/sim/chipset.h"
#include "tests/sim/clock.h"
#include "tests/sim/config_routing.h"
#include "tests/sim/console.h"
#include "tests/sim/events.h"
#include "tests/sim/firmware_volume.h"
#include "tests/sim/font.h"
#include "tests/sim/handles.h"
#include "tests/sim/hii.h"
#include "tests/sim/images.h"
#include "tests/sim/input.h"
#include "tests/sim/pool.h"
#include "tests/sim/processor.h"
#include "tests/sim/rtc.h"
#include "tests/sim/screen.h"
#include "tests/sim/script.h"
#include "tests/sim/services.h"
#include "tests/sim/status_log.h"
#include "tests/sim/tables.h"
#include "tests/sim/variables.h"

namespace sim {

class Firmware {
  // First, since the parts find one another through Machine() while they are made.
  struct Presence {
    explicit Presence(Firmware* firmware);
    ~Presence();
  } presence_{this};

 public:
  Firmware();
  Firmware(const Firmware&) = delete;
  ~Firmware();

  // Runs `product`, whose result is dropped, until it returns, resets, halts or reaches a Pause step. If it ends with
  // steps unplayed, the test fails.
  template <std::invocable Product>
  Ending Run(Product product, const Steps& steps = {}) {
    script.Add(steps);
    return Checked(processor.Run([product]() mutable { static_cast<void>(product()); }));
  }

  // The same, but pauses once the steps are played and the product is waiting for more.
  template <std::invocable Product>
  Ending Start(Product product, const Steps& steps = {}) {
    script.Add(steps);
    script.PauseWhenFinished();
    return Run(product);
  }
  Ending Play(const Steps& steps);

  // Notes the reset and ends the run. When the test called the product directly, this returns to it.
  void Reset(uefi::ResetType type);

  // The running image is the file `image_file()` in `flash`. Its HII resource is absent until it is set.
  uefi::Handle image_handle() const { return image_handle_; }
  const Guid& image_file() const { return image_file_; }
  void SetImageFile(const Guid& file);
  void SetImagePackages(ByteSpan package_list);

  // A test may put its own function in any slot of these.
  uefi::SystemTable system{};
  uefi::BootServices boot_services = MakeBootServices();
  uefi::RuntimeServices runtime_services = MakeRuntimeServices();

  Clock clock;
  Pool pool;
  Events events;
  Handles handles;
  Images images;
  Tables tables{system};
  Variables variables;
  Rtc rtc;
  Chipset hardware;
  Processor processor;
  StatusLog log;
  Console console;
  Screen screen;
  Input input;
  Script script;
  Hii hii;
  Font font;
  ConfigRouting routing;
  FirmwareVolume flash{"5E1F0A6C-3B72-4D19-9C48-71A2D6E0B3F5"_guid};

  std::vector<uefi::ResetType> resets;
  std::chrono::seconds watchdog{};

 private:
  void InstallConsoles();
  Ending Checked(Ending ending);

  uefi::ModelledHardware modelled_hardware_{hardware};  // The board's register models come first, as in the image.
  uefi::DevicePathToTextProtocol path_to_text_ = MakeDevicePathToText();
  uefi::LoadedImageProtocol loaded_image_{};
  uefi::Handle image_handle_ = nullptr;
  Guid image_file_{};
  Bytes image_path_;
  Bytes image_packages_;
};

// The one that exists now.
Firmware& Machine();

}  // namespace sim
