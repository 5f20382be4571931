// ToxExExcelEngine extends the workbook writer with formula cells (FormulaOut); ToxExcelEngine
// is the engine an application places.
//
// What holds:
// - A formula is compiled at the call and written with the page it was given on, its row
//   counted from that page's row offset like TextOut's; outside an open document nothing
//   happens.
// - A formula that cannot be compiled raises EExcelFormulaError to the caller and writes
//   nothing.
#pragma once

#include "export/formats/sheets/excel_engine.h"
#include "export/formats/sheets/excel_formula.h"

namespace ox {

class ToxExExcelEngine : public ToxCustomExcelEngine {
 public:
  using ToxCustomExcelEngine::ToxCustomExcelEngine;

  // A FORMULA cell at (Row, Column) with the engine's Font and Brush. An empty text writes
  // nothing.
  void FormulaOut(Integer Row, Integer Column, const UnicodeString& Text, ToxHAlignment Alignment,
                  ToxExcelFormulaType FormulaType);

 protected:
  void StartDocument() override;
  // Writes the formulas of the page, then closes it.
  void FinishPage() override;

 private:
  struct PendingFormula {
    Integer Row, Column, XF;
    std::string Tokens;
  };
  std::vector<PendingFormula> formulas_;
};

class ToxExcelEngine : public ToxExExcelEngine {
 public:
  using ToxExExcelEngine::ToxExExcelEngine;
};

}  // namespace ox
