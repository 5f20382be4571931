/*
 * Converts numbers to and from text, rounds and scales them, and trims, compares and changes the
 * case of strings. Parsing is done by the Try functions, which return an empty optional on bad
 * input; the variants that throw or take a default wrap them. Fixed notation first tries exact
 * integer arithmetic in FixedDoubleDigits, then to_chars, and falls back to general notation when
 * the text does not fit. Functions on byte strings change ASCII letters only, while the wide ones
 * map whole code points through ICU.
 */
#include "platform/rtl/sysutils.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include "platform/rtl/exceptions.h"

namespace platform {
namespace {

bool IsNumberBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimNumberBlanks(std::string_view s) {
  while (!s.empty() && IsNumberBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsNumberBlank(s.back())) s.remove_suffix(1);
  return s;
}

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// Writes `value` with `decimals` (0..18) digits after the point into buf, rounding the exact
// binary value to nearest with ties to even, as to_chars and printf do, and without a sign when
// every digit is 0. Exact because value * 10^decimals is formed in 128-bit integers; returns
// nullptr for magnitudes beyond that (2^63 and up), which take the general path.
char* FixedDoubleDigits(double value, int decimals, char* buf) {
  using U128 = unsigned __int128;
  static constexpr std::uint64_t kPowersOfTen[19] = {1ull,
                                                     10ull,
                                                     100ull,
                                                     1000ull,
                                                     10000ull,
                                                     100000ull,
                                                     1000000ull,
                                                     10000000ull,
                                                     100000000ull,
                                                     1000000000ull,
                                                     10000000000ull,
                                                     100000000000ull,
                                                     1000000000000ull,
                                                     10000000000000ull,
                                                     100000000000000ull,
                                                     1000000000000000ull,
                                                     10000000000000000ull,
                                                     100000000000000000ull,
                                                     1000000000000000000ull};
  // Takes the double apart into sign, 11-bit exponent and 52-bit fraction. The bias 1075 is 1023
  // plus 52, because the mantissa is treated as an integer.
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // value = mantissa * 2^exponent
  if (biased != 0) {
    // Normal numbers have an implied leading 1 bit; subnormal ones (biased 0) do not and keep the
    // exponent -1074.
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  // Infinity and NaN have biased 2047, hence exponent 972, and leave here too.
  if (exponent > 10) return nullptr;
  // mantissa < 2^53 and 10^18 < 2^60, so the product and its shift by up to 10 stay below 2^123.
  U128 scaled = static_cast<U128>(mantissa) * kPowersOfTen[decimals];
  if (exponent >= 0) {
    scaled <<= exponent;
  } else {
    const int shift = -exponent;
    // Also keeps the shifts below within the 128 bits of the type; tiny values would ask for
    // shifts of up to 1074.
    if (shift >= 114) {
      scaled = 0;  // below half a unit in the last place: scaled < 2^113 <= 2^(shift-1)
    } else {
      // The bits shifted out decide the rounding. 0.125 with 2 decimals scales to 12.5, a tie, and
      // stays at the even 12; 0.375 scales to 37.5 and goes up to 38.
      const U128 remainder = scaled & ((U128{1} << shift) - 1);
      const U128 half = U128{1} << (shift - 1);
      scaled >>= shift;
      if (remainder > half || (remainder == half && (scaled & 1) != 0)) ++scaled;
    }
  }
  // Filled from the back. A value below 2^123 has at most 38 digits, so 40 are enough.
  char digits[40];
  char* first = digits + sizeof digits;
  U128 rest = scaled;
  // Uses 128-bit division only until the rest fits 64 bits.
  for (; rest > std::numeric_limits<std::uint64_t>::max(); rest /= 10)
    *--first = static_cast<char>('0' + static_cast<int>(rest % 10));
  for (auto small = static_cast<std::uint64_t>(rest); small != 0; small /= 10)  // the usual case: 64-bit division
    *--first = static_cast<char>('0' + static_cast<int>(small % 10));
  while (digits + sizeof digits - first <= decimals) *--first = '0';  // at least one integer digit
  // The last `decimals` digits follow the point. For 0.05 with 2 decimals the padded digits are
  // 005, which split into 0 and 05.
  const char* pointAt = digits + sizeof digits - decimals;
  char* out = buf;
  // Tests the rounded value, so -0.001 with 2 decimals gives "0.00".
  if (negative && scaled != 0) *out++ = '-';
  for (const char* p = first; p != pointAt; ++p) *out++ = *p;
  if (decimals > 0) {
    *out++ = '.';
    for (const char* p = pointAt; p != digits + sizeof digits; ++p) *out++ = *p;
  }
  return out;
}

}  // namespace

// Multiplies in 64 bits and rounds to nearest, halves away from zero: 5 * 1 / 2 gives 3 and -5 * 1
// / 2 gives -3. A zero denominator and a result outside Integer both return -1, which a caller
// cannot tell from a true -1.
Integer MulDiv(Integer number, Integer numerator, Integer denominator) {
  if (denominator == 0) return -1;
  Int64 product = static_cast<Int64>(number) * numerator;
  bool negative = (product < 0) != (denominator < 0);
  // |product| fits 63 bits: both factors are at most 2^31 in magnitude.
  std::uint64_t p = product < 0 ? static_cast<std::uint64_t>(-(product + 1)) + 1 : static_cast<std::uint64_t>(product);
  std::uint64_t d = denominator < 0 ? static_cast<std::uint64_t>(-(static_cast<Int64>(denominator))) : static_cast<std::uint64_t>(denominator);
  // Adding half the divisor before dividing rounds the magnitude; the sign is put back afterwards,
  // so both signs round alike.
  std::uint64_t q = (p + d / 2) / d;
  // The negative side reaches one further, to 2^31.
  if (q > static_cast<std::uint64_t>(std::numeric_limits<Integer>::max()) + (negative ? 1u : 0u)) return -1;
  Int64 result = negative ? -static_cast<Int64>(q) : static_cast<Int64>(q);
  return static_cast<Integer>(result);
}

Int64 Round(Extended value) {
  // A value a double holds exactly (all that callers pass but long double arithmetic) below 2^52
  // in magnitude: adding 2^52 of its sign puts it where the doubles are the integers, so the sum
  // rounds it in the current rounding mode as nearbyint does, and taking 2^52 away again is exact.
  // The long double nearbyint is a library call that saves and restores the x87 state.
  const double narrow = static_cast<double>(value);
  // NaN fails the equality and infinity fails the range test, so both go on to the slower path.
  if (static_cast<Extended>(narrow) == value && std::fabs(narrow) < 0x1p52) {
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, because ties go to the even
    // integer.
    const double r = narrow >= 0 ? (narrow + 0x1p52) - 0x1p52 : (narrow - 0x1p52) + 0x1p52;
    return static_cast<Int64>(r);
  }
  // NaN and infinities give 0, while finite values out of range are clamped below, since casting
  // them to Int64 would be undefined.
  if (!std::isfinite(value)) return 0;
  Extended r = std::nearbyint(value);  // default rounding mode: halves to even
  if (r >= 9.2233720368547758e18L) return std::numeric_limits<Int64>::max();
  if (r <= -9.2233720368547758e18L) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(r);
}

// Drops the fraction toward zero, so 2.9 gives 2 and -2.9 gives -2. Non-finite and oversized
// values are treated as in Round.
Int64 Trunc(Extended value) {
  if (!std::isfinite(value)) return 0;
  Extended r = std::trunc(value);
  if (r >= 9.2233720368547758e18L) return std::numeric_limits<Int64>::max();
  if (r <= -9.2233720368547758e18L) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(r);
}

std::string IntToStr(Int64 value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, end);
}

// Negative values appear as their 64-bit two's complement, so -1 gives sixteen F digits however
// few are asked for. `digits` is a minimum width, capped at 32: 255 with 4 gives 00FF.
std::string IntToHex(Int64 value, int digits) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<std::uint64_t>(value), 16);
  std::string s(buf, end);
  for (char& c : s) c = AsciiUpper(c);
  if (digits > 32) digits = 32;
  if (static_cast<int>(s.size()) < digits) s.insert(0, static_cast<std::size_t>(digits) - s.size(), '0');
  return s;
}

