// Turns C++ lambdas and methods into the function pointers that UEFI tables hold. Tests use it for their fake
// protocols.
#pragma once

#include <optional>
#include <utility>

#include "platform/uefi/types.h"

namespace sim {

template <class Result, class... Arguments>
using EfiFunction = Result(EFIAPI*)(Arguments...);

// Converts to any UEFI function pointer whose arguments the lambda accepts:
//
//   protocol.Reset = sim::Efi([&](auto*, bool) { ++resets; return Status::kSuccess; });
//
// A function pointer has no room for captures, so there is one set of them for each lambda in the source text: the
// latest. For an object that exists several times, use Interface and kMethod.
template <class Lambda>
class Efi {
 public:
  explicit Efi(Lambda lambda) { latest_.emplace(std::move(lambda)); }

  template <class Result, class... Arguments>
  operator EfiFunction<Result, Arguments...>() const {
    return &Call<Result, Arguments...>;
  }

 private:
  template <class Result, class... Arguments>
  static Result EFIAPI Call(Arguments... arguments) {
    return (*latest_)(arguments...);
  }

  static inline std::optional<Lambda> latest_;
};

// A protocol's table, with the way back to the object that implements it.
template <class Protocol>
struct Interface : Protocol {
  explicit Interface(void* implementation) : Protocol{}, owner(implementation) {}
  Interface(const Interface&) = delete;

  void* const owner;
};

template <auto kMember>
struct MethodThunk;

template <class Owner, class Result, class... Parameters, Result (Owner::*kMember)(Parameters...)>
struct MethodThunk<kMember> {
  template <class Protocol>
  static Result EFIAPI Call(Protocol* self, Parameters... arguments) {
    return (static_cast<Owner*>(static_cast<Interface<Protocol>*>(self)->owner)->*kMember)(arguments...);
  }

  template <class Protocol>
  operator EfiFunction<Result, Protocol*, Parameters...>() const {
    return &Call<Protocol>;
  }
};

// Fills a slot of an Interface with a method that takes the arguments after `self`: `table_.Blt =
// kMethod<&Screen::Blt>`.
template <auto kMember>
inline constexpr MethodThunk<kMember> kMethod;

// Fills a slot with an operation that only answers.
template <Status kStatus>
inline const auto kAlways = Efi([](auto...) { return kStatus; });

}  // namespace sim
