/*
 * Plays the network stack of one controller handle, answering from the lease and the functions
 * that the test has set on the card. The constructor adds a service binding per protocol to that
 * handle; a binding's CreateChild makes a child object, installs its function table on a new
 * handle and keeps the object in `children_`. Sends are answered within the call, while a receive
 * token waits in its child. Poll completes it for UDP and TCP, and the arrival of a frame does for
 * the managed network. Events, handles and time all come from Machine(), so a card works only
 * while that exists.
 */
#include "tests/sim/network_card.h"

#include <deque>

#include "platform/base/text.h"
#include "platform/uefi/dhcp4.h"
#include "platform/uefi/ip4.h"
#include "platform/uefi/managed_network.h"
#include "platform/uefi/pppoe_frame.h"
#include "platform/uefi/tcp4.h"
#include "platform/uefi/udp4.h"
#include "tests/sim/binding.h"
#include "tests/sim/firmware.h"

namespace sim {
namespace {

using uefi::Ipv4Address;

// What a Poll costs in simulated time. Without it, a product loop that polls until a deadline
// would never reach the deadline, and a TCP segment interval would never pass.
constexpr Duration kPollTime = std::chrono::milliseconds(1);

// The status is stored before the event is signalled, so whoever the event wakes finds the final
// result. A null token gives kNotFound, which lets Cancel be called with nothing waiting.
Status Complete(uefi::CompletionToken* token, Status status = Status::kSuccess) {
  if (token == nullptr) return Status::kNotFound;
  token->status = status;
  return Machine().events.SignalEvent(token->event);
}

}  // namespace

// What the children share. PeerCloses and Hear do nothing by default, so the card can call them on
// all its children and only the kinds concerned react.
class NetworkCard::Child {
 public:
  // Received data carries this event for the product to signal when it is done with the buffer.
  // Its handler is empty because the buffer belongs to the child and is reused, not freed.
  explicit Child(NetworkCard& card) : card_(card), recycle_event_(Machine().events.CreateSignal([] {})) {}
  virtual ~Child() { Discard(Machine().events.CloseEvent(recycle_event_)); }

  virtual void PeerCloses() {}
  virtual void Hear(ByteSpan /*frame*/) {}

 protected:
  NetworkCard& card_;
  const uefi::EventHandle recycle_event_;
};

// No function of this table leads to a method, so a plain protocol struct does without the
// Interface wrapper.
class NetworkCard::Ip : public Child {
 public:
  using Protocol = uefi::Ip4Protocol;
  using Child::Child;

  Protocol table;
};

class NetworkCard::Dhcp : public Child {
 public:
  using Protocol = uefi::Dhcp4Protocol;

  explicit Dhcp(NetworkCard& card) : Child(card) {
    table.GetModeData = kMethod<&Dhcp::GetModeData>;
    table.Configure = kAlways<Status::kSuccess>;
    table.Start = kMethod<&Dhcp::Start>;
    table.Stop = kAlways<Status::kSuccess>;
  }

  Interface<Protocol> table{this};

 private:
  Status GetModeData(uefi::Dhcp4ModeData* mode) {
    *mode = mode_;
    return Status::kSuccess;
  }

  // With a lease, the client is bound and the event signalled before Start returns. Without one,
  // Start still succeeds but the event stays silent, as when no DHCP server answers, and the mode
  // keeps its initial state.
  Status Start(uefi::EventHandle completion) {
    if (!card_.lease) return Status::kSuccess;
    mode_ = {.state = uefi::Dhcp4State::kBound,
             .client_address = card_.lease->address,
             .router_address = card_.lease->router,
             .subnet_mask = card_.lease->subnet_mask};
    return Machine().events.SignalEvent(completion);
  }

  uefi::Dhcp4ModeData mode_ = {};
};

class NetworkCard::Udp : public Child {
 public:
  using Protocol = uefi::Udp4Protocol;

