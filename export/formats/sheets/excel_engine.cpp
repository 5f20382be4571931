/*
 * Builds a BIFF5 workbook in memory and writes it out in one go when the document ends. WriteCell
 * appends each cell to excelStream_ and registers its font and format in tables shared by the
 * whole workbook. WriteSheet wraps those records into a complete worksheet, appends it to sheets_
 * and resets the row state for the next one. FinishDocument closes the last worksheet and only
 * then builds the globals, because fonts, formats, colours and worksheet positions are not final
 * earlier, although the globals stand first in the file. StartDocument has to run before any of
 * this, since it empties the buffers and creates the tables.
 */
#include "export/formats/sheets/excel_engine.h"

#include <algorithm>
#include <cstdlib>

#include "export/core/dialogs/base_dlg.h"
#include "export/formats/sheets/compound_file.h"
#include "export/formats/sheets/sheet_bytes.h"
#include "export/formats/sheets/spreadsheet_dlg.h"
#include "export/formats/sheets/text_sheet_engines.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

using namespace sheet_bytes;

// Built from the iterator range, so zero bytes inside a record body are kept instead of ending the
// string.
std::string Bytes(std::initializer_list<std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

constexpr unsigned kBOF = 0x0809, kEOF = 0x000A, kNumber = 0x0203, kLabel = 0x0204, kXF = 0x00E0, kFont = 0x0031;

// The type is 0x0005 for the workbook globals and 0x0010 for a worksheet; the other words are the
// same for both.
std::string BOF(unsigned type) {
  std::string body;
  PutWord(body, 0x0500);
  PutWord(body, type);
  PutWord(body, 0x24D7);
  PutWord(body, 0x07CD);
  return body;
}

const std::string kWindow1 = Bytes({0xE0, 0x01, 0x78, 0x00, 0x5B, 0x3B, 0xFA, 0x23, 0x38, 0x00, 0x00, 0x00, 0x00, 0x00,
                                    0x01, 0x00, 0x58, 0x02});

// The built-in number format of each cell type.
std::uint16_t NumberFormat(ToxCellType type) {
  switch (type) {
    case ctInteger: return 1;
    case ctDouble: return 2;
    case ctCurrency: return 7;
    case ctTime: return 19;
    case ctDate: return 15;
    case ctDateTime: return 22;
    case ctInteger_TS: return 3;
    case ctDouble_TS: return 4;
    case ctPercentage_FP: return 10;
    case ctPercentage: return 9;
    // Labels end here too: WriteCell passes ctString when the text gave no number, and format 0
    // leaves them as they are.
    default: return 0;
  }
}

// Paper codes in the order of ToxPaperSize (Custom last: 0).
constexpr std::uint8_t kPaperCodes[kPaperSizeCount] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                                       15, 16, 17, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                       30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 0};

}  // namespace

ToxCustomExcelEngine::ToxCustomExcelEngine(platform::TComponent* AOwner)
    : ToxCustomExcelEngine(AOwner, std::make_unique<ToxExcelPreferences>()) {}

// Takes the preferences from outside so that a derived engine can pass its own class. They must
// derive from ToxExcelPreferences, because Preferences() casts down to it without a check.
ToxCustomExcelEngine::ToxCustomExcelEngine(platform::TComponent* AOwner, std::unique_ptr<ToxExcelPreferences> preferences)
    : ToxCustomSpreadSheetEngine(AOwner, std::move(preferences)) {
  SetFileExtension("xls");
  SetFileDescription("Microsoft Excel Workbook");
  SetItemsToRender(ToxItemsToRender{irText, irImage});
  ImageSettings().SetOutputImageFormat(ifMetafile);
  capabilities_ = ToxCapabilities{ckText, ckImage, ckShape};
  // The same code page and byte limit that LabelBytes applies to a cell's text.
  joinedTextRoom_ = TTextRoom{platform::CP_ACP, kMaxLabelBytes};
}

