/*
 * Expands a format string with % directives into text. TryFormat scans it from left to right,
 * parses each directive into a Directive, hands that with one argument to Convert and pads the
 * result. One cursor into the arguments serves the values, the index prefix and each "*", so their
 * order in the string decides which argument is read. A malformed directive or an unfit argument
 * gives nullopt for the whole call, which Format turns into an EConvertError.
 */
#include "platform/rtl/format.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace platform {
namespace {

// A width or precision of -1 means not given, which differs from a precision of 0; type is held in
// lower case.
struct Directive {
  bool leftAlign = false;
  int width = -1;
  int precision = -1;
  char type = 0;
};

// Null when the argument holds another type: nothing is converted, so an integer does not pass for
// a float.
const Int64* AsInt(const FormatArg& a) { return std::get_if<Int64>(&a.Value()); }
const Extended* AsFloat(const FormatArg& a) { return std::get_if<Extended>(&a.Value()); }
const std::string* AsString(const FormatArg& a) { return std::get_if<std::string>(&a.Value()); }

// "-d.ddddE+ddd" with `precision` significant digits.
std::string ScientificText(Extended v, int precision) {
  if (!std::isfinite(v)) return FloatToStrGeneral(v);
  if (precision < 1) precision = 1;
  if (precision > 18) precision = 18;
  // to_chars counts the digits after the point, hence precision - 1. For example, 1234.5 with
  // precision 5 gives "1.2345e+03", rebuilt below as "1.2345E+003".
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision - 1);
  std::string s(buf, end);
  std::size_t e = s.find('e');
  std::string mantissa = s.substr(0, e);
  int exponent = 0;
  std::string_view expText(s.data() + e + 1, s.size() - e - 1);
  // from_chars accepts a minus sign but not a plus.
  if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
  std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
  std::string digits = IntToStr(exponent < 0 ? -exponent : exponent);
  if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
  return mantissa + "E" + (exponent < 0 ? "-" : "+") + digits;
}

// Puts a comma wherever a multiple of three integer digits is still to come: "-1234567.50" becomes
// "-1,234,567.50". The sign and the fraction are copied as they are.
std::string GroupThousands(const std::string& fixed) {
  std::size_t start = (!fixed.empty() && fixed[0] == '-') ? 1 : 0;
  std::size_t point = fixed.find('.');
  std::size_t intEnd = point == std::string::npos ? fixed.size() : point;
  std::string out = fixed.substr(0, start);
  for (std::size_t i = start; i < intEnd; ++i) {
    out += fixed[i];
    std::size_t left = intEnd - i - 1;
    if (left > 0 && left % 3 == 0) out += ',';
  }
  out.append(fixed, intEnd, std::string::npos);
  return out;
}

