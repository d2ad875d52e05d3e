/*
 * Packs the values of a fixed list of setup variables into one checksummed file, and puts such a
 * file back. Setup's profile page calls ProfileCallback, which collects the values with
 * CachedValues and then runs MakeProfile or LoadProfile. The values are views of setup's own
 * buffers, so a load changes the running setup directly. Saving and loading both rely on the order
 * of kProfileVariables and on the header from OwnHeader.
 */
#include "board/setup/profile.h"

#include <array>

#include "build_settings.h"
#include "forms/board.h"
#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/hardware.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"

namespace board {
namespace {

using uefi::ProfileResult;

// A file is the header, the values of these variables in this order, and the CRC-32 of all that.
constexpr const SetupVariable* kProfileVariables[] = {
    &board_forms::kSetup, &board_forms::kTimeout,     &board_forms::kMonitoredSensors, &board_forms::kTuning,
    &board_forms::kZeFan, &board_forms::kZeFanConfig, &board_forms::kSetupLedData,     &board_forms::kNetworkStackVar,
};

// Raise it whenever a setting moves within its variable, or changes its meaning.
constexpr uint32_t kControlVersion = 1;

struct ProfileHeader {
  std::array<char, 4> signature = {'$', 'C', 'M', 'O'};
  std::array<char, 32> model = {};
  uint32_t processor_family = 0;
  uint32_t control_version = kControlVersion;
};
// The header is written as raw bytes, so padding would become part of the format: 4 + 32 + 4 + 4 =
// 44.
static_assert(sizeof(ProfileHeader) == 44);

ProfileHeader OwnHeader() {
  constexpr uint32_t kSignatureLeaf = 1;
  constexpr uint32_t kFamilyBits = 0x0FF0'0F00;
  // Model and stepping are masked out: 0x000906EA gives 0x00000600, as do other processors of that
  // family.
  ProfileHeader header{.processor_family = GetHardware().Cpuid(kSignatureLeaf, 0).eax & kFamilyBits};
  // A name beyond 32 characters is cut, and one of exactly 32 has no terminator; zeros fill up a
  // shorter one.
  build::kBoardModel.copy(header.model.data(), header.model.size());
  return header;
}

uint32_t Checksum(ByteSpan bytes) {
  uint32_t crc = 0;
  Discard(uefi::Boot().CalculateCrc32(bytes.data(), bytes.size(), &crc));
  return crc;
}

// The running setup's own copies. None unless it has them all.
Result<std::vector<MutableByteSpan>> CachedValues() {
  auto* setup = uefi::LocateProtocol<uefi::SetupAccessProtocol>();
  if (setup == nullptr) return Status::kNotFound;
  std::vector<MutableByteSpan> values;
  for (const SetupVariable* variable : kProfileVariables) {
    void* buffer = nullptr;
    uint64_t size = 0;
    TRY(setup->GetCachedVariable(variable->name, &variable->guid, &buffer, &size));
    // Cut to the declared size, so the file's length does not depend on how large setup's buffer
    // is.
    values.push_back(TRY(MutableSlice(MutableBytesAt(buffer, size), 0, variable->size)));
  }
  return values;
}

Bytes MakeProfile(std::span<const MutableByteSpan> values) {
  ByteWriter out;
  out.Write(OwnHeader());
  for (const MutableByteSpan value : values) out.Append(value);
  // The argument is evaluated before the write, so the CRC covers the header and the values but
  // not itself.
  return out.Write(Checksum(out.bytes())).Finish();
}

ProfileResult LoadProfile(ByteSpan file, std::span<const MutableByteSpan> values) {
  // All checks come before the first copy, so a refused file leaves the settings as they were. The
  // length is checked first because the reads below are dereferenced without a test.
  if (file.size() < sizeof(ProfileHeader) + sizeof(uint32_t)) return ProfileResult::kDamaged;
  const ByteSpan checked = file.first(file.size() - sizeof(uint32_t));
  ByteReader in(checked);
  const ProfileHeader header = *in.Read<ProfileHeader>();
  const ProfileHeader own = OwnHeader();
  if (header.signature != own.signature || *ReadAt<uint32_t>(file, checked.size()) != Checksum(checked)) {
    return ProfileResult::kDamaged;
  }
  if (header.model != own.model) return ProfileResult::kWrongPlatform;
  if (header.processor_family != own.processor_family) return ProfileResult::kWrongProcessorFamily;
  // A profile made from the current values gives the expected length. Once it matches, each Take
  // below is sure to find its bytes.
  if (header.control_version != own.control_version || file.size() != MakeProfile(values).size()) {
    return ProfileResult::kWrongControlVersion;
  }
  for (const MutableByteSpan value : values) CopyInto(value, *in.Take(value.size()));
  return ProfileResult::kSuccess;
}

ProfileResult EFIAPI ProfileCallback(uefi::ProfileOperation operation, size_t* size, void** buffer) {
  constexpr auto kOtherError = static_cast<ProfileResult>(-5);
  const Result<std::vector<MutableByteSpan>> values = CachedValues();
  if (!values) return kOtherError;
  if (operation == uefi::ProfileOperation::kLoad) return LoadProfile(BytesAt(*buffer, *size), *values);

  // Saving hands a pool copy over to the caller: release gives up ownership of it here.
  const Bytes profile = MakeProfile(*values);
  *buffer = uefi::CopyToPool(profile).release();
  *size = profile.size();
  return *buffer != nullptr ? ProfileResult::kSuccess : kOtherError;
}

}  // namespace

Status OpenUserProfile() {
  auto* setup = uefi::LocateProtocol<uefi::SetupAccessProtocol>();
  return setup ? setup->LaunchUserProfile(ProfileCallback) : Status::kNotFound;
}

}  // namespace board
