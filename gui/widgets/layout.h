// A layout says where a widget stands and how it looks. It is a constant, added up from attributes:
//
//   constexpr Layout kButton = attr::TextSize(18) + attr::TextColour(kWhite) + attr::TextColour.Focused(kAccent);
//   constexpr Layout kSaveButton = Box(362, 540, 140, 35) + kButton;
//
// Where both sides of a sum give the same attribute, the right one holds. attributes.h lists them all.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>

#include "gui/widgets/look.h"
#include "platform/base/check.h"

namespace gui {

// Which of the screen's two scale factors stretches a length.
enum class ScaledBy : uint8_t { kNothing, kWidth, kHeight };

// One attribute with its value, whose type only the attribute's key knows.
struct WidgetAttr {
  uint16_t id = 0;
  Look look = Look::kNormal;
  ScaledBy scaled_by = ScaledBy::kNothing;
  int32_t number = 0;
  const void* pointer = nullptr;
};

template <typename T>
class Attribute;
template <typename T>
class LookAttribute;

class Layout {
 public:
  constexpr Layout() = default;
  constexpr Layout(const WidgetAttr& attribute) { Put(attribute); }

  constexpr Layout& operator+=(const Layout& more) {
    for (const WidgetAttr& attribute : more.attributes()) Put(attribute);
    return *this;
  }

  // This layout, designed for 1024 x 768, in the pixels of the present screen.
  Layout Scaled() const;

  template <typename T>
  std::optional<T> Get(const Attribute<T>& key, Look look = Look::kNormal) const {
    const size_t index = IndexOf(key.id(), look);
    return index < size_ ? std::optional<T>(key.Decode(attributes_[index])) : std::nullopt;
  }

  // These leave `field` as it is where the layout is silent.
  template <typename T>
  void Read(const Attribute<T>& key, T& field) const {
    field = Get(key).value_or(field);
  }
  template <typename T>
  void Read(const LookAttribute<T>& key, PerLook<T>& field) const {
    for (const Look look : kLooks) field[look] = Get(key, look).value_or(field[look]);
  }

  // Calls the setter if the layout has a value for it.
  template <typename T, typename Target, typename Setter>
  void Apply(const Attribute<T>& key, Target& target, Setter setter) const {
    if (const auto value = Get(key)) (target.*setter)(*value);
  }

  // What this layout says under `from`, said under `to`: how a widget hands attributes on to its parts.
  template <typename T>
  Layout Renamed(const Attribute<T>& from, const Attribute<T>& to) const {
    Layout renamed;
    for (const Look look : kLooks) {
      if (const auto value = Get(from, look)) renamed.Put(to.Encode(look, *value));
    }
    return renamed;
  }
  template <typename... T>
  Layout Only(const Attribute<T>&... keys) const {
    return (Layout() += ... += Renamed(keys, keys));
  }

  constexpr bool empty() const { return size_ == 0; }

 private:
  static constexpr size_t kCapacity = 48;

  constexpr std::span<const WidgetAttr> attributes() const { return {attributes_.data(), size_}; }

  constexpr size_t IndexOf(uint16_t id, Look look) const {
    size_t index = 0;
    while (index < size_ && (attributes_[index].id != id || attributes_[index].look != look)) ++index;
    return index;
  }

  constexpr void Put(const WidgetAttr& attribute) {
    const size_t index = IndexOf(attribute.id, attribute.look);
    CHECK(index < kCapacity);
    attributes_[index] = attribute;
    size_ = std::max(size_, index + 1);
  }

  std::array<WidgetAttr, kCapacity> attributes_{};
  size_t size_ = 0;
};

constexpr Layout operator+(Layout layout, const Layout& more) { return layout += more; }

// The key of an attribute. Calling it with a value makes a piece of a layout; `Layout::Get` reads the value back.
// T is a number of at most 32 bits, an enum, an ImageRef, or a pointer to something that outlives the layout.
template <typename T>
class Attribute {
 public:
  constexpr explicit Attribute(uint16_t id, ScaledBy scaled_by = ScaledBy::kNothing) : id_(id), scaled_by_(scaled_by) {}

  constexpr WidgetAttr operator()(T value) const { return Encode(Look::kNormal, value); }
  constexpr uint16_t id() const { return id_; }

 protected:
  friend class Layout;

  constexpr WidgetAttr Encode(Look look, T value) const {
    WidgetAttr attribute{id_, look, scaled_by_};
    if constexpr (std::is_pointer_v<T>) {
      attribute.pointer = value;
    } else if constexpr (std::is_same_v<T, ImageRef>) {
      attribute.number = value.id;
      attribute.pointer = value.source;
    } else {
      static_assert(sizeof(T) <= sizeof(attribute.number));
      attribute.number = static_cast<int32_t>(value);
    }
    return attribute;
  }

  static T Decode(const WidgetAttr& attribute) {
    if constexpr (std::is_pointer_v<T>) {
      return static_cast<T>(attribute.pointer);
    } else if constexpr (std::is_same_v<T, ImageRef>) {
      return {static_cast<uint16_t>(attribute.number), static_cast<const Guid*>(attribute.pointer)};
    } else {
      return static_cast<T>(attribute.number);
    }
  }

 private:
  uint16_t id_;
  ScaledBy scaled_by_;
};

// An attribute with a value for each look. The plain call gives the normal one.
template <typename T>
class LookAttribute : public Attribute<T> {
 public:
  using Attribute<T>::Attribute;

  constexpr WidgetAttr In(Look look, T value) const { return this->Encode(look, value); }
  constexpr WidgetAttr Focused(T value) const { return In(Look::kFocused, value); }
  constexpr WidgetAttr Disabled(T value) const { return In(Look::kDisabled, value); }
  constexpr WidgetAttr Hovered(T value) const { return In(Look::kHovered, value); }
  constexpr WidgetAttr HoveredFocused(T value) const { return In(Look::kHoveredFocused, value); }

  // Focused, whether or not the pointer is over it.
  constexpr Layout WhileFocused(T value) const { return Focused(value) + HoveredFocused(value); }
  // Focused, hovered or both.
  constexpr Layout WhileActive(T value) const { return WhileFocused(value) + Hovered(value); }
};

}  // namespace gui
