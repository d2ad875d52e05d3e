#include "board/bds/boot_options.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/base/format.h"
#include "platform/uefi/variable.h"

namespace board {
namespace {

constexpr uint32_t kOptionActive = 1;

// Which options are the board's is kept in a variable of its own. A mark in their optional data would reach the boot
// loader as its command line.
constexpr TextView kOwnOptionsName = u"BoardBootOptions";
constexpr Guid kOwnOptionsGuid = "D7E2A6B1-3F49-4C85-9A10-6B5C84E7F2D9"_guid;

struct [[gnu::packed]] OwnOption {
  uint16_t number;
  uint32_t fingerprint;  // Shows when an operating system has put an option of its own under the number.
};

Text OptionName(uint16_t number) { return Format(u"Boot%04X", number); }

Result<Bytes> ReadOption(uint16_t number) {
  return uefi::GetVariableAlloc(OptionName(number), uefi::kGlobalVariableGuid);
}

Bytes MakeOption(const BootableDevice& device) {
  return ByteWriter()
      .Write(kOptionActive)
      .Write(static_cast<uint16_t>(device.path.size()))
      .WriteTerminatedText(device.description)
      .Append(device.path.bytes())
      .Finish();
}

// Leaves out the attributes, which the user may change.
uint32_t Fingerprint(ByteSpan option) {
  const ByteSpan rest = option.subspan(std::min(option.size(), sizeof(kOptionActive)));
  uint32_t crc = 0;
  Discard(uefi::Boot().CalculateCrc32(rest.data(), rest.size(), &crc));
  return crc;
}

template <Plain T>
std::vector<T> ReadList(TextView name, const Guid& guid) {
  const Bytes value = uefi::GetVariableAlloc(name, guid).value_or({});
  return *ByteReader(value).ReadArray<T>(value.size() / sizeof(T));
}

// Spares the flash when nothing has changed.
template <Plain T>
Status WriteList(TextView name, const Guid& guid, uint32_t attributes, const std::vector<T>& list) {
  const ByteSpan value = std::as_bytes(std::span(list));
  if (Equal(value, uefi::GetVariableAlloc(name, guid).value_or({}))) return Status::kSuccess;
  return uefi::SetVariable(name, guid, attributes, value);
}

class BootOptions {
 public:
  BootOptions() {
    std::erase_if(own_, [this](OwnOption own) { return !IsStillOwn(own); });
  }

  void RemoveAllBut(std::span<const Bytes> wanted) {
    std::erase_if(own_, [&](OwnOption own) {
      if (std::ranges::any_of(wanted, [&](const Bytes& option) { return Fingerprint(option) == own.fingerprint; }) ||
          IsError(uefi::DeleteVariable(OptionName(own.number), uefi::kGlobalVariableGuid))) {
        return false;
      }
      std::erase(order_, uint16_t{own.number});
      return true;
    });
  }

  Status Add(ByteSpan option) {
    const uint32_t fingerprint = Fingerprint(option);
    const auto known = std::ranges::find_if(own_, [&](OwnOption own) { return own.fingerprint == fingerprint; });
    const uint16_t number = known != own_.end() ? uint16_t{known->number} : TRY(FreeNumber());
    if (known == own_.end()) {
      TRY(uefi::SetVariable(OptionName(number), uefi::kGlobalVariableGuid, uefi::kPersistentPublic, option));
      own_.push_back({number, fingerprint});
    }
    if (!IsInOrder(number)) order_.push_back(number);
    return Status::kSuccess;
  }

  Status Save() const {
    TRY(WriteList(kOwnOptionsName, kOwnOptionsGuid, uefi::kPersistentPrivate, own_));
    return WriteList(u"BootOrder", uefi::kGlobalVariableGuid, uefi::kPersistentPublic, order_);
  }

 private:
  bool IsStillOwn(OwnOption own) {
    const auto option = ReadOption(own.number);
    // A number without an option would end the boot flow's walk through the order.
    if (option.status() == Status::kNotFound) std::erase(order_, uint16_t{own.number});
    return option && Fingerprint(*option) == own.fingerprint;
  }

  bool IsInOrder(uint16_t number) const { return std::ranges::find(order_, number) != order_.end(); }

  Result<uint16_t> FreeNumber() const {
    for (uint16_t number = 0; number != UINT16_MAX; ++number) {
      if (!IsInOrder(number) && ReadOption(number).status() == Status::kNotFound) return number;
    }
    return Status::kOutOfResources;
  }

  std::vector<uint16_t> order_ = ReadList<uint16_t>(u"BootOrder", uefi::kGlobalVariableGuid);
  std::vector<OwnOption> own_ = ReadList<OwnOption>(kOwnOptionsName, kOwnOptionsGuid);
};

}  // namespace

Status UpdateBootOptions(std::span<const BootableDevice> devices) {
  std::vector<Bytes> wanted;
  std::ranges::transform(devices, std::back_inserter(wanted), MakeOption);

  BootOptions options;
  options.RemoveAllBut(wanted);
  Status outcome = Status::kSuccess;
  for (const Bytes& option : wanted) {
    if (const Status status = options.Add(option); IsError(status)) outcome = status;
  }
  TRY(options.Save());
  return outcome;
}

}  // namespace board
