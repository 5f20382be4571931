/*
 * Offers stateless helpers for numbers, text replacement, list numbering, similarity scores, URLs
 * and file paths. The replacing, separator, URL and e-mail functions are thin wrappers over
 * templates, so their 8-bit and UTF-16 forms follow one algorithm. Similarity scores are worked
 * out in a wider type and clamped to Integer at the end. The path functions build on each other: a
 * name is cut into root, directory and file name, and MakeRelativePath compares the directories
 * part by part.
 */
#include "foundation/zt_helpers.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>


#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

// Saturates at the Integer limits; a plain cast would drop the high bits and could turn a large
// score into one of the opposite sign.
Integer ClampToInteger(platform::Int64 v) {
  return static_cast<Integer>(std::clamp<platform::Int64>(v, std::numeric_limits<Integer>::min(),
                                                          std::numeric_limits<Integer>::max()));
}

// Changes A to Z only, whatever the locale, so bytes from 0x80 and non-ASCII code units pass
// through as they are.
template <class Char>
Char AsciiLower(Char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<Char>(c + ('a' - 'A')) : c;
}

// Replaces from left to right and does not look at inserted text again: "aaa" with "aa" replaced
// by "b" becomes "ba".
template <class Str>
void ReplaceAllForward(Str& s, std::basic_string_view<typename Str::value_type> oldText,
                       std::basic_string_view<typename Str::value_type> newText) {
  if (oldText.empty() || s.size() < oldText.size()) return;
  Str out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (;;) {
    std::size_t p = s.find(oldText.data(), from, oldText.size());
    if (p == Str::npos) break;
    out.append(s, from, p - from);
    out.append(newText);
    from = p + oldText.size();
  }
  // A match always moves `from` past 0, since `oldText` is not empty; 0 therefore means no match,
  // and s stays untouched.
  if (from == 0) return;
  out.append(s, from, Str::npos);
  s = std::move(out);
}

// Equivalent to replacing the leftmost occurrence over and over, in one pass: the output
// never holds a whole occurrence, so the leftmost occurrence of output + rest is the first one
// that the output ends with while characters are moved over; its replacement goes back in
// front of the rest, where it can form new occurrences. Some pairs make that cascade grow
// without end (or exponentially, as "ab" by "bba"); past a budget proportional to the text the
// text is replaced in one forward pass instead.
template <class Str>
void ReplaceAllRepeated(Str& s, std::basic_string_view<typename Str::value_type> oldText,
                        std::basic_string_view<typename Str::value_type> newText) {
  using View = std::basic_string_view<typename Str::value_type>;
  if (oldText.empty() || s.size() < oldText.size()) return;
  if (View(s).find(oldText) == View::npos) return;
  // Each replacement would bring back the text being replaced, as with "a" by "aa", and the
  // cascade would never end.
  if (newText.find(oldText) != View::npos) {
    ReplaceAllForward(s, oldText, newText);
    return;
  }
  // Ten characters allow 104 replacements; the next one triggers the forward pass. Until then s
  // itself is unchanged, so that pass starts from the original text.
  const std::size_t budget = 4 * s.size() + 64;
  std::size_t replacements = 0;
  Str out;
  out.reserve(s.size());
  // Pending input: a stack of characters, the next one at the back.
  Str pending(s.rbegin(), s.rend());
  const std::size_t n = oldText.size();
  while (!pending.empty()) {
    out.push_back(pending.back());
    pending.pop_back();
    // Only the end of `out` can hold a new occurrence. Removing "ab" from "aabb" shows the
    // cascade: "aab" shrinks to "a", the last "b" makes "ab" again, and nothing is left.
    if (out.size() >= n && View(out).substr(out.size() - n) == oldText) {
      if (++replacements > budget) {
        ReplaceAllForward(s, oldText, newText);
        return;
      }
      out.resize(out.size() - n);
      // Appended in reverse because the next character is taken from the back of `pending`.
      pending.append(newText.rbegin(), newText.rend());
    }
  }
  s = std::move(out);
}

// The separator goes only between two non-empty texts, so an empty s or `str` adds none. `str`
// must not view s itself, since appending `sep` can move the buffer.
template <class Str>
void AppendWithSeparator(Str& s, std::basic_string_view<typename Str::value_type> str,
                         std::basic_string_view<typename Str::value_type> sep) {
  if (s.empty()) {
    s.assign(str);
  } else if (!str.empty()) {
    s.append(sep);
    s.append(str);
  }
}

