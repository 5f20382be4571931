/*
 * Turns numbers and text into the bytes PDF objects are built of, and keeps the table of where
 * each object starts. An object's number comes from GetNextObjNo and its offset is filed through
 * AddXRefEntry. XRefSection lists what is known when it is called, so it has to come after the
 * last of both.
 */
#include "export/pdf/pdf_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "export/core/support/export_utils.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {

std::string GetObjRef(Integer N) { return std::to_string(N) + " 0 R"; }
std::string GetObjHeader(Integer N) { return std::to_string(N) + " 0 obj"; }

std::string FormatNumber(double X) {
  std::string text;
  AppendNumber(text, X);
  return text;
}

void AppendNumber(std::string& Out, double X) {
  // FloatToStrFDot's fixed branch (finite, below 10^18) is FloatToStrFixed of a double, whose
  // text FixedDoubleChars writes without a string.
  if (std::isfinite(X) && std::fabs(X) < 1e18) {
    char buf[platform::kFixedDoubleChars];
    // A null result falls through to the string path below, which also takes NaN, infinities and
    // magnitudes from 10^18 up.
    if (const char* end = platform::FixedDoubleChars(X, 4, buf)) {
      Out.append(buf, static_cast<std::size_t>(end - buf));
      return;
    }
  }
  Out += FloatToStrFDot(X, ffFixed, 18, 4);
}

std::string UriBytes(const UnicodeString& Uri) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (const char ch : platform::UTF16ToUTF8(Uri)) {
    const auto c = static_cast<unsigned char>(ch);
    // A percent sign passes unchanged, so "%20" is not escaped twice; a space becomes %20 and
    // U+00E9 becomes %C3%A9.
    if (c > 0x20 && c < 0x7F && c != '"' && c != '<' && c != '>' && c != '\\' && c != '^' && c != '`' && c != '{' &&
        c != '|' && c != '}') {
      out += ch;
    } else {
      out += '%';
      out += digits[c >> 4];
      out += digits[c & 0xF];
    }
  }
  return out;
}

std::string TextStringBytes(const UnicodeString& Text) {
  std::string bytes = "\xFE\xFF";
  bytes.reserve(2 + Text.size() * 2);
  for (const char16_t unit : Text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

std::string PlainOrUnicodeTextBytes(const UnicodeString& Text) {
  const auto sameInDocEncoding = [](char16_t c) {
    return (c >= 0x20 && c < 0x7F) || c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0xA1 && c <= 0xFF && c != 0xAD);
  };
  if (!std::all_of(Text.begin(), Text.end(), sameInDocEncoding)) return TextStringBytes(Text);
  // Each unit is below 0x100 here, so narrowing loses nothing; an empty text stays empty, without
  // FE FF.
  return std::string(Text.begin(), Text.end());
}

void ToxPDFXRefTable::Reset() {
  lastObjNo_ = kResourcesObjNo;
  offsets_.clear();
}

Integer ToxPDFXRefTable::GetNextObjNo() { return ++lastObjNo_; }

void ToxPDFXRefTable::AddXRefEntry(Int64 Offset, Integer N) {
  if (N < 1) return;
  const auto index = static_cast<std::size_t>(N);
  // Numbers may be filed in any order: filing 9 first leaves 0 to 8 at -1, which HasEntry reads as
  // not recorded.
  if (offsets_.size() <= index) offsets_.resize(index + 1, -1);
  if (offsets_[index] < 0) offsets_[index] = Offset;
}

bool ToxPDFXRefTable::HasEntry(Integer N) const {
  return N >= 1 && static_cast<std::size_t>(N) < offsets_.size() && offsets_[static_cast<std::size_t>(N)] >= 0;
}

std::string ToxPDFXRefTable::XRefSection() const {
  // Object 0, the free list's head, counts too: with 7 the last number, the line reads "0 8".
  std::string text = "xref\r\n0 " + std::to_string(lastObjNo_ + 1) + "\r\n0000000000 65535 f\r\n";
  text.reserve(text.size() + static_cast<std::size_t>(lastObjNo_) * 20);
  char line[32];
  for (Integer n = 1; n <= lastObjNo_; ++n) {
    // Both forms fill 20 bytes as long as an offset fits in ten digits, which lets a reader seek
    // by number: 1234 is listed as 0000001234.
    if (HasEntry(n))
      std::snprintf(line, sizeof line, "%010lld 00000 n\r\n", static_cast<long long>(offsets_[static_cast<std::size_t>(n)]));
    else
      std::snprintf(line, sizeof line, "0000000000 65535 f\r\n");
    text += line;
  }
  return text;
}

}  // namespace ox
