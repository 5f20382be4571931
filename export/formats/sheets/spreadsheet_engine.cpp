/*
 * Turns the text of a paged document into cells of one sheet and gives derived engines the shared
 * means to write them. StartDocument measures a reference font to get the size of a grid cell;
 * positions divided by that size become rows and columns, and lastPageHeight_ moves each page
 * below the one before. Text from TextOut, tables and page items ends up in RenderTextItem, which
 * hands finished cells to WriteCell. Fonts, cell formats and colours go into tables that return an
 * index and reuse equal entries. StartDocument must run before anything is placed, since the grid
 * factors and counters are set there.
 */
#include "export/formats/sheets/spreadsheet_engine.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "export/core/support/doc_utils.h"
#include "export/core/support/font_services.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

// The default palette, red first (the spreadsheet default palette with E3E3E3 at 39).
constexpr std::array<std::uint32_t, 56> kDefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, 0x800000, 0x008000, 0x000080,
    0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, 0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080,
    0x0066CC, 0xCCCCFF, 0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, 0x00CCFF,
    0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xE3E3E3, 0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00,
    0xFF9900, 0xFF6600, 0x666699, 0x969696, 0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399,
    0x333333};

// A colour as 0xRRGGBB.
std::uint32_t RedFirst(TColor Color) {
  // ColorToRGB resolves system colours first. A TColor keeps red in the low byte, so red and blue
  // change places and green stays: 0x0000FF, which is red, becomes 0xFF0000.
  const std::uint32_t bgr = platform::ColorToRGB(Color);
  return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

// Sum of the squared differences of the three channels, at most 3 * 255 * 255 = 195075. Signed
// arithmetic matters, because an unsigned difference would wrap below zero. No root is taken,
// since the results are only compared with each other.
long ColorDistance(std::uint32_t a, std::uint32_t b) {
  long sum = 0;
  for (int shift : {0, 8, 16}) {
    const long d = static_cast<long>((a >> shift) & 0xFF) - static_cast<long>((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

// Low byte first, whatever the byte order of the machine: 0x0102 is appended as 02 01.
void AppendWord(std::string& stream, std::uint16_t value) {
  stream += static_cast<char>(value & 0xFF);
  stream += static_cast<char>(value >> 8);
}

}  // namespace

void ToxSheetFormatting::SetRowSpacing(std::int32_t value) { rowSpacing_ = std::clamp<std::int32_t>(value, -1, 65536); }
void ToxSheetFormatting::SetColumnSpacing(std::int32_t value) {
  // The clamp must come before the narrowing: 70000 cast directly to 16 bits would turn into 4464,
  // whereas clamped it is 256.
  columnSpacing_ = static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -1, 256));
}
// A scale of 0 or below would make every text fall into one cell or divide by zero.
void ToxSheetFormatting::SetScaleY(float value) { scaleY_ = value > 0 ? value : scaleY_; }
// NaN fails the comparison as well, so it also leaves the previous scale in place.
void ToxSheetFormatting::SetScaleX(float value) { scaleX_ = value > 0 ? value : scaleX_; }

// Finds the column whose left edge is the last one at or before X; the entries must be in
// ascending order of MinX. With edges 0, 50 and 100 for columns 0, 1 and 2, X = 70 stops at 100
// and gives column 1. An X before the first edge gives the first column. Beyond the last edge,
// Limit decides: with 40, X = 130 still gives column 2 and X = 150 gives -1, as an empty list
// does.
Integer ToxColumnInfoList::FindColumn(double X, double Limit) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].MinX < X) continue;
    if (entries_[i].MinX == X || i == 0) return entries_[i].ColumnNum;
    return entries_[i - 1].ColumnNum;
  }
  if (!entries_.empty() && entries_.back().MinX + Limit >= X) return entries_.back().ColumnNum;
  return -1;
}

const std::array<std::uint32_t, 56>& ToxCustomSpreadSheetEngine::DefaultPalette() { return kDefaultPalette; }

