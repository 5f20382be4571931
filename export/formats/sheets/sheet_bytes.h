// Little-endian writers for the binary sheet records: bytes, 16- and 32-bit values, IEEE
// doubles and whole records (16-bit record number and body length, then the body) appended to
// a string.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace ox::sheet_bytes {

inline void PutByte(std::string& s, unsigned value) { s += static_cast<char>(value & 0xFF); }
inline void PutWord(std::string& s, unsigned value) {
  PutByte(s, value);
  PutByte(s, value >> 8);
}
inline void PutLong(std::string& s, std::uint32_t value) {
  PutWord(s, value & 0xFFFF);
  PutWord(s, value >> 16);
}
inline void PutDouble(std::string& s, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) PutByte(s, static_cast<unsigned>(bits >> (8 * i)));
}

inline void PutRecord(std::string& s, unsigned opcode, std::string_view body) {
  PutWord(s, opcode);
  PutWord(s, static_cast<unsigned>(body.size()));
  s += body;
}

}  // namespace ox::sheet_bytes
