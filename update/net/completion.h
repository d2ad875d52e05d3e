// The flag through which the firmware reports that a network request has finished, and the bounded wait for it.
#pragma once

#include "platform/uefi/event.h"
#include "platform/uefi/service_binding.h"

namespace update {

class Completion {
 public:
  Completion() = default;
  Completion(const Completion&) = delete;
  Completion& operator=(const Completion&) = delete;

  // Readies a token for a new request. Nothing that an earlier request left behind can complete it.
  Status Arm(uefi::CompletionToken& token) {
    if (!event_) {
      event_ = TRY(uefi::Event::Create(uefi::kEventNotifySignal, uefi::Tpl::kCallback, uefi::SetFlagNotify, &done_));
    }
    done_ = false;
    token = {event_.get(), Status::kNotReady};
    return Status::kSuccess;
  }

  bool done() const { return *static_cast<const volatile bool*>(&done_); }

  // Calls `poll` until the request has finished. After Status::kTimeout the firmware still holds the token.
  template <typename Poll>
  Status Await(uefi::Duration limit, Poll poll) const {
    if (done()) return Status::kSuccess;
    const uefi::Event timer = TRY(uefi::Event::Timer(uefi::TimerDelay::kRelative, limit));
    while (!done()) {
      if (timer.Check()) return Status::kTimeout;
      poll();
    }
    return Status::kSuccess;
  }

 private:
  bool done_ = false;
  uefi::Event event_;
};

}  // namespace update
