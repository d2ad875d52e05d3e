#include "tests/sim/config_routing.h"

#include <algorithm>

#include "platform/uefi/hii_config_access.h"
#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"
#include "tests/sim/form_storage.h"

namespace sim {
namespace {

using uefi::HiiConfigAccessProtocol;

// Where one header leads.
struct Destination {
  ConfigHeader header;
  HiiConfigAccessProtocol* access;
  std::optional<FormStorage> storage;

  bool is_variable() const { return storage && storage->variable_attributes; }
};

Result<Destination> FindDestination(TextView text) {
  Destination destination{TRY(ConfigHeader::Parse(text)), nullptr, {}};
  const ConfigHeader& header = destination.header;
  if (header.path.size() < sizeof(uefi::DevicePathProtocol)) return Status::kNotFound;
  Firmware& machine = Machine();
  const uefi::Handle driver = machine.handles.Nearest(header.path.data(), uefi::DevicePathProtocol::kGuid).handle;
  if (!driver) return Status::kNotFound;

  destination.access = machine.handles.Find<HiiConfigAccessProtocol>(driver);
  for (const uefi::HiiHandle list : machine.hii.handles()) {
    if (machine.hii.DriverOf(list) != driver) continue;
    for (const Bytes& forms : machine.hii.Packages(list, uefi::PackageType::kForms)) {
      if (!destination.storage) destination.storage = FindStorage(forms, header.guid, header.name);
    }
  }
  if (!destination.access && !destination.is_variable()) return Status::kNotFound;
  return destination;
}

// One string may address several stores, each under a header of its own.
std::vector<TextView> SplitAtHeaders(TextView text) {
  std::vector<TextView> parts;
  for (size_t end; (end = text.find(u"&GUID=")) != TextView::npos; text.remove_prefix(end + 1)) {
    parts.push_back(text.substr(0, end));
  }
  parts.push_back(text);
  return parts;
}

Result<Text> ReadCurrent(const Destination& destination, const Text& request) {
  const char16_t* progress = nullptr;
  if (destination.is_variable()) {
    const std::optional<Bytes> value = Machine().variables.Get(destination.header.name, destination.header.guid);
    if (!value) return Status::kNotFound;
    return BlockToConfig(request, *value, &progress);
  }
  char16_t* results = nullptr;
  TRY(destination.access->ExtractConfig(destination.access, request.c_str(), &progress, &results));
  Text answer = results;
  Machine().pool.Free(results);
  return answer;
}

Result<Text> Extract(TextView request) {
  const Destination destination = TRY(FindDestination(request));
  if (!destination.storage) return ReadCurrent(destination, Text(request));

  const TextView elements = ElementsOf(request);
  const Text header(request.data(), elements.data());
  Text all_questions;
  Text defaults;
  for (const FormStorage::Field& field : destination.storage->fields) {
    all_questions += BlockRequest(field.offset, field.width);
    const bool requested = elements.empty() || Covers(elements, field.offset, field.width);
    if (requested && field.default_value) defaults += BlockValue(field.offset, *field.default_value);
  }
  const Text current = TRY(ReadCurrent(destination, elements.empty() ? header + all_questions : Text(request)));
  return defaults.empty() ? current : current + u"&" + header + u"&ALTCFG=0000" + defaults;
}

Status Route(const Text& configuration) {
  const Destination destination = TRY(FindDestination(configuration));
  const char16_t* progress = nullptr;
  if (!destination.is_variable())
    return destination.access->RouteConfig(destination.access, configuration.c_str(), &progress);

  const ConfigHeader& header = destination.header;
  Variables& variables = Machine().variables;
  std::optional<Bytes> value = variables.Get(header.name, header.guid);
  if (!value) return Status::kNotFound;
  if (TRY(ConfigToBlock(configuration, *value, &progress)) > value->size()) return Status::kBufferTooSmall;
  return variables.SetVariable(header.name.c_str(), &header.guid, *destination.storage->variable_attributes,
                               value->size(), value->data());
}

}  // namespace

ConfigRouting::ConfigRouting() {
  protocol_.ExtractConfig = kMethod<&ConfigRouting::ExtractConfig>;
  protocol_.ExportConfig = kAlways<Status::kUnsupported>;
  protocol_.RouteConfig = kMethod<&ConfigRouting::RouteConfig>;
  protocol_.BlockToConfig = kMethod<&ConfigRouting::BlockToConfig>;
  protocol_.ConfigToBlock = kMethod<&ConfigRouting::ConfigToBlock>;
  protocol_.GetAltConfig = kAlways<Status::kUnsupported>;
}

Status ConfigRouting::ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results) {
  if (!progress || !results) return Status::kInvalidParameter;
  *progress = request;
  if (!request) return Status::kInvalidParameter;
  extracted.emplace_back(request);
  Text answers;
  for (const TextView part : SplitAtHeaders(request)) {
    *progress = part.data();
    answers += (answers.empty() ? u"" : u"&") + TRY(Extract(part));
    *progress += part.size();
  }
  *results = Machine().pool.Copy(answers);
  return *results ? Status::kSuccess : Status::kOutOfResources;
}

Status ConfigRouting::RouteConfig(const char16_t* configuration, const char16_t** progress) {
  if (!progress) return Status::kInvalidParameter;
  *progress = configuration;
  if (!configuration) return Status::kInvalidParameter;
  routed.emplace_back(configuration);
  for (const TextView part : SplitAtHeaders(configuration)) {
    *progress = part.data();
    TRY(Route(Text(part)));
    *progress += part.size();
  }
  return Status::kSuccess;
}

Status ConfigRouting::BlockToConfig(const char16_t* request, const void* block, size_t block_size,
                                    char16_t** configuration, const char16_t** progress) {
  if (!progress || !configuration) return Status::kInvalidParameter;
  *progress = request;
  if (!request || !block) return Status::kInvalidParameter;
  *configuration = nullptr;
  *configuration = Machine().pool.Copy(TRY(sim::BlockToConfig(request, BytesAt(block, block_size), progress)));
  return *configuration ? Status::kSuccess : Status::kOutOfResources;
}

Status ConfigRouting::ConfigToBlock(const char16_t* configuration, void* block, size_t* block_size,
                                    const char16_t** progress) {
  if (!progress || !block_size || !configuration) return Status::kInvalidParameter;
  const size_t room = block ? *block_size : 0;
  const size_t needed = TRY(sim::ConfigToBlock(configuration, {static_cast<std::byte*>(block), room}, progress));
  if (needed > room) {
    *block_size = needed;
    return block ? Status::kBufferTooSmall : Status::kInvalidParameter;
  }
  *block_size = needed - 1;  // After success it is the index of the last byte written, not a size.
  return Status::kSuccess;
}

}  // namespace sim
