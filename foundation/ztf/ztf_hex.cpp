#include "foundation/ztf/ztf_hex.h"

namespace zt {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// 0-15, or -1 for a byte that is not a hexadecimal digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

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
  bool ok = true;
  for (std::size_t i = 0; i < count; ++i) {
    const int hi = HexValue(hex[2 * i]);
    const int lo = HexValue(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) {
      ok = false;
      dest[i] = 0;
    } else {
      dest[i] = static_cast<unsigned char>(hi << 4 | lo);
    }
  }
  return ok;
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

bool ZTFHexToStream(std::string_view hex, TZTMemoryStream& stream) {
  if (hex.size() % 2 != 0) return false;
  const std::size_t count = hex.size() / 2;
  stream.SetSize(static_cast<Int64>(count));
  if (count == 0) return true;
  return DecodeHex(hex, count, static_cast<unsigned char*>(stream.Memory()));
}

std::string ZTFHexToString(std::string_view hex) {
  if (hex.size() % 2 != 0) return {};
  std::string out(hex.size() / 2, '\0');
  if (!DecodeHex(hex, out.size(), reinterpret_cast<unsigned char*>(out.data()))) return {};
  return out;
}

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
  stream->SetPosition(0);
  return stream;
}

}  // namespace zt