// Gets correctly rounded digits and a decimal exponent from scientific notation, then places the
// point itself. `precision` counts significant digits and is clamped to 1..18.
std::string FloatToStrGeneral(Extended value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  // Catches negative zero too, which would otherwise keep its sign.
  if (value == 0) return "0";
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
  if (ec != std::errc()) return "0";
  std::string_view text(buf, static_cast<std::size_t>(end - buf));
  bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::size_t ePos = text.find('e');
  std::string digits;
  for (char c : text.substr(0, ePos))
    if (c != '.') digits += c;
  int exponent = 0;
  std::string_view expText = text.substr(ePos + 1);
  // from_chars accepts a minus sign but not a plus.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  // Plain notation is used for exponents from -4 to precision - 1. With precision 15, 0.0001 stays
  // as it is, 0.00001 becomes 1E-5 and 10^15 becomes 1E15.
  if (exponent >= precision || exponent < -4) {
    out += digits[0];
    if (digits.size() > 1) {
      out += '.';
      out.append(digits, 1);
    }
    out += 'E';
    out += IntToStr(exponent);
    return out;
  }
  if (exponent < 0) {
    out += "0.";
    // The exponent -4 needs three zeros after the point: 0.00012 is "0.", "000" and "12".
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out += digits;
    return out;
  }
  // 1234.5 has the digits 12345 and exponent 3, so four digits go before the point. With fewer
  // digits than that, as for 1200, zeros fill the gap.
  std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= intDigits) {
    out += digits;
    out.append(intDigits - digits.size(), '0');
  } else {
    out.append(digits, 0, intDigits);
    out += '.';
    out.append(digits, intDigits);
  }
  return out;
}

