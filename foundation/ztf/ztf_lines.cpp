/*
 * Writes the text lines of the native format and converts strings to and from a form without line
 * ends. A UTF-16 string becomes UTF-8 with its CR and LF bytes swapped for 1 and 2; reading swaps
 * them back before decoding. Quoting goes through the same encoder, so a quoted name also stays on
 * its line. Nothing is kept between calls.
 */
#include "foundation/ztf/ztf_lines.h"

#include "foundation/ztf/ztf_hex.h"
#include "platform/rtl/codepage.h"

namespace zt {
namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kEncodedCR = 1;
constexpr char kEncodedLF = 2;

std::string ReplaceBytes(std::string_view bytes, char from1, char to1, char from2, char to2) {
  std::string out(bytes);
  for (char& c : out) {
    if (c == from1) c = to1;
    else if (c == from2) c = to2;
  }
  return out;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short.
bool IsValidUTF8(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned lead = p[i];
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    // Bounds of the second byte, narrowed for four lead bytes: E0 9F BF would be an overlong
    // U+07FF, ED A0 80 the surrogate U+D800, F0 8F BF BF an overlong U+FFFF and F4 90 80 80 the
    // value U+110000.
    unsigned low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      else if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      else if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    // Comes before the continuation bytes are read, so p[i + 1] and p[i + k] stay inside the view.
    if (n - i < length) return false;
    if (p[i + 1] < low || p[i + 1] > high) return false;
    for (std::size_t k = 2; k < length; ++k) {
      if (p[i + k] < 0x80 || p[i + k] > 0xBF) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

void ZTFWrite(platform::TStream& stream, std::string_view s) { stream.WriteString(s); }

void ZTFWriteLine(platform::TStream& stream, std::string_view s) {
  std::string line;
  line.reserve(s.size() + 2);
  line.append(s);
  line.append("\r\n");
  stream.WriteString(line);
}

void ZTFWriteLineX(platform::TStream& stream, std::string_view text, bool unicode, bool hexUnicode) {
  std::string s(text);
  if (unicode) {
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
      // Changing the low byte of 00 00 gives 3F 00, "?" in UTF-16LE. Testing both bytes of a unit
      // spares the zero high byte of ordinary letters.
      if (s[i] == 0 && s[i + 1] == 0) s[i] = '?';
    }
  } else {
    for (char& c : s) {
      if (c == 0) c = '?';
    }
  }
  if (!unicode) {
    ZTFWriteLine(stream, s);
  } else if (hexUnicode) {
    ZTFWriteLine(stream, ZTFStringToHex(s));
  } else {
    s.append("\x29\x20", 2);
    stream.WriteString(s);
  }
}

std::string MakeZTFQuotedString(std::u16string_view s) {
  if (s.empty()) return "0";
  std::u16string quoted;
  quoted.reserve(s.size() + 2);
  quoted.push_back(u'"');
  for (char16_t c : s) {
    quoted.push_back(c);
    if (c == u'"') quoted.push_back(c);
  }
  quoted.push_back(u'"');
  return StringToZTF(quoted);
}

// Swapping bytes after the conversion cannot damage other characters: UTF-8 multi-byte sequences
// hold only bytes from 0x80 up.
std::string StringToZTF(std::u16string_view s) { return EncodeZTFLineBreaks(platform::UTF16ToUTF8(s)); }

std::string EncodeZTFLineBreaks(std::string_view bytes) { return ReplaceBytes(bytes, kCR, kEncodedCR, kLF, kEncodedLF); }

std::string DecodeZTFLineBreaks(std::string_view bytes) { return ReplaceBytes(bytes, kEncodedCR, kCR, kEncodedLF, kLF); }

std::u16string ZTFToString(std::string_view bytes, bool utf8) {
  const std::string decoded = DecodeZTFLineBreaks(bytes);
  if (!utf8) return platform::AnsiToWide(decoded, platform::CP_ACP);
  if (!IsValidUTF8(decoded)) return {};
  return platform::UTF8ToUTF16(decoded);
}

}  // namespace zt