template <class Char>
bool IsURLImpl(std::basic_string_view<Char> s) {
  static constexpr std::string_view kPrefixes[] = {"http://", "ftp://",  "file://", "gopher://",
                                                   "mailto:", "https://", "news:",   "telnet:",
                                                   "wais:",   "www.",     "ftp."};
  for (std::string_view prefix : kPrefixes) {
    if (s.size() <= prefix.size()) continue;
    bool match = true;
    for (std::size_t i = 0; i < prefix.size() && match; ++i) {
      match = AsciiLower(s[i]) == static_cast<Char>(prefix[i]);
    }
    if (match) return true;
  }
  return false;
}

template <class Char>
bool IsEmailImpl(std::basic_string_view<Char> s) {
  std::size_t at = s.find(Char('@'));
  if (at == std::basic_string_view<Char>::npos) return false;
  std::size_t dot = s.rfind(Char('.'));
  return dot != std::basic_string_view<Char>::npos && dot > at;
}

template <class Char>
std::basic_string<Char> ExtractURLServerImpl(std::basic_string_view<Char> s) {
  static constexpr Char kSchemeEnd[] = {':', '/', '/'};
  const std::basic_string_view<Char> schemeEnd(kSchemeEnd, 3);
  std::size_t start = 0;
  std::size_t p = s.find(schemeEnd);
  if (p != std::basic_string_view<Char>::npos) start = p + schemeEnd.size();
  std::size_t end = s.size();
  for (std::size_t i = start; i < s.size(); ++i) {
    if (s[i] == Char('/') || s[i] == Char('\\') || s[i] == Char('?')) {
      end = i;
      break;
    }
  }
  return std::basic_string<Char>(s.substr(0, end));
}

bool IsPathDelimiter(char c) { return c == '\\' || c == '/'; }

// The platform's drive part of a file name: "X:" or "\\server\share".
std::string ExtractDrive(std::string_view name) {
  if (name.size() >= 2 && name[1] == ':') return std::string(name.substr(0, 2));
  if (name.size() >= 2 && IsPathDelimiter(name[0]) && IsPathDelimiter(name[1])) {
    // Up to, not including, the delimiter that ends the share name.
    int delimiters = 0;
    // Starts past the two leading delimiters, so the first one met ends the server name and the
    // second ends the share name. With fewer than two, the whole name is the drive part.
    std::size_t i = 2;
    for (; i < name.size(); ++i) {
      if (IsPathDelimiter(name[i]) && ++delimiters == 2) break;
    }
    return std::string(name.substr(0, i));
  }
  return {};
}

