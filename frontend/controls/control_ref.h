// Holding on to a control of the engine, whose records are replaced whenever its driver changes its forms.
#pragma once

#include "engine/database/records.h"

namespace frontend {

// Identifies a control of the board's form set across rebuilds and boots.
struct ControlKey {
  engine::QuestionId key = 0;
  uint16_t second_key = 0;
  engine::FormId form_id = 0;

  bool operator==(const ControlKey&) const = default;
};

ControlKey KeyOf(const engine::ControlRecord& control);
// Null when the board's forms have no such control.
engine::ControlRecord* FindControl(ControlKey key);

// Finds its control again after a rebuild.
class ControlRef {
 public:
  explicit ControlRef(Ref<engine::ControlRecord> control);

  // When the control is gone for good, this is its last record, which has no HII handle.
  engine::ControlRecord& operator*() const;
  engine::ControlRecord* operator->() const { return &**this; }
  bool IsLive() const { return (**this).hii_handle != nullptr; }

 private:
  mutable Ref<engine::ControlRecord> control_;
  Guid form_set_{};
  ControlKey key_;
};

}  // namespace frontend