ToxCustomSpreadSheetEngine::ToxCustomSpreadSheetEngine(platform::TComponent* AOwner)
    : ToxCustomSpreadSheetEngine(AOwner, std::make_unique<ToxSpreadSheetPreferences>()) {}

// Takes ownership of the preferences and passes them to the base, so an engine with further
// settings can supply an object derived from ToxSpreadSheetPreferences.
ToxCustomSpreadSheetEngine::ToxCustomSpreadSheetEngine(platform::TComponent* AOwner,
                                                       std::unique_ptr<ToxSpreadSheetPreferences> preferences)
    : ToxCustomDocumentEngine(AOwner, std::move(preferences)) {
  sortTextItems_ = true;
  joinWordRuns_ = true;
  // Both sets hold only text here, and TextOut checks both before it adds a cell.
  SetItemsToRender(ToxItemsToRender{irText});
  capabilities_ = ToxCapabilities{ckText};
}

ToxCustomSpreadSheetEngine::~ToxCustomSpreadSheetEngine() = default;

void ToxCustomSpreadSheetEngine::TextOut(Integer Row, Integer Column, const UnicodeString& Text,
                                         ToxHAlignment Alignment, ToxCellType CellType) {
  TextOut(Row, Column, Text, Alignment, CellType, Preferences().WordWrap);
}

// Places text at an explicit cell. The call does nothing outside a document or when text is not
// rendered. X and Y are derived from the cell to give the item a position on the page, but
// RenderTextItem uses RowNo and ColumnNo directly, so rounding cannot move it.
void ToxCustomSpreadSheetEngine::TextOut(Integer Row, Integer Column, const UnicodeString& Text,
                                         ToxHAlignment Alignment, ToxCellType CellType, bool WordWrap) {
  if (!IsDocumentStarted() || !Capabilities().Contains(ckText) || !ItemsToRender().Contains(irText)) return;
  auto item = std::make_shared<ToxSheetTextItem>();
  item->X = Column * xFactor_;
  item->Y = Row * yFactor_;
  item->ColumnNo = Column;
  item->RowNo = Row;
  // Font and brush are copied, so later changes to the engine's own do not reach cells already
  // added.
  item->Font.Assign(Font());
  item->Brush.Assign(Brush());
  item->Alignment = Alignment;
  item->CellType = CellType;
  item->WordWrap = WordWrap;
  item->Lines.Add(Text);
  AddTextItem(item);
}

void ToxCustomSpreadSheetEngine::SetColumnWidth(Integer ColumnNumber, double Width) {
  // StartDocument clears the list, so a width set earlier would be lost anyway. Setting the same
  // column twice adds a second entry and does not replace the first.
  if (IsDocumentStarted()) colWidths_.push_back({ColumnNumber, Width});
}

void ToxCustomSpreadSheetEngine::StartDocument() {
  ToxCustomDocumentEngine::StartDocument();
  platform::TFont reference;
  reference.SetName("Arial");
  reference.SetSize(10);
  platform::TSize size;
  TextExtent(UnicodeString(u"a"), reference, size);
  // A face that measures nothing must not put every text into one cell.
  const Integer w = std::max<Integer>(size.cx, 1), h = std::max<Integer>(size.cy, 1);
  // With a measured width of 7 and a scale of 1 the factor is 59.01, so text at X = 120 gives 120
  // / 59.01 = 2.03 and falls into column 2. A larger scale puts more of the page into one column.
  xFactor_ = w * 8.43 * formatting_.ScaleX();  // 8.43 characters: one standard column
  yFactor_ = h * formatting_.ScaleY();
  defaultCellHeight_ = h;
  colWidths_.clear();
  sheetFull_ = false;
  columnsFull_ = false;
  lastPageHeight_ = 0;
  // -1 stands for no row yet, which makes the continuous mode of FinishPage add nothing for an
  // empty page.
  prevRowNo_ = -1;
  prevColumnsInfo_.Clear();
}

