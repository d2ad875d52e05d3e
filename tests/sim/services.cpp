/*
 * Entries reach the simulated machine through Machine() at the time of the call, so the tables
 * store no pointer to one Firmware. Those made with To pass their arguments on unchanged to a
 * method of one part of the machine. The lambdas serve calls that need adapting first: a null
 * check, a dropped argument or an added default. Each binder sets its own group of fields in a
 * value-initialised table, and a service that nobody sets keeps its initial value.
 */
#include "tests/sim/services.h"

#include <zlib.h>

#include "platform/base/format.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

using uefi::Handle;
using uefi::Tpl;

// Ends the test instead of returning a status. The limit itself is allowed: with kNotify as the
// limit, a caller at kNotify passes.
void RequireTplAtMost(Tpl limit) {
  if (Machine().events.tpl() > limit) Fail("a service was called at a task priority that it does not allow");
}

// Forwards a service to the method of the same signature in one part of the machine.
template <auto kPart, auto kService>
auto To() {
  // The part and the method are template arguments, so the lambda captures nothing. Arguments are
  // taken by value, which suits the integers and pointers that services pass.
  return Efi([](auto... arguments) { return ((Machine().*kPart).*kService)(arguments...); });
}

// Pool and page requests share one allocator, and the requested memory type is ignored in both.
void BindMemory(uefi::BootServices& boot) {
  boot.AllocatePool = Efi([](uefi::MemoryType, size_t size, void** buffer) {
    RequireTplAtMost(Tpl::kNotify);
    if (!buffer) return Status::kInvalidParameter;
    *buffer = Machine().pool.Allocate(size);
    return *buffer ? Status::kSuccess : Status::kOutOfResources;
  });
  boot.FreePool = Efi([](void* buffer) {
    if (!buffer) return Status::kInvalidParameter;
    Machine().pool.Free(buffer);
    return Status::kSuccess;
  });
  // The host decides where memory lies, so a highest address is not honoured and a fixed one is never free.
  boot.AllocatePages = Efi([](uefi::AllocateType how, uefi::MemoryType, size_t pages, uefi::PhysicalAddress* memory) {
    if (how == uefi::AllocateType::kAddress) return Status::kNotFound;
    // Pages must start on a page boundary, hence the page size as the second argument.
    void* const block = Machine().pool.Allocate(pages * uefi::kPageSize, uefi::kPageSize);
    if (!block) return Status::kOutOfResources;
    *memory = reinterpret_cast<uintptr_t>(block);
    return Status::kSuccess;
  });
  // The page count is ignored and the block is released as a whole, so `memory` has to be the
  // address that AllocatePages gave out, not one inside the block.
  boot.FreePages = Efi([](uefi::PhysicalAddress memory, size_t) {
    Machine().pool.Free(reinterpret_cast<void*>(memory));
    return Status::kSuccess;
  });
  boot.GetMemoryMap = kAlways<Status::kUnsupported>;
  // CopyMem permits overlapping buffers, which memcpy would not.
  boot.CopyMem = Efi([](void* to, const void* from, size_t size) { std::memmove(to, from, size); });
  // The service takes the size before the value, the reverse of memset.
  boot.SetMem = Efi([](void* buffer, size_t size, uint8_t value) { std::memset(buffer, value, size); });
  // Starting from 0, zlib computes the same CRC-32 that UEFI uses in its table headers.
  boot.CalculateCrc32 = Efi([](const void* data, size_t size, uint32_t* crc) {
    if (!data || size == 0 || !crc) return Status::kInvalidParameter;
    *crc = static_cast<uint32_t>(crc32_z(0, static_cast<const Bytef*>(data), size));
    return Status::kSuccess;
  });
}

void BindEvents(uefi::BootServices& boot) {
  constexpr auto kEvents = &Firmware::events;
  boot.RaiseTpl = To<kEvents, &Events::RaiseTpl>();
  boot.RestoreTpl = To<kEvents, &Events::RestoreTpl>();
  // The older call is CreateEventEx without an event group, which the null stands for.
  boot.CreateEvent =
      Efi([](uint32_t type, Tpl level, uefi::EventNotify notify, void* context, uefi::EventHandle* event) {
        return Machine().events.CreateEventEx(type, level, notify, context, nullptr, event);
      });
  boot.CreateEventEx = To<kEvents, &Events::CreateEventEx>();
  boot.SetTimer = To<kEvents, &Events::SetTimer>();
  boot.WaitForEvent = To<kEvents, &Events::WaitForEvent>();
  boot.SignalEvent = To<kEvents, &Events::SignalEvent>();
  boot.CloseEvent = To<kEvents, &Events::CloseEvent>();
  boot.CheckEvent = To<kEvents, &Events::CheckEvent>();
  // The delay is charged to the machine's clock: a stall of 1000 spends 1 ms there.
  boot.Stall = Efi([](size_t microseconds) {
    Machine().clock.Spend(std::chrono::microseconds(microseconds));
    return Status::kSuccess;
  });
  // Only the timeout is recorded, for tests to inspect. The code and the data that come with it
  // are dropped.
  boot.SetWatchdogTimer = Efi([](size_t seconds, auto...) {
    Machine().watchdog = std::chrono::seconds(seconds);
    return Status::kSuccess;
  });
}

