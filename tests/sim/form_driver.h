// Stands in for another driver that publishes forms: keeps their settings and hears their callbacks.
#pragma once

#include <functional>
#include <map>

#include "platform/uefi/hii_config_access.h"
#include "tests/sim/binding.h"
#include "tests/sim/config_strings.h"

namespace sim {

//   sim::FormDriver driver;
//   driver.blocks[u"Settings"] = sim::MakeBytes({0, 1});
//   driver.Publish(sim::PackageList(kGuid, {sim::FormPackage(opcodes), sim::StringPackage("en-US", {{2, u"Title"}})}));
class FormDriver {
 public:
  struct Call {
    uefi::BrowserAction action;
    uefi::QuestionId question;

    bool operator==(const Call&) const = default;
  };
  using CallbackFunction = std::function<Status(uefi::BrowserAction action, uefi::QuestionId question, uint8_t type,
                                                void* value, uefi::BrowserActionRequest* request)>;

  // Makes a handle with a device path of its own and Config Access. The driver must go before the Firmware does.
  FormDriver();
  explicit FormDriver(Bytes device_path);
  ~FormDriver();

  // Adds the package list; a second call updates it.
  uefi::HiiHandle Publish(ByteSpan package_list);
  void Withdraw();

  uefi::Handle handle() const { return handle_; }
  uefi::HiiHandle hii_handle() const { return hii_handle_; }
  const Bytes& device_path() const { return device_path_; }

  std::map<Text, Bytes> blocks;              // Buffer storage, by the store's name.
  std::map<Text, Text> named_values;         // Name/value storage, each value as the digits in a configuration string.
  Status extract_status = Status::kSuccess;  // An error here is the answer to every request.
  Status route_status = Status::kSuccess;
  CallbackFunction on_callback;  // Without one, callbacks succeed and ask for nothing.

  std::vector<Call> calls;
  std::vector<Text> extracted;  // The requests.
  std::vector<Text> routed;

 private:
  Status ExtractConfig(const char16_t* request, const char16_t** progress, char16_t** results);
  Status RouteConfig(const char16_t* configuration, const char16_t** progress);
  Status Callback(uefi::BrowserAction action, uefi::QuestionId question, uint8_t type, void* value,
                  uefi::BrowserActionRequest* request);

  Result<Text> Extract(TextView request, const char16_t** progress) const;

  Interface<uefi::HiiConfigAccessProtocol> access_{this};
  Bytes device_path_;
  uefi::Handle handle_;
  uefi::HiiHandle hii_handle_ = nullptr;
};

}  // namespace sim
