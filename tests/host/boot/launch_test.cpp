#include "boot/options/launch.h"

#include "boot/options/devices.h"
#include "boot/options/disk_names.h"
#include "boot/options/sata_ports.h"
#include "platform/uefi/component_name.h"
#include "platform/uefi/disk_info.h"
#include "platform/uefi/driver_health.h"
#include "platform/uefi/pci_io.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/usb_io.h"
#include "tests/host/boot/boot_fixture.h"

namespace boot {
namespace {

using sim::MakePath;
using sim::PathNode;
using testing::Contains;

constexpr Guid kPartitionGuid = "0B7E5C11-2D4A-4F6B-9E38-71C0A5D2F489"_guid;
constexpr sim::StatusLog::Code kLoadFailed{0x8000'0002, 0x0305'1002};
constexpr sim::StatusLog::Code kStartFailed{0x8000'0002, 0x0305'1003};

class LaunchTest : public BootTest {
 protected:
  LaunchTest() { StartDriver(); }

  Status Launch(ByteSpan path) { return LaunchBootOption(*DevicePath::Parse(path), {}, ReportFailure::kYes); }

  void Open(uefi::Handle handle, const Guid& protocol, uefi::Handle agent, uefi::Handle controller, uint32_t how) {
    void* interface = nullptr;
    EXPECT_OK(firmware.handles.OpenProtocol(handle, &protocol, &interface, agent, controller, how));
  }
};

TEST_F(LaunchTest, TheImageGetsItsOptionsAndKnowsItsNumber) {
  sim::Volume disk(sim::Bus::kSata);
  disk.Write(u"\\os.efi", firmware.images.Program("os", [](uefi::Handle) {
    EXPECT_THAT(GetNumbers(u"BootCurrent"), ElementsAre(7));
    EXPECT_EQ(State().post_status, PostPhase::kBooting);
    EXPECT_EQ(uefi::CurrentTpl(), uefi::Tpl::kApplication);
    uefi::SignalProtocolEvent("6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid);
    EXPECT_TRUE(sim::Machine().console.mode().cursor_visible) << "a shell gets a cursor";
    return Status::kAborted;
  }));
  SetBootOption(7, LoadOptionBytes(u"OS  ", disk.PathTo(u"\\os.efi"), kActiveOption, MakeBytes({1, 2})));
  BuildBootOptionLists();
  EXPECT_EQ(FindBootOption(7)->description, u"OS (256MB) ");
  bool ready_to_boot = false;
  const auto listener = uefi::Event::OnGroup(uefi::kEventGroupReadyToBoot, uefi::SetFlagNotify, &ready_to_boot);

  EXPECT_EQ(LaunchBootOptionByNumber(7), Status::kAborted);
  EXPECT_EQ(firmware.images.started.at(0).load_options, MakeBytes({1, 2}));
  EXPECT_TRUE(ready_to_boot);
  EXPECT_THAT(firmware.log.codes, Contains(kStartFailed));
  EXPECT_THAT(GetNumbers(u"BootCurrent"), IsEmpty());
  EXPECT_EQ(State().post_status, PostPhase::kLogoScreen);
  EXPECT_EQ(LaunchBootOptionByNumber(8), Status::kNotFound);
}

TEST_F(LaunchTest, APathWithoutAFileMeansTheRemovableMediaLoader) {
  sim::Volume empty(sim::Bus::kUsb, u"", 1), stick(sim::Bus::kUsb, u"", 2);
  stick.Write(kRemovableMediaLoader, firmware.images.Program("default"));
  EXPECT_EQ(Launch(stick.PathTo(u"\\gone.efi")), Status::kNotFound);
  EXPECT_THAT(firmware.log.codes, Contains(kLoadFailed));
  EXPECT_OK(Launch(stick.device_path()));
  EXPECT_OK(BootFilePathList(u"\\gone.efi|\\EFI\\BOOT\\BOOTX64.EFI"));
  EXPECT_THAT(firmware.images.StartedNames(), ElementsAre("default", "default"));
}

TEST_F(LaunchTest, AUsbDeviceIsFoundByItsDescription) {
  static uint16_t english = 0x409;
  uefi::UsbIoProtocol usb{.GetDeviceDescriptor = sim::Efi([](auto*, uefi::UsbDeviceDescriptor* device) {
                            *device = {
                                .device_class = 8, .vendor_id = 0x1234, .product_id = 1, .serial_number_string = 3};
                            return Status::kSuccess;
                          }),
                          .GetStringDescriptor = sim::Efi([](auto*, auto, auto, char16_t** text) {
                            *text = uefi::CopyToPool(u"S1").release();
                            return Status::kSuccess;
                          }),
                          .GetSupportedLanguages = sim::Efi([](auto*, uint16_t** languages, uint16_t* size) {
                            *languages = &english;
                            *size = sizeof(english);
                            return Status::kSuccess;
                          })};
  sim::Volume stick;
  stick.Write(kRemovableMediaLoader, firmware.images.Program("default"));
  firmware.handles.Install(&usb, stick.handle());
  Open(stick.handle(), uefi::DiskIoProtocol::kGuid, firmware.image_handle(), stick.handle(), uefi::kOpenByDriver);

  const std::pair<Bytes, Status> cases[] = {
      {PathNode(3, 15, MakeBytes({0xFF, 0xFF, 0xFF, 0xFF, 8, 0xFF, 0xFF})), Status::kSuccess},
      {PathNode(3, 15, MakeBytes({0x35, 0x12, 0xFF, 0xFF, 8, 0xFF, 0xFF})), Status::kNotFound},
      {PathNode(3, 16, MakeBytes({0, 0, 0x34, 0x12, 1, 0, 'S', 0, '1', 0})), Status::kSuccess},
      {PathNode(3, 16, MakeBytes({0, 0, 0x34, 0x12, 1, 0})), Status::kNotFound},
  };
  for (const auto& [node, status] : cases) EXPECT_EQ(Launch(MakePath({node})), status);
  EXPECT_EQ(firmware.images.loaded_count(), 0u) << "the trial load must not stay";
}

TEST_F(LaunchTest, AnAilingDeviceIsRepairedAndLoadedAgain) {
  static bool repaired = false;
  uefi::DriverHealthProtocol health{
      sim::Efi([](auto*, auto, auto, uefi::HealthStatus* status, auto, auto) {
        *status = repaired ? uefi::HealthStatus::kHealthy : uefi::HealthStatus::kRepairRequired;
        return Status::kSuccess;
      }),
      sim::Efi([](auto*, auto, auto, auto) {
        sim::Machine().images.Place(sim::PciPath(9, 0), sim::Machine().images.Program("os"));
        repaired = true;
        return Status::kSuccess;
      })};
  const uefi::Handle device = firmware.handles.Install(&health, firmware.handles.AddDevice(sim::PciPath(9, 0)));
  const uefi::Handle driver = firmware.handles.AddDevice(sim::PciPath(10, 0));
  Open(device, uefi::DevicePathProtocol::kGuid, driver, driver, uefi::kOpenByDriver);
  Open(driver, uefi::DevicePathProtocol::kGuid, driver, driver, uefi::kOpenByDriver);
  EXPECT_EQ(Launch(sim::PciPath(9, 0)), Status::kNotFound) << "a cycle of drivers that does not manage the device";

  Open(device, health.kGuid, driver, device, uefi::kOpenByDriver);
  EXPECT_OK(Launch(sim::PciPath(9, 0)));
}

TEST_F(LaunchTest, ASecureBootRefusalIsExplained) {
  static Text title;
  PostService().PostMessageBoxEx =
      sim::Efi([](const char16_t* shown, auto, auto, auto, auto, auto, auto, auto, auto, auto, auto) {
        title = shown;
        return Status::kSuccess;
      });
  EXPECT_EQ(Launch(sim::PciPath(9, 0)), Status::kNotFound);
  EXPECT_EQ(title, u"");
  firmware.images.load_status = Status::kAccessDenied;
  EXPECT_EQ(Launch(sim::PciPath(9, 0)), Status::kAccessDenied);
  EXPECT_EQ(title, u"Secure Boot Violation");
  EXPECT_EQ(State().post_status, PostPhase::kLogoScreen);
}

// A SATA disk with one partition, on a controller that the test describes.
class DiskTest : public LaunchTest {
 protected:
  uefi::Handle AddDisk(uint8_t device, uint8_t function, uint8_t connection = 18) {
    const Bytes controller = sim::PciPath(device, function);
    const uefi::Handle host = firmware.handles.Install(&pci, firmware.handles.AddDevice(controller));
    disk_path = sim::Extend(controller, PathNode(3, connection, Bytes(12)));
    const uefi::Handle disk = firmware.handles.Install(&info, firmware.handles.AddDevice(disk_path));
    Open(host, pci.kGuid, firmware.handles.Install(&names), disk, uefi::kOpenByChildController);
    return disk;
  }

  static inline uint32_t controller_id = 0, port = 0;
  Bytes disk_path;
  uefi::PciIoProtocol pci{.pci = {sim::Efi([](auto*, auto, auto, auto, void* id) {
                            *static_cast<uint32_t*>(id) = controller_id;
                            return Status::kSuccess;
                          })}};
  uefi::DiskInfoProtocol info{.WhichIde = sim::Efi([](auto*, uint32_t* channel, uint32_t* device) {
                                *channel = port;
                                *device = 0;
                                return Status::kSuccess;
                              })};
  uefi::ComponentName2Protocol names{{.GetControllerName = sim::Efi([](auto*, auto, auto, auto, const char16_t** name) {
                                        *name = u"Model 860   ";
                                        return Status::kSuccess;
                                      })}};
};

TEST_F(DiskTest, PortsAreNumberedAsOnTheLabels) {
  const struct {
    uint8_t device, function, connection;
    uint32_t id, port, strap, label;
  } cases[] = {
      {0, 1, 18, 0x43B5'1022, 3, 0, 5},
      {0, 1, 18, 0x43B5'1022, 8, 0, kUnknownPort},
      {0, 1, 18, 0x1234'1022, 3, 0, kUnknownPort},
      {0, 2, 18, 0x7901'1022, 3, 0, kM2Port},
      {0, 2, 18, 0x7901'1022, 3, 0x80, 5},
      {0x11, 0, 18, 0, 0, 0, 4},
      {0x11, 0, 23, 0, 0, 0, kUnknownPort},
      {0x14, 5, 1, 0, 2, 0, 7},
  };
  for (const auto& each : cases) {
    controller_id = each.id;
    port = each.port;
    firmware.hardware.SetRegister(0xFED8'161A, each.strap, AccessWidth::k8);
    const uefi::Handle disk = AddDisk(each.device, each.function, each.connection);
    EXPECT_EQ(GetSataPortNumber(disk), each.label) << &each - cases;
    firmware.handles.Remove(disk);
    firmware.handles.Remove(firmware.handles.With(pci.kGuid).back());
  }
}

TEST_F(DiskTest, AShortPathFindsItsPartitionAndIsNamedAfterTheDisk) {
  controller_id = 0x43B5'1022;
  port = 3;
  uefi::BlockIoMedia media{.media_present = true, .block_size = 512};
  uefi::BlockIoProtocol whole_disk{.media = &media};
  firmware.handles.Install(&whole_disk, AddDisk(0, 1));
  sim::Volume partition(sim::Extend(disk_path, sim::GptPartitionNode(1, kPartitionGuid)));
  firmware.handles.Find<uefi::BlockIoProtocol>(partition.handle())->media->logical_partition = true;
  partition.Write(u"\\os.efi", firmware.images.Program("os"));
  for (const uint16_t number : {1, 2}) {
    SetBootOption(
        number,
        LoadOptionBytes(u"OS", MakePath({sim::GptPartitionNode(number, kPartitionGuid), sim::FileNode(u"\\os.efi")})));
  }
  BuildBootOptionLists();
  DecorateHardDriveOptions();

  EXPECT_EQ(Narrow(FindBootOption(1)->description), "OS (SATA6G_6: Model 860)");
  EXPECT_OK(LaunchBootOptionByNumber(1));
  EXPECT_EQ(FindBootOption(2)->description, u"OS");
  EXPECT_EQ(LaunchBootOptionByNumber(2), Status::kNotFound);
}

}  // namespace
}  // namespace boot