platform::TModalResult ToxCustomExcelEngine::ExecuteSetupDialog() { return ExecuteSetupDialogOf<ToxExcelEngineDlg>(*this); }

std::string ToxCustomExcelEngine::LabelBytes(const UnicodeString& Text) { return AnsiBytes(SheetLineText(Text), kMaxLabelBytes); }

std::string ToxCustomExcelEngine::AnsiBytes(const UnicodeString& Text, std::size_t MaxBytes) {
  return CodePageText(Text, platform::CP_ACP, MaxBytes);
}

// The base class registers the colour and may return an index past the palette. That colour still
// has its place in the table, so its RGB value is looked up there and matched against the first 56
// entries: index 59 comes back as some index from 0 to 55. Records add 8 to the result, which
// makes the written range 8 to 63.
Integer ToxCustomExcelEngine::GetColorIndex(TColor Color) {
  const Integer index = ToxCustomSpreadSheetEngine::GetColorIndex(Color);
  if (index < static_cast<Integer>(kPaletteSize)) return index;
  const std::vector<std::uint32_t> colors = ColorTableRGB();
  return NearestColor(colors.data(), kPaletteSize, colors[static_cast<std::size_t>(index)]);
}

// The minimum starts above and the maximum below any real cell, so the first IncludeCell sets
// both: a cell in row 4 gives rows 4 to 4. A maximum row still at -1 tells WriteSheet that the
// worksheet has no cells.
void ToxCustomExcelEngine::ResetExtent() {
  minRowNo_ = minColNo_ = 2147483647;
  maxRowNo_ = maxColNo_ = -1;
}

void ToxCustomExcelEngine::IncludeCell(Integer Row, Integer Column) {
  minRowNo_ = std::min(minRowNo_, Row);
  maxRowNo_ = std::max(maxRowNo_, Row);
  minColNo_ = std::min(minColNo_, Column);
  maxColNo_ = std::max(maxColNo_, Column);
}

void ToxCustomExcelEngine::StartDocument() {
  ToxCustomSpreadSheetEngine::StartDocument();
  OpenOutput();
  // Cleared here as well as at the end, so that a run which never reached FinishDocument leaves no
  // records or names behind. The worksheet counter is set back only here.
  excelStream_.clear();
  sheets_.clear();
  sheetItems_.clear();
  sheetCount_ = 0;
  ResetExtent();
  CreateTables();
}

void ToxCustomExcelEngine::WriteCell(ToxTextItem& Item, Integer Row, Integer Column, const UnicodeString& Text,
                                     ToxCellType CellType, ToxHAlignment Alignment) {
  const UnicodeString text = TrimCellText(Text);
  // Returning this early also keeps the cell out of the extent and its font and format out of the
  // tables.
  if (text.empty() || LeavesOutColumn(Column, kMaxColumns)) return;
  CheckCellRange(Row, Column, kMaxRows, kMaxColumns);
  // This default stands for an item that is no ToxSheetTextItem. Such an item also loses the
  // alignment passed in and gets haGeneral.
  bool wordWrap = Preferences().WordWrap;
  if (auto* sheet = dynamic_cast<ToxSheetTextItem*>(&Item))
    wordWrap = sheet->WordWrap;
  else
    Alignment = haGeneral;
  const std::optional<double> value = CellValue(text, CellType, FormatSettings());
  // A number cell whose text holds no number is a label.
  const ToxCellType type = value ? CellType : ctString;
  const Integer xf = AddCellXF(AddFont(Item.Font) + 5, Alignment, NumberFormat(type), &Item.Brush, wordWrap) + 16;
  IncludeCell(Row, Column);
  // Row, column and format index open both the NUMBER and the LABEL body, so they are written
  // before the two cases part.
  std::string body;
  PutWord(body, static_cast<unsigned>(Row));
  PutWord(body, static_cast<unsigned>(Column));
  PutWord(body, static_cast<unsigned>(xf));
  if (value) {
    PutDouble(body, *value);
    PutRecord(excelStream_, kNumber, body);
    return;
  }
  const std::string label = LabelBytes(text);
  // The length counts encoded bytes, not characters, so it has to be taken after the conversion to
  // the ANSI code page.
  PutWord(body, static_cast<unsigned>(label.size()));
  PutRecord(excelStream_, kLabel, body + label);
}

