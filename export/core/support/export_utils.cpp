#include "export/core/support/export_utils.h"

#include <cmath>
#include <iterator>

#include "export/core/support/export_constants.h"
#include "export/core/support/screen_values.h"
#include "platform/rtl/sysutils.h"

namespace ox {

std::string FloatToStrDot(double Value) { return platform::FloatToStrGeneral(Value, 15); }

namespace {

// 10^n; exact from a table for the precisions in use (pow is exact there too, but slow per number).
double PowerOfTen(int n) {
  static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  return n >= 0 && n < static_cast<int>(std::size(kPowers)) ? kPowers[n] : std::pow(10.0, n);
}

}  // namespace

std::string FloatToStrFDot(double Value, TFloatFormat Format, int Precision, int Digits) {
  if (Format == ffFixed && std::isfinite(Value) && std::fabs(Value) < PowerOfTen(Precision))
    return platform::FloatToStrFixed(Value, Digits);
  return platform::FloatToStrGeneral(Value, Precision);
}

double DegreesToRadians(double x) { return x * 0.017453292519943295769; }
double RadiansToDegrees(double x) { return x * 57.295779513082320877; }
double PixelsToPoints(double x) { return x / ScreenPixelsPerInch * 72; }
double PointsToPixels(double x) { return x * ScreenPixelsPerPoint; }

ToxRect MakeRect(double Left, double Top, double Right, double Bottom) { return ToxRect{Left, Top, Right, Bottom}; }

ToxRect ScaleRect(const ToxRect& Rect, double Factor) {
  return ToxRect{Rect.Left * Factor, Rect.Top * Factor, Rect.Right * Factor, Rect.Bottom * Factor};
}

void ResolveSysColor(TColor& Color) {
  if ((static_cast<std::uint32_t>(Color) & 0xFF000000u) == 0xFF000000u)
    Color = static_cast<TColor>(platform::ColorToRGB(Color));
}

std::string ColorToHex(TColor Color) {
  ResolveSysColor(Color);
  const auto rgb = static_cast<std::uint32_t>(Color);
  return platform::IntToHex(platform::GetRValue(rgb), 2) + platform::IntToHex(platform::GetGValue(rgb), 2) +
         platform::IntToHex(platform::GetBValue(rgb), 2);
}

std::string ColorToRGBText(TColor Color) {
  ResolveSysColor(Color);
  const auto rgb = static_cast<std::uint32_t>(Color);
  return platform::FloatToStrFixed(platform::GetRValue(rgb) / 255.0, 4) + " " +
         platform::FloatToStrFixed(platform::GetGValue(rgb) / 255.0, 4) + " " +
         platform::FloatToStrFixed(platform::GetBValue(rgb) / 255.0, 4);
}

std::string BinToHexStr(std::string_view Data) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  hex.reserve(Data.size() * 2);
  for (unsigned char c : Data) {
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

bool IsHexText(std::u16string_view Text) {
  for (char16_t c : Text)
    if (c > u'f' || c < u'0' || HexDigitValues[c - u'0'] < 0) return false;
  return true;
}

int HexToByte(std::u16string_view Text, Byte& Value) {
  Value = 0;
  if (!IsHexText(Text)) return -1;
  // Only the last two digits reach the low 8 bits (16 squared is 256).
  unsigned sum = 0, weight = 1;
  for (std::size_t i = Text.size(); i > 0 && weight < 256; --i, weight *= 16)
    sum += static_cast<unsigned>(HexDigitValues[Text[i - 1] - u'0']) * weight;
  Value = static_cast<Byte>(sum & 0xFF);
  return 0;
}

UnicodeString WideLeftStr(const UnicodeString& Text, Integer Count) {
  return Count <= 0 ? UnicodeString() : Text.substr(0, static_cast<std::size_t>(Count));
}

UnicodeString WideRightStr(const UnicodeString& Text, Integer Count) {
  if (Count <= 0) return {};
  const auto n = static_cast<std::size_t>(Count);
  return n >= Text.size() ? Text : Text.substr(Text.size() - n);
}

UnicodeString WideMidStr(const UnicodeString& Text, Integer Index, Integer Count) {
  if (Index < 1) {
    Count += Index - 1;
    Index = 1;
  }
  const auto start = static_cast<std::size_t>(Index - 1);
  if (Count <= 0 || start >= Text.size()) return {};
  return Text.substr(start, static_cast<std::size_t>(Count));
}

Integer WidePosEx(std::u16string_view SubText, std::u16string_view Text, Integer Offset) {
  if (SubText.empty() || Offset < 1 || static_cast<std::size_t>(Offset) > Text.size()) return 0;
  const std::size_t at = Text.find(SubText, static_cast<std::size_t>(Offset - 1));
  return at == std::u16string_view::npos ? 0 : static_cast<Integer>(at + 1);
}

UnicodeString WideReplaceText(const UnicodeString& Text, const UnicodeString& Pattern, const UnicodeString& Replacement) {
  if (Pattern.empty()) return Text;
  // Upper-casing keeps every length, so positions in the upper-cased text are positions in Text.
  const UnicodeString upperText = platform::UpperCaseW(Text), upperPattern = platform::UpperCaseW(Pattern);
  UnicodeString result;
  std::size_t from = 0;
  for (std::size_t at = upperText.find(upperPattern); at != UnicodeString::npos; at = upperText.find(upperPattern, from)) {
    result.append(Text, from, at - from).append(Replacement);
    from = at + Pattern.size();
  }
  return result.append(Text, from, UnicodeString::npos);
}

bool ContainsText(const UnicodeString& Text, const UnicodeString& SubText) {
  return !SubText.empty() && platform::UpperCaseW(Text).find(platform::UpperCaseW(SubText)) != UnicodeString::npos;
}

UnicodeString EscapePDFText(const UnicodeString& Text) {
  UnicodeString out;
  int column = 8;  // blanks left to the next tab stop
  for (char16_t c : Text) {
    switch (c) {
      case 8: out += u"\\b"; continue;
      case 12: out += u"\\f"; continue;
      case 9: out.append(static_cast<std::size_t>(column), u' '); column = 8; continue;
      case 10: out += u"\\n"; break;
      case 13: out += u"\\r"; break;
      case u'(': out += u"\\("; break;
      case u')': out += u"\\)"; break;
      case u'\\': out += u"\\\\"; break;
      default: out += c; break;
    }
    if (--column == 0) column = 8;
  }
  return out;
}

UnicodeString AsciiToWide(std::string_view Text) { return UnicodeString(Text.begin(), Text.end()); }

UnicodeString IntToWide(platform::Int64 Value) { return AsciiToWide(std::to_string(Value)); }

void AppendPercentEncoded(UnicodeString& out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += u'%';
  out += static_cast<char16_t>(kHex[byte >> 4]);
  out += static_cast<char16_t>(kHex[byte & 15]);
}

}  // namespace ox
