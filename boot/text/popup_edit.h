// A text of bounded length that the user types, in a box of its own or as one field of a larger popup.
#pragma once

#include "boot/text/popup_frame.h"

namespace boot {

class PopupEdit final : public PopupFrame {
 public:
  enum class Echo : bool { kPlain, kMasked };
  enum class Outcome { kEditing, kAccepted, kCancelled };

  // A masked text takes only printable ASCII.
  PopupEdit(TextView title, TextView text, size_t max_length, Echo echo);
  ~PopupEdit() override;

  void Draw() override;

  // Escape brings back the text as it was at the start or at the last Enter.
  void HandleAction(const uefi::KeyRecord& key) override;

  // Not const, since a driver's validator takes it so.
  Text& text() { return text_; }
  Text Shown() const { return echo_ == Echo::kMasked ? Text(text_.size(), u'*') : text_; }
  size_t max_length() const { return max_length_; }
  bool full() const { return text_.size() >= max_length_; }
  Outcome outcome() const { return outcome_; }

 private:
  void Type(const uefi::KeyRecord& key);

  const size_t max_length_;
  const Echo echo_;
  Text text_;
  Text saved_text_;
  Outcome outcome_ = Outcome::kEditing;
};

}  // namespace boot
