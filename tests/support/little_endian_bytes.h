// Little-endian byte assembly for hand-made files: every call appends to `s` and returns the
// builder, so that a header reads as one chain.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zt_test {

struct LittleEndianBytes {
  std::string s;
  LittleEndianBytes& u8(unsigned v) { s.push_back(static_cast<char>(v & 0xFF)); return *this; }
  LittleEndianBytes& u16(unsigned v) { return u8(v).u8(v >> 8); }
  LittleEndianBytes& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  LittleEndianBytes& raw(const std::string& b) { s += b; return *this; }
  LittleEndianBytes& raw(const char* b, std::size_t n) { s.append(b, n); return *this; }
  LittleEndianBytes& zeros(std::size_t n) { s.append(n, '\0'); return *this; }
};

}  // namespace zt_test