// Calls `action` with each pair of a GUID and an interface, up to a null GUID or the first error.
template <class Action>
Status ForEachPair(__builtin_ms_va_list arguments, Action action) {
  // The GUID is read in the condition and its interface in the body, so the closing null needs no
  // interface after it. On an error TRY leaves at once, and ending the list remains the caller's
  // job.
  while (const Guid* const protocol = __builtin_va_arg(arguments, const Guid*))
    TRY(action(protocol, __builtin_va_arg(arguments, void*)));
  return Status::kSuccess;
}

// An EFIAPI function receives its variable arguments by the Microsoft convention, so the list
// needs the `ms` builtins even where the host's own va_list is laid out differently.
Status EFIAPI InstallMultipleProtocolInterfaces(Handle* handle, ...) {
  Firmware& machine = Machine();
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const Tpl previous = machine.events.RaiseTpl(Tpl::kNotify);  // Listeners find the handle complete.
  // The status is kept rather than returned through TRY, so that the priority is restored and the
  // list ended on failure too. Each pair gets the same `handle` pointer, so if the first one
  // creates a handle, the others join it.
  const Status status = ForEachPair(arguments, [&](const Guid* protocol, void* interface) {
    return machine.handles.InstallProtocolInterface(handle, protocol, uefi::InterfaceType::kNative, interface);
  });
  machine.events.RestoreTpl(previous);
  __builtin_ms_va_end(arguments);
  return status;
}

Status EFIAPI UninstallMultipleProtocolInterfaces(Handle handle, ...) {
  __builtin_ms_va_list arguments;
  __builtin_ms_va_start(arguments, handle);
  const Status status = ForEachPair(arguments, [&](const Guid* protocol, void* interface) {
    return Machine().handles.UninstallProtocolInterface(handle, protocol, interface);
  });
  __builtin_ms_va_end(arguments);
  // Whatever stopped the removal, the caller sees kInvalidParameter, the one error that UEFI
  // defines for this service.
  return IsError(status) ? Status::kInvalidParameter : status;
}

void BindProtocols(uefi::BootServices& boot) {
  constexpr auto kHandles = &Firmware::handles;
  boot.InstallProtocolInterface = To<kHandles, &Handles::InstallProtocolInterface>();
  boot.ReinstallProtocolInterface = To<kHandles, &Handles::ReinstallProtocolInterface>();
  boot.UninstallProtocolInterface = To<kHandles, &Handles::UninstallProtocolInterface>();
  boot.InstallMultipleProtocolInterfaces = InstallMultipleProtocolInterfaces;
  boot.UninstallMultipleProtocolInterfaces = UninstallMultipleProtocolInterfaces;
  // HandleProtocol is an open that names neither an agent nor a controller. The attribute tells it
  // apart from other opens.
  boot.HandleProtocol = Efi([](Handle handle, const Guid* protocol, void** interface) {
    return Machine().handles.OpenProtocol(handle, protocol, interface, nullptr, nullptr, uefi::kOpenByHandleProtocol);
  });
  boot.RegisterProtocolNotify = To<kHandles, &Handles::RegisterProtocolNotify>();
  boot.LocateHandle = To<kHandles, &Handles::LocateHandle>();
  boot.LocateHandleBuffer = To<kHandles, &Handles::LocateHandleBuffer>();
  boot.LocateProtocol = To<kHandles, &Handles::LocateProtocol>();
  boot.LocateDevicePath = To<kHandles, &Handles::LocateDevicePath>();
  boot.OpenProtocol = To<kHandles, &Handles::OpenProtocol>();
  boot.CloseProtocol = To<kHandles, &Handles::CloseProtocol>();
  boot.OpenProtocolInformation = To<kHandles, &Handles::OpenProtocolInformation>();
  boot.ProtocolsPerHandle = To<kHandles, &Handles::ProtocolsPerHandle>();
  boot.ConnectController = To<kHandles, &Handles::ConnectController>();
  boot.DisconnectController = To<kHandles, &Handles::DisconnectController>();
}

