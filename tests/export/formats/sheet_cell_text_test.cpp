/*
 * Checks how the text of a sheet cell becomes a typed value. RecognizeCellType picks a type from
 * the text and the locale's separators, and CellValue turns text plus a given type into the number
 * to store, or into nothing. Between them stand the helpers that strip signs and blanks, write a
 * number with a point and count its decimals. The settings are passed to each call that depends on
 * a locale, so the same text can be tried under English and German rules.
 */
#include <gtest/gtest.h>

#include "export/formats/sheets/cell_text.h"
#include "platform/rtl/codepage.h"

namespace ox_test {
namespace {

using namespace ox;

struct RecognitionCase {
  const char16_t* text;
  ToxCellType english;  // point decimal, comma thousands, M/D/Y, "$"
  ToxCellType german;   // comma decimal, point thousands, D.M.Y, euro
};

// Both locales are pinned settings: the process locale never enters.
TEST(SheetCellText, RecognisesCellTypesUnderTwoLocales) {
  // Many rows turn on one separator. "1,234" has a full group of three, an integer with thousands
  // in English, but is 1.234 in German; "1,23" has no such group and is text in English. Values
  // out of range stay text as well: hour 25, month 31, or February 30.
  const RecognitionCase cases[] = {
      {u"1,234", ctInteger_TS, ctDouble},
      {u"1,234.50", ctDouble_TS, ctString},
      {u"1.234,50", ctString, ctDouble},  // a point is also the date separator: no flag
      {u"1234", ctInteger, ctInteger},
      {u"12.5", ctDouble, ctString},
      {u"12,5", ctString, ctDouble},
      {u"1e5", ctDouble, ctDouble},
      {u"12e", ctString, ctString},
      {u"(1,234)", ctInteger_TS, ctString},
      {u"12345-", ctString, ctString},  // a hyphen at a line's end
      {u"1,234-", ctString, ctString},
      {u"(1.234)", ctDouble, ctString},
      {u"1,23", ctString, ctDouble},
      {u"50%", ctPercentage, ctPercentage},
      {u"12.5%", ctPercentage_FP, ctString},
      {u"12,5%", ctString, ctPercentage_FP},
      {u"$12.50", ctCurrency, ctString},
      {u"-$12.50", ctCurrency, ctString},
      {u"\u20AC12,50", ctString, ctCurrency},
      {u"10:30", ctTime, ctTime},
      {u"10:30:15", ctTime, ctTime},
      {u"25:30", ctString, ctString},
      {u"12/31/2024", ctDate, ctString},
      {u"31/12/2024", ctString, ctString},
      {u"31.12.2024", ctString, ctDate},
      {u"2/30/2024", ctString, ctString},
      {u"Total", ctString, ctString},
      {u"", ctString, ctString},
      {u"%", ctString, ctString},
  };
  const ToxSheetFormatSettings english = ToxSheetFormatSettings::English(), german = ToxSheetFormatSettings::German();
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::UTF16ToUTF8(c.text));
    EXPECT_EQ(RecognizeCellType(c.text, english), c.english);
    EXPECT_EQ(RecognizeCellType(c.text, german), c.german);
  }
}

TEST(SheetCellText, NormalisesNumberTextAndWritesItWithAPoint) {
  const ToxSheetFormatSettings english = ToxSheetFormatSettings::English(), german = ToxSheetFormatSettings::German();
  // The second argument is the decimal separator, which is kept as it stands; blanks and the
  // currency sign go. An exponent without a sign gains a plus, while one that has a sign is left
  // alone.
  EXPECT_EQ(NormalizeNumberText(u" 1 234,5 ", u','), u"1234,5");
  EXPECT_EQ(NormalizeNumberText(u"$12", u'.'), u"12");
  EXPECT_EQ(NormalizeNumberText(u"3e5", u'.'), u"3e+5");
  EXPECT_EQ(NormalizeNumberText(u"-1.5E-3", u'.'), u"-1.5E-3");
  // Thousands separators are dropped and the decimal comma becomes a point, but the trailing zero
  // stays.
  EXPECT_EQ(WrittenNumberText(u"1.234,50", german), "1234.50");
  EXPECT_EQ(WrittenNumberText(u"-\u20AC12,5", german), "-12.5");
  EXPECT_EQ(WrittenNumberText(u"1,234.5", english), "1234.5");
  EXPECT_EQ(CellNumberValue(u"1.234,5", german), 1234.5);
  EXPECT_EQ(CellNumberValue(u"12,5", german), 12.5);
  EXPECT_EQ(CellNumberValue(u"-$12.50", english), -12.5);
  // Text that is no number gives an empty result, not 0. A minus between digits counts as such
  // text.
  EXPECT_FALSE(CellNumberValue(u"abc", english));
  EXPECT_FALSE(CellNumberValue(u"1-2", english));
  // Trailing zeros count as decimals; an exponent or a closing parenthesis does not.
  EXPECT_EQ(DecimalPlaces(u"12.500", u'.'), 3);
  EXPECT_EQ(DecimalPlaces(u"1e5", u'.'), 0);
  EXPECT_EQ(DecimalPlaces(u"(12.50)", u'.'), 2);
}

// What every writer stores for a cell of each type.
TEST(SheetCellText, CellValuesOfEveryType) {
  const ToxSheetFormatSettings english = ToxSheetFormatSettings::English();
  // The given type decides, not the look of the text: "42" as ctString has no value. Parentheses
  // make a number negative, percentages are divided by 100, dates count days from 12/30/1899, and
  // times are fractions of a day, so 12:00 is 0.5.
  const struct {
    const char16_t* text;
    ToxCellType type;
    std::optional<double> value;
  } cases[] = {{u"(42)", ctInteger, -42},         {u"(1,234.50)", ctDouble_TS, -1234.5}, {u"($12.50)", ctCurrency, -12.5},
               {u"12%", ctPercentage, 0.12},      {u"12.5%", ctPercentage_FP, 0.125},    {u"12/30/1899", ctDate, 0},
               {u"12:00", ctTime, 0.5},           {u"42", ctString, std::nullopt},       {u"oops", ctInteger, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(CellValue(c.text, c.type, english), c.value) << platform::UTF16ToUTF8(c.text);
}

}  // namespace
}  // namespace ox_test