void ToxCustomExcelEngine::FinishPage() {
  ToxCustomSpreadSheetEngine::FinishPage();
  // With 3 pages per worksheet, pages 3, 6 and 9 each close one. FinishDocument repeats this test
  // to see whether the last page has already closed its worksheet.
  const Integer perSheet = Preferences().PagesPerWorksheet;
  if (perSheet > 0 && CurrentPage() % perSheet == 0) WriteSheet(++sheetCount_);
}

// WriteSheet sets lastPageHeight_ to 0, so the first page of a worksheet skips the test. Without
// that, a worksheet just closed by FinishPage could be followed by an empty one.
void ToxCustomExcelEngine::StartPage() {
  // A page that might not fit below the rows used so far begins a new worksheet.
  if (lastPageHeight_ > 0 && PageMightNotFit(kMaxRows)) WriteSheet(++sheetCount_);
  ToxCustomSpreadSheetEngine::StartPage();
}

bool ToxCustomExcelEngine::CanRenderPagesAhead() {
  return !OnNeedSheetName && ToxCustomSpreadSheetEngine::CanRenderPagesAhead();
}

void ToxCustomExcelEngine::NewSheet(bool AAddNewPage) {
  // Outside a running document the call is ignored; StartDocument would discard such a worksheet
  // anyway.
  if (!IsDocumentStarted()) return;
  if (AAddNewPage) NewPage();
  WriteSheet(++sheetCount_);
}

