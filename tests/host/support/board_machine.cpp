#include "tests/host/support/board_machine.h"

#include "board/bds/bds.h"
#include "board/drive_security/drive_security.h"
#include "board/images/image_service.h"
#include "board/monitor/monitor.h"
#include "board/setup/setup.h"
#include "driver/entry.h"
#include "engine/database/setup_data_format.h"
#include "tests/host/support/test_files.h"

namespace support {
namespace {

struct RawFile {
  Guid name;
  const char* path;
};

constexpr RawFile kRawFiles[] = {
#include "raw_files.inc"
};

constexpr Status (*kBoardDrivers[])() = {board::StartSetup, board::StartBds, board::StartImageService,
                                         board::StartDriveSecurity, board::StartMonitor};

}  // namespace

BoardMachine::BoardMachine() {
  SetImagePackages(ReadGenerated("strings.hii"));
  flash.AddFreeformSection(image_file(), engine::stored::kSetupDataSectionGuid, ReadGenerated("setup_data.bin"));
  for (const RawFile& file : kRawFiles) flash.AddRawSection(file.name, sim::ReadHostFile(file.path));
  inventory_.Describe(*this);
}

void BoardMachine::StartBoard() {
  if (std::exchange(board_started_, true)) return;
  for (const auto start : kBoardDrivers) {
    if (IsError(start())) sim::Fail("a driver of the board did not start");
  }
}

Status BoardMachine::PowerOn() {
  StartBoard();
  return driver::Start();
}

void BoardMachine::Save(const board::Setting& setting, uint64_t value) {
  StartBoard();
  const board::SetupVariable& variable = *setting.variable;
  Bytes data = *variable.Read();
  CopyInto(*MutableSlice(data, setting.offset, setting.size), BytesOf(value));
  variables.Set(variable.name, variable.guid, data, variable.attributes);
}

}  // namespace support
