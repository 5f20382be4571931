// Compiles arbitrary text as an expression and as a function call. Every text either gives at
// most the 75 token bytes of a formula record or ends in EExcelFormulaError, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "export/formats/sheets/excel_formula.h"

using namespace ox;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  if (size % 2) text += static_cast<char16_t>(data[size - 1]);
  for (ToxExcelFormulaType type : {ftExpression, ftFunction}) {
    for (char16_t separator : {u'.', u','}) {
      try {
        if (CompileExcelFormula(text, type, separator).size() > ToxExcelFormulaLimits::kTokenBytes) __builtin_trap();
      } catch (const EExcelFormulaError&) {
      }
    }
  }
  return 0;
}
