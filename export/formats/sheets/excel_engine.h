// ToxCustomExcelEngine writes the cells of a document as an Excel 5 workbook: a BIFF5 record
// stream "Book" inside a compound file (ToxExcelOLEStream). Pages are spread over worksheets:
// a fixed number of pages per worksheet (Preferences.PagesPerWorksheet), and a new worksheet
// whenever the next page might not fit into the 16384 rows a BIFF5 worksheet holds. The cell records of the worksheet
// being filled are kept in memory; each finished worksheet is kept whole until the end, when
// the workbook globals, the worksheets and the compound file are written to the output.
//
// What holds:
// - Font indexes start at 5 (four default fonts, index 4 is never used), cell-format indexes
//   at 16 (15 style formats and the default cell format).
// - The PALETTE record holds exactly the 56 colours a BIFF5 reader expects; every colour index
//   written refers to one of them (a colour beyond them takes its nearest palette colour).
// - Labels hold at most 255 bytes in the ANSI code page and are never cut inside a character.
// - A worksheet holds 256 columns: a text cell right of the last is left out with a message in
//   the content warnings.
// - Every BOUNDSHEET offset is the position of its worksheet's BOF in "Book"; worksheet names
//   are unique and at most 31 bytes long.
// - A user stream must be empty: the workbook replaces its whole content.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "export/formats/sheets/spreadsheet_engine.h"

namespace ox {

using ToxWorksheetPagesType = Integer;  // 0 .. 2147483647

class ToxExcelPreferences : public ToxSpreadSheetPreferences {
 public:
  using ToxSpreadSheetPreferences::ToxSpreadSheetPreferences;

  // A PRINTGRIDLINES record in every worksheet.
  bool PrintGridLines = false;
  // 0: one worksheet for all pages (until 16384 rows); n: a new worksheet after every n-th page
  // (and whenever the rows are full).
  ToxWorksheetPagesType PagesPerWorksheet = 0;
  // Margin records from the engine's page margins in every worksheet.
  bool PageMargins = false;
  // A played metafile becomes one picture instead of cells.
  bool MetafileAsImage = false;
};

enum ToxCellBorderStyle { cbsNone, cbsThin, cbsMedium, cbsDashed, cbsDotted, cbsThick, cbsDouble, cbsHair };

// When enabled, every cell format carries this border on all four sides.
struct ToxCellBorder {
  bool Enabled = false;
  ToxCellBorderStyle Style = cbsNone;
  TColor Color = 0;
};

class ToxCustomExcelEngine;
using ToxNeedSheetNameEvent = std::function<void(ToxCustomExcelEngine* Sender, std::string& SheetName, Integer SheetNo)>;

class ToxCustomExcelEngine : public ToxCustomSpreadSheetEngine {
 public:
  // A BIFF5 worksheet holds 16384 rows.
  static constexpr Integer kMaxRows = 16384, kMaxColumns = 256;
  static constexpr std::size_t kMaxLabelBytes = 255, kMaxSheetNameBytes = 31, kPaletteSize = 56;

  explicit ToxCustomExcelEngine(platform::TComponent* AOwner = nullptr);

  ToxExcelPreferences& Preferences() override {
    return static_cast<ToxExcelPreferences&>(ToxCustomSpreadSheetEngine::Preferences());
  }
  ToxCellBorder& CellBorder() { return cellBorder_; }
  void SetCellBorder(const ToxCellBorder& value) { cellBorder_ = value; }
  // Called once per worksheet with the proposed name ("Sheet" and its number, ANSI bytes).
  ToxNeedSheetNameEvent OnNeedSheetName;
  // Not with OnNeedSheetName.
  bool CanRenderPagesAhead() override;

  // Closes the worksheet holding the cells rendered so far (after a new page when
  // AAddNewPage).
  void NewSheet(bool AAddNewPage) override;
  // A colour index below 56: beyond the palette the nearest palette colour's.
  Integer GetColorIndex(TColor Color) override;

  // The bytes of a label: Text in the ANSI code page, at most kMaxLabelBytes, whole characters
  // (what the code page lacks is "?", counted for the content warnings).
  std::string LabelBytes(const UnicodeString& Text);
  // Text in the ANSI code page, at most MaxBytes, whole characters.
  std::string AnsiBytes(const UnicodeString& Text, std::size_t MaxBytes);

 protected:
  ToxCustomExcelEngine(platform::TComponent* AOwner, std::unique_ptr<ToxExcelPreferences> preferences);

  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text, ToxCellType CellType,
                 ToxHAlignment Alignment) override;
  platform::TModalResult ExecuteSetupDialog() override;
  // Appends the records between the print settings and the cells of a worksheet (the
  // background picture) to Sheet.
  virtual void WriteSheetBackground(std::string& Sheet) {}
  // Appends the ROW records of worksheet SheetNo, which go before its cells, to Sheet.
  virtual void WriteRowHeights(std::string& Sheet, Integer SheetNo) {}

  // Writes worksheet SheetNo from the records collected in excelStream_.
  void WriteSheet(Integer SheetNo);
  // Takes (Row, Column) into the extent of the current worksheet's cells.
  void IncludeCell(Integer Row, Integer Column);
  // The cell XF record body for the arguments.
  std::string CellXF(Integer FontIndex, std::uint16_t FormatIndex, ToxHAlignment Alignment,
                     const platform::TBrush* Brush, bool WordWrap);
  static std::uint8_t BrushPattern(platform::TBrushStyle Style);

  std::string excelStream_;  // the records of the worksheet being filled
  Integer sheetCount_ = 0;

 private:
  struct SheetItem {
    std::string SheetName;
    std::size_t SheetOffset;  // the size of sheets_ right after this worksheet
  };
  void ResetExtent();
  void WriteGlobals(std::string& out);
  std::string FontRecord(const platform::TFont& Font);

  std::string sheets_;  // the finished worksheets
  std::vector<SheetItem> sheetItems_;
  ToxCellBorder cellBorder_;
  Integer minRowNo_ = 0, maxRowNo_ = 0, minColNo_ = 0, maxColNo_ = 0;
};

}  // namespace ox