void BindImages(uefi::BootServices& boot) {
  boot.LoadImage = To<&Firmware::images, &Images::LoadImage>();
  boot.StartImage = To<&Firmware::images, &Images::StartImage>();
  boot.UnloadImage = To<&Firmware::images, &Images::UnloadImage>();
  boot.Exit = kAlways<Status::kUnsupported>;
  // GetMemoryMap is unsupported and hands out no map key, so any key is accepted here. The only
  // effect is to signal the event group.
  boot.ExitBootServices = Efi([](Handle, size_t) {
    Machine().events.SignalGroup(uefi::kEventGroupExitBootServices);
    return Status::kSuccess;
  });
}

// A node's length counts its own header, so it must be at least sizeof *node, and the bytes after
// the header are the data. With type 1, subtype 1, length 6 and the bytes 02 1F, the result is
// "Path(1,1,021F)". A node without data gives "Path(1,1,)".
Text NodeText(const uefi::DevicePathProtocol* node) {
  Text data;
  for (const std::byte byte : BytesAt(node, node->length).subspan(sizeof *node))
    data += Format(u"%02X", std::to_integer<int>(byte));
  return Format(u"Path(%d,%d,%s)", int{node->type}, int{node->subtype}, data);
}

}  // namespace

uefi::BootServices MakeBootServices() {
  uefi::BootServices boot{};
  BindMemory(boot);
  BindEvents(boot);
  BindProtocols(boot);
  BindImages(boot);
  boot.InstallConfigurationTable = To<&Firmware::tables, &Tables::InstallConfigurationTable>();
  // The counter lives on the heap, so copies of the lambda go on sharing it. It starts at 0: the
  // first call yields 0, the second 1.
  boot.GetNextMonotonicCount = Efi([next = std::make_shared<uint64_t>()](uint64_t* count) {
    *count = (*next)++;
    return Status::kSuccess;
  });
  return boot;
}

uefi::RuntimeServices MakeRuntimeServices() {
  uefi::RuntimeServices runtime{};
  runtime.GetTime = To<&Firmware::rtc, &Rtc::GetTime>();
  runtime.SetTime = To<&Firmware::rtc, &Rtc::SetTime>();
  runtime.GetWakeupTime = To<&Firmware::rtc, &Rtc::GetWakeupTime>();
  runtime.SetWakeupTime = To<&Firmware::rtc, &Rtc::SetWakeupTime>();
  runtime.GetVariable = To<&Firmware::variables, &Variables::GetVariable>();
  runtime.GetNextVariableName = To<&Firmware::variables, &Variables::GetNextVariableName>();
  runtime.SetVariable = To<&Firmware::variables, &Variables::SetVariable>();
  runtime.QueryVariableInfo = To<&Firmware::variables, &Variables::QueryVariableInfo>();
  runtime.GetNextHighMonotonicCount = kAlways<Status::kUnsupported>;
  // Only the kind of reset matters. The status and the optional data are dropped.
  runtime.ResetSystem = Efi([](uefi::ResetType type, auto...) { Machine().Reset(type); });
  return runtime;
}

uefi::DevicePathToTextProtocol MakeDevicePathToText() {
  uefi::DevicePathToTextProtocol protocol{};
  // The two flags, for display-only text and shortcuts, have no effect. The text is copied into
  // the machine's pool because the product is expected to release it with FreePool.
  protocol.ConvertDeviceNodeToText = Efi([](const uefi::DevicePathProtocol* node, bool, bool) {
    return node ? Machine().pool.Copy(NodeText(node)) : nullptr;
  });
  // The return type is spelled out because nullptr and the copied text would otherwise be deduced
  // as different types.
  protocol.ConvertDevicePathToText = Efi([](const uefi::DevicePathProtocol* path, bool, bool) -> char16_t* {
    if (!path) return nullptr;
    Text text;
    // Each round reads the node at the front and then drops as many bytes as its length says. The
    // slash is added only once there is text before it, as in "Path(1,1,021F)/Path(3,2,)". No
    // nodes at all give an empty string, not null.
    for (ByteSpan nodes = NodesOf(path); !nodes.empty();) {
      const auto* const node = reinterpret_cast<const uefi::DevicePathProtocol*>(nodes.data());
      text += (text.empty() ? u"" : u"/") + NodeText(node);
      nodes = nodes.subspan(node->length);
    }
    return Machine().pool.Copy(text);
  });
  return protocol;
}

}  // namespace sim