// `decimals` is clamped to 0..18. NaN and infinities give words instead of digits.
std::string FloatToStrFixed(Extended value, int decimals) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  // Values held exactly by a double (all that the export engines write) take the integer path.
  const double narrow = static_cast<double>(value);
  // A long double with more bits than a double fails this test and is formatted by to_chars from
  // its full value.
  if (static_cast<Extended>(narrow) == value) {
    char buf[kFixedDoubleChars];
    if (const char* end = FixedDoubleDigits(narrow, decimals, buf)) return std::string(buf, static_cast<std::size_t>(end - buf));
  }
  char buf[128];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
  // Very large values do not fit the 128 characters and come out in general notation, 10^200 as
  // 1E200.
  if (ec != std::errc()) return FloatToStrGeneral(value, 15);
  std::string s(buf, end);
  if (s.size() > 1 && s[0] == '-' && s.find_first_not_of("0.", 1) == std::string::npos) s.erase(0, 1);  // no "-0.00"
  return s;
}

// Writes no terminating zero: the result points just past the last character. Returns nullptr for
// non-finite values and for magnitudes of 2^63 and up, so callers need another way to format
// those. The longest output is 39 characters: a sign, 19 digits, the point and 18 decimals.
char* FixedDoubleChars(double value, int decimals, char* buf) {
  if (!std::isfinite(value)) return nullptr;
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  return FixedDoubleDigits(value, decimals, buf);
}

std::optional<Extended> TryStrToFloat(std::string_view s) {
  s = TrimNumberBlanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // from_chars would also accept a minus sign and words such as "inf" and "nan". Requiring a digit
  // or point here rejects those, and with them a second sign as in "+-5".
  if (s.empty() || !(std::isdigit(static_cast<unsigned char>(s.front())) || s.front() == '.')) return std::nullopt;
  Extended value = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // The whole text must be used, so "12abc" and "1,5" fail, as does a value out of range.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return negative ? -value : value;
}

Extended StrToFloat(std::string_view s) {
  if (auto v = TryStrToFloat(s)) return *v;
  throw EConvertError("'" + std::string(s) + "' is not a valid floating point value");
}

