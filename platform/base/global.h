// State that lives as long as the image. No static constructor or destructor runs in firmware, so it is made on first
// use and never torn down:
//
//   constinit Global<BootState> state;
#pragma once

#include <cstddef>
#include <new>

inline namespace platform {

// Links every Global that holds an object, so that the host's simulated machine can end the image's state with the
// machine and the next one starts clean, as a new boot of the firmware would.
class GlobalLink {
 public:
  constexpr GlobalLink() = default;
  GlobalLink(const GlobalLink&) = delete;
  GlobalLink& operator=(const GlobalLink&) = delete;

 protected:
  using Reset = void (*)(GlobalLink& link);

  void Link(Reset reset);
  void Unlink();

 private:
  friend void ResetGlobals();

  GlobalLink* previous_ = nullptr;
  GlobalLink* next_ = nullptr;
  Reset reset_ = nullptr;
};

// Destroys the objects of all Globals, the latest made first. The firmware never calls it.
void ResetGlobals();

template <typename T>
class Global : GlobalLink {
 public:
  constexpr Global() = default;

  T& operator*() {
    if (object_ == nullptr) {
      object_ = new (storage_) T();
      Link([](GlobalLink& link) { static_cast<Global&>(link).Reset(); });
    }
    return *object_;
  }
  T* operator->() { return &**this; }

  bool exists() const { return object_ != nullptr; }

  // Destroys the state; the next use starts clean.
  void Reset() {
    if (object_ == nullptr) return;
    Unlink();
    object_->~T();
    object_ = nullptr;
  }

 private:
  T* object_ = nullptr;
  alignas(T) std::byte storage_[sizeof(T)] = {};
};

}  // namespace platform
