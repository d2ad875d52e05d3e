#include "board/drive_security/drive_lock.h"

#include <mbedtls/sha256.h>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/uefi/variable.h"

namespace board {
namespace {

using Security = uefi::DriveSecurityProtocol;
using uefi::DrivePassword;
using uefi::DrivePasswordKind;

constexpr Guid kDriveLockGuid = "5A0C93E7-D816-4F42-B7A5-C3E9014F6B28"_guid;

// How a drive refuses any command.
constexpr Status kCommandAborted = Status::kDeviceError;

}  // namespace

DriveLock::DriveLock(uint32_t port)
    : port_(port),
      variable_name_(Format(u"DriveLock%d", port)),
      passwords_(uefi::GetVariableAs<Passwords>(variable_name_, kDriveLockGuid).value_or({})),
      locked_(enabled()) {}

uint16_t DriveLock::GetStatus() const {
  return Security::kSupported | (enabled() ? Security::kEnabled : 0) | (locked_ ? Security::kLocked : 0) |
         (frozen_ ? Security::kFrozen : 0) | (tries_left_ == 0 ? Security::kTriesExpired : 0);
}

uint32_t DriveLock::GetSecurityInfo() const {
  return Security::kMasterPasswordUsable | (enabled() ? Security::kUserPasswordInstalled : 0);
}

Status DriveLock::SetPassword(DrivePasswordKind kind, const DrivePassword& password) {
  if (locked_ || frozen_) return kCommandAborted;
  Passwords changed = passwords_;
  changed.Of(kind) = DigestOf(password);
  return Store(changed);
}

Status DriveLock::Unlock(DrivePasswordKind kind, const DrivePassword& password) {
  TRY(Check(kind, password));
  if (std::exchange(locked_, false)) Log("Drive %d: unlocked", port_);
  return Status::kSuccess;
}

Status DriveLock::DisablePassword(DrivePasswordKind kind, const DrivePassword& password) {
  if (locked_) return kCommandAborted;
  TRY(Check(kind, password));
  return Store({.master = kind == DrivePasswordKind::kUser ? passwords_.master : Digest{}});
}

Status DriveLock::Freeze() {
  if (locked_) return kCommandAborted;
  if (!std::exchange(frozen_, true)) Log("Drive %d: frozen", port_);
  return Status::kSuccess;
}

DriveLock::Digest DriveLock::DigestOf(const DrivePassword& password) {
  Digest digest;
  CHECK(mbedtls_sha256_ret(password.data(), password.size(), digest.data(), 0) == 0);
  return digest;
}

Status DriveLock::Check(DrivePasswordKind kind, const DrivePassword& password) {
  if (frozen_ || tries_left_ == 0) return kCommandAborted;
  if (passwords_.Of(kind) == DigestOf(password)) return Status::kSuccess;
  if (locked_) --tries_left_;
  return kCommandAborted;
}

Status DriveLock::Store(const Passwords& passwords) {
  TRY(uefi::SetVariable(variable_name_, kDriveLockGuid, uefi::kPersistentPrivate, BytesOf(passwords)));
  passwords_ = passwords;
  return Status::kSuccess;
}

}  // namespace board