void ToxCustomSpreadSheetEngine::FinishDocument() {
  // The base finishes first, while the column widths and column positions are still available.
  ToxCustomDocumentEngine::FinishDocument();
  colWidths_.clear();
  prevColumnsInfo_.Clear();
}

void ToxCustomSpreadSheetEngine::StartPage() {
  ToxCustomDocumentEngine::StartPage();
  // Together with FinishPage this leaves one blank row between pages. In continuous mode the first
  // page starts at offset 1; if prevRowNo_ ends at 9, FinishPage raises the offset to 11 and the
  // next StartPage to 12, so row 11 stays empty.
  lastPageHeight_ += 1;
  prevRowNo_ = -1;
}

void ToxCustomSpreadSheetEngine::FinishPage() {
  if (Preferences().ContinuousMode) {
    lastPageHeight_ += prevRowNo_ + 1;
  } else {
    // A page takes at least its full height in rows, more if its cells reach lower: with 50 page
    // rows and prevRowNo_ at 9 the offset grows by 51.
    lastPageHeight_ += std::max(PageRows(), prevRowNo_) + 1;
  }
  prevRowNo_ = -1;
  ToxCustomDocumentEngine::FinishPage();
}

// Two items may round to the same cell, which can hold only one. The loser gets column -1, which
// RenderTextItem takes as a sign to skip it, so the list itself keeps its length and order.
void ToxCustomSpreadSheetEngine::RenderTextItems(ToxTextItemList& List) {
  // From the last item back: the latest item of a cell survives.
  std::set<std::pair<Integer, Integer>> seen;
  for (auto it = List.rbegin(); it != List.rend(); ++it) {
    auto* item = dynamic_cast<ToxFmTextItem*>(it->get());
    // Items without a cell number take no part in the comparison, nor do those already marked.
    if (!item || item->ColumnNo == -1) continue;
    if (!seen.insert({item->RowNo, item->ColumnNo}).second) item->ColumnNo = -1;
  }
  ToxCustomDocumentEngine::RenderTextItems(List);
}

void ToxCustomSpreadSheetEngine::RenderTableItem(ToxTableItem& Table) {
  ToxFmTextItem cell;
  // Serves the title row only, which comes first; each text item below brings its own font.
  cell.Font.Assign(Table.Font);
  double y = 0;
  const auto place = [&](double x) {
    cell.ColumnNo = static_cast<Integer>(platform::Round((Table.X + x) / xFactor_));
    cell.RowNo = static_cast<Integer>(platform::Round((Table.Y + y) / yFactor_));
  };
  // Row -1 stands for the title row. A row without items writes nothing but still adds its height
  // to y, so the rows below keep their place.
  for (Integer r = -1; r <= Table.RowCount; ++r) {
    if (r == -1 && !Table.Settings.EnableTitle) continue;
    double x = 0;
    for (Integer c = 0; c < Table.ColCount(); ++c) {
      // Added before place is called, so a cell's column is worked out from the right edge of its
      // table column.
      x += Table.Columns[static_cast<std::size_t>(c)]->Width();
      if (r == -1) {
        place(x);
        cell.Brush.Assign(Table.Brush);
        cell.Lines.Clear();
        cell.Lines.Add(ReplaceTextVariables(Table.Columns[static_cast<std::size_t>(c)]->Title, true));
        RenderTextItem(cell);
        continue;
      }
      ToxItemList* items = Table.GetRowItems(r);
      if (!items) continue;
      for (const auto& entry : *items) {
        if (auto* text = dynamic_cast<ToxTextItem*>(entry.get())) {
          // Inside a table row X holds the column number, not a coordinate. The first item that
          // matches the column is used and the search ends there.
          if (static_cast<Integer>(text->X) != c) continue;
          place(x);
          cell.Font.Assign(text->Font);
          cell.Brush.Assign(text->Brush);
          cell.Lines.Clear();
          cell.Lines.Add(ReplaceTextVariables(text->Lines.Get(0), true));
          RenderTextItem(cell);
          break;
        }
        if (auto* image = dynamic_cast<ToxImageItem*>(entry.get())) {
          if (static_cast<Integer>(image->X) != c) continue;
          // From here on X and Y hold the position on the page, which replaces the column number.
          image->X = Table.X + x;
          image->Y = Table.Y + y;
          RenderImageItem(*image);
          break;
        }
      }
    }
    if (r == -1)
      y += Table.Settings.TitleHeight();
    else if (static_cast<std::size_t>(r) < Table.RowHeights.size())
      y += Table.RowHeights[static_cast<std::size_t>(r)];
  }
}

