// The base of the engines that turn pages into a grid of cells. Only text is handled: the
// layout (SortTextItems, sheet_layout.cpp) gives every text item of a page a row and a column,
// and the concrete writer writes one cell per item through RenderTextItem. All pages go into
// one sheet, each below the rows of the pages before it (the row offset LastPageHeight).
//
// What holds:
// - FXFactor and FYFactor (pixels per column and per row) come from Arial 10 at StartDocument,
//   scaled by Formatting's ScaleX and ScaleY.
// - The runs of a word (its format changing inside it) are joined into one item before the
//   layout (word_runs.h): a word takes one cell. A text longer than a label of the format
//   holds (joinedTextRoom_) is parted into items that fit (text_room.h), which take cells of
//   their own along its row: no character is cut. A cell the caller places (TextOut with a row
//   and a column) stays one cell, its text cut to the label's room.
// - Of several items in one cell only the one latest in the page's text list is written
//   (the others get ColumnNo -1).
// - Cell types are recognised under FormatSettings (a setting, start-up: English), never the
//   process locale.
// - The font, cell-format and colour tables live from a writer's StartDocument (CreateTables)
//   to its FinishDocument (FreeTables). The default-palette colour array holds at most
//   kColorArrayCapacity colours; a colour that finds the array full gets the index of its
//   nearest colour in the array.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "export/core/engine/document_engine.h"
#include "export/formats/sheets/cell_text.h"
#include "export/formats/sheets/sheet_types.h"

namespace ox {

// A cell beyond the rows or columns a file format can address.
class ESheetRangeError : public platform::Exception {
 public:
  using platform::Exception::Exception;
};

class ToxCustomSpreadSheetEngine : public ToxCustomDocumentEngine {
 public:
  static constexpr std::size_t kColorArrayCapacity = 101;  // 56 palette colours, 45 added ones

  explicit ToxCustomSpreadSheetEngine(platform::TComponent* AOwner = nullptr);
  ~ToxCustomSpreadSheetEngine() override;

  // The 56 colours of the default palette as 0xRRGGBB, in palette order.
  static const std::array<std::uint32_t, 56>& DefaultPalette();

  ToxSheetFormatting& Formatting() { return formatting_; }
  void SetFormatting(const ToxSheetFormatting& value) { formatting_.Assign(value); }
  ToxSpreadSheetPreferences& Preferences() override {
    return static_cast<ToxSpreadSheetPreferences&>(ToxCustomDocumentEngine::Preferences());
  }
  // The conventions cell text is recognised and read with.
  const ToxSheetFormatSettings& FormatSettings() const { return formatSettings_; }
  void SetFormatSettings(const ToxSheetFormatSettings& value) { formatSettings_ = value; }

  using ToxCustomDocumentEngine::TextOut;
  // A cell at (Row, Column) of the current page (Row relative to the page's row offset) with
  // the engine's Font and Brush; only while a document is open and text is rendered. The
  // first form takes Preferences.WordWrap.
  virtual void TextOut(Integer Row, Integer Column, const UnicodeString& Text, ToxHAlignment Alignment,
                       ToxCellType CellType);
  virtual void TextOut(Integer Row, Integer Column, const UnicodeString& Text, ToxHAlignment Alignment,
                       ToxCellType CellType, bool WordWrap);
  // Width in characters of the reference font; kept for the writers that write column widths.
  virtual void SetColumnWidth(Integer ColumnNumber, double Width);
  virtual void NewSheet(bool AAddNewPage) {}
  virtual Integer GetColorIndex(TColor Color);
  // The index of the colour among the first Count of Colors (0xRRGGBB) nearest to Rgb.
  static Integer NearestColor(const std::uint32_t* Colors, std::size_t Count, std::uint32_t Rgb);

  // The cell type of Text: ctString unless Preferences.AutoFormatCells.
  ToxCellType GetCellType(const UnicodeString& Text);
  UnicodeString NormalizeNumberText(const UnicodeString& Text) const {
    return ox::NormalizeNumberText(Text, formatSettings_.DecimalSeparator);
  }

  // A 4-byte record header (opcode, length: unsigned 16-bit little-endian), then Data.
  static void WriteRecord(std::uint16_t Opcode, std::uint16_t Length, std::string& Stream,
                          std::initializer_list<std::uint16_t> Data = {});
  static void WriteRecordBytes(std::uint16_t Opcode, std::uint16_t Length, std::string& Stream,
                               std::initializer_list<std::uint8_t> Data);

