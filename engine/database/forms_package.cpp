#include "engine/database/forms_package.h"

#include "engine/hii/protocols.h"
#include "platform/base/byte_reader.h"
#include "platform/base/log.h"
#include "platform/uefi/pool.h"

namespace engine {
namespace {

using ifr::Op;

constexpr uint32_t kNoParent = UINT32_MAX;

// The fields without which an opcode means nothing.
size_t MinimumLength(Op op) {
  switch (op) {
    case Op::kFormSet:
      return offsetof(ifr::FormSet, first_class);
    case Op::kForm:
      return sizeof(ifr::Form);
    case Op::kFormMap:
      return sizeof(ifr::FormMap) + sizeof(ifr::FormMapMethod);
    case Op::kSubtitle:
    case Op::kText:
    case Op::kResetButton:
      return sizeof(ifr::Statement);
    case Op::kAction:
    case Op::kRef:
      return sizeof(ifr::Question);
    case Op::kOneOf:
    case Op::kNumeric:
    case Op::kCheckbox:
    case Op::kDate:
    case Op::kTime:
      return sizeof(ifr::Numeric);
    case Op::kPassword:
      return sizeof(ifr::Password);
    case Op::kString:
      return sizeof(ifr::String);
    case Op::kOrderedList:
      return sizeof(ifr::OrderedList);
    case Op::kOneOfOption:
      return sizeof(ifr::OneOfOption);
    case Op::kDefault:
      return sizeof(ifr::Default);
    case Op::kVarStore:
      return sizeof(ifr::VarStore);
    case Op::kVarStoreNameValue:
      return sizeof(ifr::VarStoreNameValue);
    case Op::kVarStoreEfi:
      return offsetof(ifr::VarStoreEfi, size);
    case Op::kGuid:
    case Op::kRefreshId:
      return offsetof(ifr::GuidOpcode, extension);
    case Op::kEqIdVal:
    case Op::kEqIdId:
    case Op::kEqIdValList:
      return sizeof(ifr::EqId);
    case Op::kGet:
    case Op::kSet:
      return sizeof(ifr::StorageAccess);
    default:
      return sizeof(ifr::Header);
  }
}

Result<Bytes> ExportPackageList(uefi::HiiHandle handle) {
  // Null would ask for every list there is.
  if (handle == nullptr) return Status::kInvalidParameter;
  auto* database = TRY(LocateHiiProtocols()).database;
  return uefi::ReadSized([&](size_t* size, void* buffer) {
    return database->ExportPackageLists(database, handle, size, static_cast<uefi::PackageListHeader*>(buffer));
  });
}

Result<Ref<FormsPackage>> ExportFormsPackage(uefi::HiiHandle handle) {
  const Bytes list = TRY(ExportPackageList(handle));
  ByteReader in(list);
  TRY(in.Read<uefi::PackageListHeader>());
  while (true) {
    const auto header = TRY(in.Peek<uefi::PackageHeader>());
    if (header.type() == uefi::PackageType::kEnd) return Status::kNotFound;
    if (header.length() < sizeof(header)) return Status::kInvalidParameter;
    const ByteSpan package = TRY(in.Take(header.length()));
    if (header.type() == uefi::PackageType::kForms) return FormsPackage::Parse(package);
  }
}

}  // namespace

ByteSpan Opcode::bytes() const {
  if (!*this) return {};
  const ByteSpan rest = ByteSpan(package_->bytes_).subspan(package_->nodes_[index_].offset);
  return rest.first(ifr::Header{Op::kNone, static_cast<uint8_t>(rest[1])}.length());
}

Opcode Opcode::parent() const {
  if (!*this || package_->nodes_[index_].parent == kNoParent) return {};
  return {package_, package_->nodes_[index_].parent};
}

Opcode Opcode::next() const {
  if (!*this || index_ + 1 == package_->nodes_.size()) return {};
  return {package_, index_ + 1};
}

OpcodeRange Opcode::children() const { return {*this, OpcodeRange::Step::kOverScopes}; }

OpcodeRange Opcode::descendants() const { return {*this, OpcodeRange::Step::kIntoScopes}; }

Opcode Opcode::FindDescendant(Op op) const {
  for (const Opcode inner : descendants()) {
    if (inner.op() == op) return inner;
  }
  return {};
}

size_t Opcode::scope_size() const { return *this ? package_->nodes_[index_].after_scope - index_ - 1 : 0; }

OpcodeRange::OpcodeRange(Opcode owner, Step step)
    : current_(owner.package_, owner.index_ + 1), end_(owner.index_ + owner.scope_size()), step_(step) {}

OpcodeRange& OpcodeRange::operator++() {
  current_.index_ += 1 + (step_ == Step::kOverScopes ? current_.scope_size() : 0);
  return *this;
}

Result<Ref<FormsPackage>> FormsPackage::Parse(ByteSpan bytes) {
  const auto header = TRY(ReadAt<uefi::PackageHeader>(bytes, 0));
  if (header.type() != uefi::PackageType::kForms) return Status::kUnsupported;
  auto package = MakeRef<FormsPackage>();
  package->bytes_ = Copy(TRY(Slice(bytes, 0, header.length())));
  TRY(package->IndexOpcodes());
  return package;
}

// Indexes the first form set; whatever follows its END is ignored.
Status FormsPackage::IndexOpcodes() {
  ByteReader in(bytes_);
  TRY(in.Read<uefi::PackageHeader>());
  std::vector<uint32_t> open_scopes;
  do {
    const auto offset = static_cast<uint32_t>(in.position());
    const auto header = TRY(in.Read<ifr::Header>());
    if (header.length() < MinimumLength(header.op)) return Status::kInvalidParameter;
    TRY(in.Skip(header.length() - sizeof(header)));
    if (nodes_.empty() && (header.op != Op::kFormSet || !header.opens_scope())) return Status::kInvalidParameter;

    const auto index = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({offset, open_scopes.empty() ? kNoParent : open_scopes.back(), index + 1});
    if (header.op == Op::kEnd) {
      nodes_[open_scopes.back()].after_scope = index + 1;
      open_scopes.pop_back();
    } else if (header.opens_scope()) {
      if (open_scopes.size() == kMaxScopeDepth) return Status::kInvalidParameter;
      open_scopes.push_back(index);
    }
  } while (!open_scopes.empty());
  return Status::kSuccess;
}

Opcode FormsPackage::OpcodeAt(uint64_t offset) const {
  const auto node = std::ranges::lower_bound(nodes_, offset, {}, &Node::offset);
  if (node == nodes_.end() || node->offset != offset) return {};
  return {this, static_cast<uint32_t>(node - nodes_.begin())};
}

Ref<FormsPackage> GetFormPackage(uefi::HiiHandle handle) {
  auto package = ExportFormsPackage(handle);
  if (package) return *package;
  if (package.status() != Status::kNotFound) Log("Skipping an unreadable forms package: %r", package.status());
  return nullptr;
}

bool IsQuestion(Op op) {
  constexpr Op kQuestions[] = {Op::kOneOf, Op::kCheckbox, Op::kNumeric, Op::kPassword, Op::kAction,
                               Op::kRef,   Op::kDate,     Op::kTime,    Op::kString,   Op::kOrderedList};
  return std::ranges::find(kQuestions, op) != std::end(kQuestions);
}

bool IsCondition(Op op) { return op == Op::kSuppressIf || op == Op::kGrayOutIf || op == Op::kDisableIf; }

bool IsCheck(Op op) { return op == Op::kInconsistentIf || op == Op::kNoSubmitIf; }

bool IsForm(Op op) { return op == Op::kForm || op == Op::kFormMap; }

}  // namespace engine