  explicit Udp(NetworkCard& card) : Child(card) {
    table.GetModeData = kAlways<Status::kSuccess>;
    table.Configure = kAlways<Status::kSuccess>;
    table.Routes = kMethod<&Udp::Routes>;
    table.Transmit = kMethod<&Udp::Transmit>;
    table.Receive = kMethod<&Udp::Receive>;
    table.Cancel = kMethod<&Udp::Cancel>;
    table.Poll = kMethod<&Udp::Poll>;
  }
  // A receive that is still waiting ends as kAborted here, before the base class closes the
  // recycle event.
  ~Udp() override { Discard(Cancel(nullptr)); }

  Interface<Protocol> table{this};

 private:
  Status Routes(bool, const Ipv4Address*, const Ipv4Address*, const Ipv4Address* gateway) {
    card_.gateways.push_back(*gateway);
    return Status::kSuccess;
  }

  // The name server is asked at once, but its answer is handed over only by Poll. An empty answer
  // stands for a server that stays silent: Poll then goes on returning kNotReady.
  Status Transmit(uefi::Udp4Token* token) {
    const uefi::Udp4TransmitData& data = *token->to_transmit;
    if (card_.name_server) {
      answer_ =
          card_.name_server(data.session->destination_address, BytesAt(data.fragment.buffer, data.fragment.length));
    }
    return Complete(token);
  }

  Status Receive(uefi::Udp4Token* token) {
    waiting_ = token;
    return Status::kSuccess;
  }

  Status Cancel(uefi::Udp4Token*) { return Complete(std::exchange(waiting_, nullptr), Status::kAborted); }

  Status Poll() {
    Machine().clock.Spend(kPollTime);
    if (waiting_ == nullptr || !answer_) return Status::kNotReady;
    const auto size = static_cast<uint32_t>(answer_->size());
    // One fragment that points straight into `answer_`, so the bytes last until the next Transmit
    // replaces the answer.
    received_ = {{}, recycle_event_, {}, size, 1, {size, answer_->data()}};
    waiting_->received = &received_;
    // The slot is emptied before the event is signalled. A handler that calls Receive again
    // therefore keeps its new token, which clearing afterwards would lose.
    return Complete(std::exchange(waiting_, nullptr));
  }

  std::optional<Bytes> answer_;
  uefi::Udp4ReceiveData received_ = {};
  uefi::Udp4Token* waiting_ = nullptr;
};

// `incoming_` holds what the web server has sent and `read_` how much of it the client has taken;
// the rest is Unread(). `closed_` means that the server will send no more, though unread text can
// still be fetched.
class NetworkCard::Tcp : public Child {
 public:
  using Protocol = uefi::Tcp4Protocol;

  explicit Tcp(NetworkCard& card) : Child(card) {
    table.Configure = kMethod<&Tcp::Configure>;
    table.Routes = kAlways<Status::kSuccess>;
    table.Connect = kMethod<&Tcp::Connect>;
    table.Transmit = kMethod<&Tcp::Transmit>;
    table.Receive = kMethod<&Tcp::Receive>;
    table.Close = kMethod<&Tcp::Close>;
    table.Poll = kMethod<&Tcp::Poll>;
  }
  ~Tcp() override { Discard(Configure(nullptr)); }

  void PeerCloses() override { closed_ = true; }

  Interface<Protocol> table{this};

 private:
  // A null configuration resets the connection, which the destructor uses to abort a waiting
  // receive. It leaves `server_` as it was.
  Status Configure(const uefi::Tcp4ConfigData* config) {
    if (config != nullptr) server_ = config->access_point.remote_address;
    Discard(Complete(std::exchange(waiting_, nullptr), Status::kAborted));
    return Status::kSuccess;
  }

  Status Connect(uefi::CompletionToken* token) {
    // Recorded before the outcome is known, so refused attempts count too.
    card_.connections.push_back(server_);
    return Complete(token, card_.web_server ? Status::kSuccess : Status::kConnectionRefused);
  }

