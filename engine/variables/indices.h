// Setup variables are addressed by their position in the variable list. The setup data fixes these.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

using VariableIndex = uint32_t;

inline constexpr VariableIndex kSetupVariable = 0;
inline constexpr VariableIndex kLanguageVariable = 1;
inline constexpr VariableIndex kTimeoutVariable = 2;
inline constexpr VariableIndex kUserDefaultsVariable = 3;
inline constexpr VariableIndex kCallbackListVariable = 4;
inline constexpr VariableIndex kPasswordVariable = 5;
inline constexpr VariableIndex kDriveSecurityVariable = 6;
inline constexpr VariableIndex kBootOrderVariable = 7;
inline constexpr VariableIndex kLegacyDevOrderVariable = 8;
inline constexpr VariableIndex kDeleteBootOptionVariable = 9;
inline constexpr VariableIndex kDeleteBootOptionRowsVariable = 10;
inline constexpr VariableIndex kBootManagerVariable = 11;
inline constexpr VariableIndex kBootNowCountVariable = 12;
inline constexpr VariableIndex kBootPageScratchVariable = 13;
inline constexpr VariableIndex kLegacyGroupVariable = 15;
inline constexpr VariableIndex kDynamicPageCountVariable = 18;
inline constexpr VariableIndex kDriverManagerVariable = 22;
inline constexpr VariableIndex kDriverOrderVariable = 23;
inline constexpr VariableIndex kDeleteDriverOptionRowsVariable = 24;
inline constexpr VariableIndex kDeleteDriverOptionVariable = 25;

// The password variable begins with the user's and the administrator's password; one flag byte follows.
inline constexpr size_t kPasswordFieldsSize = 80;

// The language and the orders are cached in another form than they are stored in.
constexpr bool IsConvertedVariable(VariableIndex index) {
  return index == kLanguageVariable || index == kBootOrderVariable || index == kLegacyDevOrderVariable ||
         index == kDriverOrderVariable;
}

// The engine's and the boot manager's own variables, and the places reserved for more of them. Each is a UEFI variable,
// however its form declares it.
constexpr bool IsPlainByPosition(VariableIndex index) {
  constexpr VariableIndex kFirstReserved = 47, kLastReserved = 54;
  return (index >= kLanguageVariable && index <= kLegacyGroupVariable) ||
         (index >= kDriverManagerVariable && index <= kDeleteDriverOptionVariable) ||
         (index >= kFirstReserved && index <= kLastReserved);
}

// Counters and scratch space of the pages, as opposed to settings: a change in one leaves nothing to save.
constexpr bool IsScratchVariable(VariableIndex index) {
  constexpr VariableIndex kFirstPageCounter = 17, kLastPageCounter = 20, kLastDriverScratch = 30;
  return index == kCallbackListVariable || (index >= kDeleteBootOptionVariable && index <= kLegacyGroupVariable) ||
         (index >= kFirstPageCounter && index <= kLastPageCounter) || index == kDriverManagerVariable ||
         (index > kDriverOrderVariable && index <= kLastDriverScratch);
}

}  // namespace engine
