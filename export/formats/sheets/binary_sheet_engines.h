// The two binary spreadsheet engines: Lotus 1-2-3 worksheets (WK1 records) and Quattro Pro for
// Windows notebooks (WB1 records). Both buffer the cell records during the document and write
// the leading records, the cells and the closing records at its end; every record starts with
// opcode and length (unsigned 16-bit little-endian), numbers are little-endian, values 8-byte
// IEEE doubles.
//
// What holds:
// - A sheet holds 8192 rows and 256 columns. A WK1 file has one sheet: the cells of the rows
//   beyond it are left out, with a message in the content warnings. A WB1 notebook has 256 pages of
//   cells (the begin-of-page and end-of-page records around each, the page in every cell):
//   a document page that might not fit below the rows used goes on the next notebook page;
//   what lies beyond the last is left out with a message. A cell right of the last column is
//   left out with a message too (the export goes on and writes what fits).
// - A cell typed as a number whose text holds none is written as a label; numbers never
//   depend on the process locale. Values are read as every sheet writer reads them
//   (CellValue: "(42)" is -42); WK1 number formats keep the decimals the text shows, so
//   "$12.50" is 12.5 shown with two decimals as a currency.
// - WK1 labels carry the prefix of their alignment ("'" left, "\"" right, "^" centred) and
//   hold at most 240 bytes with it, in code page 850 as WK1 readers decode them; WB1 labels
//   hold at most 250 bytes in the ANSI code page. Characters a code page lacks become "?",
//   control characters blanks.
// - The WB1 notebook palette holds 16 colours: later colours share index 0.
#pragma once

#include <string>

#include "export/formats/sheets/spreadsheet_engine.h"

namespace ox {

class ToxLotusEngine : public ToxCustomSpreadSheetEngine {
 public:
  static constexpr Integer kMaxRows = 8192, kMaxColumns = 256;
  static constexpr std::size_t kMaxLabelBytes = 240;  // prefix and text

  explicit ToxLotusEngine(platform::TComponent* AOwner = nullptr);

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType CellType,
                 ToxHAlignment Alignment) override;
  platform::TModalResult ExecuteSetupDialog() override;

 private:
  std::string lotusStream_;  // the cell records
};

class ToxQuattroProEngine : public ToxCustomSpreadSheetEngine {
 public:
  static constexpr Integer kMaxRows = 8192, kMaxColumns = 256, kMaxPages = 256;
  static constexpr std::size_t kMaxLabelBytes = 250;

  explicit ToxQuattroProEngine(platform::TComponent* AOwner = nullptr);

  // The base index while it is below 16, otherwise 0.
  Integer GetColorIndex(TColor Color) override;

 protected:
  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType CellType,
                 ToxHAlignment Alignment) override;
  platform::TModalResult ExecuteSetupDialog() override;

 private:
  std::string qproStream_;  // the cell records, with the records between notebook pages
  Integer notebookPage_ = 0;  // the notebook page being filled, 0-based
};

}  // namespace ox
