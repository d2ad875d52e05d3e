// State that lives as long as the image. No static constructor or destructor runs in firmware, so it is made on first
// use and never torn down:
//
//   constinit Global<BootState> state;
#pragma once

#include <cstddef>
#include <new>

inline namespace platform {

template <typename T>
class Global {
 public:
  constexpr Global() = default;
  Global(const Global&) = delete;
  Global& operator=(const Global&) = delete;

  T& operator*() {
    if (object_ == nullptr) object_ = new (storage_) T();
    return *object_;
  }
  T* operator->() { return &**this; }

  bool exists() const { return object_ != nullptr; }

  // Destroys the state; the next use starts clean.
  void Reset() {
    if (object_ != nullptr) object_->~T();
    object_ = nullptr;
  }

 private:
  T* object_ = nullptr;
  alignas(T) std::byte storage_[sizeof(T)] = {};
};

}  // namespace platform
