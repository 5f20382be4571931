// Builds component stream bytes by hand for the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/classes/value_types.h"
#include "platform/rtl/streams.h"

namespace platform::classes_test {

// Puts together component streams byte by byte and converts bytes to and from readable hex. The
// methods of Bytes append to s and return the object, so calls chain in stream order and .s takes
// the result. Nothing checks that order, which lets tests write broken streams on purpose.
struct Bytes {
  std::string s;

  Bytes& Raw(std::initializer_list<int> bytes) {
    for (int b : bytes) s += static_cast<char>(b);
    return *this;
  }
  // Low byte first: Le(1000, 2) appends E8 03. Bits beyond n bytes are dropped, and n may be at
  // most 8.
  Bytes& Le(std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return *this;
  }
  Bytes& Val(TValueType v) { return Raw({v}); }
  Bytes& Str(std::string_view text) {
    // The length takes one byte, so text may have at most 255 bytes. Empty text becomes a single
    // zero byte, which also ends a set.
    s += static_cast<char>(text.size());
    s += text;
    return *this;
  }
  Bytes& Signature() {
    s += "TPF0";
    return *this;
  }
  // Signature, class and name of a root component.
  Bytes& Root(std::string_view cls, std::string_view name = "") { return Signature().Str(cls).Str(name); }
  Bytes& Prop(std::string_view name) { return Str(name); }
  // A negative v keeps its two's complement low byte, so -1 is written as FF.
  Bytes& Int8(int v) { return Val(vaInt8).Le(static_cast<std::uint64_t>(v), 1); }
  Bytes& Int16(int v) { return Val(vaInt16).Le(static_cast<std::uint64_t>(v), 2); }
  Bytes& Int32(std::int64_t v) { return Val(vaInt32).Le(static_cast<std::uint64_t>(v), 4); }
  Bytes& Ident(std::string_view v) { return Val(vaIdent).Str(v); }
  Bytes& String(std::string_view v) { return Val(vaString).Str(v); }
  Bytes& End() { return Val(vaNull); }
};

inline std::string StreamBytes(TStream& stream) {
  // Reading moves the position, so it is put back for the caller.
  const Int64 position = stream.Position();
  stream.SetPosition(0);
  std::string bytes(static_cast<std::size_t>(stream.Size()), '\0');
  stream.ReadBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  stream.SetPosition(position);
  return bytes;
}

inline std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

// The bytes of a string of hexadecimal digit pairs.
inline std::string FromHex(std::string_view hex) {
  // Setting bit 0x20 folds capitals to small letters: 'F' becomes 'f' and gives 15.
  auto value = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(value(hex[i]) * 16 + value(hex[i + 1]));
  return out;
}

}  // namespace platform::classes_test
