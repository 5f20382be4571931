/*
 * Turns the cells of a document into the records of two binary sheet formats and holds them in a
 * string until the document ends. StartDocument sends the begin-of-file record out at once,
 * WriteCell appends a record for a cell it keeps, and FinishDocument puts the leading records, the
 * buffered cells and the closing records together. Quattro Pro cells refer to their format by
 * table index, and the tables grow while cells are written, so they can go out only at the end,
 * yet ahead of the cells. A record's length is written before its fields, so the two must change
 * together.
 */
#include "export/formats/sheets/binary_sheet_engines.h"

#include <cstring>

#include "export/core/dialogs/base_dlg.h"
#include "export/formats/sheets/sheet_bytes.h"
#include "export/formats/sheets/spreadsheet_dlg.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

using namespace sheet_bytes;

// WK1 readers (gnumeric, LibreOffice) take label bytes above 127 as code page 850, the
// first group of the Lotus multi-byte character set; WB1 readers take the ANSI code page.
constexpr platform::Cardinal kLotusLabelCodePage = 850;

// Currency is left out: the Lotus writer adds it itself, the Quattro Pro writer does not.
// ctInteger_TS and ctDouble_TS are left out too, so both writers store such cells as labels.
bool IsNumberType(ToxCellType type) { return type == ctInteger || type == ctDouble; }

}  // namespace

// ---- Lotus 1-2-3 ----

ToxLotusEngine::ToxLotusEngine(platform::TComponent* AOwner) : ToxCustomSpreadSheetEngine(AOwner) {
  SetFileExtension("WK1");
  SetFileDescription("Lotus 1-2-3");
  joinedTextRoom_ = TTextRoom{kLotusLabelCodePage, kMaxLabelBytes - 1};  // the prefix takes a byte
}

platform::TModalResult ToxLotusEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxLotusEngineDlg>(*this); }

void ToxLotusEngine::StartDocument() {
  ToxCustomSpreadSheetEngine::StartDocument();
  OpenOutput();
  // Cells of an earlier document that never reached FinishDocument must not get into this one.
  lotusStream_.clear();
  std::string bof;
  WriteRecord(0x0000, 2, bof, {0x0404});
  WriteOutput(bof);
}

void ToxLotusEngine::WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text,
                               ToxCellType CellType, ToxHAlignment Alignment) {
  // The one sheet is full: the rest of the document is left out.
  if (Row >= kMaxRows) return WarnSheetFull(kMaxRows);
  if (LeavesOutColumn(Column, kMaxColumns)) return;
  CheckCellRange(Row, Column, kMaxRows, kMaxColumns);
  const std::optional<double> value =
      IsNumberType(CellType) || CellType == ctCurrency ? CellValue(Text, CellType, FormatSettings()) : std::nullopt;
  if (value) {
    // Protected; fixed (0x80) or currency (0xA0); the decimals the text shows.
    unsigned format = CellType == ctCurrency ? 0xA0 : 0x80;
    // The decimals take the low four bits, hence the limit of 15: 16 would turn 0x80 into 0x90,
    // another format. "$12.50" as ctCurrency gives 0xA0 + 2 = 0xA2.
    if (CellType != ctInteger)
      format += std::min<Integer>(DecimalPlaces(TrimCellText(Text), FormatSettings().DecimalSeparator), 15);
    // The 13 bytes are format 1, column 2, row 2 and the double 8.
    WriteRecord(0x000E, 13, lotusStream_);
    PutByte(lotusStream_, format);
    PutWord(lotusStream_, static_cast<unsigned>(Column));
    PutWord(lotusStream_, static_cast<unsigned>(Row));
    PutDouble(lotusStream_, *value);
    return;
  }
  const char prefix = Alignment == haRight ? '"' : Alignment == haCenter ? '^' : '\'';
  // 239 bytes of text and the prefix make 240. joinedTextRoom_ in the constructor holds the same
  // code page and room, so change both together.
  const std::string label = prefix + CodePageText(SheetLineText(Text), kLotusLabelCodePage, kMaxLabelBytes - 1);
  // The six extra bytes are format, column, row and the closing zero: "'Total" has 6 bytes, so its
  // length is 12.
  WriteRecord(0x000F, static_cast<std::uint16_t>(label.size() + 6), lotusStream_);
  PutByte(lotusStream_, 0xF5);
  PutWord(lotusStream_, static_cast<unsigned>(Column));
  PutWord(lotusStream_, static_cast<unsigned>(Row));
  lotusStream_ += label;
  PutByte(lotusStream_, 0);
}

