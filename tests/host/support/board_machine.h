// The simulated machine as the board ships it: the flash holds what the build made (strings, setup data, logos, fonts
// and pictures), and the real drivers run on it.
//
//   support::BoardMachine machine;
//   machine.variables.SetValue<uint16_t>(u"Timeout", uefi::kGlobalVariableGuid, 0);  // Left by an earlier boot.
//   ASSERT_OK(machine.PowerOn());
#pragma once

#include "board/setup/setting.h"
#include "tests/host/support/machine_inventory.h"
#include "tests/sim/firmware.h"

namespace support {

class BoardMachine : public sim::Firmware {
 public:
  // Nothing runs yet.
  BoardMachine();

  // Starts those of the board's drivers that the simulator does not stand in for. They publish the languages, the
  // forms and the pictures, and create the setup variables that are missing.
  void StartBoard();

  // Starts the board unless it runs, and then the setup driver, whose result this is. The consoles exist already, so
  // the POST screen comes up; the boot flow is the test's to run.
  Status PowerOn();

  // Changes a saved setting, as an earlier run of setup would have. Starts the board unless it runs.
  void Save(const board::Setting& setting, uint64_t value);

 private:
  MachineInventory inventory_;
  bool board_started_ = false;
};

}  // namespace support
