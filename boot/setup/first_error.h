// For work that goes on after a failure, and reports the first one at its end.
#pragma once

#include "platform/base/status.h"

namespace boot {

class FirstError {
 public:
  void Note(Status status) {
    if (IsOk(status_) && IsError(status)) status_ = status;
  }
  // Deleting what is not there has the wanted result.
  void NoteDeletion(Status status) {
    if (status != Status::kNotFound) Note(status);
  }
  Status status() const { return status_; }

 private:
  Status status_ = Status::kSuccess;
};

}  // namespace boot