void ToxLotusEngine::FinishDocument() {
  ToxCustomSpreadSheetEngine::FinishDocument();
  // The unit is set before the margins and the height are read, so that they come out in pixels.
  SetMeasurementUnit(muPixels);
  const auto word = [](double v) { return static_cast<std::uint16_t>(platform::Round(v)); };
  std::string out;
  WriteRecord(0x0028, 10, out,
              {word(Page().LeftMargin()), word(Page().RightMargin()), word(Page().Height()), word(Page().TopMargin()),
               word(Page().BottomMargin())});
  out += lotusStream_;
  WriteRecord(0x0001, 0, out);
  WriteOutput(out);
  lotusStream_.clear();
  CloseOutput();
}

// ---- Quattro Pro ----

ToxQuattroProEngine::ToxQuattroProEngine(platform::TComponent* AOwner) : ToxCustomSpreadSheetEngine(AOwner) {
  SetFileExtension("wb1");
  SetFileDescription("Quattro Pro for Windows");
  joinedTextRoom_ = TTextRoom{platform::CP_ACP, kMaxLabelBytes};
}

platform::TModalResult ToxQuattroProEngine::ExecuteSetupDialog() {
  return ExecuteSetupDialogOf<ToxQuattroProEngineDlg>(*this);
}

// The index has to fit four bits, because FinishDocument packs it into the colour word of a
// format: 16 times 4096 would no longer fit 16 bits.
Integer ToxQuattroProEngine::GetColorIndex(TColor Color) {
  const Integer index = ToxCustomSpreadSheetEngine::GetColorIndex(Color);
  // StartDocument enters white first, so colours past the sixteenth come out white.
  return index < 16 ? index : 0;
}

void ToxQuattroProEngine::StartDocument() {
  ToxCustomSpreadSheetEngine::StartDocument();
  OpenOutput();
  qproStream_.clear();
  notebookPage_ = 0;
  // The tables have to exist before the colour, font and format below are entered; FinishDocument
  // frees them.
  CreateTables();
  std::string bof;
  WriteRecord(0x0000, 2, bof, {0x1001});
  WriteOutput(bof);
  GetColorIndex(platform::clWhite);  // white is the first colour of the table
  // AddFont counts from 0, but a format holds its font counted from 1, hence the + 1 here and in
  // WriteCell.
  const Integer font = AddFont(DefaultFont());
  platform::TBrush background;
  background.SetColor(BackgroundColor());
  AddCellXF(font + 1, haLeft, 2, &background, false);
}

void ToxQuattroProEngine::StartPage() {
  // A page that might not fit below the rows used so far goes on the notebook's next page.
  if (lastPageHeight_ > 0 && notebookPage_ + 1 < kMaxPages && PageMightNotFit(kMaxRows)) {
    // The end record carries the old page number and the begin record the new one, so the
    // increment must stay between them.
    WriteRecordBytes(0x00CB, 1, qproStream_, {static_cast<std::uint8_t>(notebookPage_)});
    ++notebookPage_;
    WriteRecordBytes(0x00CA, 1, qproStream_, {static_cast<std::uint8_t>(notebookPage_)});
    lastPageHeight_ = 0;
  }
  ToxCustomSpreadSheetEngine::StartPage();
}

void ToxQuattroProEngine::WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text,
                                    ToxCellType CellType, ToxHAlignment Alignment) {
  // The notebook's last page is full: the rest of the document is left out.
  if (Row >= kMaxRows) return WarnSheetFull(kMaxRows);
  if (LeavesOutColumn(Column, kMaxColumns)) return;
  CheckCellRange(Row, Column, kMaxRows, kMaxColumns);
  const std::optional<double> value =
      IsNumberType(CellType) ? CellValue(Text, CellType, FormatSettings()) : std::nullopt;
  // A number cell without a number is a text cell.
  const ToxCellType type = IsNumberType(CellType) && !value ? ctString : CellType;
  // Types not listed, ctInteger and ctDouble among them, keep code 0. Currency, date and time
  // cells get their code but have no value here, so they are written as labels.
  std::uint16_t code = 0;
  switch (type) {
    case ctString: code = 2; break;
    case ctCurrency: code = 0x30; break;
    case ctTime: code = 0x0C; break;
    case ctDate: code = 0x08; break;
    case ctDateTime: code = 0x05; break;
    default: break;
  }
  const Integer font = AddFont(Item.Font) + 1;
  const Integer format = AddCellXF(font, Alignment, code, &Item.Brush, false);
  // Formats count from 1 in a cell and sit above the low three bits: table index 0 gives 8, index
  // 4 gives 40.
  const unsigned attribute = 8u * static_cast<unsigned>(format + 1);
  if (value) {
    // The 14 bytes are column 1, page 1, row 2, attribute 2 and the double 8; they follow after
    // the branch, as labels return early.
    WriteRecord(0x000E, 14, qproStream_);
  } else {
    const std::string label = CodePageText(SheetLineText(Text), platform::CP_ACP, kMaxLabelBytes);
    // Column, page, row, attribute and a zero byte on either side of the text make eight: "Total"
    // gives 13.
    WriteRecord(0x000F, static_cast<std::uint16_t>(label.size() + 8), qproStream_);
    PutByte(qproStream_, static_cast<unsigned>(Column));
    PutByte(qproStream_, static_cast<unsigned>(notebookPage_));
    PutWord(qproStream_, static_cast<unsigned>(Row));
    PutWord(qproStream_, attribute);
    PutByte(qproStream_, 0);
    qproStream_ += label;
    PutByte(qproStream_, 0);
    return;
  }
  PutByte(qproStream_, static_cast<unsigned>(Column));
  PutByte(qproStream_, static_cast<unsigned>(notebookPage_));
  PutWord(qproStream_, static_cast<unsigned>(Row));
  PutWord(qproStream_, attribute);
  PutDouble(qproStream_, *value);
}

