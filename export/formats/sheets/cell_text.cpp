/*
 * Decides which kind of value a cell text holds and reads that value as a double.
 * RecognizeCellType removes valid thousand separators, then tries percentage, number, currency,
 * time and date in that order, and falls back to text. CellValue goes the other way, from a known
 * type to a value: numbers pass through SignedText, NormalizeNumberText and WrittenNumberText
 * before they are parsed, dates and times through CellDateTimeValue. Recognition is strict about
 * stray characters, while number reading drops them first. Nothing is kept between calls; the
 * conventions come in with the settings.
 */
#include "export/formats/sheets/cell_text.h"

#include <array>

#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Blanks and control characters, which no cell keeps at its ends.
bool IsTrimmed(char16_t c) { return c <= u' '; }

// Sign, digits, the decimal separator with digits, an exponent: what a number of Settings
// reads like (no thousand separators, no blanks inside).
bool IsFloatText(std::u16string_view s, char16_t decimal) {
  // Digits on both sides of the separator count together, so ".5" and "5." are numbers while "."
  // and "-" are not.
  std::size_t i = 0;
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == decimal) {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
    ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    std::size_t exponent = 0;
    while (i < s.size() && IsDigit(s[i])) ++i, ++exponent;
    // "1e" and "1e+" are no numbers: an exponent mark needs at least one digit.
    if (exponent == 0) return false;
  }
  return i == s.size();
}

// Trimming lets a blank stand between the number and its sign, as in "50 %" or "$ 12".
bool IsTrimmedFloat(const UnicodeString& s, char16_t decimal) { return IsFloatText(TrimCellText(s), decimal); }

// Up to `maxDigits` digits read as a number; none for anything else.
std::optional<int> Digits(std::u16string_view s, std::size_t maxDigits) {
  // The length limit, at most 4 in the calls here, also keeps the int below from overflowing.
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  int value = 0;
  for (char16_t c : s) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - u'0');
  }
  return value;
}

// The loop runs one step past the end to close the last part, so n separators give n + 1 parts,
// some perhaps empty. The parts point into the caller's text, which has to outlive them.
std::vector<std::u16string_view> Split(std::u16string_view s, char16_t separator) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == separator) {
      parts.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  return parts;
}

bool IsDateText(const UnicodeString& text, const ToxSheetFormatSettings& settings) {
  const UnicodeString s = TrimCellText(text);
  const auto parts = Split(s, settings.DateSeparator);
  if (parts.size() != 3) return false;
  // Under doMDY "3/15/2024" has its day at position 1, its month at 0 and its year at 2.
  // CellDateTimeValue holds the same table; keep both alike.
  std::array<std::size_t, 3> order{};  // positions of day, month, year
  switch (settings.DateOrder) {
    case doMDY: order = {1, 0, 2}; break;
    case doDMY: order = {0, 1, 2}; break;
    case doYMD: order = {2, 1, 0}; break;
  }
  const auto day = Digits(parts[order[0]], 2), month = Digits(parts[order[1]], 2), year = Digits(parts[order[2]], 4);
  if (!day || !month || !year || *month < 1 || *month > 12 || *day < 1) return false;
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The year is tested as written, before a century is added. That gives the same answer for short
  // years: "00" is a leap year as 2000 is, and "99" is none, like 1999.
  const bool leap = *year % 4 == 0 && (*year % 100 != 0 || *year % 400 == 0);
  const int days = *month == 2 && !leap ? 28 : kDays[*month - 1];
  return *day <= days;
}

// H:MM or H:MM:SS, hours 0 .. 23.
bool IsTimeText(const UnicodeString& text, const ToxSheetFormatSettings& settings) {
  const UnicodeString s = TrimCellText(text);
  const auto parts = Split(s, settings.TimeSeparator);
  if (parts.size() < 2 || parts.size() > 3) return false;
  const auto hours = Digits(parts[0], 2);
  if (!hours || *hours > 23) return false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    const auto value = Digits(parts[i], 2);
    // Minutes and seconds need two digits, hours may have one: "7:05" is a time, "7:5" is not.
    if (!value || parts[i].size() != 2 || *value > 59) return false;
  }
  return true;
}