// Empty parts are dropped, so "/a//b/" gives "a" and "b". The parts are views into `dir`, whose
// buffer must outlive them.
std::vector<std::string_view> SplitComponents(std::string_view dir) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // Runs one step past the last character so that a final part without a delimiter is stored too.
  for (std::size_t i = 0; i <= dir.size(); ++i) {
    if (i == dir.size() || IsPathDelimiter(dir[i])) {
      if (i > start) parts.push_back(dir.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

// ---- Numbers

std::string ZTFloatToStr(Extended value) { return platform::FloatToStrGeneral(value, 15); }

Extended ZTStrToFloat(std::string_view s) { return platform::StrToFloat(s); }

std::string ZTIntToStr(platform::Int64 value) { return platform::IntToStr(value); }

std::string ZTIntToHex(Integer value, int digits) {
  if (digits > 32 || digits < 0) digits = 0;
  // Going through 32 unsigned bits keeps a negative value at eight digits: -1 becomes eight F
  // digits, not sixteen.
  return platform::IntToHex(static_cast<platform::Int64>(static_cast<std::uint32_t>(value)), digits);
}

Integer ZTStrToInt(std::string_view s) { return platform::StrToInt(s); }

Integer ZTStrToIntDef(std::string_view s, Integer defaultValue) { return platform::StrToIntDef(s, defaultValue); }

// Returns a 1-based position, or 0 when absent. Both texts count only up to their first zero
// character.
int ZTPos(std::string_view sub, std::string_view s) {
  const std::size_t sEnd = s.find('\0');
  const std::string_view hay = s.substr(0, sEnd);
  const std::string_view needle = sub.substr(0, sub.find('\0'));
  // An empty `sub` is never found. One that starts with a zero character finds the first zero in
  // s: for "ab", zero, "c" the result is 3.
  if (needle.empty()) {
    if (sub.empty() || sEnd == std::string_view::npos) return 0;
    return static_cast<int>(sEnd) + 1;
  }
  std::size_t p = hay.find(needle);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

// ---- Similarity

Integer ClampScore(platform::Int64 v) { return static_cast<Integer>(std::clamp<platform::Int64>(v, INT_MIN, INT_MAX)); }

// The difference is measured against a, so the order of arguments matters: with weight 100, (10,
// 8) scores 80 but (8, 10) scores 75. Values far apart score below zero: (10, 30) gives -100.
Integer GetIntSimilarity(Integer a, Integer b, Integer weight) {
  const Extended absB = std::abs(static_cast<Extended>(b));
  Extended factor;
  if (a != 0) {
    const Extended absA = std::abs(static_cast<Extended>(a));
    factor = 1.0L - std::abs(static_cast<Extended>(a) - static_cast<Extended>(b)) / absA;
  } else {
    // With a = 0 there is nothing to divide by, so the absolute difference is used: b = 0 earns
    // the full weight, b = 3 minus twice the weight.
    factor = 1.0L - absB;
  }
  return ClampToInteger(platform::Round(factor * weight));
}

Integer GetColorSimilarity(TColor color1, TColor color2, Integer weight, Integer bonus) {
  const bool none1 = color1 == platform::clNone;
  const bool none2 = color2 == platform::clNone;
  // clNone is no colour to compare by channels: two of them count as a strong match, one against a
  // real colour as 0.
  if (none1 || none2) {
    return (none1 && none2) ? ClampToInteger(3 * static_cast<platform::Int64>(weight) + bonus) : 0;
  }
  const std::uint32_t rgb1 = platform::ColorToRGB(color1);
  const std::uint32_t rgb2 = platform::ColorToRGB(color2);
  platform::Int64 result = 0;
  bool bright1 = false;
  bool bright2 = false;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int c1 = static_cast<int>((rgb1 >> shift) & 0xFF);
    const int c2 = static_cast<int>((rgb2 >> shift) & 0xFF);
    bright1 = bright1 || c1 > 64;
    bright2 = bright2 || c2 > 64;
    // Each channel takes off its share, truncated separately: a difference of 10 at weight 100
    // costs 1000 / 255 = 3. Equal colours lose nothing and end with just the bonus.
    result -= static_cast<platform::Int64>(std::abs(c1 - c2)) * weight / 255;
  }
  // A colour is bright when at least one channel exceeds 64; the bonus goes to pairs that are both
  // bright or both dark.
  if (bright1 == bright2) result += bonus;
  return ClampToInteger(result);
}

Integer GetSubSuperScriptFontSize(Integer size) {
  if (size % 3 == 0) return size / 3 * 2;
  // ceil(size / 3): integer division truncates towards zero, which is the ceiling below zero.
  const Integer ceilThird = size / 3 + (size > 0 ? 1 : 0);
  // Roughly two thirds of the size: 10 has the ceiling 4 and gives 7, -10 has the ceiling -3 and
  // gives -7.
  return ceilThird * 2 - 1;
}

// ---- Tags

std::u16string CopyTag(const std::u16string& tag) { return tag; }

bool AreTagsEqual(const std::u16string& tag1, const std::u16string& tag2) { return tag1 == tag2; }

// ---- Replacement

std::string ReplaceTabsA(std::string_view s, int spacesCount) {
  // A negative count acts as 0, which removes the tabs.
  const std::string spaces(static_cast<std::size_t>(std::max(spacesCount, 0)), ' ');
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c == '\t') {
      out += spaces;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ReplaceTabsRaw(std::string_view raw, int spacesCount) {
  const std::size_t count = static_cast<std::size_t>(std::max(spacesCount, 0));
  std::string out;
  out.reserve(raw.size());
  std::size_t i = 0;
  for (; i + 1 < raw.size(); i += 2) {
    // Both bytes are compared, since a low byte of 9 alone also occurs in other characters, such
    // as U+0409.
    if (raw[i] == '\t' && raw[i + 1] == '\0') {
      // The length is given because the zero byte would otherwise end the literal after the space.
      for (std::size_t k = 0; k < count; ++k) out.append(" \0", 2);
    } else {
      out.append(raw.substr(i, 2));
    }
  }
  // Keeps an odd trailing byte; for an even length this appends nothing.
  out.append(raw.substr(i));
  return out;
}

void ReplaceAllA(std::string& s, std::string_view oldText, std::string_view newText) {
  ReplaceAllRepeated(s, oldText, newText);
}

void ReplaceAllW(std::u16string& s, std::u16string_view oldText, std::u16string_view newText) {
  ReplaceAllRepeated(s, oldText, newText);
}

void ReplaceAllForwardA(std::string& s, std::string_view oldText, std::string_view newText) {
  ReplaceAllForward(s, oldText, newText);
}

void ReplaceAllForwardW(std::u16string& s, std::u16string_view oldText, std::u16string_view newText) {
  ReplaceAllForward(s, oldText, newText);
}

void ReplaceCharsInSet(std::u16string& s, char16_t newChar, std::string_view charSet) {
  for (char16_t& c : s) {
    // Without the range test the cast to char would cut larger code units down: U+0141 would match
    // "A".
    if (c < 128 && charSet.find(static_cast<char>(c)) != std::string_view::npos) c = newChar;
  }
}

void InsertBeforeCharsInSet(std::string& s, char ch, std::string_view charSet) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (charSet.find(c) != std::string_view::npos) out += ch;
    out += c;
  }
  s = std::move(out);
}

// ---- Numbering

std::u16string IntToRoman(Integer n) {
  if (n < 1) return u"?";
  static constexpr struct {
    Integer value;
    const char16_t* digits;
  } kPairs[] = {{1000, u"M"}, {900, u"CM"}, {500, u"D"}, {400, u"CD"}, {100, u"C"}, {90, u"XC"}, {50, u"L"},
                {40, u"XL"},  {10, u"X"},   {9, u"IX"},  {5, u"V"},    {4, u"IV"},  {1, u"I"}};
  std::u16string out;
  // The values must stay in descending order with the subtractive pairs among them: 1994 gives M,
  // CM, XC, IV. Thousands have no upper limit, so 4000 is MMMM.
  for (const auto& pair : kPairs) {
    const Integer times = n / pair.value;
    for (Integer k = 0; k < times; ++k) out += pair.digits;
    n -= times * pair.value;
  }
  return out;
}

std::u16string IntToLetters(Integer n) {
  std::u16string out;
  while (n > 0) {
    // There is no zero digit, so n is lowered before each division: 26 gives "Z"; 28 gives "B"
    // first, then "A" in front, hence "AB". Numbers below 1 give empty text.
    --n;
    out.insert(out.begin(), static_cast<char16_t>(u'A' + n % 26));
    n /= 26;
  }
  return out;
}

int IntSign(platform::Int64 n) { return n < 0 ? -1 : (n > 0 ? 1 : 0); }

void AppendWithSeparatorA(std::string& s, std::string_view str, std::string_view sep) {
  AppendWithSeparator(s, str, sep);
}

void AppendWithSeparatorW(std::u16string& s, std::u16string_view str, std::u16string_view sep) {
  AppendWithSeparator(s, str, sep);
}

void AppendWithSpaceA(std::string& s, std::string_view str) { AppendWithSeparator(s, str, std::string_view(" ")); }

void AppendWithSpaceW(std::u16string& s, std::u16string_view str) {
  AppendWithSeparator(s, str, std::u16string_view(u" "));
}

std::string BackslashesToSlashes(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::u16string ReplaceNonAlphaNumeric(std::u16string_view s) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    const std::size_t start = i;
    char32_t c = s[i++];
    // A surrogate pair is taken as one character, so it is kept whole or becomes a single
    // underscore; a lone surrogate is tested by itself.
    if (c >= 0xD800 && c <= 0xDBFF && i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF)
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i++] - 0xDC00);
    if (platform::IsCharAlphaNumericW(static_cast<char32_t>(c))) {
      out.append(s.substr(start, i - start));
    } else {
      out += u'_';
    }
  }
  return out;
}

