// Reading cell text: which kind of value a text holds (GetCellType) and the number text the
// writers take from it. The separators, the currency sign and the date order of recognition
// are a setting (ToxSheetFormatSettings), never the process locale; every number the writers
// put into a file uses "." as its decimal separator.
#pragma once

#include <optional>
#include <string>

#include "export/formats/sheets/sheet_types.h"

namespace ox {

enum ToxDateOrder { doMDY, doDMY, doYMD };

// The conventions cell text is read with.
struct ToxSheetFormatSettings {
  char16_t DecimalSeparator = u'.';
  char16_t ThousandSeparator = u',';
  char16_t DateSeparator = u'/';
  char16_t TimeSeparator = u':';
  // A one-character currency sign (a longer one never matches, as a sign before the number).
  char16_t CurrencyString = u'$';
  ToxDateOrder DateOrder = doMDY;

  // Point and comma, month/day/year, the dollar: the engines' start-up setting.
  static ToxSheetFormatSettings English();
  // Comma and point, day.month.year, the euro.
  static ToxSheetFormatSettings German();
};

// The kind of value Text holds under Settings (numbers, currencies, percentages, dates and
// times); never raises. A number followed by a minus ("12345-", where a line broke after a
// hyphen) is text in every sheet format.
ToxCellType RecognizeCellType(const UnicodeString& Text, const ToxSheetFormatSettings& Settings);

// The trimmed text with everything but a leading sign, signs, digits, "E"/"e" and the decimal
// separator dropped, and "+" put before an exponent without a sign ("1 234,5" gives "1234,5",
// "3e5" gives "3e+5").
UnicodeString NormalizeNumberText(const UnicodeString& Text, char16_t DecimalSeparator);

// The value of a number cell's text: NormalizeNumberText read with Settings' decimal
// separator; none when it holds no number.
std::optional<double> CellNumberValue(const UnicodeString& Text, const ToxSheetFormatSettings& Settings);

// The number text a file gets for a number cell: the normalised text with "." as decimal
// separator; an accounting negative in parentheses gets its minus ("(42)" gives "-42").
std::string WrittenNumberText(const UnicodeString& Text, const ToxSheetFormatSettings& Settings);

// The value of a date, time or date-and-time text (the date, a blank, the time) under
// Settings: days since 30 December 1899 with the time of day as the fraction; none when the
// text holds no valid date or time.
std::optional<double> CellDateTimeValue(const UnicodeString& Text, const ToxSheetFormatSettings& Settings);

// The value a cell of Type holds for Text, as every writer stores it: numbers and currencies
// as CellNumberValue reads them, percentages divided by 100, dates and times as
// CellDateTimeValue; none for text and for a text that holds no value of its type.
std::optional<double> CellValue(const UnicodeString& Text, ToxCellType Type, const ToxSheetFormatSettings& Settings);

// The number of digits right after the first decimal separator of Text (0 without one).
Integer DecimalPlaces(const UnicodeString& Text, char16_t DecimalSeparator);

// Text without leading and trailing blanks and control characters.
UnicodeString TrimCellText(const UnicodeString& Text);

}  // namespace ox