// The text of one directive, or nothing when the argument does not fit.
std::optional<std::string> Convert(const Directive& d, const FormatArg& arg) {
  switch (d.type) {
    case 'd':
    case 'u': {
      const Int64* v = AsInt(arg);
      if (!v) return std::nullopt;
      Int64 value = *v;
      // -1 becomes 4294967295, so no sign is left for the code below.
      if (d.type == 'u' && value < 0) value = static_cast<Int64>(static_cast<std::uint32_t>(value));
      std::string digits = IntToStr(value);
      // The sign is cut from the text rather than the value negated, since the lowest Int64 has no
      // positive counterpart. Zeros then go between sign and digits: -5 with precision 3 gives
      // "-005".
      if (value < 0) digits.erase(0, 1);
      if (d.precision > 0 && static_cast<int>(digits.size()) < d.precision)
        digits.insert(0, static_cast<std::size_t>(d.precision) - digits.size(), '0');
      return (value < 0 ? "-" : "") + digits;
    }
    case 'x': {
      const Int64* v = AsInt(arg);
      if (!v) return std::nullopt;
      Int64 value = *v;
      // A negative value that fits 32 bits is shown as 32 bits, so -1 becomes 0xFFFFFFFF; a lower
      // one keeps all 64.
      if (value < 0 && value >= std::numeric_limits<std::int32_t>::min()) value = static_cast<Int64>(static_cast<std::uint32_t>(value));
      return IntToHex(value, d.precision > 0 ? d.precision : 0);
    }
    case 'e':
    case 'f':
    case 'g':
    case 'n': {
      Extended value;
      if (const Extended* f = AsFloat(arg)) value = *f;
      else return std::nullopt;
      switch (d.type) {
        case 'e': return ScientificText(value, d.precision < 0 ? 15 : d.precision);
        case 'f': return FloatToStrFixed(value, d.precision < 0 ? 2 : d.precision);
        case 'g': return FloatToStrGeneral(value, d.precision < 0 ? 15 : d.precision);
        default: return GroupThousands(FloatToStrFixed(value, d.precision < 0 ? 2 : d.precision));
      }
    }
    case 's': {
      const std::string* s = AsString(arg);
      if (!s) return std::nullopt;
      // Precision is a maximum length in bytes here, and 0 gives an empty text.
      if (d.precision >= 0 && static_cast<std::size_t>(d.precision) < s->size()) return s->substr(0, static_cast<std::size_t>(d.precision));
      return *s;
    }
    case 'c': {
      if (const Int64* v = AsInt(arg)) return std::string(1, static_cast<char>(*v & 0xFF));
      const std::string* s = AsString(arg);
      if (!s || s->size() != 1) return std::nullopt;
      return *s;
    }
    case 'p': {
      // Two hex digits for each byte of a pointer, so 16 on a 64-bit platform.
      if (const auto* p = std::get_if<std::uintptr_t>(&arg.Value())) return IntToHex(static_cast<Int64>(*p), 2 * static_cast<int>(sizeof(void*)));
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> TryFormat(std::string_view format, std::initializer_list<FormatArg> args) {
  // Pointers give access by index without copying the arguments.
  std::vector<const FormatArg*> list;
  list.reserve(args.size());
  for (const FormatArg& a : args) list.push_back(&a);
  std::size_t next = 0;
  std::string out;
  out.reserve(format.size() + 16);
  std::size_t i = 0;
  const std::size_t n = format.size();

  // Reads a number or "*" (taking an integer argument); false on error.
  auto readNumber = [&](int& value) -> bool {
    if (i < n && format[i] == '*') {
      ++i;
      if (next >= list.size()) return false;
      const Int64* v = AsInt(*list[next++]);
      if (!v || *v < 0 || *v > 4096) return false;
      value = static_cast<int>(*v);
      return true;
    }
    int v = 0;
    bool any = false;
    while (i < n && format[i] >= '0' && format[i] <= '9') {
      v = v * 10 + (format[i] - '0');
      // Checked at each digit, so a long run of digits fails before v can overflow.
      if (v > 4096) return false;
      any = true;
      ++i;
    }
    // Without digits the value stays as the caller set it and this still succeeds: the width
    // remains -1, and "%.f" gets precision 0.
    if (any) value = v;
    return true;
  };

  while (i < n) {
    char c = format[i++];
    if (c != '%') {
      out += c;
      continue;
    }
    if (i >= n) return std::nullopt;
    if (format[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    Directive d;
    // Optional "index:".
    std::size_t digitsEnd = i;
    while (digitsEnd < n && format[digitsEnd] >= '0' && format[digitsEnd] <= '9') ++digitsEnd;
    // Digits count as an index only when a colon follows; otherwise i has not moved and they are
    // read again as the width.
    if (digitsEnd > i && digitsEnd < n && format[digitsEnd] == ':') {
      int index = 0;
      if (!readNumber(index)) return std::nullopt;
      ++i;  // the colon
      // Later directives go on from here: "%1:s %s" takes arguments 1 and 2, counted from 0.
      next = static_cast<std::size_t>(index);
    }
    if (i < n && format[i] == '-') {
      d.leftAlign = true;
      ++i;
    }
    if (!readNumber(d.width)) return std::nullopt;
    if (i < n && format[i] == '.') {
      ++i;
      d.precision = 0;
      if (!readNumber(d.precision)) return std::nullopt;
    }
    if (i >= n) return std::nullopt;
    char type = format[i++];
    if (type >= 'A' && type <= 'Z') type = static_cast<char>(type + 32);
    d.type = type;
    // Checked after any "*" has taken its argument; arguments left over at the end are no error.
    if (next >= list.size()) return std::nullopt;
    auto text = Convert(d, *list[next++]);
    if (!text) return std::nullopt;
    if (d.width > 0 && static_cast<int>(text->size()) < d.width) {
      std::string pad(static_cast<std::size_t>(d.width) - text->size(), ' ');
      *text = d.leftAlign ? *text + pad : pad + *text;
    }
    out += *text;
  }
  return out;
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
  if (auto s = TryFormat(format, args)) return std::move(*s);
  throw EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

}  // namespace platform
