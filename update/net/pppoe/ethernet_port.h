// Whole frames of one EtherType, in and out, over an instance of the firmware's managed network.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/managed_network.h"
#include "platform/uefi/pppoe_frame.h"
#include "update/net/completion.h"
#include "update/net/service_child.h"

namespace update {

class EthernetPort {
 public:
  // Runs at the callback level.
  using FrameHandler = std::function<void(ByteSpan)>;

  EthernetPort() = default;
  ~EthernetPort() { Close(); }

  Status Open(uefi::Handle controller, uefi::Handle agent, uefi::EtherType type);
  Status StartReceiving(FrameHandler handler);
  void Close();

  uefi::EthernetAddress own_address() const { return card_.current_address.ethernet(); }

  // Queues the frame, which brings its own header. The caller runs at the callback level.
  Status Send(Bytes frame);
  void Poll();

 private:
  struct Transmission {
    // It may have carried a password.
    ~Transmission() { Wipe(frame); }

    Bytes frame;
    uefi::MnpTransmitData data;
    uefi::MnpToken token;
    Completion completion;
  };

  Status SetMnpEtherType(uefi::EtherType type);
  Status ArmReceive();
  static void EFIAPI PppoeReceiveNotify(uefi::EventHandle event, void* context);

  ServiceChild<uefi::ManagedNetworkProtocol> mnp_;
  uefi::SimpleNetworkMode card_ = {};
  FrameHandler handler_;
  uefi::Event received_;
  uefi::MnpToken receive_token_ = {};
  std::vector<std::unique_ptr<Transmission>> transmissions_;
};

}  // namespace update
