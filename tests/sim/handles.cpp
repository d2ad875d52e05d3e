/*
 * Keeps the database as one flat list with an entry for each protocol on a handle; a handle is
 * just a number that entries share. Installing goes through Add, which gives the entry a rising
 * serial number and signals the registrations for its protocol. The locate services search the
 * list, and a registration remembers the last serial it yielded, so repeated calls walk forward.
 * Opening records users in the entry, and later claims are checked against them.
 */
#include "tests/sim/handles.h"

#include <algorithm>
#include <set>

#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

using uefi::Handle;
using uefi::LocateSearchType;
using User = uefi::OpenProtocolInformationEntry;

template <class T>
Status AnswerFromPool(const std::vector<T>& items, T** buffer, size_t* count) {
  *buffer = static_cast<T*>(Machine().pool.Copy(std::as_bytes(std::span(items))));
  *count = *buffer ? items.size() : 0;
  return *buffer ? Status::kSuccess : Status::kOutOfResources;
}

// Opens without a driver or exclusive claim pass. Otherwise the first claim on record decides, and
// there is no second, since OpenProtocol records a claim only after this check. If agent A holds
// the interface by driver, the same open by A gives kAlreadyStarted, and by B kAccessDenied.
Status CheckClaim(const std::vector<User>& users, Handle agent, uint32_t attributes) {
  constexpr uint32_t kClaims = uefi::kOpenByDriver | uefi::kOpenExclusive;
  if (!(attributes & kClaims)) return Status::kSuccess;
  for (const User& user : users) {
    if (!(user.attributes & kClaims)) continue;
    return user.agent == agent && user.attributes == attributes ? Status::kAlreadyStarted : Status::kAccessDenied;
  }
  return Status::kSuccess;
}

}  // namespace

Handle Handles::Install(const Guid& protocol, void* interface, Handle handle) {
  if (IsError(InstallProtocolInterface(&handle, &protocol, uefi::InterfaceType::kNative, interface))) {
    Fail("the test installed a protocol twice on one handle, or on a handle that is gone");
  }
  return handle;
}

Handle Handles::AddDevice(ByteSpan device_path) {
  // The entry points to the stored bytes. A deque does not move its elements when it grows at the
  // end, so earlier paths stay valid; they are kept even after the handle is removed.
  return Install(AsProtocol(device_paths_.emplace_back(Copy(device_path))));
}

void Handles::Uninstall(const Guid& protocol) {
  entries_.remove_if([&](const Entry& entry) { return entry.protocol == protocol; });
}

void Handles::Remove(Handle handle) {
  entries_.remove_if([&](const Entry& entry) { return entry.handle == handle; });
}

void* Handles::Find(Handle handle, const Guid& protocol) const {
  const Entry* const entry = FindEntry(handle, protocol);
  return entry ? entry->interface : nullptr;
}

std::vector<Handle> Handles::With(const Guid& protocol) const {
  std::vector<Handle> handles;
  for (const Entry& entry : entries_) {
    if (entry.protocol == protocol) handles.push_back(entry.handle);
  }
  return handles;
}

Handles::Match Handles::Nearest(const void* path, const Guid& protocol) const {
  const ByteSpan wanted = NodesOf(path);
  Match best;
  for (const Handle handle : With(protocol)) {
    const void* const own_path = Find(handle, uefi::DevicePathProtocol::kGuid);
    if (!own_path) continue;
    const ByteSpan nodes = NodesOf(own_path);
    const bool leads_there = nodes.size() <= wanted.size() && Equal(nodes, wanted.first(nodes.size()));
    // The test for a null handle lets a path without nodes match at size 0. Of two equal matches
    // the one installed first stays, because only a longer one replaces it.
    if (leads_there && (!best.handle || nodes.size() > best.path_size)) best = {handle, nodes.size()};
  }
  return best;
}

size_t Handles::TimesInstalled(const Guid& protocol) const {
  return std::count(history_.begin(), history_.end(), protocol);
}

void Handles::OnInstall(const Guid& protocol, std::function<void()> notify) {
  registrations_.push_back({protocol, Machine().events.CreateSignal(std::move(notify))});
}

bool Handles::Exists(Handle handle) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.handle == handle; });
}

Handles::Entry* Handles::FindEntry(Handle handle, const Guid& protocol) const {
  for (const Entry& entry : entries_) {
    if (entry.handle == handle && entry.protocol == protocol) return const_cast<Entry*>(&entry);
  }
  return nullptr;
}