bool IsHexDigitW(char16_t ch) { return HexDigitValue(ch) >= 0; }

int HexDigitValue(char16_t ch) {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'A' && ch <= u'F') return ch - u'A' + 10;
  if (ch >= u'a' && ch <= u'f') return ch - u'a' + 10;
  return -1;
}

// One pass whose output is not decoded again: "%2541" gives "%41". Each escape becomes one code
// unit from 0 to 255, so UTF-8 sequences are not joined: "%C3%A9" gives two characters.
std::u16string DecodePercentEscapes(std::u16string_view s, bool allowLineBreaks) {
  std::u16string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    if (s[i] == u'%' && i + 2 < s.size()) {
      const int hi = HexDigitValue(s[i + 1]);
      const int lo = HexDigitValue(s[i + 2]);
      if (hi >= 0 && lo >= 0) {
        const char16_t decoded = static_cast<char16_t>(hi * 16 + lo);
        // Without `allowLineBreaks`, escapes for CR and LF stay in the text as written.
        if (allowLineBreaks || (decoded != 13 && decoded != 10)) {
          out += decoded;
          i += 3;
          continue;
        }
      }
    }
    // After a failed escape only the "%" is copied, so a valid one right behind it still counts:
    // "%%41" gives "%A".
    out += s[i++];
  }
  return out;
}

