// Johab (code page 1361), which ICU lacks: its double-byte table is read once from glibc iconv
// into a decode table by lead and trail byte and a 65536-entry encode table; conversions then
// run on the tables alone.
#include <iconv.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/rtl/codepage.h"
#include "platform/rtl/codepage_internal.h"

namespace platform::codepage_detail {

namespace {

constexpr int kFirstLead = 0x84;
constexpr int kLastLead = 0xF9;

bool IsLead(int b) { return IsLeadByte(1361, static_cast<Byte>(b)); }
bool IsTrail(int lead, int trail) { return IsDoubleBytePair(1361, static_cast<Byte>(lead), static_cast<Byte>(trail)); }

struct JohabTables {
  std::vector<char16_t> pairs;       // (lead - kFirstLead) * 256 + trail; 0 when undefined
  std::vector<std::uint16_t> encode;  // lead << 8 | trail; 0 when unmappable (ASCII aside)
};

// The one UTF-16 code unit that iconv gives for `bytes`, or 0.
char16_t DecodeWithIconv(iconv_t cd, const char* bytes, std::size_t length) {
  char buffer[8];
  char* in = const_cast<char*>(bytes);
  std::size_t inLeft = length;
  char* outPtr = buffer;
  std::size_t outLeft = sizeof buffer;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
  if (outPtr - buffer != 2) return 0;
  char16_t ch = static_cast<char16_t>(static_cast<unsigned char>(buffer[0]) |
                                      (static_cast<unsigned char>(buffer[1]) << 8));
  return (ch >= 0xD800 && ch <= 0xDFFF) ? 0 : ch;
}

std::unique_ptr<JohabTables> BuildTables() {
  iconv_t cd = iconv_open("UTF-16LE", "JOHAB");
  if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
  auto tables = std::make_unique<JohabTables>();
  tables->pairs.assign(static_cast<std::size_t>(kLastLead - kFirstLead + 1) * 256, 0);
  tables->encode.assign(0x10000, 0);
  for (int lead = kFirstLead; lead <= kLastLead; ++lead) {
    if (!IsLead(lead)) continue;
    for (int trail = 0x31; trail <= 0xFE; ++trail) {
      if (!IsTrail(lead, trail)) continue;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char16_t ch = DecodeWithIconv(cd, pair, 2);
      if (ch < 0x80) continue;  // ASCII stays single-byte
      tables->pairs[static_cast<std::size_t>(lead - kFirstLead) * 256 + trail] = ch;
      if (tables->encode[ch] == 0) tables->encode[ch] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
  }
  iconv_close(cd);
  // A glibc without its gconv modules can open the converter yet map nothing.
  if (tables->encode[0xAC00] == 0) return nullptr;
  return tables;
}

const JohabTables* Tables() {
  static std::once_flag once;
  static std::unique_ptr<JohabTables> tables;
  std::call_once(once, [] { tables = BuildTables(); });
  return tables.get();
}

}  // namespace

bool JohabAvailable() { return Tables() != nullptr; }

// Bytes below 0x80 are ASCII, as in every Windows code page. (glibc's JOHAB reads 0x5C as the
// won sign U+20A9.)
void DecodeJohab(std::string_view bytes, UnicodeString& out) {
  const JohabTables* tables = Tables();
  out.resize(bytes.size());
  std::size_t written = 0;
  std::size_t i = 0;
  const std::size_t n = bytes.size();
  while (i < n) {
    const int b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      out[written++] = static_cast<char16_t>(b);
      ++i;
      continue;
    }
    char16_t ch = u'?';
    std::size_t used = 1;
    if (IsLead(b) && i + 1 < n) {
      const int trail = static_cast<unsigned char>(bytes[i + 1]);
      if (IsTrail(b, trail)) {
        used = 2;  // a well-formed pair counts as one character even when the table lacks it
        if (tables != nullptr) {
          char16_t mapped = tables->pairs[static_cast<std::size_t>(b - kFirstLead) * 256 + trail];
          if (mapped != 0) ch = mapped;
        }
      }
    }
    out[written++] = ch;
    i += used;
  }
  out.resize(written);
}

bool EncodeJohab(std::u16string_view text, std::string& out) {
  const JohabTables* tables = Tables();
  out.resize(text.size() * 2);
  std::size_t written = 0;
  bool replaced = false;
  for (char16_t ch : text) {
    if (ch < 0x80) {
      out[written++] = static_cast<char>(ch);
      continue;
    }
    std::uint16_t code = tables != nullptr ? tables->encode[ch] : 0;
    if (code == 0) {
      out[written++] = '?';
      replaced = true;
    } else {
      out[written++] = static_cast<char>(code >> 8);
      out[written++] = static_cast<char>(code & 0xFF);
    }
  }
  out.resize(written);
  return replaced;
}

}  // namespace platform::codepage_detail