void Handles::Add(Handle handle, const Guid& protocol, void* interface) {
  history_.push_back(protocol);
  // The history has grown first, so serials start at 1 and are not reused, and a registration that
  // starts at 0 finds each entry new.
  entries_.push_back({handle, protocol, interface, history_.size()});

  Events& events = Machine().events;
  // Signalled notify functions wait until the level drops, so none runs inside the loop. One that
  // registered another notification there would grow registrations_ and invalidate the loop's
  // iterators.
  const uefi::Tpl previous = events.RaiseTpl(uefi::Tpl::kHighLevel);
  for (const Registration& registration : registrations_) {
    if (registration.protocol == protocol && events.Exists(registration.event))
      Discard(events.SignalEvent(registration.event));
  }
  events.RestoreTpl(previous);
}

Status Handles::InstallProtocolInterface(Handle* handle, const Guid* protocol, uefi::InterfaceType, void* interface) {
  if (!handle || !protocol) return Status::kInvalidParameter;
  if (*handle && (!Exists(*handle) || FindEntry(*handle, *protocol))) return Status::kInvalidParameter;
  // New numbers only rise, so a handle that has lost its last protocol is not given out again: the
  // first is 0x4A0D0008, the next 0x4A0D0010.
  if (!*handle) *handle = reinterpret_cast<Handle>(last_handle_ += 8);
  Add(*handle, *protocol, interface);
  return Status::kSuccess;
}

Status Handles::ReinstallProtocolInterface(Handle handle, const Guid* protocol, void* old_interface,
                                           void* new_interface) {
  TRY(UninstallProtocolInterface(handle, protocol, old_interface));
  // Add is called directly because a handle whose only protocol was just removed no longer exists
  // for InstallProtocolInterface. The new entry goes to the end with a fresh serial and no users,
  // so registrations hear of it again.
  Add(handle, *protocol, new_interface);
  return Status::kSuccess;
}

Status Handles::UninstallProtocolInterface(Handle handle, const Guid* protocol, void* interface) {
  if (!protocol || !Exists(handle)) return Status::kInvalidParameter;
  const Entry* const entry = FindEntry(handle, *protocol);
  if (!entry || entry->interface != interface) return Status::kNotFound;
  entries_.remove_if([&](const Entry& each) { return &each == entry; });
  return Status::kSuccess;
}

Status Handles::RegisterProtocolNotify(const Guid* protocol, uefi::EventHandle event, void** registration) {
  // The key handed out is the registration's address, which stays valid because the deque only
  // grows at its end.
  if (!protocol || !event || !registration) return Status::kInvalidParameter;
  *registration = &registrations_.emplace_back(Registration{*protocol, event});
  return Status::kSuccess;
}

// A new registration also yields the interfaces that were there before it.
const Handles::Entry* Handles::NextFor(void* registration) const {
  const auto& position = *static_cast<Registration*>(registration);
  // Entries lie in the order of their serials, so the first one past the position is the oldest
  // unseen: with 3 and 7 stored and 3 seen, this gives 7.
  for (const Entry& entry : entries_) {
    if (entry.protocol == position.protocol && entry.serial > position.last_serial_seen) return &entry;
  }
  return nullptr;
}

Result<std::vector<Handle>> Handles::Search(LocateSearchType search, const Guid* protocol, void* key) const {
  std::vector<Handle> found;
  if (search == LocateSearchType::kAllHandles) {
    std::set<Handle> handles;
    for (const Entry& entry : entries_) handles.insert(entry.handle);
    found.assign(handles.begin(), handles.end());
  } else if (search == LocateSearchType::kByProtocol && protocol) {
    found = With(*protocol);
  } else if (search == LocateSearchType::kByRegisterNotify && key) {
    if (const Entry* const next = NextFor(key)) found = {next->handle};
  } else {
    return Status::kInvalidParameter;
  }
  if (found.empty()) return Status::kNotFound;
  return found;
}

Status Handles::LocateHandle(LocateSearchType search, const Guid* protocol, void* key, size_t* size, Handle* handles) {
  const std::vector<Handle> found = TRY(Search(search, protocol, key));
  TRY(Answer(std::as_bytes(std::span(found)), size, handles));
  // Reached only if Answer succeeded, so a caller whose buffer was too small can ask again and get
  // the same handle.
  if (search == LocateSearchType::kByRegisterNotify)
    static_cast<Registration*>(key)->last_serial_seen = NextFor(key)->serial;
  return Status::kSuccess;
}

Status Handles::LocateHandleBuffer(LocateSearchType search, const Guid* protocol, void* key, size_t* count,
                                   Handle** handles) {
  if (!count || !handles) return Status::kInvalidParameter;
  *count = 0;
  *handles = nullptr;
  TRY(AnswerFromPool(TRY(Search(search, protocol, key)), handles, count));
  // The second search finds the same handles and writes them over the copy; its lasting effect is
  // to move a registration on, which Search does not do.
  size_t size = *count * sizeof(Handle);
  return LocateHandle(search, protocol, key, &size, *handles);
}

