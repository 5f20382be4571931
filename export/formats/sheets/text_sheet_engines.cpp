/*
 * Turns the cells handed to WriteCell into the text of a SYLK or a DIF file. SYLK writes two lines
 * to the output as each cell arrives, while DIF collects value lines in cells_ and writes them in
 * row and column order when the document finishes. In both, the base class starts first, then the
 * output opens, and it closes after the end mark. A value is written as a number only if its type
 * says so and its text reads as one.
 */
#include "export/formats/sheets/text_sheet_engines.h"

#include "export/core/dialogs/base_dlg.h"
#include "export/formats/sheets/spreadsheet_dlg.h"
#include "platform/rtl/codepage.h"

namespace ox {
namespace {

constexpr Integer kNoLimit = 0x7FFFFFFF;
// The columns of the programs that read these files (and write XLSX): they drop what lies right
// of them.
constexpr Integer kReadableColumns = 16384;

}  // namespace

UnicodeString SheetLineText(const UnicodeString& Text) {
  UnicodeString result = Text;
  // One character is swapped for one blank, so the length stays: a CR LF pair gives two blanks.
  for (char16_t& c : result)
    if (c < u' ' || c == u'\x7F') c = u' ';
  return result;
}

// ---- SYLK ----

ToxSYLKEngine::ToxSYLKEngine(platform::TComponent* AOwner) : ToxCustomSpreadSheetEngine(AOwner) {
  SetFileExtension("slk");
  SetFileDescription("Symbolic Link");
}

platform::TModalResult ToxSYLKEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxSYLKEngineDlg>(*this); }

namespace {
// A SYLK field value: one line, ";" doubled (a single one would end the field).
UnicodeString SylkText(const UnicodeString& text) {
  UnicodeString result;
  for (char16_t c : SheetLineText(text)) {
    result += c;
    if (c == u';') result += u';';
  }
  return result;
}
}  // namespace

void ToxSYLKEngine::StartDocument() {
  ToxCustomSpreadSheetEngine::StartDocument();
  OpenOutput();
  WriteOutput(CodePageText(u"ID;P" + SylkText(DocInfo().Creator()) + u"\r\n"));
}

void ToxSYLKEngine::FinishDocument() {
  ToxCustomSpreadSheetEngine::FinishDocument();
  WriteOutput("E\r\n");
  CloseOutput();
}

void ToxSYLKEngine::WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text,
                              ToxCellType CellType, ToxHAlignment Alignment) {
  // A column too far right is skipped and the export goes on, so this test precedes the range
  // check, which throws. With kNoLimit that check is left to refuse negative rows and columns.
  if (LeavesOutColumn(Column, kReadableColumns)) return;
  CheckCellRange(Row, Column, kNoLimit, kNoLimit);
  const UnicodeString value = SylkText(TrimCellText(Text));
  const char* align = Alignment == haRight ? "R" : Alignment == haCenter ? "C" : "L";
  // Rows and columns count from 0 here and from 1 in SYLK: row 0, column 2 starts C;X3;Y1;K.
  std::string cell = "C;X" + std::to_string(Column + 1) + ";Y" + std::to_string(Row + 1) + ";K";
  std::string format;
  const bool number = (CellType == ctInteger || CellType == ctDouble) && CellNumberValue(value, FormatSettings());
  if (number) {
    cell += WrittenNumberText(value, FormatSettings());
    format = "F;FF" +
             std::to_string(CellType == ctDouble ? DecimalPlaces(value, FormatSettings().DecimalSeparator) : 0) + align;
  } else {
    cell += "\"" + CodePageText(value) + "\"";
    format = std::string("F;FG0") + align;
  }
  // The F record names no cell, so it must directly follow the C record whose cell it formats.
  WriteOutput(cell + "\r\n");
  WriteOutput(format + "\r\n");
}

// ---- DIF ----

ToxDIFEngine::ToxDIFEngine(platform::TComponent* AOwner) : ToxCustomSpreadSheetEngine(AOwner) {
  SetFileExtension("DIF");
  SetFileDescription("Data Interchange Format");
}

platform::TModalResult ToxDIFEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxDIFEngineDlg>(*this); }

void ToxDIFEngine::StartDocument() {
  ToxCustomSpreadSheetEngine::StartDocument();
  // Cells may be left from a document that an exception ended before FinishDocument.
  cells_.clear();
  OpenOutput();
  WriteOutput("TABLE\r\n0,1\r\n\"\"\r\n");
}

void ToxDIFEngine::WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text,
                             ToxCellType CellType, ToxHAlignment Alignment) {
  if (LeavesOutColumn(Column, kReadableColumns)) return;
  // Row 0 would come before the first row the data part opens.
  CheckCellRange(Row - 1, Column, kNoLimit, kNoLimit);
  const UnicodeString value = SheetLineText(TrimCellText(Text));
  std::string lines;
  if ((CellType == ctInteger || CellType == ctDouble) && CellNumberValue(value, FormatSettings()))
    lines = "0," + WrittenNumberText(value, FormatSettings()) + "\r\nV\r\n";
  else
    lines = "1,0\r\n\"" + CodePageText(value) + "\"\r\n";
  cells_[Row][Column] = std::move(lines);
}

void ToxDIFEngine::FinishDocument() {
  ToxCustomSpreadSheetEngine::FinishDocument();
  WriteOutput("DATA\r\n0,0\r\n\"\"\r\n");
  std::string data;
  Integer lastRow = 0;
  // With cells in rows 2 and 4, two BOT lines precede the values of row 2 and two more those of
  // row 4, so rows 1 and 3 stay empty.
  for (const auto& [row, columns] : cells_) {
    // The b-th BOT opens row b.
    for (; lastRow < row; ++lastRow) data += "-1,0\r\nBOT\r\n";
    Integer nextColumn = 0;
    for (const auto& [column, lines] : columns) {
      for (; nextColumn < column; ++nextColumn) data += "1,0\r\n\"\"\r\n";
      data += lines;
      nextColumn = column + 1;
    }
  }
  data += "-1,0\r\nEOD\r\n";
  WriteOutput(data);
  cells_.clear();
  CloseOutput();
}

}  // namespace ox