void ToxCustomSpreadSheetEngine::RenderTextItem(ToxTextItem& Item) {
  ToxCustomDocumentEngine::RenderTextItem(Item);
  Integer row = static_cast<Integer>(platform::Round(Item.Y / yFactor_)), column = static_cast<Integer>(platform::Round(Item.X / xFactor_));
  // The cell number an item carries wins over the one rounded from its coordinates, as the
  // duplicate check in RenderTextItems has worked with it.
  if (auto* cell = dynamic_cast<ToxFmTextItem*>(&Item)) {
    row = cell->RowNo;
    column = cell->ColumnNo;
  }
  // Only the first line of an item is written, and a cell of blank text is not written at all.
  if (column == -1 || Item.Lines.Count() == 0 || TrimCellText(Item.Lines.Get(0)).empty()) return;
  const UnicodeString kept = Item.Lines.Get(0);
  // A cell of a symbol font holds what its codes mean (WrittenCharset declares the text's code page).
  const UnicodeString text = TextForReaders(ReplaceTextVariables(kept, true), Item.Font);
  ToxCellType type = ctString;
  ToxHAlignment alignment = haLeft;
  // Cells from TextOut keep the type and alignment the caller gave. Other text is left-aligned and
  // its type is recognised after variables are replaced, so a variable that yields a number can
  // count as one.
  if (auto* sheet = dynamic_cast<ToxSheetTextItem*>(&Item)) {
    type = sheet->CellType;
    alignment = sheet->Alignment;
  } else {
    type = GetCellType(text);
  }
  // The row so far counts from the top of the page; the offset turns it into a row of the sheet.
  WriteCell(Item, row + lastPageHeight_, column, text, type, alignment);
}

// Page height in cells of the default height: a height of 1123 with cells of 16 gives 70.19, so 70
// rows. Without page settings the result is 0. StartDocument keeps the divisor at 1 or more.
Integer ToxCustomSpreadSheetEngine::PageRows() {
  double height = 0;
  if (const ToxPageSettings* page = CurrentPageSettings()) height = page->PixelHeight() / Page().NativeFactor();
  return static_cast<Integer>(platform::Round(static_cast<double>(platform::Round(height)) / defaultCellHeight_));
}

void ToxCustomSpreadSheetEngine::WarnSheetFull(Integer MaxRows) {
  // One warning per document, naming the page on which the limit was first met; StartDocument
  // resets the flag.
  if (sheetFull_) return;
  sheetFull_ = true;
  WarnOfContent("The " + FileExtension() + " file holds " + std::to_string(MaxRows) + " rows: the cells from page " +
                std::to_string(CurrentPage()) + " on were left out");
}

// Columns count from 0, so with a limit of 256 column 255 is kept and 256 left out. The warning
// appears once, but the answer is true for each such column.
bool ToxCustomSpreadSheetEngine::LeavesOutColumn(Integer Column, Integer MaxColumns) {
  if (Column < MaxColumns) return false;
  if (!columnsFull_)
    WarnOfContent("The " + FileExtension() + " file holds " + std::to_string(MaxColumns) +
                  " columns: cells right of the last were left out, the first on page " + std::to_string(CurrentPage()));
  columnsFull_ = true;
  return true;
}