void ToxQuattroProEngine::FinishDocument() {
  std::string out;
  for (const auto& font : fontTable_) {
    // The index is not needed here; the call enters the font's colour before the palette is
    // written below.
    GetColorIndex(font->Color());
    WriteRecord(0x00CF, 36, out);
    PutWord(out, static_cast<unsigned>(font->Size()));
    const platform::TFontStyles style = font->Style();
    PutWord(out, (style.Contains(platform::fsBold) ? 0x01u : 0u) | (style.Contains(platform::fsItalic) ? 0x02u : 0u) |
                     (style.Contains(platform::fsUnderline) ? 0x04u : 0u) |
                     (style.Contains(platform::fsStrikeOut) ? 0x20u : 0u));
    std::string name = platform::WideToAnsi(platform::UTF8ToUTF16(font->Name()));
    // Longer names are cut and shorter ones filled with zeros, which keeps the record at 2 + 2 +
    // 32 = 36 bytes.
    name.resize(32, '\0');
    out += name;
  }
  WriteRecord(0x00E8, 64, out);
  const std::vector<std::uint32_t> colors = ColorTableRGB();
  // The palette has a fixed 16 entries of 4 bytes, 64 in all; entries without a colour are zero.
  for (std::size_t i = 0; i < 16; ++i) {
    const std::uint32_t rgb = i < colors.size() ? colors[i] : 0;
    PutByte(out, rgb >> 16);
    PutByte(out, rgb >> 8);
    PutByte(out, rgb);
    PutByte(out, 0);
  }
  const auto white = static_cast<unsigned>(GetColorIndex(platform::clWhite));
  for (const auto& entry : cellXFTable_) {
    // The brush index goes into the lowest four bits and the font colour into the highest: with
    // white 0, brush 3 and font colour 2 the word is 0x2103.
    unsigned color = 0x0100 + 16 * white;
    if (entry->HasBrush) color += static_cast<unsigned>(GetColorIndex(entry->Brush.Color()));
    // FontIndex counts from 1; a value outside the table leaves the font bits 0 instead of reading
    // past its end.
    if (entry->FontIndex >= 1 && static_cast<std::size_t>(entry->FontIndex) <= fontTable_.size())
      color += 4096 * static_cast<unsigned>(GetColorIndex(fontTable_[static_cast<std::size_t>(entry->FontIndex - 1)]->Color()));
    WriteRecord(0x00CE, 12, out);
    PutByte(out, entry->FormatIndex);
    PutByte(out, entry->Alignment == haRight ? 3 : entry->Alignment == haCenter ? 2 : 1);
    PutWord(out, color);
    PutByte(out, static_cast<unsigned>(entry->FontIndex));
    PutByte(out, 0x00);
    PutByte(out, 0xFF);
    out.append(5, '\0');
  }
  // StartPage buffers a begin record only from page 1 on, so page 0 gets its own here, and the
  // last page its end record after the cells.
  WriteRecordBytes(0x00CA, 1, out, {0});
  out += qproStream_;
  WriteRecordBytes(0x00CB, 1, out, {static_cast<std::uint8_t>(notebookPage_)});
  WriteRecord(0x0001, 0, out);
  WriteOutput(out);
  qproStream_.clear();
  CloseOutput();
  // The loops above read the font and format tables, so they are freed only now.
  FreeTables();
  ToxCustomSpreadSheetEngine::FinishDocument();
}

}  // namespace ox
