#include "engine/database/setup_data.h"

#include "engine/database/setup_data_format.h"
#include "platform/base/byte_reader.h"
#include "platform/uefi/device_path.h"
#include "platform/uefi/firmware_volume.h"
#include "platform/uefi/loaded_image.h"
#include "platform/uefi/pool.h"
#include "platform/uefi/protocols.h"

namespace engine {
namespace {

// Where the entries of the table at `table` lie, when its offsets count from `base`.
Result<std::vector<size_t>> ReadTable(ByteSpan blob, size_t table, size_t base) {
  ByteReader in(blob);
  TRY(in.Seek(table));
  const auto count = TRY(in.Read<uint32_t>());
  std::vector<size_t> entries;
  for (const uint32_t offset : TRY(in.ReadArray<uint32_t>(count))) entries.push_back(base + offset);
  return entries;
}

Text NameField(const char16_t (&field)[stored::kNameField]) { return TextFromBytes(BytesOf(field)); }

Result<std::vector<FormSetIdRecord>> ReadFormSetIds(ByteSpan blob, const stored::Header& header) {
  std::vector<FormSetIdRecord> ids;
  for (const size_t entry : TRY(ReadTable(blob, header.form_set_ids, header.form_set_ids))) {
    const auto id = TRY(ReadAt<stored::FormSetId>(blob, entry));
    ids.push_back({id.guid, id.form_class, id.subclass});
  }
  return ids;
}

Result<VariableRecord> ReadVariable(ByteSpan blob, size_t entry, size_t index) {
  using stored::Variable;
  const auto variable = TRY(ReadAt<Variable>(blob, entry));
  return VariableRecord{
      .index = static_cast<VariableIndex>(index),
      .guid = variable.guid,
      .name = NameField(variable.name),
      .attributes = variable.attributes != 0 ? variable.attributes : VariableRecord::kDefaultAttributes,
      .store_id = static_cast<uefi::VarStoreId>(variable.store_id),
      .name_id = variable.name_id,
      .size = variable.size,
      .never_written = (variable.flags & Variable::kNeverWritten) != 0,
      .memory_only = (variable.flags & Variable::kMemoryOnly) != 0,
      .efi_store = (variable.flags & Variable::kEfiStore) != 0,
      .name_value_store = (variable.flags & Variable::kNameValueStore) != 0,
  };
}

Result<SpecialVariableRecord> ReadSpecialVariable(ByteSpan blob, size_t entry) {
  using stored::SpecialVariable;
  const auto special = TRY(ReadAt<SpecialVariable>(blob, entry));
  return SpecialVariableRecord{
      .guid = special.guid,
      .paths = NameField(special.paths),
      .kind = static_cast<SpecialKind>(special.kind),
      .acts_by_kind = (special.flags & SpecialVariable::kActsByKind) != 0,
      .boots_firmware_file = (special.flags & SpecialVariable::kBootsFirmwareFile) != 0,
      .boots_paths = (special.flags & SpecialVariable::kBootsPaths) != 0,
      .asks_owner_before_expanding = (special.flags & SpecialVariable::kAsksOwner) != 0,
  };
}

ControlFields ToFields(const stored::Control& control) {
  using stored::Control;
  ControlFields fields;
  fields.type = static_cast<ControlType>(control.type & Control::kTypeMask);
  fields.question_id = control.question_id;
  fields.second_key = control.second_key;
  fields.prompt = control.prompt;
  fields.help = control.help;
  fields.device_path = control.device_path;
  fields.destination = control.destination;
  fields.target_question = control.target_question;
  fields.variable = control.variable;
  fields.access = static_cast<AccessKind>((control.flags & Control::kAccessMask) >> Control::kAccessShift);
  fields.reset_required = control.flags & Control::kResetRequired;
  fields.read_only = control.flags & Control::kReadOnly;
  fields.has_callback = control.flags & Control::kCallback;
  fields.default_by_expression = control.flags & Control::kDefaultByExpression;
  fields.has_value_expressions = control.flags & Control::kValueExpressions;
  fields.refresh_period = static_cast<uint8_t>(control.flags >> Control::kRefreshShift);
  return fields;
}

Result<PrebuiltControl> ReadControl(ByteSpan blob, size_t entry) {
  ByteReader in(blob);
  TRY(in.Seek(entry));
  const auto header = TRY(in.Read<stored::Control>());
  PrebuiltControl control{ToFields(header), header.opcode != 0 ? header.opcode : header.condition};
  control.fields.manufacturing_default = Copy(TRY(in.Take(header.value_size)));
  control.fields.standard_default = Copy(TRY(in.Take(header.value_size)));
  for (size_t i = 0; i < header.default_count; ++i) {
    const auto id = TRY(in.Read<uint16_t>());
    const ByteSpan value = TRY(in.Take(header.value_size));
    control.fields.default_list.push_back({id, Copy(value)});
  }
  return control;
}

Result<PrebuiltPage> ReadPage(ByteSpan blob, size_t entry, size_t control_data, std::span<const FormSetIdRecord> ids) {
  using stored::Page;
  ByteReader in(blob);
  TRY(in.Seek(entry));
  const auto header = TRY(in.Read<Page>());
  if (header.form_set >= ids.size()) return Status::kVolumeCorrupted;
  PrebuiltPage page;
  page.fields = {
      .form_set = ids[header.form_set],
      .form_id = header.form_id,
      .title = header.title,
      .parent = header.parent,
      .not_a_tab = (header.flags & Page::kNotATab) != 0,
      .modal = (header.flags & Page::kModal) != 0,
      .driver_page = (header.flags & Page::kDriverPage) != 0,
      .standard_form_map = (header.flags & Page::kStandardFormMap) != 0,
  };
  for (const uint32_t offset : TRY(in.ReadArray<uint32_t>(header.control_count))) {
    page.controls.push_back(TRY(ReadControl(blob, control_data + offset)));
  }
  return page;
}

}  // namespace

Result<Bytes> LoadSetupDataBlob(uefi::Handle image) {
  const auto* loaded = uefi::HandleProtocol<uefi::LoadedImageProtocol>(image);
  auto* volume = loaded ? uefi::HandleProtocol<uefi::FirmwareVolume2Protocol>(loaded->device_handle) : nullptr;
  if (volume == nullptr) return Status::kUnsupported;
  const DevicePath path = DevicePath::FromRaw(loaded->file_path);
  const auto file = TRY(ReadAt<Guid>(path.bytes(), sizeof(uefi::DevicePathProtocol)));

  for (size_t instance = 0;; ++instance) {
    uefi::PoolPtr<std::byte> section;
    size_t size = 0;
    uint32_t authentication = 0;
    TRY(volume->ReadSection(volume, &file, uefi::SectionType::kFreeformSubtypeGuid, instance, uefi::Out(section), &size,
                            &authentication));
    ByteReader in(BytesAt(section.get(), size));
    if (in.Read<Guid>().value_or({}) == stored::kSetupDataSectionGuid) return Copy(in.Rest());
  }
}

Result<SetupDataBlob> ParseSetupDataBlob(ByteSpan bytes) {
  const auto header = TRY(ReadAt<stored::Header>(bytes, 0));
  SetupDataBlob blob;

  const auto ids = TRY(ReadFormSetIds(bytes, header));
  for (size_t i = 1; i < ids.size(); ++i) {
    const size_t entry = header.form_set_sizes + (i - 1) * sizeof(stored::FormSetSize);
    blob.form_sets.push_back({ids[i], TRY(ReadAt<uint32_t>(bytes, entry))});
  }
  for (const size_t entry : TRY(ReadTable(bytes, header.page_list, 0))) {
    blob.pages.push_back(TRY(ReadPage(bytes, entry, header.control_data, ids)));
    blob.pages.back().fields.id = static_cast<PageId>(blob.pages.size() - 1);
  }
  for (const size_t entry : TRY(ReadTable(bytes, header.variable_list, header.variable_list))) {
    blob.variables.push_back(TRY(ReadVariable(bytes, entry, blob.variables.size())));
  }
  for (const size_t entry : TRY(ReadTable(bytes, header.special_variables, header.special_variables))) {
    blob.special_variables.push_back(TRY(ReadSpecialVariable(bytes, entry)));
  }
  if (blob.pages.empty()) return Status::kVolumeCorrupted;
  blob.pages.front().fields.form_set.guid = header.main_form_set;
  return blob;
}

}  // namespace engine