  // One Transmit is taken as one whole request. After the server has closed, the send still
  // succeeds but goes nowhere; the client learns of the close from Receive. The web server is
  // called unchecked, relying on Connect to have refused when there is none.
  Status Transmit(uefi::Tcp4IoToken* token) {
    if (!closed_) {
      const uefi::Fragment& request = token->to_transmit->fragment;
      const Reply reply = card_.web_server(std::string(AsciiView(BytesAt(request.buffer, request.length))));
      // What was read is gone, so that a connection that serves many files holds no more than one.
      incoming_.erase(0, read_);
      // Goes back together with the erased text, or Unread() would skip the start of the new
      // reply.
      read_ = 0;
      incoming_ += reply.text;
      closed_ = reply.then_close;
    }
    return Complete(token);
  }

  Status Receive(uefi::Tcp4IoToken* token) {
    // The end is reported only once everything sent before the close has been read.
    if (closed_ && Unread().empty()) return Status::kConnectionFin;
    waiting_ = token;
    return Status::kSuccess;
  }

  Status Close(uefi::Tcp4CloseToken* token) { return Complete(token); }

  Status Poll() {
    Machine().clock.Spend(kPollTime);
    // Read after the time was spent, so this poll's own millisecond counts towards the interval.
    const Duration now = Machine().clock.Now();
    if (waiting_ == nullptr || Unread().empty() || now < next_segment_) return Status::kNotReady;
    uefi::Fragment& room = waiting_->to_receive->fragment;
    // `length` goes in as the room in the buffer and comes out as the bytes received. With
    // segments of 1460 bytes and a buffer that holds one, a reply of 3000 bytes arrives as 1460,
    // 1460 and 80.
    room.length =
        CopyInto(MutableBytesAt(room.buffer, room.length), AsciiBytes(Unread().substr(0, card_.segment_size)));
    read_ += room.length;
    next_segment_ = now + card_.segment_interval;
    return Complete(std::exchange(waiting_, nullptr));
  }

  std::string_view Unread() const { return std::string_view(incoming_).substr(read_); }

  Ipv4Address server_ = {};
  std::string incoming_;
  size_t read_ = 0;
  Duration next_segment_{};
  bool closed_ = false;
  uefi::Tcp4IoToken* waiting_ = nullptr;
};

class NetworkCard::Mnp : public Child {
 public:
  using Protocol = uefi::ManagedNetworkProtocol;

  explicit Mnp(NetworkCard& card) : Child(card) {
    table.GetModeData = kMethod<&Mnp::GetModeData>;
    table.Configure = kMethod<&Mnp::Configure>;
    table.Transmit = kMethod<&Mnp::Transmit>;
    table.Receive = kMethod<&Mnp::Receive>;
    table.Cancel = kMethod<&Mnp::Cancel>;
    table.Poll = kMethod<&Mnp::Poll>;
  }

  void Hear(ByteSpan frame) override {
    // A frame too short for a header counts as type 0, which a filter for a real protocol does not
    // match.
    if (ReadAt<uefi::EthernetHeader>(frame, 0).value_or({}).type != filter_) return;
    queue_.push_back(Copy(frame));
    HandOver();
  }

  Interface<Protocol> table{this};

 private:
  // Fills in just these two fields; the rest of the caller's structure is left alone.
  Status GetModeData(uefi::MnpConfigData*, uefi::SimpleNetworkMode* card) {
    card->media_header_size = sizeof(uefi::EthernetHeader);
    CopyInto(MutableBytesOf(card->current_address), BytesOf(kAddress));
    return Status::kSuccess;
  }

  Status Configure(const uefi::MnpConfigData* config) {
    filter_ = config->protocol_type_filter;
    return Status::kSuccess;
  }

  Status Transmit(uefi::MnpToken* token) {
    const uefi::Fragment& frame = token->to_transmit->fragment;
    // The test sees the frame before the send completes. If it answers with Deliver from here, a
    // waiting receive can complete before this transmit does.
    if (card_.on_frame) card_.on_frame(BytesAt(frame.buffer, frame.length));
    return Complete(token);
  }

