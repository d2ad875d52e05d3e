// Shared ownership for objects that handlers may drop while they run. Ref<T> keeps an object alive; Weak<T> observes
// it and turns null as its destruction begins. The count lies in the object, so either can be made from a plain
// pointer.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

inline namespace platform {

class WeakLink;

class RefCounted {
 public:
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  void AddRef() const { ++references_; }
  void Release() const {
    if (--references_ == 0) Destroy();
  }

 protected:
  RefCounted() = default;
  virtual ~RefCounted();

 private:
  friend class WeakLink;

  void Destroy() const;
  void ClearObservers() const;

  // The first reference belongs to MakeRef, so a constructor may hand out references to its own object.
  mutable uint32_t references_ = 1;
  mutable WeakLink* observers_ = nullptr;
};

template <typename T>
class Ref {
 public:
  constexpr Ref() = default;
  constexpr Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object), counted_(object) { Retain(); }
  Ref(const Ref& other) : object_(other.object_), counted_(other.counted_) { Retain(); }
  Ref(Ref&& other) noexcept { Swap(other); }
  template <typename U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}
  ~Ref() {
    if (counted_ != nullptr) counted_->Release();
  }

  Ref& operator=(Ref other) noexcept {
    Swap(other);
    return *this;
  }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }
  void reset() { *this = Ref(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.object_ == b.object_; }
  friend bool operator==(const Ref& a, const T* b) { return a.object_ == b; }

 private:
  void Retain() {
    if (counted_ != nullptr) counted_->AddRef();
  }
  void Swap(Ref& other) {
    std::swap(object_, other.object_);
    std::swap(counted_, other.counted_);
  }

  T* object_ = nullptr;
  const RefCounted* counted_ = nullptr;  // Kept apart so that a Ref to a class that is only declared can be a member.
};

template <typename T, typename... Arguments>
Ref<T> MakeRef(Arguments&&... arguments) {
  Ref<T> object(new T(std::forward<Arguments>(arguments)...));
  object->Release();
  return object;
}

// A member of an object's list of observers.
class WeakLink {
 public:
  constexpr WeakLink() = default;
  WeakLink(const WeakLink& other) { Observe(other.target_); }
  WeakLink& operator=(const WeakLink& other) {
    Observe(other.target_);
    return *this;
  }
  ~WeakLink() { Observe(nullptr); }

  void Observe(const RefCounted* target);
  bool alive() const { return target_ != nullptr; }

 private:
  const RefCounted* target_ = nullptr;
  WeakLink* previous_ = nullptr;
  WeakLink* next_ = nullptr;
};

template <typename T>
class Weak {
 public:
  constexpr Weak() = default;
  constexpr Weak(std::nullptr_t) {}
  Weak(T* object) : object_(object) { link_.Observe(object); }
  template <typename U>
    requires std::convertible_to<U*, T*>
  Weak(const Ref<U>& object) : Weak(object.get()) {}

  T* get() const { return link_.alive() ? object_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return link_.alive(); }
  void reset() { link_.Observe(nullptr); }

  // Holds the object, if it is still there, across a call that may drop it.
  Ref<T> Lock() const { return get(); }

  friend bool operator==(const Weak& a, const Weak& b) { return a.get() == b.get(); }
  friend bool operator==(const Weak& a, const T* b) { return a.get() == b; }

 private:
  T* object_ = nullptr;
  WeakLink link_;
};

}  // namespace platform
