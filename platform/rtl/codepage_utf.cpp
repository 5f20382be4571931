// UTF-8 <-> UTF-16. Ill-formed input becomes U+FFFD, one for each maximal ill-formed part
// (the Unicode recommendation that ICU and browsers follow): a truncated sequence gives one
// U+FFFD, a byte that cannot start or continue a sequence gives one each. Unpaired surrogates
// in UTF-16 become U+FFFD.
#include "platform/rtl/codepage.h"
#include "platform/rtl/codepage_internal.h"

namespace platform {

namespace codepage_detail {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// The range the second byte of a sequence starting with `lead` must lie in.
void SecondByteRange(unsigned lead, unsigned& low, unsigned& high) {
  low = 0x80;
  high = 0xBF;
  if (lead == 0xE0) low = 0xA0;        // no overlong three-byte forms
  else if (lead == 0xED) high = 0x9F;  // no encoded surrogates
  else if (lead == 0xF0) low = 0x90;   // no overlong four-byte forms
  else if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
}

}  // namespace

bool AppendUtf8AsUtf16(std::string_view utf8, UnicodeString& out) {
  const std::size_t start = out.size();
  out.resize(start + utf8.size());  // never more code units than bytes
  char16_t* dest = out.data() + start;
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  std::size_t i = 0;
  bool replaced = false;
  while (i < n) {
    const unsigned lead = s[i];
    if (lead < 0x80) {
      *dest++ = static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
    } else {
      *dest++ = kReplacement;  // 0x80-0xC1 and 0xF5-0xFF never start a sequence
      replaced = true;
      ++i;
      continue;
    }
    unsigned low = 0;
    unsigned high = 0;
    SecondByteRange(lead, low, high);
    std::size_t k = 1;
    for (; k < length && i + k < n; ++k) {
      const unsigned b = s[i + k];
      if (b < low || b > high) break;
      cp = (cp << 6) | (b & 0x3F);
      low = 0x80;
      high = 0xBF;
    }
    if (k < length) {
      *dest++ = kReplacement;  // the valid start of a sequence, cut short
      replaced = true;
      i += k;
      continue;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      *dest++ = static_cast<char16_t>(0xD800 + (cp >> 10));
      *dest++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      *dest++ = static_cast<char16_t>(cp);
    }
    i += length;
  }
  out.resize(static_cast<std::size_t>(dest - out.data()));
  return replaced;
}

bool AppendUtf16AsUtf8(std::u16string_view utf16, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + utf16.size() * 3);  // never more than three bytes per code unit
  char* dest = out.data() + start;
  const std::size_t n = utf16.size();
  bool replaced = false;
  for (std::size_t i = 0; i < n; ++i) {
    char32_t cp = utf16[i];
    if (cp < 0x80) {
      *dest++ = static_cast<char>(cp);
      continue;
    }
    if (cp >= 0xD800 && cp <= 0xDFFF) {
      if (cp <= 0xDBFF && i + 1 < n && utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF) {
        cp = 0x10000 + ((cp - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
        ++i;
      } else {
        cp = kReplacement;
        replaced = true;
      }
    }
    if (cp < 0x800) {
      *dest++ = static_cast<char>(0xC0 | (cp >> 6));
      *dest++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      *dest++ = static_cast<char>(0xE0 | (cp >> 12));
      *dest++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *dest++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      *dest++ = static_cast<char>(0xF0 | (cp >> 18));
      *dest++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      *dest++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      *dest++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(dest - out.data()));
  return replaced;
}

}  // namespace codepage_detail

UnicodeString UTF8ToUTF16(std::string_view utf8) {
  UnicodeString out;
  codepage_detail::AppendUtf8AsUtf16(utf8, out);
  return out;
}

std::string UTF16ToUTF8(std::u16string_view utf16) {
  std::string out;
  codepage_detail::AppendUtf16AsUtf8(utf16, out);
  return out;
}

}  // namespace platform
