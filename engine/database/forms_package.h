// A private copy of a driver's forms package, checked once and indexed as the tree that its scopes describe. Everything
// else reads IFR through `Opcode`, and so cannot leave the package or lose its way in it.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/base/ref.h"
#include "platform/base/result.h"
#include "platform/uefi/ifr.h"

namespace engine {

namespace ifr = uefi::ifr;

class FormsPackage;
class OpcodeRange;

// One opcode of a package, or none; valid as long as the package lives. None reads as zeros and has no relatives.
class Opcode {
 public:
  Opcode() = default;

  explicit operator bool() const { return package_ != nullptr; }
  bool operator==(const Opcode&) const = default;

  ByteSpan bytes() const;
  size_t length() const { return bytes().size(); }
  ifr::Op op() const { return As<ifr::Header>().op; }
  bool opens_scope() const { return As<ifr::Header>().opens_scope(); }

  // The bytes from `offset` on as a T. What the opcode is too short for reads as zero.
  template <Plain T>
  T As(size_t offset = 0) const {
    T value{};
    CopyInto(MutableBytesOf(value), BytesFrom(offset));
    return value;
  }
  template <class T>
  T Operand() const {
    return As<T>(sizeof(ifr::Header));
  }
  ByteSpan BytesFrom(size_t offset) const { return bytes().subspan(std::min(offset, length())); }

  // The opcode whose scope holds this one.
  Opcode parent() const;
  // The opcode that follows in the package, which may be an END.
  Opcode next() const;
  // The opcodes directly inside the scope.
  OpcodeRange children() const;
  // All opcodes inside the scope, in package order, the ENDs of inner scopes among them.
  OpcodeRange descendants() const;
  Opcode FindDescendant(ifr::Op op) const;
  // How many opcodes the scope takes up, its END included.
  size_t scope_size() const;

 private:
  friend FormsPackage;
  friend OpcodeRange;

  Opcode(const FormsPackage* package, uint32_t index) : package_(package), index_(index) {}

  const FormsPackage* package_ = nullptr;
  uint32_t index_ = 0;
};

class OpcodeRange {
 public:
  struct End {};

  Opcode operator*() const { return current_; }
  OpcodeRange& operator++();
  bool operator==(End) const { return current_.index_ >= end_; }
  OpcodeRange begin() const { return *this; }
  End end() const { return {}; }

 private:
  friend Opcode;
  enum class Step { kIntoScopes, kOverScopes };

  OpcodeRange(Opcode owner, Step step);

  Opcode current_;
  uint32_t end_ = 0;
  Step step_;
};

class FormsPackage : public RefCounted {
 public:
  static constexpr size_t kMaxScopeDepth = 64;

  // `package` begins with its package header. Refuses anything but a FORM_SET with whole opcodes and closed scopes.
  static Result<Ref<FormsPackage>> Parse(ByteSpan package);

  size_t length() const { return bytes_.size(); }
  Opcode form_set() const { return {this, 0}; }
  Guid guid() const { return form_set().As<ifr::FormSet>().guid; }
  // None unless an opcode begins exactly there. The offset counts from the package header.
  Opcode OpcodeAt(uint64_t offset) const;

 private:
  friend Opcode;
  friend OpcodeRange;

  struct Node {
    uint32_t offset;
    uint32_t parent;
    uint32_t after_scope;  // The index of the next opcode that is not part of this one's scope.
  };

  Status IndexOpcodes();

  Bytes bytes_;
  std::vector<Node> nodes_;
};

// The first forms package of a package list in the HII database; null when there is no usable one.
Ref<FormsPackage> GetFormPackage(uefi::HiiHandle handle);

// Opcodes with a question header.
bool IsQuestion(ifr::Op op);
// SUPPRESS_IF, GRAY_OUT_IF and DISABLE_IF.
bool IsCondition(ifr::Op op);
// INCONSISTENT_IF and NO_SUBMIT_IF.
bool IsCheck(ifr::Op op);
bool IsForm(ifr::Op op);

}  // namespace engine
