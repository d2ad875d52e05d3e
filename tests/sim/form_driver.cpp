/*
 * Plays a driver that keeps settings on a device handle of its own: it answers configuration
 * requests from storage that a test fills in, and writes routed configurations back into it. Both
 * directions look the store's name up in blocks first and fall back to named_values. What arrives
 * is noted for the test, and a status or function that the test sets can decide the outcome.
 */
#include "tests/sim/form_driver.h"

#include "tests/sim/device_paths.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

// Two copies of an eight-byte counter fill the 16 bytes of the vendor GUID, so each call gives a
// path that no earlier call gave.
Bytes UniquePath() {
  static uint64_t count = 0;
  const Bytes vendor = Join({ValueBytes(++count), ValueBytes(count)});
  return MakePath({VendorNode(Load<Guid>(vendor.data()))});
}

}  // namespace

FormDriver::FormDriver() : FormDriver(UniquePath()) {}

FormDriver::FormDriver(Bytes device_path)
    : device_path_(std::move(device_path)), handle_(Machine().handles.AddDevice(device_path_)) {
  access_.ExtractConfig = kMethod<&FormDriver::ExtractConfig>;
  access_.RouteConfig = kMethod<&FormDriver::RouteConfig>;
  access_.Callback = kMethod<&FormDriver::Callback>;
  Machine().handles.Install(&access_, handle_);
}

// The forms stay: withdrawing them would call back into a product whose test is over.
FormDriver::~FormDriver() { Machine().handles.Remove(handle_); }

uefi::HiiHandle FormDriver::Publish(ByteSpan package_list) {
  if (hii_handle_) {
    Machine().hii.Update(hii_handle_, package_list);
  } else {
    hii_handle_ = Machine().hii.Add(package_list, handle_);
  }
  return hii_handle_;
}

// The member is cleared before the removal starts, so a later Publish adds a new list instead of
// updating one that is gone.
void FormDriver::Withdraw() { Machine().hii.Remove(std::exchange(hii_handle_, nullptr)); }

Result<Text> FormDriver::Extract(TextView request, const char16_t** progress) const {
  const TextView elements = ElementsOf(request);
  if (const auto block = blocks.find(TRY(ConfigHeader::Parse(request)).name); block != blocks.end()) {
    if (!elements.empty()) return BlockToConfig(request, block->second, progress);
    *progress += request.size();
    return Text(request) + BlockValue(0, block->second);
  }
  if (named_values.empty()) return Status::kNotFound;

  // The header is copied by pointers, from the start of the request to the start of its elements,
  // so ElementsOf must return a view into the request even when it finds none.
  Text answer(request.data(), elements.data());
  const std::vector<TextView> wanted = Split(elements, u'&');
  for (const auto& [name, value] : named_values) {
    if (elements.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end())
      answer += u"&" + name + u"=" + value;
  }
  *progress += request.size();
  return answer;
}

Status FormDriver::ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results) {
  *progress = request;
  // A request refused here is not noted in extracted, while RouteConfig notes a configuration
  // before it looks at route_status.
  TRY(extract_status);
  if (!request) return Status::kNotFound;
  extracted.emplace_back(request);
  *results = Machine().pool.Copy(TRY(Extract(request, progress)));
  return *results ? Status::kSuccess : Status::kOutOfResources;
}

Status FormDriver::RouteConfig(const char16_t* configuration, const char16_t** progress) {
  *progress = configuration;
  routed.emplace_back(configuration);
  TRY(route_status);
  if (const auto block = blocks.find(TRY(ConfigHeader::Parse(configuration)).name); block != blocks.end()) {
    const size_t needed = TRY(ConfigToBlock(configuration, block->second, progress));
    return needed <= block->second.size() ? Status::kSuccess : Status::kBufferTooSmall;
  }
  for (const TextView element : Split(ElementsOf(configuration), u'&')) {
    if (element.empty()) continue;
    const std::vector<TextView> sides = Split(element, u'=');
    const auto value = named_values.find(Text(sides.front()));
    // An unknown name ends the call with progress still at the start; values set before it stay
    // set.
    if (value == named_values.end()) return Status::kNotFound;
    value->second = sides.back();
  }
  *progress += TextView(configuration).size();
  return Status::kSuccess;
}

Status FormDriver::Callback(uefi::BrowserAction action, uefi::QuestionId question, uint8_t type, void* value,
                            uefi::BrowserActionRequest* request) {
  calls.push_back({action, question});
  return on_callback ? on_callback(action, question, type, value, request) : Status::kSuccess;
}

}  // namespace sim
