// Arithmetic and number text that never depend on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/types.h"

namespace platform {

// number * numerator / denominator in 64 bits, rounded half away from zero;
// -1 when denominator is 0 or the result does not fit 32 bits.
Integer MulDiv(Integer number, Integer numerator, Integer denominator);

// Nearest integer, halves to the even integer (banker's rounding).
Int64 Round(Extended value);
Int64 Trunc(Extended value);

std::string IntToStr(Int64 value);
// Upper-case hexadecimal, zero-padded to at least `digits` digits.
std::string IntToHex(Int64 value, int digits);

// Shortest round-trip text of the value in "general" form with at most `precision`
// significant digits: fixed notation while the decimal exponent lies in -4 .. precision,
// scientific ("1.5E-5", "1E20") outside. The decimal separator is always a point.
std::string FloatToStrGeneral(Extended value, int precision = 15);
// Fixed notation with exactly `decimals` digits after the point ("1.50").
std::string FloatToStrFixed(Extended value, int decimals);
inline std::string FloatToStr(Extended value) { return FloatToStrGeneral(value, 15); }
// FloatToStrFixed's text of a finite double below 2^63 in magnitude, written into buf (at least
// kFixedDoubleChars long) without a string; returns its end, or nullptr (buf untouched) for the
// values it leaves to FloatToStrFixed: not a number, the infinities, 2^63 and up.
inline constexpr int kFixedDoubleChars = 48;
char* FixedDoubleChars(double value, int decimals, char* buf);

// Parsing accepts surrounding blanks, an optional sign, digits with a point as decimal
// separator and an optional exponent; nothing else.
std::optional<Extended> TryStrToFloat(std::string_view s);
Extended StrToFloat(std::string_view s);  // EConvertError "'%s' is not a valid floating point value"
// Decimal, or hexadecimal with a "$" or "0x" prefix, optional sign, surrounding blanks.
std::optional<Integer> TryStrToInt(std::string_view s);
std::optional<Int64> TryStrToInt64(std::string_view s);
Integer StrToInt(std::string_view s);  // EConvertError "'%s' is not a valid integer value"
Integer StrToIntDef(std::string_view s, Integer defaultValue);

// ASCII-only case mapping and comparison.
std::string UpperCase(std::string_view s);
std::string LowerCase(std::string_view s);
int CompareText(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);
std::string Trim(std::string_view s);
// Without the leading and trailing spaces (only ' '), as a view into s.
std::string_view TrimSpaces(std::string_view s);

// Unicode case mapping character by character; the length never changes.
UnicodeString UpperCaseW(const UnicodeString& s);
UnicodeString LowerCaseW(const UnicodeString& s);

// Unicode character classes.
bool IsCharAlphaNumericW(char32_t c);
bool IsCharAlphaW(char32_t c);

}  // namespace platform
