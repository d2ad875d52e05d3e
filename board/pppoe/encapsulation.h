// IPv4 frames into and out of a PPPoE session, and the answers that stand in for ARP on a link that has none.
#pragma once

#include <optional>

#include "platform/base/bytes.h"
#include "platform/uefi/pppoe_frame.h"
#include "platform/uefi/pppoe_session.h"

namespace board {

// The session frame that carries an IPv4 packet; Status::kBadBufferSize when the packet is over the link's MTU.
Result<Bytes> WrapPacket(const uefi::PppoeSessionRecord& session, ByteSpan packet);

// The plain IPv4 frame inside a frame of this session; nothing for any other frame.
std::optional<Bytes> UnwrapFrame(const uefi::PppoeSessionRecord& session, ByteSpan frame);

// The frame that says the wanted address is the concentrator's; nothing when the packet is no such question.
std::optional<Bytes> AnswerArp(const uefi::PppoeSessionRecord& session, ByteSpan packet);

}  // namespace board
