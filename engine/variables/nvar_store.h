// Reads an image of the firmware's variable store: NVAR records from the front, a table of GUIDs from the back. A
// variable's first record has its name, and links to the records of its later values.
#pragma once

#include <optional>

#include "platform/base/guid.h"
#include "platform/base/text.h"

namespace engine {

class NvarStore {
 public:
  explicit NvarStore(ByteSpan image) : image_(image) {}

  // The last value that is intact, inside the image.
  std::optional<ByteSpan> NvarGetVariable(TextView name, const Guid& guid) const;

 private:
  // Records are known by their offset in the image.
  struct Variable {
    size_t first_record;
    size_t name_size;
  };

  std::optional<Variable> FindNvarVariable(TextView name, const Guid& guid) const;
  bool IsValidNvarRecord(size_t record) const;
  bool IsNamedRecord(size_t record) const;
  std::optional<size_t> FirstNvarRecord() const;
  std::optional<size_t> NextNvarRecord(size_t record) const;
  // The size of the stored name when it and the GUID are those asked for.
  Result<size_t> NvarRecordMatches(size_t record, TextView name, const Guid& guid) const;
  std::optional<ByteSpan> GetNvarData(Variable variable) const;

  ByteSpan image_;
};

}  // namespace engine
