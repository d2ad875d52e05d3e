// The option negotiation of RFC 1661, on which both LCP and IPCP stand. We are always the side that opens.
#pragma once

#include "update/net/pppoe/ppp_packet.h"

namespace update {

enum class PppCode : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck = 2,
  kConfigureNak = 3,
  kConfigureReject = 4,
  kTerminateRequest = 5,
  kTerminateAck = 6,
  kCodeReject = 7,
  kProtocolReject = 8,
  kEchoRequest = 9,
  kEchoReply = 10,
  kDiscardRequest = 11,
};

class Negotiation {
 public:
  // Numbered as in the RFC, which is how the log shows them.
  enum class State : uint8_t {
    kInitial = 0,
    kStopped = 3,
    kStopping = 5,
    kRequestSent = 6,
    kAckReceived = 7,
    kAckSent = 8,
    kOpened = 9,
  };

  State state() const { return state_; }
  bool opened() const { return state_ == State::kOpened; }
  bool stopped() const { return state_ == State::kStopped; }

  // From now on the peer's requests are answered.
  void Listen() { state_ = State::kRequestSent; }
  void SendConfigureRequest();

  // A malformed packet, and a reply to anything but our last request, is dropped whole.
  void Receive(const PppPacket& packet);
  // Called every half second.
  void Tick();

 protected:
  // What is wrong with the options of the peer's request.
  struct Objections {
    ByteWriter naks;
    ByteWriter rejects;
  };

  Negotiation(PppOutput& output, PppProtocol protocol) : output_(output), protocol_(protocol) {}
  ~Negotiation() = default;

  virtual Bytes OwnOptions() const = 0;
  virtual Objections CheckRequest(const PppOptions& options) = 0;
  virtual void TakeNak(const PppPacket& packet, const PppOptions& options) = 0;
  // False when the protocol cannot do without a rejected option.
  virtual bool TakeReject(const PppOptions& options) = 0;
  // Every code above Terminate-Ack, and 0.
  virtual void ReceiveOtherCode(const PppPacket& packet);

  Status Reply(const PppPacket& to, PppCode code, ByteSpan data);
  // Ends the protocol, telling the peer if it was open.
  void GiveUp();

 private:
  void ReceiveConfigure(const PppPacket& packet);
  void ReceiveRequest(const PppPacket& packet, const PppOptions& options);
  void ReceiveAck();
  void ReceiveTerminateRequest(const PppPacket& packet);
  void ReceiveTerminateAck();
  // Sends a new request, after which an earlier acknowledgement of ours no longer counts.
  void Renegotiate();
  void TransmitRequest();

  // Naks and Rejects of our requests since the last Ack.
  static constexpr int kMostRefusals = 10;

  PppOutput& output_;
  const PppProtocol protocol_;
  State state_ = State::kInitial;
  std::optional<uint8_t> request_identifier_;
  RestartTimer timer_;
  int refusals_ = 0;
};

}  // namespace update
