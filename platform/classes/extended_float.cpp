/*
 * Splits a long double into sign, exponent and 64-bit significand with frexp and ldexp, and
 * rebuilds it from the same ten bytes. The sign is handled apart from the magnitude both ways, so
 * negative zero keeps it.
 */
#include "platform/classes/extended_float.h"

#include <cmath>
#include <cstdint>

namespace platform {

namespace {
constexpr int kBias = 16383;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000ull;
}  // namespace

void EncodeExtended(long double value, Byte out[kExtendedSize]) {
  std::uint64_t significand = 0;
  unsigned exponent = 0;
  const bool negative = std::signbit(value);
  if (std::isnan(value)) {
    exponent = 0x7FFF;
    significand = 0xC000000000000000ull;  // quiet NaN
  } else if (std::isinf(value)) {
    exponent = 0x7FFF;
    significand = kIntegerBit;
  } else if (value != 0) {
    int e = 0;
    long double m = std::frexp(std::fabs(value), &e);  // m in [0.5, 1)
    // 64 significant bits: m * 2^64 is an integer below 2^64.
    significand = static_cast<std::uint64_t>(std::ldexp(m, 64));
    // The mantissa from frexp starts at 0.5 and the format's at 1, hence the minus one: 1.0 gives
    // e = 1, a field of 16383 and only the top significand bit set.
    int biased = e - 1 + kBias;
    if (biased <= 0) {  // denormal: shift the significand down, exponent field 0
      const int shift = 1 - biased;
      // Shifting a 64-bit value by 64 or more is undefined, so such tiny values become zero
      // explicitly.
      significand = shift >= 64 ? 0 : significand >> shift;
      biased = 0;
    } else if (biased >= 0x7FFF) {  // cannot happen for an x87 host; infinity elsewhere
      biased = 0x7FFF;
      significand = kIntegerBit;
    }
    exponent = static_cast<unsigned>(biased);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<Byte>(significand >> (8 * i));
  const unsigned top = exponent | (negative ? 0x8000u : 0u);
  out[8] = static_cast<Byte>(top & 0xFF);
  out[9] = static_cast<Byte>(top >> 8);
}

long double DecodeExtended(const Byte in[kExtendedSize]) {
  std::uint64_t significand = 0;
  for (int i = 0; i < 8; ++i) significand |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  const unsigned top = in[8] | (static_cast<unsigned>(in[9]) << 8);
  const bool negative = (top & 0x8000u) != 0;
  const int exponent = static_cast<int>(top & 0x7FFFu);
  long double value;
  if (exponent == 0x7FFF) {
    // The shift drops the integer bit, so infinity is recognised with or without it.
    value = (significand << 1) == 0 ? HUGE_VALL : std::nanl("");
  } else if (significand == 0) {
    value = 0;
  } else {
    // Field 0 scales like field 1, matching the denormal shift in EncodeExtended.
    const int e = (exponent == 0 ? 1 : exponent) - kBias - 63;
    value = std::ldexp(static_cast<long double>(significand), e);
  }
  return negative ? -value : value;
}

}  // namespace platform