// The three characters after the last thousand separator are digits and the one after them,
// if any, is not; true without a separator.
bool ValidThousandGroups(const UnicodeString& s, char16_t thousand) {
  // Only the group after the last separator is checked: "1,234.5" passes, "1,23" and "1,2345"
  // fail, and "1,2,345" passes as well.
  const std::size_t last = s.rfind(thousand);
  if (last == UnicodeString::npos) return true;
  if (last + 3 >= s.size()) return false;
  for (std::size_t i = last + 1; i <= last + 3; ++i)
    if (!IsDigit(s[i])) return false;
  return last + 4 >= s.size() || !IsDigit(s[last + 4]);
}

UnicodeString Without(const UnicodeString& s, char16_t c) {
  UnicodeString result;
  for (char16_t x : s)
    if (x != c) result += x;
  return result;
}

}  // namespace

ToxSheetFormatSettings ToxSheetFormatSettings::English() { return {}; }

ToxSheetFormatSettings ToxSheetFormatSettings::German() {
  ToxSheetFormatSettings s;
  s.DecimalSeparator = u',';
  s.ThousandSeparator = u'.';
  s.DateSeparator = u'.';
  s.CurrencyString = u'\u20AC';
  s.DateOrder = doDMY;
  return s;
}

UnicodeString TrimCellText(const UnicodeString& Text) {
  std::size_t begin = 0, end = Text.size();
  while (begin < end && IsTrimmed(Text[begin])) ++begin;
  while (end > begin && IsTrimmed(Text[end - 1])) --end;
  return Text.substr(begin, end - begin);
}

ToxCellType RecognizeCellType(const UnicodeString& Text, const ToxSheetFormatSettings& Settings) {
  const char16_t D = Settings.DecimalSeparator, T = Settings.ThousandSeparator, A = Settings.DateSeparator;
  UnicodeString s = Text;
  bool hadThousands = false;
  const std::size_t firstD = s.find(D);
  // A thousand separator after the decimal one, as in "1.234,5" under English settings, keeps the
  // text from being stripped, so it ends up as text.
  const bool tFollowsD = firstD != UnicodeString::npos && s.find(T, firstD + 1) != UnicodeString::npos;
  if (D == T) {
  } else if (T == A) {
    // Under German settings both are points. "15.03.2024" has four digits after the last one and
    // stays whole for the date test; "1.234" becomes 1234 and counts as ctInteger, since
    // hadThousands is not set here.
    if (!tFollowsD && ValidThousandGroups(s, T)) s = Without(s, T);
  } else if (D == A) {
    if (!IsDateText(s, Settings) && ValidThousandGroups(s, T)) s = Without(s, T);
  } else if (!tFollowsD && ValidThousandGroups(s, T)) {
    hadThousands = s.find(T) != UnicodeString::npos;
    s = Without(s, T);
    // An accounting negative gets its minus before the tests below: "($1,234.50)" turns into
    // "-$1234.50" and is then found to be a currency.
    if (!s.empty() && s.front() == u'(' && s.back() == u')') {
      UnicodeString signed_;
      for (char16_t c : s)
        if (c == u'(') signed_ += u'-';
        else if (c != u')') signed_ += c;
      s = signed_;
    }
  }

  // Percentage.
  const UnicodeString trimmed = TrimCellText(s);
  // The size test keeps a lone "%" from counting as a percentage. "12.5%" gives ctPercentage_FP,
  // "12%" gives ctPercentage.
  if (trimmed.size() > 1 && trimmed.back() == u'%' && IsTrimmedFloat(trimmed.substr(0, trimmed.size() - 1), D))
    return s.substr(0, s.size() - 1).find(D) != UnicodeString::npos ? ctPercentage_FP : ctPercentage;
  // Number (a text ending in a sign or an exponent mark is no number here).
  if (IsFloatText(s, D)) {
    // An exponent makes the number a ctDouble even without a decimal separator, as in "3e5", and
    // whether or not it had thousand separators.
    if (s.find_first_of(u"eE") != UnicodeString::npos) return ctDouble;
    if (s.find(D) != UnicodeString::npos) return hadThousands ? ctDouble_TS : ctDouble;
    return hadThousands ? ctInteger_TS : ctInteger;
  }
  // Currency: a one-character sign before the number, after a minus when there is one.
  const char16_t C = Settings.CurrencyString;
  if (s.size() > 2 && s[0] == u'-' && s[1] == C && IsTrimmedFloat(s.substr(2), D)) return ctCurrency;
  if (s.size() > 1 && s[0] == C && IsTrimmedFloat(s.substr(1), D)) return ctCurrency;
  // Date and time: a time wins when both hold.
  if (IsTimeText(s, Settings)) return ctTime;
  if (IsDateText(s, Settings)) return ctDate;
  // A date followed by a time also ends here; ctDateTime is never returned.
  return ctString;
}

