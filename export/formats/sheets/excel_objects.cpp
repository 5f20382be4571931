/*
 * Formula cells wait in formulas_ until their page closes, because the row offset in
 * lastPageHeight_ is added only then. FormulaOut compiles the text and queues its tokens with a
 * cell format; FinishPage turns the queue into records in excelStream_ and empties it.
 * StartDocument resets the queue, the object counter and the row heights.
 */
#include "export/formats/sheets/excel_objects.h"

#include "export/formats/sheets/sheet_bytes.h"

namespace ox {
using namespace sheet_bytes;

void ToxExExcelEngine::FormulaOut(Integer Row, Integer Column, const UnicodeString& Text, ToxHAlignment Alignment,
                                  ToxExcelFormulaType FormulaType) {
  if (!IsDocumentStarted() || TrimCellText(Text).empty()) return;
  // Compiled before AddFont and AddCellXF, so a text that raises leaves no font, format or queue
  // entry behind.
  const std::string tokens = CompileExcelFormula(Text, FormulaType, FormatSettings().DecimalSeparator);
  const Integer xf = AddCellXF(AddFont(Font()) + 5, Alignment, 0, &Brush(), false) + 16;
  formulas_.push_back({Row, Column, xf, tokens});
}

void ToxExExcelEngine::StartDocument() {
  ToxCustomExcelEngine::StartDocument();
  formulas_.clear();
  objectCount_ = 0;
  rowHeights_.clear();
  rowHeightsSheet_ = sheetCount_;
}

void ToxExExcelEngine::FinishDocument() {
  ToxCustomExcelEngine::FinishDocument();
  std::vector<double>().swap(rowHeights_);
}

void ToxExExcelEngine::FinishPage() {
  for (const PendingFormula& formula : formulas_) {
    const Integer row = formula.Row + lastPageHeight_;
    CheckCellRange(row, formula.Column, kMaxRows, kMaxColumns);
    const std::string& tokens = formula.Tokens;
    std::string record;
    PutWord(record, 0x0006);
    // The body is always 22 fixed bytes plus the 75-byte token area, which is padded with zeros
    // below.
    PutWord(record, 97);
    PutWord(record, static_cast<unsigned>(row));
    PutWord(record, static_cast<unsigned>(formula.Column));
    PutWord(record, static_cast<unsigned>(formula.XF));
    record.append(8, '\0');  // the value: computed by the reader
    PutWord(record, 0x0001);   // calculate on load
    PutWord(record, 0x000C);
    PutWord(record, 0x0000);
    PutWord(record, static_cast<unsigned>(tokens.size()));
    record += tokens;
    record.append(ToxExcelFormulaLimits::kTokenBytes - tokens.size(), '\0');
    excelStream_ += record;
    IncludeCell(row, formula.Column);
  }
  formulas_.clear();
  ToxCustomExcelEngine::FinishPage();
}

}  // namespace ox