  // Read by tests and the layout.
  double XFactor() const { return xFactor_; }
  double YFactor() const { return yFactor_; }
  Integer LastPageHeight() const { return lastPageHeight_; }

 protected:
  // For writers with preferences of their own (derived from ToxSpreadSheetPreferences).
  ToxCustomSpreadSheetEngine(platform::TComponent* AOwner, std::unique_ptr<ToxSpreadSheetPreferences> preferences);

  struct ColumnWidth {
    Integer ColumnNumber;
    double Width;
  };

  void StartDocument() override;
  void FinishDocument() override;
  void StartPage() override;
  void FinishPage() override;
  void RenderTextItems(ToxTextItemList& List) override;
  void RenderTableItem(ToxTableItem& Table) override;
  // The layout: every text item becomes a ToxFmTextItem with a row and a column.
  void SortTextItems(ToxTextItemList& List) override;

  // What every writer does per cell: nothing for an item not to be written (ColumnNo -1, an
  // empty first line); otherwise the first line with its text variables replaced, its type
  // and alignment are handed to WriteCell, and the line is put back.
  void RenderTextItem(ToxTextItem& Item) override;
  // Writes one cell: Row and Column in the sheet (row offset added), Text as replaced.
  virtual void WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text,
                         ToxCellType CellType, ToxHAlignment Alignment) {}
  // The height of the current page in rows of the reference font.
  Integer PageRows();
  // Whether the page starting now (before StartPage) might reach beyond a sheet of MaxRows
  // rows below the rows used so far: the time for a writer with sheets to begin a new one.
  bool PageMightNotFit(Integer MaxRows) { return lastPageHeight_ + 1 + PageRows() >= MaxRows; }
  // Notes once per document, in the content warnings, that the cells from the current page on
  // do not fit into the format's MaxRows rows and are left out.
  void WarnSheetFull(Integer MaxRows);
  // True for a cell right of the format's MaxColumns columns, which is left out: noted once per
  // document, in the content warnings, with the page of the first such cell.
  bool LeavesOutColumn(Integer Column, Integer MaxColumns);
  // Refuses a cell beyond a format's MaxRows x MaxColumns (or before its first row or column)
  // with ESheetRangeError, which ends the export.
  void CheckCellRange(Integer Row, Integer Column, Integer MaxRows, Integer MaxColumns) const;

  // ---- the output: the caller's stream (Preferences.OutputToUserStream) or the file
  // FileName + "." + OutputExtension, listed in OutputFileNames ----
  void OpenOutput();
  void WriteOutput(std::string_view bytes) { output_->WriteString(bytes); }
  // Releases the file (the caller's stream stays open).
  void CloseOutput();

  // ---- tables ----
  void CreateTables();
  void FreeTables();
  Integer AddFont(const platform::TFont& Font);
  Integer AddCellXF(Integer FontIndex, ToxHAlignment Alignment, std::uint16_t FormatIndex,
                    const platform::TBrush* Brush, bool WordWrap);
  // The colour table (UseDefaultPalette off) or the colour array in use.
  std::vector<std::uint32_t> ColorTableRGB();

  std::vector<std::unique_ptr<platform::TFont>> fontTable_;
  std::vector<std::unique_ptr<ToxCellAttrib>> cellXFTable_;
  std::vector<ColumnWidth> colWidths_;
  double xFactor_ = 1;
  Integer defaultCellHeight_ = 1;
  Integer lastPageHeight_ = 0;
  Integer prevRowNo_ = -1;
  std::unique_ptr<platform::TFileStream> outputFile_;
  platform::TStream* output_ = nullptr;
  ToxColumnInfoList prevColumnsInfo_;
  bool sheetFull_ = false;    // the open document has cells beyond the format's last row
  bool columnsFull_ = false;  // and right of its last column

 private:
  friend class ToxSheetLayout;

  ToxSheetFormatting formatting_;
  ToxSheetFormatSettings formatSettings_ = ToxSheetFormatSettings::English();
  std::map<std::string, Integer> fontKeys_, cellXFKeys_, colorKeys_;
  std::vector<TColor> colorTable_;
  bool colorFlag_ = false;
  std::array<std::uint32_t, kColorArrayCapacity> colorArray_{};
  std::size_t colorArraySize_ = 0;
};

}  // namespace ox
