// The two text spreadsheet engines: SYLK (Symbolic Link, ".slk") and DIF (Data Interchange
// Format, ".DIF"). Both write the cells of every page into one sheet in the system's ANSI code
// page, lines ended by CR LF.
//
// What holds:
// - Text is written whole: control characters (which would end a line or start an escape)
//   become blanks, a SYLK ";" is doubled; numbers use "." as decimal separator.
// - A cell typed as a number whose text holds none is written as text.
// - DIF cells land at their row and column whatever order they arrive in: the data part is
//   written at the end, row by row, each row's values by column with empty values in the gaps.
// - A sheet holds 16384 columns, as many as the programs that read these files: a cell right of
//   the last is left out with a message in the content warnings.
// - A cell before the first row or column is refused (ESheetRangeError).
#pragma once

#include <map>
#include <string>

#include "export/formats/sheets/spreadsheet_engine.h"

namespace ox {

class ToxSYLKEngine : public ToxCustomSpreadSheetEngine {
 public:
  explicit ToxSYLKEngine(platform::TComponent* AOwner = nullptr);

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType CellType,
                 ToxHAlignment Alignment) override;
  platform::TModalResult ExecuteSetupDialog() override;
};

class ToxDIFEngine : public ToxCustomSpreadSheetEngine {
 public:
  explicit ToxDIFEngine(platform::TComponent* AOwner = nullptr);

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType CellType,
                 ToxHAlignment Alignment) override;
  platform::TModalResult ExecuteSetupDialog() override;

 private:
  // Row (from 1), then column: the value lines of the cell (a later cell replaces an earlier).
  std::map<Integer, std::map<Integer, std::string>> cells_;
};

// Text as it can stand in one line of a text sheet: control characters become blanks.
UnicodeString SheetLineText(const UnicodeString& Text);

}  // namespace ox