UnicodeString NormalizeNumberText(const UnicodeString& Text, char16_t DecimalSeparator) {
  const UnicodeString source = TrimCellText(Text);
  UnicodeString result;
  for (std::size_t i = 0; i < source.size(); ++i) {
    const char16_t c = source[i];
    const bool sign = c == u'+' || c == u'-';
    // Blanks, currency signs and thousand separators go, so "$1,234.50" becomes "1234.50". Signs
    // stay wherever they stand, so the result need not be a number: "12-5" is kept as it is.
    if (!(sign || IsDigit(c) || c == u'E' || c == u'e' || c == DecimalSeparator)) continue;
    if (i > 0 && !sign && (source[i - 1] == u'E' || source[i - 1] == u'e')) result += u'+';
    result += c;
  }
  return result;
}

// An accounting negative, "(42)", as "-42"; other text as it is.
UnicodeString SignedText(const UnicodeString& Text) {
  const UnicodeString s = TrimCellText(Text);
  // The size test comes first because front and back need a character. "()" becomes "-", which
  // CellNumberValue turns down.
  if (s.size() < 2 || s.front() != u'(' || s.back() != u')') return s;
  return u"-" + s.substr(1, s.size() - 2);
}

std::string WrittenNumberText(const UnicodeString& Text, const ToxSheetFormatSettings& Settings) {
  // SignedText has to run first, as NormalizeNumberText drops the parentheses and the minus would
  // be lost. Under German settings "(1.234,5)" ends as "-1234.5".
  UnicodeString normal = NormalizeNumberText(SignedText(Text), Settings.DecimalSeparator);
  for (char16_t& c : normal)
    if (c == Settings.DecimalSeparator) c = u'.';
  return platform::UTF16ToUTF8(normal);
}