Status Handles::LocateProtocol(const Guid* protocol, void* registration, void** interface) {
  if (!protocol || !interface) return Status::kInvalidParameter;
  *interface = nullptr;
  // Without a registration, a temporary one at serial 0 yields the oldest entry. With one, its own
  // protocol selects the entry, not the argument.
  Registration from_the_start{*protocol, nullptr};
  auto* const position = registration ? static_cast<Registration*>(registration) : &from_the_start;
  const Entry* const entry = NextFor(position);
  if (!entry) return Status::kNotFound;
  position->last_serial_seen = entry->serial;
  *interface = entry->interface;
  return Status::kSuccess;
}

Status Handles::LocateDevicePath(const Guid* protocol, const uefi::DevicePathProtocol** path, Handle* device) {
  if (!protocol || !path || !*path) return Status::kInvalidParameter;
  const Match match = Nearest(*path, *protocol);
  if (!match.handle) return Status::kNotFound;
  // Checked after the search, so a path that leads nowhere gives kNotFound even without a device
  // pointer.
  if (!device) return Status::kInvalidParameter;
  *device = match.handle;
  *path =
      reinterpret_cast<const uefi::DevicePathProtocol*>(reinterpret_cast<const std::byte*>(*path) + match.path_size);
  return Status::kSuccess;
}

Status Handles::OpenProtocol(Handle handle, const Guid* protocol, void** interface, Handle agent, Handle controller,
                             uint32_t attributes) {
  const bool only_testing = attributes == uefi::kOpenTestProtocol;
  if (!protocol || (!interface && !only_testing)) return Status::kInvalidParameter;
  Entry* const entry = FindEntry(handle, *protocol);
  if (!entry && !Exists(handle)) return Status::kInvalidParameter;
  // Written before the claim check, so a caller that gets kAlreadyStarted or kAccessDenied still
  // has the interface. An existing handle without the protocol gives null and kUnsupported; a
  // handle that is gone leaves the output alone.
  if (!only_testing) *interface = entry ? entry->interface : nullptr;
  if (!entry) return Status::kUnsupported;
  TRY(CheckClaim(entry->users, agent, attributes));
  // An open without an agent leaves no record, so it blocks no later claim and cannot be closed.
  if (!agent) return Status::kSuccess;

  const auto same = [&](const User& user) {
    return user.agent == agent && user.controller == controller && user.attributes == attributes;
  };
  if (const auto user = std::find_if(entry->users.begin(), entry->users.end(), same); user != entry->users.end()) {
    ++user->open_count;
  } else {
    entry->users.push_back({agent, controller, attributes, 1});
  }
  return Status::kSuccess;
}

Status Handles::CloseProtocol(Handle handle, const Guid* protocol, Handle agent, Handle controller) {
  if (!protocol || !Exists(handle) || !Exists(agent)) return Status::kInvalidParameter;
  Entry* const entry = FindEntry(handle, *protocol);
  const auto same = [&](const User& user) { return user.agent == agent && user.controller == controller; };
  // One close drops every record of this agent and controller, whatever their attributes and
  // however high their open counts.
  return entry && std::erase_if(entry->users, same) ? Status::kSuccess : Status::kNotFound;
}

Status Handles::OpenProtocolInformation(Handle handle, const Guid* protocol, User** entries, size_t* count) {
  const Entry* const entry = FindEntry(handle, *protocol);
  return entry ? AnswerFromPool(entry->users, entries, count) : Status::kNotFound;
}

Status Handles::ProtocolsPerHandle(Handle handle, Guid*** protocols, size_t* count) {
  if (!Exists(handle) || !protocols || !count) return Status::kInvalidParameter;
  std::vector<Guid*> found;
  for (Entry& entry : entries_) {
    // The array is a copy, but its pointers lead into the entries and last only as long as those
    // do.
    if (entry.handle == handle) found.push_back(&entry.protocol);
  }
  return AnswerFromPool(found, protocols, count);
}

Status Handles::ConnectController(Handle controller, Handle*, const uefi::DevicePathProtocol*, bool) {
  if (!Exists(controller)) return Status::kInvalidParameter;
  connected.push_back(controller);
  return on_connect ? on_connect(controller) : Status::kSuccess;
}

Status Handles::DisconnectController(Handle controller, Handle, Handle) {
  if (!Exists(controller)) return Status::kInvalidParameter;
  disconnected.push_back(controller);
  return Status::kSuccess;
}

}  // namespace sim
