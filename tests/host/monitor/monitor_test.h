// A machine on which setup's copies of the variables can be reached, without the rest of setup.
#pragma once

#include <map>

#include "engine/hii/strings.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/setup_access.h"
#include "platform/uefi/variable.h"
#include "tests/host/support/board_machine.h"
#include "tests/host/support/printers.h"
#include "tests/host/support/test_files.h"

namespace frontend {

class MonitorTest : public testing::Test {
 protected:
  // Each case begins with the variables of its own machine.
  MonitorTest() { CachedVariables().clear(); }

  // Starts the board unless it runs. Setup's own texts are there, as its driver's entry registers them.
  void EnterSetup() {
    machine.StartBoard();
    if (!engine::EngineHiiHandle()) engine::EngineHiiHandle() = machine.hii.Add(support::ReadGenerated("strings.hii"));
    Install(access_);
  }

  template <typename Protocol>
  static void Install(Protocol& protocol) {
    uefi::Handle handle = nullptr;
    ASSERT_OK(uefi::InstallProtocol(handle, protocol));
  }

  template <typename Protocol>
  static Protocol& Service() {
    return *uefi::LocateProtocol<Protocol>();
  }

  static void Remove(const Guid& protocol) {
    for (const uefi::Handle handle : uefi::LocateHandles(protocol)) {
      ASSERT_OK(uefi::Boot().UninstallProtocolInterface(handle, &protocol, uefi::HandleProtocol(handle, protocol)));
    }
  }

  static std::map<Text, Bytes>& CachedVariables() {
    static std::map<Text, Bytes> cache;
    return cache;
  }
  static Bytes& Cached(const char16_t* name, const Guid& guid) {
    return CachedVariables().try_emplace(name, uefi::GetVariableAlloc(name, guid).value_or({})).first->second;
  }
  static Bytes& Cached(const board::SetupVariable& variable) { return Cached(variable.name, variable.guid); }
  static uint8_t& Cached(const board::SetupVariable& variable, size_t offset) {
    return reinterpret_cast<uint8_t&>(Cached(variable).at(offset));
  }

  support::BoardMachine machine;

 private:
  static Status EFIAPI GetCachedVariable(const char16_t* name, const Guid* guid, void** buffer, uint64_t* size) {
    *buffer = Cached(name, *guid).data();
    *size = Cached(name, *guid).size();
    return Status::kSuccess;
  }

  uefi::SetupAccessProtocol access_{.GetCachedVariable = GetCachedVariable};
};

}  // namespace frontend
