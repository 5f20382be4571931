// Small routines every writer of the export pack shares: numbers as text with a point as
// decimal separator whatever the locale (the platform's number text never reads the locale,
// so no lock or separator switching is needed), unit helpers, colours and hexadecimal text,
// UTF-16 text helpers and PDF literal-string escaping.
#pragma once

#include <string>
#include <string_view>

#include "export/core/engine_types.h"

namespace ox {

// ---- numbers and units ----

enum TFloatFormat { ffGeneral, ffFixed };

// The shortest text that reads back as Value, at most 15 significant digits ("1.5", "1E20").
std::string FloatToStrDot(double Value);
// ffGeneral: at most Precision significant digits. ffFixed: Digits digits after the point, or
// the general form when the integer part has more than Precision digits.
std::string FloatToStrFDot(double Value, TFloatFormat Format, int Precision, int Digits);

double DegreesToRadians(double x);
double RadiansToDegrees(double x);
// Screen pixels to points and back (ScreenPixelsPerInch).
double PixelsToPoints(double x);
double PointsToPixels(double x);
ToxRect MakeRect(double Left, double Top, double Right, double Bottom);
ToxRect ScaleRect(const ToxRect& Rect, double Factor);

// ---- colours and hexadecimal text ----

// A system colour (top byte $FF) becomes its RGB value; other colours stay.
void ResolveSysColor(TColor& Color);
// Six upper-case digits, red, green, blue ("FF0000" for red).
std::string ColorToHex(TColor Color);
// "r g b", each component / 255 with four decimals ("1.0000 0.5020 0.0000"); system colours
// resolved first.
std::string ColorToRGBText(TColor Color);
// Two upper-case digits per byte.
std::string BinToHexStr(std::string_view Data);
// True when every character is 0-9, A-F or a-f (an empty text too).
bool IsHexText(std::u16string_view Text);
// Value := the text's hexadecimal value kept in 8 bits and 0 as result; -1 and Value 0 when the
// text is not hexadecimal.
int HexToByte(std::u16string_view Text, Byte& Value);

// ---- UTF-16 text ----

// The first / last Count units (none for Count <= 0, all when Count exceeds the length).
UnicodeString WideLeftStr(const UnicodeString& Text, Integer Count);
UnicodeString WideRightStr(const UnicodeString& Text, Integer Count);
// Count units from the 1-based Index (an Index below 1 counts from 1).
UnicodeString WideMidStr(const UnicodeString& Text, Integer Index, Integer Count);
// The 1-based position of SubText in Text at or after Offset; 0 when there is none, for an
// empty SubText and for an Offset outside 1 .. length.
Integer WidePosEx(std::u16string_view SubText, std::u16string_view Text, Integer Offset = 1);
// Every occurrence of Pattern, found without case, replaced by Replacement, left to right;
// replaced text is never searched again. An empty Pattern changes nothing.
UnicodeString WideReplaceText(const UnicodeString& Text, const UnicodeString& Pattern, const UnicodeString& Replacement);
// True when SubText occurs in Text without regard to case; false for an empty SubText.
bool ContainsText(const UnicodeString& Text, const UnicodeString& SubText);
// Text for a PDF literal string: ( ) \ escaped, backspace, form feed, LF and CR as \b \f \n \r,
// a TAB as blanks up to the next multiple of 8 columns.
UnicodeString EscapePDFText(const UnicodeString& Text);

// ASCII text (the number and colour routines' results) as UTF-16.
UnicodeString AsciiToWide(std::string_view Text);
// An integer as decimal UTF-16 text.
UnicodeString IntToWide(platform::Int64 Value);
// "%" and the byte's two upper-case hexadecimal digits appended to out.
void AppendPercentEncoded(UnicodeString& out, unsigned char byte);

}  // namespace ox