// ---- URLs, e-mail addresses and paths

bool IsURL(std::u16string_view s) { return IsURLImpl(s); }
bool IsURL(std::string_view s) { return IsURLImpl(s); }
bool IsEmail(std::u16string_view s) { return IsEmailImpl(s); }
bool IsEmail(std::string_view s) { return IsEmailImpl(s); }
std::u16string ExtractURLServer(std::u16string_view s) { return ExtractURLServerImpl(s); }
std::string ExtractURLServer(std::string_view s) { return ExtractURLServerImpl(s); }

std::string GetPathRoot(std::string_view fileName) {
  // A name with "://" is treated as a URL, whose root is scheme and server; otherwise the root is
  // the drive or share, empty for a relative name.
  if (fileName.find("://") == std::string_view::npos) return ExtractDrive(fileName);
  return ExtractURLServer(fileName);
}

// Root, directory and file name join up to the full name: "C:\a\b.txt" splits into "C:", "\a\" and
// "b.txt". MakeRelativePath relies on this when it cuts off the file name by length.
std::string GetPathDirectory(std::string_view fileName) {
  std::string_view rest = fileName.substr(std::min(GetPathRoot(fileName).size(), fileName.size()));
  std::size_t last = rest.find_last_of(":/\\");
  if (last == std::string_view::npos) return {};
  return std::string(rest.substr(0, last + 1));
}

std::string MakeRelativePath(std::string_view baseFileName, std::string_view fileName) {
  if (fileName.find('?') != std::string_view::npos) return std::string(fileName);
  const std::string targetRoot = GetPathRoot(fileName);
  // No relative path leads from one root to another, so the name is returned unchanged. The
  // comparison is exact, and "c:" differs from "C:".
  if (targetRoot != GetPathRoot(baseFileName)) return std::string(fileName);

  const std::string baseDir = GetPathDirectory(baseFileName);
  const std::string targetDir = GetPathDirectory(fileName);
  const std::string_view targetName = fileName.substr(targetRoot.size() + targetDir.size());

  // The parts point into `baseDir` and `targetDir`, which therefore have to be locals that live to
  // the end.
  const std::vector<std::string_view> baseParts = SplitComponents(baseDir);
  const std::vector<std::string_view> targetParts = SplitComponents(targetDir);
  std::size_t common = 0;
  // From "C:\a\b\x.htm" to "C:\a\c\y.png" one part is shared; leaving "b" adds "../", entering "c"
  // adds "c/", and the result is "../c/y.png".
  while (common < baseParts.size() && common < targetParts.size() && baseParts[common] == targetParts[common]) {
    ++common;
  }
  std::string out;
  for (std::size_t i = common; i < baseParts.size(); ++i) out += "../";
  for (std::size_t i = common; i < targetParts.size(); ++i) {
    out.append(targetParts[i]);
    out += '/';
  }
  out.append(targetName);
  return out;
}

}  // namespace zt
