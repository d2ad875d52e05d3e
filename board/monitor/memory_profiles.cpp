#include "board/monitor/memory_profiles.h"

#include "forms/board.h"
#include "platform/base/format.h"
#include "platform/uefi/board_monitor.h"
#include "platform/uefi/cached_variable.h"
#include "platform/uefi/protocols.h"

namespace board {
namespace {

using board_forms::kMemoryProfile;
using board_forms::kOverclockTuner;
using uefi::MemoryProfileProtocol;

constexpr std::array<MemoryProfile, 2> kProfiles{{{3200, 1350}, {2933, 1300}}};

const MemoryProfile* ProfileOf(Tuner tuner, size_t index) {
  return tuner == Tuner::kMemoryProfile && index < kProfiles.size() ? &kProfiles[index] : nullptr;
}

MutableByteSpan CachedTuning() {
  const SetupVariable& tuning = board_forms::kTuning;
  return uefi::CachedVariable(tuning.name, tuning.guid, tuning.size);
}

MemoryProfileProtocol::Profiles EFIAPI QueryProfiles() { return MemoryProfileProtocol::Profiles::kBoth; }
Status EFIAPI SelectProfile(uint8_t option);
Status EFIAPI GetCurrentProfile(uint8_t* option);

constinit MemoryProfileProtocol protocol = {QueryProfiles, SelectProfile, GetCurrentProfile, u"Disabled"};

Status EFIAPI GetCurrentProfile(uint8_t* option) {
  *option = MemoryProfileProtocol::kNoProfile;
  const ByteSpan tuning = CachedTuning();
  const auto index = TRY(ReadAt<uint8_t>(tuning, kMemoryProfile.offset));
  Text description = u"Disabled";
  if (const MemoryProfile* profile = ProfileOf(TRY(ReadAt<Tuner>(tuning, kOverclockTuner.offset)), index)) {
    *option = index;
    description = Format(u"DDR4-%d %d.%03dV", profile->mhz, profile->millivolts / 1000, profile->millivolts % 1000);
  }
  CopyTerminated(protocol.description, description);
  return Status::kSuccess;
}

Status EFIAPI SelectProfile(uint8_t option) {
  const MutableByteSpan tuning = CachedTuning();
  if (option < kProfiles.size()) {
    TRY(WriteAt(tuning, kOverclockTuner.offset, Tuner::kMemoryProfile));
    TRY(WriteAt(tuning, kMemoryProfile.offset, option));
  } else if (TRY(ReadAt<Tuner>(tuning, kOverclockTuner.offset)) == Tuner::kMemoryProfile) {
    TRY(WriteAt(tuning, kOverclockTuner.offset, Tuner::kAuto));
  }
  return GetCurrentProfile(&option);
}

}  // namespace

Status PublishMemoryProfiles() {
  uefi::Handle handle = nullptr;
  return uefi::InstallProtocol(handle, protocol);
}

const MemoryProfile* SavedMemoryProfile() {
  return ProfileOf(static_cast<Tuner>(kOverclockTuner.ValueOr(0)), kMemoryProfile.ValueOr(0));
}

}  // namespace board
