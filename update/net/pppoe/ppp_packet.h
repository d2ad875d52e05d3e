// The packet and option formats that LCP, IPCP, PAP and CHAP share (RFC 1661), and what those protocols need of the
// link.
#pragma once

#include <vector>

#include "platform/base/byte_writer.h"
#include "platform/uefi/pppoe_frame.h"

namespace update {

using uefi::PppProtocol;

struct PppPacket {
  static constexpr size_t kHeaderSize = 4;

  uint8_t code;
  uint8_t identifier;
  ByteSpan data;
  ByteSpan whole;  // From the code on, without any padding.

  static Result<PppPacket> Parse(ByteSpan bytes);
};

struct PppOption {
  uint8_t type;
  ByteSpan value;
};
using PppOptions = std::vector<PppOption>;

// Fails when any option is shorter than its header or reaches past the data.
Result<PppOptions> ParseOptions(ByteSpan data);
void AppendOption(ByteWriter& options, const PppOption& option);

class PppOutput {
 public:
  // Data that the peer could not receive is cut off.
  virtual Status Send(PppProtocol protocol, uint8_t code, uint8_t identifier, ByteSpan data) = 0;
  virtual uint8_t NewIdentifier() = 0;

 protected:
  ~PppOutput() = default;
};

// Decides when an unanswered request goes out again: every three seconds, ten times at most.
class RestartTimer {
 public:
  enum class Verdict { kWait, kResend, kGiveUp };

  void Start() { ticks_ = resends_ = 0; }

  // Called every half second.
  Verdict Tick() {
    if (++ticks_ < kTicksPerResend) return Verdict::kWait;
    ticks_ = 0;
    return resends_++ < kMostResends ? Verdict::kResend : Verdict::kGiveUp;
  }

 private:
  static constexpr int kTicksPerResend = 6;
  static constexpr int kMostResends = 10;

  int ticks_ = 0;
  int resends_ = 0;
};

}  // namespace update
