// The security state of one ATA drive, from power-on to power-off.
#pragma once

#include <array>

#include "platform/base/text.h"
#include "platform/uefi/drive_security.h"

namespace board {

class DriveLock {
 public:
  // What a real drive keeps on its medium is kept in a variable for its port. With a user password it starts locked.
  explicit DriveLock(uint32_t port);

  // The bits of DriveSecurityProtocol.
  uint16_t GetStatus() const;
  uint32_t GetSecurityInfo() const;
  bool locked() const { return locked_; }

  Status SetPassword(uefi::DrivePasswordKind kind, const uefi::DrivePassword& password);
  Status Unlock(uefi::DrivePasswordKind kind, const uefi::DrivePassword& password);
  // Either password takes the user password away; the master password also takes itself.
  Status DisablePassword(uefi::DrivePasswordKind kind, const uefi::DrivePassword& password);
  Status Freeze();

 private:
  using Digest = std::array<uint8_t, 32>;  // All zero for no password.
  struct Passwords {
    Digest& Of(uefi::DrivePasswordKind kind) { return kind == uefi::DrivePasswordKind::kUser ? user : master; }

    Digest user;
    Digest master;
  };

  static Digest DigestOf(const uefi::DrivePassword& password);

  bool enabled() const { return passwords_.user != Digest{}; }
  Status Check(uefi::DrivePasswordKind kind, const uefi::DrivePassword& password);
  Status Store(const Passwords& passwords);

  const uint32_t port_;
  const Text variable_name_;
  Passwords passwords_;
  bool locked_;
  bool frozen_ = false;
  int tries_left_ = 5;
};

}  // namespace board
