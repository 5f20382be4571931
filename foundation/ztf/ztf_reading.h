// Reading the fields of one native-format line: numbers, tokens, quoted strings and string
// fields. Every routine moves the cursor past what it consumed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace zt {

// A read position in the bytes of one line (without its line end). Nothing beyond the view is
// ever read; zero bytes are ordinary bytes.
struct TZTFCursor {
  std::string_view line;
  std::size_t pos = 0;

  explicit TZTFCursor(std::string_view text, std::size_t position = 0) : line(text), pos(position) {}

  bool AtEnd() const { return pos >= line.size(); }
  // The byte at the cursor; 0 at the end of the line.
  char Peek() const { return AtEnd() ? '\0' : line[pos]; }
  // Steps over one byte when it is `c`.
  bool Skip(char c) {
    if (AtEnd() || line[pos] != c) return false;
    ++pos;
    return true;
  }
};

// An optional "-" and decimal digits, ended by a space (consumed) or the end of the line.
// False, cursor unmoved, unless it starts at "-" or a digit; False, cursor at the offending
// byte, on any other byte or when the number leaves the 32-bit range. `value` is set only on
// success. "-" alone reads as 0.
bool ZTFReadInteger(TZTFCursor& p, platform::Integer& value);
// The bytes up to the next space or the end; one following space is skipped. True when `s`
// is not empty.
bool ZTFReadToken(TZTFCursor& p, std::string& s);
// At a double quote: the bytes up to the closing quote with doubled quotes made single (to
// the end of the line without a closing quote), the cursor after the closing quote. Elsewhere
// `s` is empty and the cursor stays. Then one space is skipped.
void ZTFReadQuotedString(TZTFCursor& p, std::string& s);
// A quoted string (when `allowQuoted` and the cursor is at a double quote) or a token, decoded
// with ZTFToString. False for an empty token. An unquoted "0" gives the empty string.
bool ZTFReadString(TZTFCursor& p, bool allowQuoted, bool utf8, std::u16string& s);

}  // namespace zt
