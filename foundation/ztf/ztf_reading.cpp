/*
 * Parses one line field by field through a cursor the caller passes from call to call. The space
 * after a field is consumed with it, so the next call starts at the next field. String fields are
 * gathered as raw bytes first and decoded at the end.
 */
#include "foundation/ztf/ztf_reading.h"

#include <cstdint>

#include "foundation/ztf/ztf_lines.h"

namespace zt {

bool ZTFReadInteger(TZTFCursor& p, platform::Integer& value) {
  const char first = p.Peek();
  if (first != '-' && (first < '0' || first > '9')) return false;
  const bool negative = p.Skip('-');
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  while (!p.AtEnd()) {
    const char c = p.line[p.pos];
    if (c == ' ') {
      ++p.pos;
      break;
    }
    if (c < '0' || c > '9') return false;
    magnitude = magnitude * 10 + (c - '0');
    // Testing after each digit keeps the 64-bit value from overflowing: it cannot pass 21474836489
    // before this returns.
    if (magnitude > limit) return false;
    ++p.pos;
  }
  value = static_cast<platform::Integer>(negative ? -magnitude : magnitude);
  return true;
}

bool ZTFReadToken(TZTFCursor& p, std::string& s) {
  const std::size_t start = p.pos;
  while (!p.AtEnd() && p.line[p.pos] != ' ') ++p.pos;
  s.assign(p.line.substr(start, p.pos - start));
  p.Skip(' ');
  return !s.empty();
}

void ZTFReadQuotedString(TZTFCursor& p, std::string& s) {
  s.clear();
  // For example, "a""b" 5 gives a"b and leaves the cursor at the 5.
  if (p.Skip('"')) {
    while (!p.AtEnd()) {
      const char c = p.line[p.pos++];
      if (c != '"') {
        s.push_back(c);
      } else if (p.Skip('"')) {
        s.push_back('"');
      } else {
        break;
      }
    }
  }
  p.Skip(' ');
}

bool ZTFReadString(TZTFCursor& p, bool allowQuoted, bool utf8, std::u16string& s) {
  std::string bytes;
  if (allowQuoted && p.Peek() == '"') {
    ZTFReadQuotedString(p, bytes);
  } else {
    if (!ZTFReadToken(p, bytes)) return false;
    // Mirrors MakeZTFQuotedString, which writes the empty string as a bare 0 and the text 0 in
    // quotes.
    if (bytes == "0") {
      s.clear();
      return true;
    }
  }
  s = ZTFToString(bytes, utf8);
  return true;
}

}  // namespace zt
