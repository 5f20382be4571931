/*
 * Compiles formula texts with CompileExcelFormula and compares the resulting token bytes, written
 * as hex, with expected strings, then checks which texts are refused and with what message. The
 * bytes are in postfix order: operands come first and their operator follows, so grouping shows
 * only in the order of the tokens. Hex makes compiled bytes readable, and DoubleHex builds the
 * eight bytes that follow a 1F token. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <bit>
#include <string>

#include "export/formats/sheets/excel_formula.h"

namespace ox_test {
namespace {

using ox::CompileExcelFormula;
using ox::EExcelFormulaError;
using ox::ftExpression;
using ox::ftFunction;

// Bytes are read as unsigned char because a negative char would index before the digit table; C0
// must give the indexes 12 and 0.
std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Low byte first, whatever the host's byte order: 2.5 has the bits 4004000000000000 and comes out
// as "00 00 00 00 00 00 04 40".
std::string DoubleHex(double value) {
  std::string bytes;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>(bits >> (8 * i));
  return Hex(bytes);
}

struct Golden {
  const char16_t* text;
  ox::ToxExcelFormulaType type;
  std::string tokens;
};

// Token bytes of a table of formulas.
TEST(ExcelFormula, CompilesToTheTokensOfTheWorkbookFormat) {
  // A reference holds the zero-based row with the bits C000 set, low byte first, then the column.
  // So aa3 gives row 2 as "02 C0" and column 26 as 1A, and IV16384 fills all three bytes with FF.
  // A call ends with 42, the argument count and two bytes of function number: CONCATENATE is 336,
  // hence "50 01".
  const Golden cases[] = {
      {u"SUM(A1:B3)", ftFunction, "25 00 C0 02 C0 00 01 42 01 04 00"},
      {u"sum(a1:a2)", ftFunction, "25 00 C0 01 C0 00 00 42 01 04 00"},
      {u"char(65)", ftFunction, "1E 41 00 42 01 6F 00"},
      {u"LEN(\"a b\")", ftFunction, "17 03 61 20 62 42 01 20 00"},
      {u"ROUND(A1*2, 1)", ftFunction, "44 00 C0 00 1E 02 00 05 1E 01 00 42 02 1B 00"},
      {u"CONCATENATE(\"x\",B2)", ftFunction, "17 01 78 44 01 C0 01 42 02 50 01"},
      {u"PI()", ftFunction, "42 00 13 00"},
      {u"A1*2+B1", ftExpression, "44 00 C0 00 1E 02 00 05 44 00 C0 01 03"},
      {u"7", ftExpression, "1E 07 00"},
      {u"2.5", ftExpression, "1F " + DoubleHex(2.5)},
      {u"-7", ftExpression, "1F " + DoubleHex(-7)},
      {u"70000", ftExpression, "1F " + DoubleHex(70000)},  // beyond the 16 bits of an integer token
      // One level groups from the left: (8/4)/2 and (8-4)-2.
      {u"8/4/2", ftExpression, "1E 08 00 1E 04 00 06 1E 02 00 06"},
      {u"8-4-2", ftExpression, "1E 08 00 1E 04 00 04 1E 02 00 04"},
      {u"2^3^2", ftExpression, "1E 02 00 1E 03 00 07 1E 02 00 07"},
      {u"8/(4/2)", ftExpression, "1E 08 00 1E 04 00 1E 02 00 06 06"},
      // A minus after ")" or an operand subtracts; after an operator it is a sign.
      {u"(A1)-B1", ftExpression, "44 00 C0 00 44 00 C0 01 04"},
      {u"A1--B1", ftExpression, "44 00 C0 00 44 00 C0 01 13 04"},
      {u"A1 * (2 + -3)", ftExpression, "44 00 C0 00 1E 02 00 1F " + DoubleHex(-3) + " 03 05"},
      {u"A1&B1=C1", ftExpression, "44 00 C0 00 44 00 C0 01 08 44 00 C0 02 0B"},
      {u"A1<=B1", ftExpression, "44 00 C0 00 44 00 C0 01 0A"},
      {u"A1<>IV16384", ftExpression, "44 00 C0 00 44 FF FF FF 0E"},
      {u"aa3>=1", ftExpression, "44 02 C0 1A 1E 01 00 0C"},
      {u"\"x y\"", ftExpression, "17 03 78 20 79"},
  };
  for (const Golden& c : cases)
    EXPECT_EQ(Hex(CompileExcelFormula(c.text, c.type)), c.tokens) << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
}

TEST(ExcelFormula, ReadsNumbersWithTheGivenDecimalSeparator) {
  EXPECT_EQ(Hex(CompileExcelFormula(u"2,5", ftExpression, u',')), "1F " + DoubleHex(2.5));
}

// What the record cannot hold, or the compiler cannot read whole, is refused.
TEST(ExcelFormula, RefusesWhatItCannotCompileWhole) {
  std::u16string longSum = u"A1";
  for (int i = 2; i <= 19; ++i) longSum += u"+A1";
  std::u16string fits = u"A1";
  for (int i = 2; i <= 15; ++i) fits += u"+A1";  // 15 x 4 + 14 = 74 bytes
  // Pins the accepted side of the length limit, so that longSum is refused for its length and not
  // for being a chain of additions.
  EXPECT_EQ(CompileExcelFormula(fits, ftExpression).size(), 74u);
  std::u16string deep(120, u'(');
  deep += u"1" + std::u16string(120, u')');
  // deep would need only three token bytes, as parentheses leave no token of their own, so its
  // nesting is what gets it refused. The quoted text has 256 characters, one more than the count
  // byte after 17 can hold.
  const std::pair<std::u16string, ox::ToxExcelFormulaType> bad[] = {
      {u"NOSUCH(A1)", ftFunction},      // unknown function
      {u"SUM A1", ftFunction},          // no parentheses
      {u"SUM(MAX(A1:A2))", ftFunction}, // nested call
      {u"A", ftExpression},             // no row
      {u"A0", ftExpression},            // row 0
      {u"A16385", ftExpression},        // beyond the rows
      {u"ABC1", ftExpression},          // three letters
      {u"1.2.3", ftExpression},
      {u"(A1", ftExpression},
      {u"A1)", ftExpression},
      {u"A1+", ftExpression},
      {u"A1 B1", ftExpression},
      {u"A1%B1", ftExpression},         // no such operator
      {u"", ftExpression},
      {longSum, ftExpression},          // 19 references and 18 operators: 94 bytes
      {deep, ftExpression},             // more than 99 pending entries
      {u"\"" + std::u16string(256, u'x') + u"\"", ftExpression},
  };
  for (const auto& [text, type] : bad)
    EXPECT_THROW(CompileExcelFormula(text, type), EExcelFormulaError) << std::string(text.begin(), text.end());
}

TEST(ExcelFormula, ErrorsNameTheFormulaAndTheFault) {
  try {
    CompileExcelFormula(u"NOSUCH(A1)", ftFunction);
    // Reached only when nothing was thrown. An exception of another type passes the handler and
    // fails the test too.
    FAIL();
  } catch (const EExcelFormulaError& e) {
    EXPECT_STREQ(e.what(), "The formula 'NOSUCH(A1)' cannot be written: 'NOSUCH' is no known function");
  }
}

TEST(ExcelFormula, KnowsTheFunctionTable) {
  // Zero is a real function number, so an unknown name has to give -1; a caller testing for zero
  // would reject COUNT.
  EXPECT_EQ(ox::ExcelFunctionNumber("COUNT"), 0);
  EXPECT_EQ(ox::ExcelFunctionNumber("VLOOKUP"), 102);
  EXPECT_EQ(ox::ExcelFunctionNumber("ROMAN"), 354);
  EXPECT_EQ(ox::ExcelFunctionNumber("ERROR.TYPE"), 261);
  EXPECT_EQ(ox::ExcelFunctionNumber("GOTO"), -1);
}

}  // namespace
}  // namespace ox_test
