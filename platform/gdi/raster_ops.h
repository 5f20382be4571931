// Raster operations: ternary codes (ROP3) and binary pen modes (ROP2) as index bytes, and their
// evaluation on 24-bit colour values.
#pragma once

#include <cstdint>

namespace platform {

// The index byte of a ROP3 code (bits 16-23): result bit number (p << 2 | s << 1 | d).
constexpr std::uint8_t Rop3Index(std::uint32_t rop) { return static_cast<std::uint8_t>((rop >> 16) & 0xFF); }
// The index byte equivalent to a pen mode R2_BLACK .. R2_WHITE (others count as R2_COPYPEN).
std::uint8_t Rop2ToRop3Index(int rop2);
// Does the operation read the pattern / the source?
constexpr bool Rop3UsesPattern(std::uint8_t index) { return ((index >> 4) & 0x0F) != (index & 0x0F); }
constexpr bool Rop3UsesSource(std::uint8_t index) { return ((index >> 2) & 0x33) != (index & 0x33); }

// The operation applied bitwise to the 24 colour bits of pattern, source and destination.
inline std::uint32_t ApplyRop3(std::uint8_t index, std::uint32_t p, std::uint32_t s, std::uint32_t d) {
  switch (index) {
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFF;
    case 0xCC: return s & 0xFFFFFF;
    case 0xF0: return p & 0xFFFFFF;
    case 0xAA: return d & 0xFFFFFF;
    case 0x55: return ~d & 0xFFFFFF;
    case 0x5A: return (p ^ d) & 0xFFFFFF;
    case 0x66: return (s ^ d) & 0xFFFFFF;
    case 0x88: return s & d & 0xFFFFFF;
    case 0xEE: return (s | d) & 0xFFFFFF;
    default: break;
  }
  std::uint32_t r = 0;
  for (unsigned i = 0; i < 8; ++i) {
    if (!((index >> i) & 1)) continue;
    r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  }
  return r & 0xFFFFFF;
}

}  // namespace platform