// Settings, column widths and row heights go before the cells, the window records and EOF after
// them. Callers raise sheetCount_ first, because the proposed name is made from it. A worksheet
// without cells is written as well.
void ToxCustomExcelEngine::WriteSheet(Integer SheetNo) {
  std::string out;
  PutRecord(out, kBOF, BOF(0x0010));
  for (const ColumnWidth& entry : colWidths_) {
    std::string body;
    // The record describes a range of columns; first and last are the same here, so each column
    // gets its own record.
    PutWord(body, static_cast<unsigned>(entry.ColumnNumber));
    PutWord(body, static_cast<unsigned>(entry.ColumnNumber));
    // Widths are stored in 256ths of a character: 12.5 becomes 3200. The clamp keeps a width of
    // 256 or more from wrapping round in the 16-bit field.
    PutWord(body, static_cast<unsigned>(std::clamp<long>(platform::Round(entry.Width * 256), 0, 0xFFFF)));
    // Format 15 is the default cell format, which WriteGlobals writes right after the 15 style
    // formats.
    PutWord(body, 15);
    PutWord(body, 0);
    PutByte(body, 0);
    PutRecord(out, 0x007D, body);
  }
  std::string setup;
  PutWord(setup, kPaperCodes[static_cast<int>(Page().PaperSize())]);
  for (unsigned v : {100u, 1u, 1u, 1u}) PutWord(setup, v);
  PutWord(setup, Page().Orientation() == poLandscape ? 0 : 2);
  PutWord(setup, 600);
  PutWord(setup, 600);
  PutDouble(setup, 0);
  PutDouble(setup, 0);
  PutWord(setup, 1);
  PutRecord(out, 0x00A1, setup);
  std::string dimensions;
  if (maxRowNo_ < 0) {
    dimensions.assign(10, '\0');
  } else {
    PutWord(dimensions, static_cast<unsigned>(minRowNo_));
    // The upper bounds are exclusive: cells in rows 3 to 7 are written as 3 and 8.
    PutWord(dimensions, static_cast<unsigned>(maxRowNo_ + 1));
    PutWord(dimensions, static_cast<unsigned>(minColNo_));
    PutWord(dimensions, static_cast<unsigned>(maxColNo_ + 1));
    PutWord(dimensions, 0);
  }
  PutRecord(out, 0x0200, dimensions);
  if (Preferences().PageMargins) {
    constexpr double kScreenPixelsPerInch = 96;
    const double margins[] = {Page().PixelLeftMargin(), Page().PixelRightMargin(), Page().PixelTopMargin(),
                              Page().PixelBottomMargin()};
    // Margins are stored in inches, so 48 pixels become 0.5. The four record numbers follow one
    // another from 0x0026, so the array must stay in the order left, right, top, bottom.
    for (unsigned i = 0; i < 4; ++i) {
      std::string body;
      PutDouble(body, margins[i] / kScreenPixelsPerInch);
      PutRecord(out, 0x0026 + i, body);
    }
  }
  if (Preferences().PrintGridLines) PutRecord(out, 0x002B, Bytes({0x01, 0x00, 0x00, 0x00}));
  WriteSheetBackground(out);
  WriteRowHeights(out, SheetNo);
  out += excelStream_;
  excelStream_.clear();
  PutRecord(out, 0x003D, kWindow1);
  PutRecord(out, 0x023E, SheetNo == 1 ? Bytes({0xB6, 0x06, 0, 0, 0, 0, 0, 0, 0, 0}) : Bytes({0xB6, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  PutRecord(out, kEOF, {});
  sheets_ += out;
  std::string name = "Sheet" + std::to_string(sheetCount_);
  // The handler may change the name it is given, so the generated one is kept aside.
  const std::string fallback = name;
  if (OnNeedSheetName) OnNeedSheetName(this, name, sheetCount_);
  // Cut before the comparison, so two long names that agree in their first 31 bytes count as
  // duplicates.
  if (name.size() > kMaxSheetNameBytes) name.resize(kMaxSheetNameBytes);
  const auto used = [&](const std::string& n) {
    return n.empty() || std::any_of(sheetItems_.begin(), sheetItems_.end(), [&](const SheetItem& s) { return s.SheetName == n; });
  };
  // If an earlier worksheet was named "Sheet2" by the handler and the second one needs its
  // fallback, the loop below turns it into "Sheet2_2". An empty name counts as taken.
  if (used(name)) name = fallback;
  // The fallback itself may have been taken by a name given earlier.
  for (int extra = 2; used(name); ++extra) name = fallback + "_" + std::to_string(extra);
  sheetItems_.push_back({name, sheets_.size()});
  // The next worksheet counts its rows from the top again.
  lastPageHeight_ = 0;
  prevRowNo_ = 0;
  ResetExtent();
}

std::uint8_t ToxCustomExcelEngine::BrushPattern(platform::TBrushStyle Style) {
  switch (Style) {
    case platform::bsSolid: return 1;
    case platform::bsHorizontal: return 11;
    case platform::bsVertical: return 12;
    case platform::bsFDiagonal: return 7;
    case platform::bsBDiagonal: return 8;
    case platform::bsCross: return 15;
    case platform::bsDiagCross: return 9;
    default: return 0;
  }
}

std::string ToxCustomExcelEngine::CellXF(Integer FontIndex, std::uint16_t FormatIndex, ToxHAlignment Alignment,
                                         const platform::TBrush* Brush, bool WordWrap) {
  std::string body;
  PutWord(body, static_cast<unsigned>(FontIndex));
  PutWord(body, FormatIndex);
  PutWord(body, 0x0001);
  // Any other alignment becomes 0, general, which leaves the placing to the reader. Wrapping is
  // bit 3 of the same byte.
  unsigned align = Alignment == haLeft ? 1 : Alignment == haCenter ? 2 : Alignment == haRight ? 3 : 0;
  PutByte(body, align + (WordWrap ? 0x08 : 0));
  PutByte(body, 0);
  // Pattern colour (bits 0-6) and background colour (bits 7-13), both kept whole.
  unsigned colors = 0x20C0, pattern = 0;
  // A brush in the background colour counts as no fill. The default then stays: 0x20C0 is 65 * 128
  // + 64, two colour numbers beyond the palette's 8 to 63.
  if (Brush && platform::ColorToRGB(Brush->Color()) != platform::ColorToRGB(BackgroundColor())) {
    colors = 128u * static_cast<unsigned>(GetColorIndex(platform::clWhite) + 8) +
             static_cast<unsigned>(GetColorIndex(Brush->Color()) + 8);
    pattern = BrushPattern(Brush->Style());
  }
  PutWord(body, colors);
  unsigned style = 0, color = 0;
  if (cellBorder_.Enabled) {
    style = static_cast<unsigned>(cellBorder_.Style);
    color = static_cast<unsigned>(GetColorIndex(cellBorder_.Color) + 8);
  }
  // The bottom border shares this word with the fill pattern; the next word holds the top, left
  // and right styles and the top colour, the last one the left and right colours. A solid fill
  // with a thin border in colour 8 gives 0x1041, 0x1049 and 0x0408. Each style has three bits,
  // just enough for the highest value, cbsHair (7).
  PutWord(body, pattern | (style << 6) | (color << 9));
  PutWord(body, style | (style << 3) | (style << 6) | (color << 9));
  PutWord(body, color | (color << 7));
  return body;
}

std::string ToxCustomExcelEngine::FontRecord(const platform::TFont& Font) {
  std::string body;
  // Heights are in twentieths of a point: size 10 becomes 200. A negative size counts by its
  // absolute value.
  PutWord(body, static_cast<unsigned>(std::abs(Font.Size()) * 20));
  const platform::TFontStyles style = Font.Style();
  PutWord(body, (style.Contains(platform::fsItalic) ? 0x0002u : 0u) | (style.Contains(platform::fsStrikeOut) ? 0x0008u : 0u));
  PutWord(body, static_cast<unsigned>(GetColorIndex(Font.Color()) + 8));
  PutWord(body, style.Contains(platform::fsBold) ? 700 : 400);
  PutWord(body, 0);
  PutByte(body, style.Contains(platform::fsUnderline) ? 1 : 0);
  PutByte(body, 0);  // family: not known
  const Byte charset = WrittenCharset(Font);
  // A font of the default set is in the system's code page, the one the CODEPAGE record names.
  PutByte(body, charset == platform::DEFAULT_CHARSET ? platform::SystemAnsiCharset() : charset);
  PutByte(body, 0);
  std::string name = platform::WideToAnsi(platform::UTF8ToUTF16(Font.Name()));
  // The length field before the name is a single byte.
  if (name.size() > 255) name.resize(255);
  PutByte(body, static_cast<unsigned>(name.size()));
  return body + name;
}

// The order of the records carries meaning: font and format indexes are simply positions in this
// sequence, and the BOUNDSHEET offsets depend on the size of everything written before them.
void ToxCustomExcelEngine::WriteGlobals(std::string& out) {
  PutRecord(out, kBOF, BOF(0x0005));
  // An empty user name: length 0, padded with spaces to the fixed 112 bytes.
  PutRecord(out, 0x005C, std::string(1, '\0') + std::string(111, ' '));
  std::string codePage;
  PutWord(codePage, platform::GetACP());
  PutRecord(out, 0x0042, codePage);
  PutRecord(out, 0x003D, kWindow1);
  const std::string defaultFont = FontRecord(DefaultFont());
  for (int i = 0; i < 4; ++i) PutRecord(out, kFont, defaultFont);
  for (const auto& font : fontTable_) PutRecord(out, kFont, FontRecord(*font));
  const std::string styleXF = Bytes({0, 0, 0, 0, 0xF5, 0xFF, 0x20, 0xF4, 0x20, 0xC0, 0, 0, 0, 0, 0, 0});
  for (int i = 0; i < 15; ++i) {
    std::string body = styleXF;
    if (i == 0) body[7] = 0;
    PutRecord(out, kXF, body);
  }
  // This becomes format 15, so the first entry of cellXFTable_ is 16, the offset WriteCell adds.
  PutRecord(out, kXF, CellXF(0, 0, haGeneral, nullptr, Preferences().WordWrap));
  for (const auto& entry : cellXFTable_)
    PutRecord(out, kXF, CellXF(entry->FontIndex, entry->FormatIndex, entry->Alignment, entry->HasBrush ? &entry->Brush : nullptr,
                            entry->WordWrap));
  PutRecord(out, 0x0293, Bytes({0x00, 0x80, 0x00, 0xFF}));
  // The palette: the colours in use first, the default palette's after them.
  const std::vector<std::uint32_t> colors = ColorTableRGB();
  std::string palette;
  PutWord(palette, kPaletteSize);
  for (std::size_t i = 0; i < kPaletteSize; ++i) {
    const std::uint32_t rgb = i < colors.size() ? colors[i] : DefaultPalette()[i];
    PutByte(palette, rgb >> 16);
    PutByte(palette, rgb >> 8);
    PutByte(palette, rgb);
    PutByte(palette, 0);
  }
  PutRecord(out, 0x0092, palette);
  std::size_t boundSheets = 0;
  // Each record takes 4 bytes of header, 7 of fixed fields and the name: "Sheet1" needs 17. The
  // sum is needed in advance because the first offset already depends on the length of all these
  // records.
  for (const SheetItem& item : sheetItems_) boundSheets += 4 + 7 + item.SheetName.size();
  const std::size_t sheetsStart = out.size() + boundSheets + 4;  // after the BOUNDSHEETs and EOF
  for (std::size_t i = 0; i < sheetItems_.size(); ++i) {
    std::string body;
    // SheetOffset marks the end of a worksheet, so the previous item's value is where this one
    // starts. With worksheets of 300 and 500 bytes the items hold 300 and 800, and the second BOF
    // lies at sheetsStart + 300.
    PutLong(body, static_cast<std::uint32_t>(sheetsStart + (i == 0 ? 0 : sheetItems_[i - 1].SheetOffset)));
    PutWord(body, 0);
    PutByte(body, static_cast<unsigned>(sheetItems_[i].SheetName.size()));
    PutRecord(out, 0x0085, body + sheetItems_[i].SheetName);
  }
  PutRecord(out, kEOF, {});
}

void ToxCustomExcelEngine::FinishDocument() {
  const Integer perSheet = Preferences().PagesPerWorksheet;
  // With 3 pages per worksheet, 7 pages leave one still open, while after 6 the last is already
  // written. A document without pages gets one empty worksheet.
  if (perSheet == 0 || PageCount() % perSheet != 0 || sheetItems_.empty()) WriteSheet(++sheetCount_);
  GetColorIndex(DefaultFont().Color());
  std::string book;
  WriteGlobals(book);
  // The worksheets must follow the globals directly, as the offsets were computed for exactly this
  // layout.
  book += sheets_;
  sheets_.clear();
  ToxExcelOLEStream ole;
  ole.SetExcelStream(&book);
  std::vector<std::string> names;
  for (const SheetItem& item : sheetItems_) names.push_back(item.SheetName);
  ole.SetSheetNames(std::move(names));
  ole.MakeExcelStream();
  output_->SetSize(0);
  output_->SetPosition(0);
  WriteOutput(ole.Stream());
  CloseOutput();
  sheetItems_.clear();
  // The tables may go only now: WriteGlobals reads the fonts, formats and colours from them.
  FreeTables();
  ToxCustomSpreadSheetEngine::FinishDocument();
}

}  // namespace ox
