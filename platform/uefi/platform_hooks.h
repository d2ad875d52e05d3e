// What drivers of the platform may publish for the board's hook handlers. A board needs none of them.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/guid.h"
#include "platform/uefi/types.h"

namespace uefi {

// While the policy is enabled, POST asks for the user password only if it says so.
struct BoardPolicyRecord {
  static constexpr Guid kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  uint8_t enabled;
  std::array<uint8_t, 68> others;
  uint8_t check_password;
};
static_assert(offsetof(BoardPolicyRecord, check_password) == 69);

// A reset that is put off until the logo is on the screen.
struct PendingResetRecord {
  static constexpr Guid kGuid = "6CECD5BB-28B5-479A-9532-699B9A0912DE"_guid;

  uint8_t pending;
  uint8_t reset_type;
};

struct HotKeyPlatformProtocol {
  static constexpr Guid kGuid = "C7D5F90C-142D-4378-9CEA-50999C883913"_guid;

  void* unused_0;
  Status(EFIAPI* OnPoll)(HotKeyPlatformProtocol* self, uint64_t reserved);
};

struct BootEventPlatformProtocol {
  static constexpr Guid kGuid = "A33319B5-8EE1-45E0-8C9F-809F5B0902CC"_guid;

  void(EFIAPI* BeforeBoot)();
  void(EFIAPI* AfterBoot)();
};

// May have every UEFI boot go straight to the operating system's boot manager on an internal disk.
struct OsLoaderPolicyProtocol {
  static constexpr Guid kGuid = "473A2909-ED0E-4A61-8792-DC3383C8C01A"_guid;

  struct Policy {
    uint8_t enabled;
    std::array<char16_t, 256> directory;  // Below \EFI.
  };

  void* unused_0;
  void(EFIAPI* OnSetupEntry)();
  uint8_t(EFIAPI* IsDirectLaunchDue)();
  Status(EFIAPI* GetPolicy)(Policy* policy);
};

// Copies data into the legacy BIOS area, 0xE0000 to 0xFFFFF.
struct LegacyRegionCopyProtocol {
  static constexpr Guid kGuid = "01FA319E-C36C-4F19-9D9D-D0290DBEE928"_guid;

  struct Place {
    uint64_t address;
    uint64_t length;
  };

  void* unused_0;
  Status(EFIAPI* Copy)(const void* data, uint16_t alignment, size_t size, Place* place);
};

struct CertificateHashProtocol {
  static constexpr Guid kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr Guid kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

  void* unused_0_and_1[2];
  Status(EFIAPI* Hash)(CertificateHashProtocol* self, const Guid* algorithm, size_t count, const void* const* elements,
                       const size_t* sizes, void* digest);
};

// The bytes are the TPM driver's own; setup only passes them on to its form.
struct TpmInfoRecord {
  static constexpr Guid kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  std::array<uint8_t, 24> facts;
  uint32_t active_pcr_banks;
};

}  // namespace uefi
