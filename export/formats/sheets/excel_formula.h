// The formula compiler of the Excel workbook: a formula text becomes the reverse Polish
// tokens of the BIFF5 formula format. Two kinds of text are understood: an expression of cell
// references, cell areas, numbers, one string constant, the arithmetic, text and comparison
// operators and parentheses (ftExpression), and one call of a built-in function whose
// arguments are such operands (ftFunction). The text carries no leading "=".
//
// What holds:
// - Operators of one level group from the left (8/4/2 is (8/4)/2, which is 1); the levels
//   bind as comparisons < "&" < "+" "-" < "*" "/" < "^".
// - A "-" is a sign only at the start, after "(" or after another operator; after an operand
//   or ")" it subtracts ("(A1)-B1" is A1 minus B1).
// - Whatever cannot be compiled whole (an unknown function, a nested call, a malformed
//   reference or number, unbalanced parentheses, an unknown operator character) raises
//   EExcelFormulaError naming the text; so do tokens beyond the 75 bytes of the formula
//   record, more than 99 pending operators and a string of more than 255 bytes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/types.h"

namespace ox {

enum ToxExcelFormulaType { ftExpression, ftFunction };

class EExcelFormulaError : public platform::Exception {
 public:
  using platform::Exception::Exception;
};

struct ToxExcelFormulaLimits {
  static constexpr std::size_t kTokenBytes = 75;   // the token buffer of a FORMULA record
  static constexpr std::size_t kStackEntries = 99; // the bottom marker included
  static constexpr std::size_t kStringBytes = 255;
  static constexpr int kMaxRow = 16384;            // rows a reference can address
  static constexpr int kMaxColumn = 256;
};

// The token bytes of Text (spaces outside double quotes are dropped); numbers are read with
// DecimalSeparator.
std::string CompileExcelFormula(const platform::UnicodeString& Text, ToxExcelFormulaType FormulaType,
                                char16_t DecimalSeparator = u'.');

// The built-in function number of Name (upper case), or -1.
int ExcelFunctionNumber(const std::string& Name);

}  // namespace ox