std::optional<double> CellNumberValue(const UnicodeString& Text, const ToxSheetFormatSettings& Settings) {
  const std::string written = WrittenNumberText(Text, Settings);
  // Normalising can leave an empty text or one like "12-5", so the shape is checked before the
  // conversion.
  if (!IsFloatText(platform::UTF8ToUTF16(written), u'.')) return std::nullopt;
  const auto value = platform::TryStrToFloat(written);
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

namespace {
// Days since 30 December 1899 of a proleptic Gregorian date.
long SerialDay(int y, int m, int d) {
  // The year is counted from March, which puts the leap day at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // The shift by 399 rounds down for negative years: January of year 0 has y = -1, which gives era
  // -1 and yoe 399.
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  // Gives the days since 1 March: April starts at (153 + 2) / 5 = 31, May at (306 + 2) / 5 = 61.
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days. For 1970-01-01, era 4 and doe 135080 add up to 719468, which
  // leaves 25569.
  return era * 146097 + doe - 719468 + 25569;  // 1970-01-01 is day 25569
}
}  // namespace

std::optional<double> CellDateTimeValue(const UnicodeString& Text, const ToxSheetFormatSettings& Settings) {
  const UnicodeString s = TrimCellText(Text);
  const std::size_t blank = s.find(u' ');
  const UnicodeString datePart = blank == UnicodeString::npos ? s : s.substr(0, blank);
  const UnicodeString timePart = blank == UnicodeString::npos ? UnicodeString() : TrimCellText(s.substr(blank + 1));
  double value = 0;
  bool any = false;
  if (IsDateText(datePart, Settings)) {
    const auto parts = Split(datePart, Settings.DateSeparator);
    std::array<std::size_t, 3> order{};
    switch (Settings.DateOrder) {
      case doMDY: order = {1, 0, 2}; break;
      case doDMY: order = {0, 1, 2}; break;
      case doYMD: order = {2, 1, 0}; break;
    }
    int year = *Digits(parts[order[2]], 4);
    // "49" is read as 2049 and "50" as 1950. A year of three or four digits stays as written.
    if (parts[order[2]].size() <= 2) year += year < 50 ? 2000 : 1900;  // two-digit years
    value = static_cast<double>(SerialDay(year, *Digits(parts[order[1]], 2), *Digits(parts[order[0]], 2)));
    any = true;
  } else if (blank == UnicodeString::npos && IsTimeText(datePart, Settings)) {
    // A time alone is read again behind 30 December 1899, which is day 0, so only the fraction
    // remains: "6:00" gives 0.25. The settings made here fit that date whatever the caller's are;
    // only the time separator is passed on.
    return CellDateTimeValue(u"12/30/1899 " + datePart, ToxSheetFormatSettings{u'.', u',', u'/', Settings.TimeSeparator});
  }
  if (!any) return std::nullopt;
  if (!timePart.empty()) {
    // A wrong time makes the whole text invalid; the date is not kept by itself.
    if (!IsTimeText(timePart, Settings)) return std::nullopt;
    const auto parts = Split(timePart, Settings.TimeSeparator);
    double seconds = 3600.0 * *Digits(parts[0], 2) + 60.0 * *Digits(parts[1], 2);
    if (parts.size() == 3) seconds += *Digits(parts[2], 2);
    // "1/1/1970 18:30" gives 25569 + 66600 / 86400, about 25569.7708.
    value += seconds / 86400.0;
  }
  return value;
}

Integer DecimalPlaces(const UnicodeString& Text, char16_t DecimalSeparator) {
  const std::size_t at = Text.find(DecimalSeparator);
  if (at == UnicodeString::npos) return 0;
  // Counting stops at the first character that is no digit: "12.50 USD" has 2 places, "12." has 0.
  std::size_t end = at + 1;
  while (end < Text.size() && IsDigit(Text[end])) ++end;
  return static_cast<Integer>(end - at - 1);
}

std::optional<double> CellValue(const UnicodeString& Text, ToxCellType Type, const ToxSheetFormatSettings& Settings) {
  switch (Type) {
    case ctInteger: case ctDouble: case ctCurrency: case ctInteger_TS: case ctDouble_TS:
      return CellNumberValue(Text, Settings);
    case ctTime: case ctDate: case ctDateTime: return CellDateTimeValue(Text, Settings);
    case ctPercentage_FP: case ctPercentage: {
      const UnicodeString s = TrimCellText(Text);
      // The percent sign is removed first so that "(5)%" ends in its parenthesis and SignedText
      // sees a negative, giving -0.05. A text without the sign is divided by 100 too.
      const bool sign = !s.empty() && s.back() == u'%';
      if (auto v = CellNumberValue(sign ? s.substr(0, s.size() - 1) : s, Settings)) return *v / 100;
      return std::nullopt;
    }
    default: return std::nullopt;
  }
}

}  // namespace ox
