/*
 * Converts bytes and UTF-16 text to upper-case hexadecimal and back. Encoding goes through one
 * digit string, and decoding through a 256-entry table that accepts both letter cases. The
 * decoders check the length first, then the digits. Those that return a bool report failure
 * through it, while those that return text give an empty result, which looks the same as decoding
 * empty input.
 */
#include "foundation/ztf/ztf_hex.h"

namespace zt {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// 0-15, or -1 for a byte that is not a hexadecimal digit.
struct THexTable {
  signed char value[256];
  constexpr THexTable() : value() {
    for (int c = 0; c < 256; ++c) {
      value[c] = c >= '0' && c <= '9'   ? static_cast<signed char>(c - '0')
                 : c >= 'A' && c <= 'F' ? static_cast<signed char>(c - 'A' + 10)
                 : c >= 'a' && c <= 'f' ? static_cast<signed char>(c - 'a' + 10)
                                        : -1;
    }
  }
};
// Built at compile time, so it is ready even for code that runs during static initialisation.
constexpr THexTable kHexTable;

// The cast keeps the index in 0 to 255, as plain char may be signed and give a negative one.
int HexValue(char c) { return kHexTable.value[static_cast<unsigned char>(c)]; }

// Appends after whatever out already holds, growing it once to the exact final length.
void AppendHex(const unsigned char* bytes, std::size_t count, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + 2 * count);
  char* dest = out.data() + start;
  for (std::size_t i = 0; i < count; ++i) {
    *dest++ = kDigits[bytes[i] >> 4];
    *dest++ = kDigits[bytes[i] & 15];
  }
}

// Decodes `count` bytes of `hex` into `dest`; false when a digit is bad (that byte becomes 0).
bool DecodeHex(std::string_view hex, std::size_t count, unsigned char* dest) {
  // Any bad digit makes `bad` negative; the byte is fixed afterwards (rare).
  int bad = 0;
  // The caller must pass at least 2 * count digits, as no length is checked here.
  for (std::size_t i = 0; i < count; ++i) {
    const int hi = HexValue(hex[2 * i]);
    const int lo = HexValue(hex[2 * i + 1]);
    // Valid digits are 0 to 15 and never set the sign bit, while -1 sets every bit, so one bad
    // digit keeps the combined value negative to the end.
    bad |= hi | lo;
    dest[i] = static_cast<unsigned char>((hi & 15) << 4 | (lo & 15));
  }
  if (bad >= 0) return true;
  // The masking above turns a bad digit into 15, so "4G" was stored as 0x4F. This second pass
  // resets such bytes to 0 and leaves the good ones.
  for (std::size_t i = 0; i < count; ++i)
    if (HexValue(hex[2 * i]) < 0 || HexValue(hex[2 * i + 1]) < 0) dest[i] = 0;
  return false;
}

}  // namespace

std::string ZTFStringToHex(std::string_view bytes) {
  std::string out;
  AppendHex(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
  return out;
}

std::string ZTFSaveStreamToHex(platform::TCustomMemoryStream& stream) {
  std::string out;
  const Int64 size = stream.Size();
  if (size > 0) AppendHex(static_cast<const unsigned char*>(stream.Memory()), static_cast<std::size_t>(size), out);
  return out;
}

// Each code unit is written as a number, highest digit first: "A" gives "0041", whereas its
// little-endian bytes would give "4100".
std::string ZTFUnicodeToHex(std::u16string_view s) {
  std::string out(4 * s.size(), '0');
  char* dest = out.data();
  for (char16_t c : s) {
    *dest++ = kDigits[(c >> 12) & 15];
    *dest++ = kDigits[(c >> 8) & 15];
    *dest++ = kDigits[(c >> 4) & 15];
    *dest++ = kDigits[c & 15];
  }
  return out;
}

// An odd length leaves the stream untouched. A bad digit is found only after resizing, so the
// stream then holds the decoded bytes with 0 in the bad places.
bool ZTFHexToStream(std::string_view hex, TZTMemoryStream& stream) {
  if (hex.size() % 2 != 0) return false;
  const std::size_t count = hex.size() / 2;
  stream.SetSize(static_cast<Int64>(count));
  if (count == 0) return true;
  return DecodeHex(hex, count, static_cast<unsigned char*>(stream.Memory()));
}

// dest must have room for half as many bytes as there are digits, and it is written even when the
// result is false.
bool ZTFHexToBytes(std::string_view hex, unsigned char* dest) {
  if (hex.size() % 2 != 0) return false;
  return DecodeHex(hex, hex.size() / 2, dest);
}

std::string ZTFHexToString(std::string_view hex) {
  if (hex.size() % 2 != 0) return {};
  std::string out(hex.size() / 2, '\0');
  if (!DecodeHex(hex, out.size(), reinterpret_cast<unsigned char*>(out.data()))) return {};
  return out;
}

// Four digits make one code unit, so "00410042" gives "AB". A single bad digit discards the whole
// text.
std::u16string ZTFHexToUnicode(std::string_view hex) {
  if (hex.size() % 4 != 0) return {};
  std::u16string out(hex.size() / 4, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i) {
    unsigned value = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const int digit = HexValue(hex[4 * i + k]);
      if (digit < 0) return {};
      value = value << 4 | static_cast<unsigned>(digit);
    }
    out[i] = static_cast<char16_t>(value);
  }
  return out;
}

std::unique_ptr<TZTMemoryStream> CreateMemoryStreamFromString(std::string_view bytes) {
  auto stream = std::make_unique<TZTMemoryStream>();
  if (!bytes.empty()) stream->WriteBuffer(bytes.data(), static_cast<Int64>(bytes.size()));
  // Writing leaves the position at the end, so it is moved back for the caller to read from the
  // first byte.
  stream->SetPosition(0);
  return stream;
}

}  // namespace zt
