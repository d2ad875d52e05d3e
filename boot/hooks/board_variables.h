// The board's variables that its hook handlers and the drive passwords depend on.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/base/guid.h"
#include "platform/base/text.h"
#include "platform/uefi/board_setup.h"

namespace boot {

inline constexpr TextView kSetupName = uefi::board_setup::kSetupName;
inline constexpr Guid kSetupGuid = uefi::board_setup::kSetupGuid;
namespace setup_byte = uefi::board_setup::setup_byte;
inline constexpr Guid kSecureBootSetupGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

// One byte: 1 asks the next start to open the flash utility in place of setup.
inline constexpr TextView kFlashRequestName = u"EnterJoloUpdate";
inline constexpr Guid kFlashRequestGuid = "96569704-FCF8-4D11-9972-95C0E1FF65B7"_guid;

// Bytes of "SIBoardItemControl", which says what this board offers.
enum class BoardItem : size_t {
  kBootMenuInEasyMode = 1,
  kSetupPrompt = 7,
  kHideMakerLogo = 9,
  kDriveMasterPassword = 21,
  kInternetUpdate = 24,
};

// Nothing when the variable cannot be read.
std::optional<uint8_t> ReadBoardItem(BoardItem item);

// The value that the next save will write; empty for a variable that setup does not have.
MutableByteSpan FindCachedVariable(TextView name, const Guid& guid);

}  // namespace boot
