// A set of enumeration values, one bit each (the framework's "set of" types).
#pragma once

#include <cstdint>
#include <initializer_list>

namespace platform {

// Keeps a set as one integer in which the value v owns bit v, so membership, union and equality
// are plain bit operations, and a value must lie below the bit width of Bits, 32 by default.
template <typename E, typename Bits = std::uint32_t>
struct TEnumSet {
  Bits bits = 0;
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> values) {
    for (E v : values) Include(v);
  }
  constexpr bool Contains(E v) const { return (bits >> v) & 1u; }
  // Adding a value twice changes nothing; value 3 sets bit 8.
  constexpr void Include(E v) { bits = static_cast<Bits>(bits | (Bits{1} << v)); }
  constexpr void Exclude(E v) { bits = static_cast<Bits>(bits & ~(Bits{1} << v)); }
  constexpr void Set(E v, bool on) { on ? Include(v) : Exclude(v); }
  constexpr bool Empty() const { return bits == 0; }
  constexpr TEnumSet& operator+=(TEnumSet other) {
    bits |= other.bits;
    return *this;
  }
  friend constexpr bool operator==(TEnumSet a, TEnumSet b) { return a.bits == b.bits; }
};

}  // namespace platform
