// Little-endian integers in byte buffers, the order of the Windows file and clipboard formats,
// read and written byte by byte so that the host's own order never matters.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/types.h"

namespace platform {

inline std::uint32_t LittleEndian16(const Byte* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }

inline std::uint32_t LittleEndian32(const Byte* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Appends the low 16 bits of v.
inline void AppendLittleEndian16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void AppendLittleEndian32(std::string& out, std::uint32_t v) {
  AppendLittleEndian16(out, v & 0xFFFF);
  AppendLittleEndian16(out, v >> 16);
}

}  // namespace platform
