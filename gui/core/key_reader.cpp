/*
 * Looks up one input protocol on the console handle and reads keys from it without waiting; having
 * no key and failing to read one both come back as nullopt.
 */
#include "gui/core/key_reader.h"

#include "platform/uefi/protocols.h"

namespace gui {
namespace {

// More than any keyboard queues, so that draining ends even if a broken driver never runs dry.
constexpr int kMostQueuedKeys = 256;

}  // namespace

KeyReader KeyReader::ForConsole() {
  const uefi::Handle console = uefi::System().console_in_handle;
  KeyReader reader;
  reader.key_code_ = uefi::HandleProtocol<uefi::KeyCodeProtocol>(console);
  if (reader.key_code_ == nullptr) reader.text_input_ = uefi::HandleProtocol<uefi::SimpleTextInputExProtocol>(console);
  return reader;
}

std::optional<uefi::KeyRecord> KeyReader::Read() {
  if (key_code_ != nullptr) {
    const std::optional<uefi::KeyRecord> key = ReadKeyCode();
    // Stops at the first read that yields no key, or after 256 dropped ones.
    for (int dropped = 0; key && dropped < kMostQueuedKeys && ReadKeyCode();) ++dropped;
    return key;
  }
  uefi::KeyData data{};
  // This path takes one key a call and leaves any others queued.
  if (text_input_ == nullptr || IsError(text_input_->ReadKeyStrokeEx(text_input_, &data))) return std::nullopt;
  return uefi::KeyRecord{.key = data.key, .key_state = data.key_state};
}

std::optional<uefi::KeyRecord> KeyReader::ReadKeyCode() {
  uefi::KeyRecord record;
  // A partial record counts as no key, so it also ends the draining in Read.
  if (IsError(key_code_->ReadKey(key_code_, &record)) || record.IsPartial()) return std::nullopt;
  return record;
}

}  // namespace gui
