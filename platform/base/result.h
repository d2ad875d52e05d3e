// A value or the error that kept it from being made, and TRY, which passes errors up.
#pragma once

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/base/check.h"
#include "platform/base/status.h"

inline namespace platform {

template <typename T>
class [[nodiscard]] Result {
 public:
  constexpr Result(Status error) : status_(error) { CHECK(IsError(error)); }

  template <typename U = T>
    requires(std::convertible_to<U, T> && !std::same_as<std::remove_cvref_t<U>, Status> &&
             !std::same_as<std::remove_cvref_t<U>, Result>)
  constexpr Result(U&& value) : value_(std::in_place, std::forward<U>(value)) {}

  constexpr bool ok() const { return value_.has_value(); }
  constexpr explicit operator bool() const { return ok(); }
  constexpr Status status() const { return status_; }

  constexpr T& operator*() & {
    CHECK(ok());
    return *value_;
  }
  constexpr const T& operator*() const& {
    CHECK(ok());
    return *value_;
  }
  // By value, so that `for (auto& item : *MakeList())` does not dangle.
  constexpr T operator*() && { return std::move(**this); }
  constexpr T* operator->() { return &**this; }
  constexpr const T* operator->() const { return &**this; }

  constexpr T value_or(T fallback) const& { return ok() ? *value_ : std::move(fallback); }
  constexpr T value_or(T fallback) && { return ok() ? std::move(*value_) : std::move(fallback); }

 private:
  Status status_ = Status::kSuccess;
  std::optional<T> value_;
};

namespace try_detail {

constexpr Status StatusOf(Status status) { return status; }
template <typename T>
constexpr Status StatusOf(const Result<T>& result) {
  return result.status();
}

constexpr void Unwrap(Status) {}
template <typename T>
constexpr T Unwrap(Result<T>&& result) {
  return *std::move(result);
}

}  // namespace try_detail
}  // namespace platform

// Evaluates a Status or a Result<T>: returns its error from the enclosing function, else yields the value.
#define TRY(...) TRY_NUMBERED(__COUNTER__, __VA_ARGS__)
#define TRY_NUMBERED(number, ...) TRY_PASTED(number, __VA_ARGS__)
#define TRY_PASTED(number, ...) TRY_NAMED(try_outcome_##number, __VA_ARGS__)
#define TRY_NAMED(outcome, ...)                                                             \
  __extension__({                                                                           \
    auto outcome = (__VA_ARGS__);                                                           \
    if (::IsError(::try_detail::StatusOf(outcome))) return ::try_detail::StatusOf(outcome); \
    ::try_detail::Unwrap(std::move(outcome));                                               \
  })