void ToxCustomSpreadSheetEngine::CheckCellRange(Integer Row, Integer Column, Integer MaxRows, Integer MaxColumns) const {
  if (Row >= 0 && Row < MaxRows && Column >= 0 && Column < MaxColumns) return;
  // Rows and columns count from 0 inside the engine and from 1 in the message.
  throw ESheetRangeError("The cell at row " + std::to_string(Row + 1) + ", column " + std::to_string(Column + 1) +
                         " lies beyond the " + FileExtension() + " sheet of " + std::to_string(MaxRows) + " rows and " +
                         std::to_string(MaxColumns) + " columns");
}

// output_ only points to the target. A user stream stays the caller's, while a created file is
// owned by outputFile_.
void ToxCustomSpreadSheetEngine::OpenOutput() {
  if (Preferences().OutputToUserStream()) {
    if (!UserStream()) throw EFileCreateError();
    output_ = UserStream();
    return;
  }
  outputFile_ = CreateOutputFile(FileName() + "." + OutputExtension());
  output_ = outputFile_.get();
}

void ToxCustomSpreadSheetEngine::CloseOutput() {
  // Releases the file if one was created; a user stream is merely forgotten. output_ is cleared
  // too, as it would otherwise point to a destroyed file.
  outputFile_.reset();
  output_ = nullptr;
}

ToxCellType ToxCustomSpreadSheetEngine::GetCellType(const UnicodeString& Text) {
  return Preferences().AutoFormatCells ? RecognizeCellType(Text, formatSettings_) : ctString;
}

// Length is written as given and not compared with Data, so the caller must keep the two in step,
// counting whatever it appends to Stream itself.
void ToxCustomSpreadSheetEngine::WriteRecord(std::uint16_t Opcode, std::uint16_t Length, std::string& Stream,
                                             std::initializer_list<std::uint16_t> Data) {
  AppendWord(Stream, Opcode);
  AppendWord(Stream, Length);
  for (std::uint16_t word : Data) AppendWord(Stream, word);
}

void ToxCustomSpreadSheetEngine::WriteRecordBytes(std::uint16_t Opcode, std::uint16_t Length, std::string& Stream,
                                                  std::initializer_list<std::uint8_t> Data) {
  AppendWord(Stream, Opcode);
  AppendWord(Stream, Length);
  for (std::uint8_t byte : Data) Stream += static_cast<char>(byte);
}

void ToxCustomSpreadSheetEngine::CreateTables() {
  FreeTables();
}

// Tables and key maps must be emptied together: a key left behind would return an index into a
// table that no longer has that entry.
void ToxCustomSpreadSheetEngine::FreeTables() {
  fontTable_.clear();
  cellXFTable_.clear();
  colorTable_.clear();
  fontKeys_.clear();
  cellXFKeys_.clear();
  colorKeys_.clear();
}

Integer ToxCustomSpreadSheetEngine::AddFont(const platform::TFont& Font) {
  const platform::TFontStyles style = Font.Style();
  // The name is upper-cased so that "Arial" and "ARIAL" share an entry. The key uses the colour as
  // passed in, before the replacement below, so the same font is found again on the next call.
  const std::string key = platform::UpperCase(Font.Name()) + "|" + std::to_string(Font.Size()) + "|" +
                          std::to_string(Font.Color()) + "|" + std::to_string(style.Contains(platform::fsBold)) +
                          std::to_string(style.Contains(platform::fsItalic)) +
                          std::to_string(style.Contains(platform::fsUnderline)) +
                          std::to_string(style.Contains(platform::fsStrikeOut));
  if (auto found = fontKeys_.find(key); found != fontKeys_.end()) return found->second;
  auto copy = std::make_unique<platform::TFont>();
  copy->Assign(Font);
  // Text in the window colour would vanish on the sheet.
  if (platform::ColorToRGB(copy->Color()) == platform::ColorToRGB(platform::clWindow)) copy->SetColor(platform::clWindowText);
  // Called for its effect: the colour gets its place in the colour table even though the index is
  // not needed here.
  GetColorIndex(copy->Color());
  fontTable_.push_back(std::move(copy));
  const auto index = static_cast<Integer>(fontTable_.size() - 1);
  fontKeys_.emplace(key, index);
  return index;
}