  Status Receive(uefi::MnpToken* token) {
    waiting_ = token;
    HandOver();
    return Status::kSuccess;
  }

  Status Cancel(uefi::MnpToken*) { return Complete(std::exchange(waiting_, nullptr), Status::kAborted); }

  Status Poll() {
    Machine().clock.Spend(kPollTime);
    return Status::kSuccess;
  }

  // Pairs one waiting token with one queued frame. Both Hear and Receive call it, so it does not
  // matter which of the two comes first, and Poll has nothing to hand over.
  void HandOver() {
    if (waiting_ == nullptr || queue_.empty()) return;
    // `received_` points into `current_`, so a packet's bytes last until the next frame is handed
    // over.
    current_ = std::move(queue_.front());
    queue_.pop_front();
    // The header is 14 bytes: destination at 0, source at 6, type at 12. A frame of 60 bytes thus
    // gives a packet of 46.
    const ByteSpan packet = ByteSpan(current_).subspan(sizeof(uefi::EthernetHeader));
    received_ = {.recycle_event = recycle_event_,
                 .data_length = static_cast<uint32_t>(packet.size()),
                 .protocol_type = filter_,
                 .destination = current_.data(),
                 .source = current_.data() + sizeof(uefi::EthernetAddress),
                 .packet_data = packet.data()};
    waiting_->received = &received_;
    Discard(Complete(std::exchange(waiting_, nullptr)));
  }

  uint16_t filter_ = 0;
  std::deque<Bytes> queue_;
  Bytes current_;
  uefi::MnpReceiveData received_ = {};
  uefi::MnpToken* waiting_ = nullptr;
};

class NetworkCard::Binding {
 public:
  Binding(NetworkCard& card, std::function<uefi::Handle()> create) : card_(card), create_(std::move(create)) {
    table.CreateChild = kMethod<&Binding::CreateChild>;
    table.DestroyChild = kMethod<&Binding::DestroyChild>;
  }

  Interface<uefi::ServiceBindingProtocol> table{this};

 private:
  Status CreateChild(uefi::Handle* child) {
    *child = create_();
    return Status::kSuccess;
  }

  Status DestroyChild(uefi::Handle child) {
    // The handle goes first, so that it never leads to the table of a destroyed child. Erasing the
    // entry then runs the child's destructor.
    Machine().handles.Remove(child);
    card_.children_.erase(child);
    return Status::kSuccess;
  }

  NetworkCard& card_;
  std::function<uefi::Handle()> create_;
};

template <typename Instance>
void NetworkCard::AddBinding() {
  using Protocol = typename Instance::Protocol;
  // Bindings are held by pointer because the installed table lies inside the object, which must
  // not move when the vector grows.
  bindings_.push_back(std::make_unique<Binding>(*this, [this] {
    auto instance = std::make_unique<Instance>(*this);
    const uefi::Handle child = Machine().handles.Install<Protocol>(&instance->table);
    children_[child] = std::move(instance);
    return child;
  }));
  uefi::ServiceBindingProtocol* table = &bindings_.back()->table;
  // `handle_` is null for the first binding, which creates the handle; the later ones join it, so
  // the product finds all the services on one controller.
  handle_ = Machine().handles.Install(Protocol::kServiceBindingGuid, table, handle_);
}

NetworkCard::NetworkCard() {
  AddBinding<Dhcp>();
  AddBinding<Udp>();
  AddBinding<Tcp>();
  AddBinding<Ip>();
  AddBinding<Mnp>();
}

// Children that are still open are destroyed after this body, and their destructors signal and
// close events through Machine().
NetworkCard::~NetworkCard() { Machine().handles.Remove(handle_); }

void NetworkCard::CloseConnections() {
  // Affects the connections that exist now; a child created later starts open.
  for (auto& [handle, child] : children_) child->PeerCloses();
}

void NetworkCard::Deliver(ByteSpan frame) {
  // The loop stands on a map entry, so nothing that runs from Hear may destroy the child being
  // visited.
  for (auto& [handle, child] : children_) child->Hear(frame);
}

}  // namespace sim
