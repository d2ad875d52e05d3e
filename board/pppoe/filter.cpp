#include "board/pppoe/filter.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "board/pppoe/encapsulation.h"
#include "platform/base/byte_reader.h"
#include "platform/base/global.h"
#include "platform/uefi/event.h"
#include "platform/uefi/protocols.h"
#include "platform/uefi/simple_network.h"

namespace board {
namespace {

using Card = uefi::SimpleNetworkProtocol;
using uefi::EtherType;
using uefi::MacAddress;

// The card reads a frame until it hands the buffer back, and our caller waits for its own buffer in turn.
struct Substitution {
  Bytes sent;
  void* callers_buffer;
};

struct FilteredCard {
  Card* card;
  Card original;
  std::vector<Substitution> in_flight;
  std::vector<void*> never_sent;
  std::vector<Bytes> arp_replies;
};

struct Filter {
  uefi::Event card_installed;
  uefi::Event session_installed;
  const uefi::PppoeSessionRecord* session = nullptr;
  std::vector<std::unique_ptr<FilteredCard>> cards;
};

constinit Global<Filter> filter;

FilteredCard& StateOf(Card* card) {
  return **std::find_if(filter->cards.begin(), filter->cards.end(),
                        [card](const auto& each) { return each->card == card; });
}

const uefi::PppoeSessionRecord* SessionOn(const Card& card) {
  const auto* session = filter->session;
  const bool up =
      session != nullptr && session->enabled && session->client_address == card.mode->current_address.ethernet();
  return up ? session : nullptr;
}

Status EFIAPI Transmit(Card* card, size_t header_size, size_t size, void* frame, MacAddress* source,
                       MacAddress* destination, uint16_t* ether_type) {
  const uefi::ScopedTpl lock(uefi::Tpl::kCallback);
  FilteredCard& state = StateOf(card);
  const auto* session = SessionOn(*card);
  ByteReader in(BytesAt(frame, frame != nullptr ? size : 0));
  auto header = in.Read<uefi::EthernetHeader>();
  if (header && header_size != 0 && ether_type != nullptr) header->type = *ether_type;

  if (session != nullptr && header && header->ether_type() == EtherType::kArp) {
    if (auto reply = AnswerArp(*session, in.Rest())) state.arp_replies.push_back(std::move(*reply));
    state.never_sent.push_back(frame);
    return Status::kSuccess;
  }
  if (session != nullptr && header && header->ether_type() == EtherType::kIpv4) {
    Bytes wrapped = TRY(WrapPacket(*session, in.Rest()));
    TRY(state.original.Transmit(card, 0, wrapped.size(), wrapped.data(), nullptr, nullptr, nullptr));
    state.in_flight.push_back({std::move(wrapped), frame});
    return Status::kSuccess;
  }
  return state.original.Transmit(card, header_size, size, frame, source, destination, ether_type);
}

Status EFIAPI GetStatus(Card* card, uint32_t* interrupts, void** transmitted) {
  const uefi::ScopedTpl lock(uefi::Tpl::kCallback);
  FilteredCard& state = StateOf(card);
  TRY(state.original.GetStatus(card, interrupts, transmitted));
  if (transmitted == nullptr) return Status::kSuccess;

  const auto ours = std::find_if(state.in_flight.begin(), state.in_flight.end(),
                                 [&](const Substitution& each) { return each.sent.data() == *transmitted; });
  if (ours != state.in_flight.end()) {
    *transmitted = ours->callers_buffer;
    state.in_flight.erase(ours);
  } else if (*transmitted == nullptr && !state.never_sent.empty()) {
    *transmitted = state.never_sent.back();
    state.never_sent.pop_back();
  }
  return Status::kSuccess;
}

// Puts the next frame that the stack is to see into `buffer`, and sets its size.
Status NextFrame(FilteredCard& state, const uefi::PppoeSessionRecord& session, void* buffer, size_t& size) {
  if (!state.arp_replies.empty()) {
    const size_t room = std::exchange(size, state.arp_replies.back().size());
    if (room < size) return Status::kBufferTooSmall;
    CopyInto(MutableBytesAt(buffer, size), state.arp_replies.back());
    state.arp_replies.pop_back();
    return Status::kSuccess;
  }

  TRY(state.original.Receive(state.card, nullptr, &size, buffer, nullptr, nullptr, nullptr));
  const MutableByteSpan frame = MutableBytesAt(buffer, size);
  if (const auto unwrapped = UnwrapFrame(session, frame)) {
    size = CopyInto(frame, *unwrapped);
    return Status::kSuccess;
  }
  // Whoever else is on the wire must not be able to pose as the far end of the link.
  const EtherType type = ReadAt<uefi::EthernetHeader>(frame, 0).value_or({}).ether_type();
  return type == EtherType::kIpv4 || type == EtherType::kArp ? Status::kNotReady : Status::kSuccess;
}

Status EFIAPI Receive(Card* card, size_t* header_size, size_t* size, void* frame, MacAddress* source,
                      MacAddress* destination, uint16_t* ether_type) {
  const uefi::ScopedTpl lock(uefi::Tpl::kCallback);
  FilteredCard& state = StateOf(card);
  const auto* session = SessionOn(*card);
  if (session == nullptr || size == nullptr || frame == nullptr) {
    return state.original.Receive(card, header_size, size, frame, source, destination, ether_type);
  }

  TRY(NextFrame(state, *session, frame, *size));
  const auto header = TRY(ReadAt<uefi::EthernetHeader>(BytesAt(frame, *size), 0));
  if (header_size != nullptr) *header_size = sizeof(header);
  if (source != nullptr) CopyInto(MutableBytesOf(*source), BytesOf(header.source));
  if (destination != nullptr) CopyInto(MutableBytesOf(*destination), BytesOf(header.destination));
  if (ether_type != nullptr) *ether_type = header.type;
  return Status::kSuccess;
}

void EFIAPI OnCardInstalled(uefi::EventHandle, void*) {
  for (const uefi::Handle handle : uefi::LocateHandles<Card>()) {
    Card* card = uefi::HandleProtocol<Card>(handle);
    if (card == nullptr || card->Transmit == Transmit) continue;
    // A card that was disconnected may have left its address to this one.
    std::erase_if(filter->cards, [card](const auto& each) { return each->card == card; });
    filter->cards.push_back(std::make_unique<FilteredCard>(FilteredCard{card, *card}));
    card->Transmit = Transmit;
    card->GetStatus = GetStatus;
    card->Receive = Receive;
  }
}

// Cards are left alone until there is a session, which most boots never have.
void EFIAPI OnSessionInstalled(uefi::EventHandle, void*) {
  filter->session = uefi::LocateProtocol<uefi::PppoeSessionRecord>();
  if (auto event = uefi::Event::OnProtocol(Card::kGuid, OnCardInstalled)) filter->card_installed = std::move(*event);
  OnCardInstalled(nullptr, nullptr);
}

}  // namespace

Status StartPppoeFilter() {
  filter->session_installed = TRY(uefi::Event::OnProtocol(uefi::PppoeSessionRecord::kGuid, OnSessionInstalled));
  return Status::kSuccess;
}

}  // namespace board