Integer ToxCustomSpreadSheetEngine::AddCellXF(Integer FontIndex, ToxHAlignment Alignment, std::uint16_t FormatIndex,
                                              const platform::TBrush* Brush, bool WordWrap) {
  // The separators keep neighbouring numbers apart: font 1 with alignment 12 and font 11 with
  // alignment 2 would otherwise give the same key. A missing brush is written as "-" and so
  // differs from every brush.
  const std::string key = std::to_string(FontIndex) + "|" + std::to_string(Alignment) + "|" + std::to_string(FormatIndex) +
                          "|" + (Brush ? std::to_string(Brush->Color()) + "|" + std::to_string(Brush->Style()) : "-") +
                          "|" + std::to_string(WordWrap);
  if (auto found = cellXFKeys_.find(key); found != cellXFKeys_.end()) return found->second;
  auto entry = std::make_unique<ToxCellAttrib>();
  entry->FontIndex = FontIndex;
  entry->Alignment = Alignment;
  entry->FormatIndex = FormatIndex;
  entry->WordWrap = WordWrap;
  if (Brush) {
    entry->HasBrush = true;
    entry->Brush.Assign(*Brush);
    GetColorIndex(Brush->Color());
  }
  cellXFTable_.push_back(std::move(entry));
  const auto index = static_cast<Integer>(cellXFTable_.size() - 1);
  cellXFKeys_.emplace(key, index);
  return index;
}

// Without the default palette, each distinct TColor value gets the next index. With it, the colour
// is looked up by its RGB value: red is found at index 2. Where the palette repeats a colour, the
// lower index is returned, as for 0xFF00FF at 6 and 25.
Integer ToxCustomSpreadSheetEngine::GetColorIndex(TColor Color) {
  if (!Preferences().UseDefaultPalette) {
    const std::string key = std::to_string(Color);
    if (auto found = colorKeys_.find(key); found != colorKeys_.end()) return found->second;
    colorTable_.push_back(Color);
    const auto index = static_cast<Integer>(colorTable_.size() - 1);
    colorKeys_.emplace(key, index);
    return index;
  }
  if (!colorFlag_) {
    std::copy(std::begin(kDefaultPalette), std::end(kDefaultPalette), colorArray_.begin());
    colorArraySize_ = std::size(kDefaultPalette);
    colorFlag_ = true;
  }
  const std::uint32_t rgb = RedFirst(Color);
  for (std::size_t i = 0; i < colorArraySize_; ++i)
    if (colorArray_[i] == rgb) return static_cast<Integer>(i);
  // Colours the palette lacks take the free places behind its 56 entries, the first of them index
  // 56.
  if (colorArraySize_ < colorArray_.size()) {
    colorArray_[colorArraySize_] = rgb;
    return static_cast<Integer>(colorArraySize_++);
  }
  // The array is full: the nearest colour it holds.
  return NearestColor(colorArray_.data(), colorArraySize_, rgb);
}

// The strict comparison gives a tie to the lower index. Among 0x000000 and 0xFFFFFF, 0xFEFEFE is
// at distance 3 from white and gives 1.
Integer ToxCustomSpreadSheetEngine::NearestColor(const std::uint32_t* Colors, std::size_t Count, std::uint32_t Rgb) {
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < Count; ++i)
    if (ColorDistance(Colors[i], Rgb) < ColorDistance(Colors[nearest], Rgb)) nearest = i;
  return static_cast<Integer>(nearest);
}

// The order matches the indices that GetColorIndex returned, so cells and fonts can refer to these
// entries by them.
std::vector<std::uint32_t> ToxCustomSpreadSheetEngine::ColorTableRGB() {
  std::vector<std::uint32_t> result;
  if (Preferences().UseDefaultPalette) return {colorArray_.begin(), colorArray_.begin() + static_cast<long>(colorArraySize_)};
  for (TColor color : colorTable_) result.push_back(RedFirst(color));
  return result;
}

}  // namespace ox