// Accepts blanks around the number, one sign, and hexadecimal after '$' or "0x", so "-$10" gives
// -16.
std::optional<Int64> TryStrToInt64(std::string_view s) {
  s = TrimNumberBlanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  // Catches a lone sign or prefix such as "-", "$" or "0x".
  if (s.empty()) return std::nullopt;
  // Parsed without a sign, so that the magnitude 2^63 of the lowest Int64 fits; an unsigned parse
  // also refuses a second minus sign.
  std::uint64_t magnitude = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  constexpr std::uint64_t maxPositive = static_cast<std::uint64_t>(std::numeric_limits<Int64>::max());
  if (negative) {
    if (magnitude > maxPositive + 1) return std::nullopt;
    // The lowest value is returned directly, because its magnitude has no positive Int64 to
    // negate.
    return magnitude == maxPositive + 1 ? std::numeric_limits<Int64>::min() : -static_cast<Int64>(magnitude);
  }
  // Hexadecimal is not wrapped to negative numbers: sixteen F digits are rejected instead of
  // giving -1.
  if (magnitude > maxPositive) return std::nullopt;
  return static_cast<Int64>(magnitude);
}

// Parses in 64 bits and then checks the range, so "$FFFFFFFF" (4294967295) is rejected too.
std::optional<Integer> TryStrToInt(std::string_view s) {
  auto v = TryStrToInt64(s);
  if (!v || *v < std::numeric_limits<Integer>::min() || *v > std::numeric_limits<Integer>::max()) return std::nullopt;
  return static_cast<Integer>(*v);
}

Integer StrToInt(std::string_view s) {
  if (auto v = TryStrToInt(s)) return *v;
  throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
}

Integer StrToIntDef(std::string_view s, Integer defaultValue) { return TryStrToInt(s).value_or(defaultValue); }

// Bytes outside a to z are copied as they are, so multi-byte UTF-8 characters stay intact.
std::string UpperCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AsciiUpper(c);
  return r;
}

std::string LowerCase(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = AsciiLower(c);
  return r;
}

// Only the sign of the result has meaning. Folding is to upper case, so '_' (95) sorts after every
// letter, unlike in TStringList, which folds to lower case; do not mix the two orders in one
// search.
int CompareText(std::string_view a, std::string_view b) {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    int ca = static_cast<unsigned char>(AsciiUpper(a[i]));
    int cb = static_cast<unsigned char>(AsciiUpper(b[i]));
    if (ca != cb) return ca - cb;
  }
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

// Different lengths can never be equal here, so they skip the byte comparison.
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }

// Strips control characters as well as spaces and returns a copy; a string of blanks alone gives
// an empty one.
std::string Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return std::string(s);
}

// Strips only the space character and returns a view into the caller's text, which must outlive
// the result.
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

namespace {

// Simple (one-to-one) case mapping, so the length in code units never changes.
template <typename Map>
UnicodeString MapCase(const UnicodeString& s, Map map) {
  UnicodeString r;
  r.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    UChar32 c;
    // Reads one code point and moves i on by one or two units; an unpaired surrogate comes back as
    // its own value.
    U16_NEXT(s.data(), i, s.size(), c);
    UChar32 m = map(c);
    // A mapping that would need a different number of units is dropped and the character kept.
    if (U16_LENGTH(m) != U16_LENGTH(c)) m = c;
    if (U_IS_BMP(m)) {
      r += static_cast<char16_t>(m);
    } else {
      r += static_cast<char16_t>(U16_LEAD(m));
      r += static_cast<char16_t>(U16_TRAIL(m));
    }
  }
  return r;
}

}  // namespace

UnicodeString UpperCaseW(const UnicodeString& s) { return MapCase(s, [](UChar32 c) { return u_toupper(c); }); }
UnicodeString LowerCaseW(const UnicodeString& s) { return MapCase(s, [](UChar32 c) { return u_tolower(c); }); }

// Takes a whole code point, so a surrogate pair must be combined before the call.
bool IsCharAlphaNumericW(char32_t c) { return u_isalnum(static_cast<UChar32>(c)); }
bool IsCharAlphaW(char32_t c) { return u_isalpha(static_cast<UChar32>(c)); }

}  // namespace platform
