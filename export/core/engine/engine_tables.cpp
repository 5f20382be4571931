// Tables: built row by row into a table item, split over pages when they end, and the base
// rendering of the rows of each page (cell backgrounds, frame sides, texts and pictures).
#include <algorithm>
#include <cmath>

#include "export/core/engine/document_engine.h"
#include "export/core/support/font_services.h"
#include "export/core/support/screen_values.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

// Rounds each margin on its own, so 2.4 and 2.4 give 4, not the 5 of their rounded sum. Row
// heights and line counts both rely on this same figure.
double RoundedMargins(double a, double b) {
  return static_cast<double>(platform::Round(a)) + static_cast<double>(platform::Round(b));
}

}  // namespace

// The height left for the content band: a page of 1000 with margins of 50 and a header and footer
// of 30 each leaves 840. Row limits and the page split both build on it.
double ToxCustomDocumentEngine::ContentHeight() const {
  const ToxPageSettings& p = page_;
  return p.PixelHeight() - p.PixelBottomMargin() - p.PixelFooterHeight() - p.PixelTopMargin() - p.PixelHeaderHeight();
}

std::vector<std::unique_ptr<ToxColumn>>* ToxCustomDocumentEngine::BeginTable(double X, double Y, Integer NoColumns) {
  if (!isDocumentStarted_) return nullptr;
  // Only one table is open at a time. The open one is ended even when the new position then turns
  // out to lie outside the band and null is returned.
  if (tableItem_) EndTable();
  const double x = UnitToPixelsX(X) + bandRect_.Left, y = UnitToPixelsY(Y) + bandRect_.Top;
  if (!IsInBandRect(x, y)) return nullptr;
  // Shared ownership is needed because EndTable puts the same item on every page the table
  // reaches.
  tableItem_ = std::make_shared<ToxTableItem>(std::max<Integer>(0, NoColumns), this);
  ToxTableItem& t = *tableItem_;
  // The table works on copies, so changing the engine's font, pen or table settings while rows are
  // being added does not alter this table.
  t.Settings.Assign(tableSettings_);
  t.X = x;
  t.Y = y;
  // The room from the table's corner to the band's right edge; RenderTableRow starts no column at
  // or beyond it.
  t.MaxWidth = bandRect_.Right - x;
  t.MaxHeight = bandRect_.Bottom - y;
  t.Font.Assign(font_);
  t.Pen.Assign(pen_);
  t.Brush.Assign(brush_);
  t.TextEffects.Assign(textEffects_);
  return &t.GetColumnsList();
}

// Needs an open table. RowItemsList, RowHeights and RowCount must grow together, as the other
// table methods pair them by index. Heights are whole pixels: with a content height of 840 and a
// title of 20.5, a row asked to be 900 high is stored as 819.
void ToxCustomDocumentEngine::AddRow(double HeightForLimit, double HeightPixels) {
  ToxTableItem& t = *tableItem_;
  t.RowItemsList.emplace_back();
  ++t.RowCount;
  const double limit = ContentHeight() - t.Settings.TitleHeight();
  const double height = HeightForLimit > limit ? std::trunc(limit) : static_cast<double>(platform::Round(HeightPixels));
  t.RowHeights.push_back(static_cast<std::int32_t>(height));
}

// Returns the room left in the band below the new row, in the caller's units; it turns negative
// once the rows pass the band's bottom. Without an open table the result stands for minus one
// pixel.
double ToxCustomDocumentEngine::NewRow(double Height) {
  if (!tableItem_) return -1 / nativeConversionFactor_;
  // Read before AddRow, because the new row's height is subtracted separately below.
  const double above = tableItem_->CalculateRowHeight();
  AddRow(Height * nativeConversionFactor_, UnitToPixelsY(Height));
  return (bandRect_.Bottom - tableItem_->Y - above - tableItem_->RowHeights.back()) / nativeConversionFactor_;
}

double ToxCustomDocumentEngine::NewRow() {
  if (!tableItem_) return -1 / nativeConversionFactor_;
  ToxTableSettings& s = tableItem_->Settings;
  const double limit = ContentHeight() - s.TitleHeight();
  // Lowers the height in the table's own settings, so later rows without a height use the lowered
  // value too. Being one under the limit, it also stays clear of the cut in AddRow.
  if (s.RowHeight() > limit) s.SetRowHeight(limit - 1);
  const double above = tableItem_->CalculateRowHeight();
  AddRow(s.RowHeight(), s.RowHeight());
  return (bandRect_.Bottom - tableItem_->Y - above - tableItem_->RowHeights.back()) / nativeConversionFactor_;
}

void ToxCustomDocumentEngine::TextOut(Integer ColumnNo, const UnicodeString& Text) {
  if (!tableItem_ || !Accepts(ckText, irText)) return;
  ToxTableItem& t = *tableItem_;
  ToxItemList* row = t.GetRowItems(t.RowCount);
  ToxColumn* column = t.GetColumn(ColumnNo);
  if (!row || !column) return;
  auto item = std::make_shared<ToxTextItem>();
  // X and Y of a cell item hold the column number and the row count, not pixels. RenderTableRow
  // finds the cell by X and works out the real position itself.
  item->X = ColumnNo;
  item->Y = t.RowCount;
  item->Font.Assign(font_);
  item->Brush.Assign(brush_);
  item->TextEffects.Assign(t.TextEffects);
  item->BiDiMode = biDiMode_;
  const ToxRect m = t.Settings.InternalMargin();
  const double margins = RoundedMargins(m.Left, m.Right);
  const bool oneLine = t.Settings.AutoAdjustColumnWidth;
  const double width = static_cast<double>(platform::Round(column->Width())) - margins;
  const Integer needed = WordWrapWide(ReplaceTextVariables(Text, false), item->Lines, width, width, oneLine, item->Font);
  // A column that adjusts itself grows to its longest line: if the text needs 120 and the margins
  // take 10, a column of 100 becomes 130. It never shrinks, and the new width applies to the rows
  // already added as well.
  if (oneLine && needed + margins > column->Width()) column->SetWidth(needed + margins);
  // The lines are multiplied first and rounded once: three lines of 15.4 make 46, and margins of 2
  // and 2 bring the row to 50.
  const double height = static_cast<double>(platform::Round(LineHeight(item->Font) * item->Lines.Count())) +
                        RoundedMargins(m.Top, m.Bottom);
  std::int32_t& rowHeight = t.RowHeights.back();
  // Cells only raise the row, so its final height is that of its tallest cell or the height given
  // to NewRow, whichever is larger.
  if (height > rowHeight) rowHeight = static_cast<std::int32_t>(height);
  row->push_back(std::move(item));
}

void ToxCustomDocumentEngine::DrawImage(Integer ColumnNo, double Width, double Height, const platform::TGraphic& AGraphic) {
  if (!tableItem_ || !Accepts(ckImage, irImage)) return;
  ToxTableItem& t = *tableItem_;
  ToxItemList* row = t.GetRowItems(t.RowCount);
  ToxColumn* column = t.GetColumn(ColumnNo);
  if (!row || !column) return;
  // The picture is stored once and the cell keeps just its index. The checks above come first so
  // that a refused call stores nothing.
  const Integer index = StoreImage(AGraphic, preferences_->UseImagesAsResources());
  if (index < 0) return;
  auto item = std::make_shared<ToxImageItem>();
  item->Settings.Assign(imageSettings_);
  if (item->Settings.IsFrame) {
    item->Frame.Assign(frame_);
    item->Pen.Assign(pen_);
  }
  item->Brush.Assign(brush_);
  item->IndexNo = index;
  item->X = ColumnNo;
  item->Y = t.RowCount;
  const bool natural = item->Settings.AutoSize;
  const double sw = natural ? AGraphic.Width() : UnitToPixelsX(Width);
  const double sh = natural ? AGraphic.Height() : UnitToPixelsY(Height);
  const ToxRect m = t.Settings.InternalMargin();
  // The size the cell would need at the picture's full size, margins included. It is compared with
  // the column next, and either the column grows or the picture shrinks.
  double cellWidth = static_cast<double>(platform::Round(m.Left + m.Right + sw));
  double needed = static_cast<double>(platform::Round(m.Top + m.Bottom + sh));
  if (t.Settings.AutoAdjustColumnWidth) {
    if (cellWidth > column->Width()) column->SetWidth(cellWidth);
  } else if (cellWidth > column->Width()) {
    // Narrowed to the column, the picture keeps its proportions.
    cellWidth = static_cast<double>(platform::Round(column->Width()));
    // A picture of 200 by 100 in a column of 110 with margins of 5 gets an inner width of 100, so
    // the cell needs 100 * 100 / 200 + 10 = 60 and the picture becomes 100 by 50. The test on sw
    // keeps a picture without width from dividing by zero.
    const double inner = cellWidth - m.Left - m.Right;
    needed = sw > 0 ? static_cast<double>(platform::Round(inner * sh / sw + m.Top + m.Bottom)) : needed;
  }
  std::int32_t& rowHeight = t.RowHeights.back();
  if (needed > rowHeight) rowHeight = static_cast<std::int32_t>(needed);
  // Width and Height are settled from here on, so the copied setting must no longer ask for the
  // natural size.
  item->Settings.AutoSize = false;
  item->Width = cellWidth - m.Left - m.Right;
  item->Height = needed - m.Top - m.Bottom;
  item->DisplayRect = ToxRect{0, 0, item->Width, item->Height};
  row->push_back(std::move(item));
}

// Shares the finished rows out over pages and records the result in RowsOnPage: first the starting
// page, then the row count of each page, then a closing 0. A table that starts on page 3 with 4,
// 10 and 2 rows is stored as 3, 4, 10, 2, 0. TableRowsOnPage reads this back when each page is
// rendered.
void ToxCustomDocumentEngine::EndTable() {
  if (!tableItem_) return;
  // The table is taken out of tableItem_ before anything else, so whatever runs during NewPage
  // finds no open table and cannot add rows to this one.
  std::shared_ptr<ToxTableItem> table = std::move(tableItem_);
  tableItem_.reset();
  const Integer number = ++tableNumber_;
  table->TableNumber = number;
  if (RowsOnPage.size() <= static_cast<std::size_t>(number)) RowsOnPage.resize(static_cast<std::size_t>(number) + 1);
  if (TableOnLastpage.size() <= static_cast<std::size_t>(number)) TableOnLastpage.resize(static_cast<std::size_t>(number) + 1);
  std::vector<Integer>& pages = RowsOnPage[static_cast<std::size_t>(number)];
  pages.assign(1, currentPage_);
  const ToxPageSettings& p = page_;
  const double content = ContentHeight();
  const double bottom = p.PixelHeight() - p.PixelBottomMargin() - p.PixelFooterHeight();
  const auto addToPage = [&] {
    if (ToxPageItem* page = CurrentPageItem()) page->DocumentItems.push_back(table);
  };
  // The title takes room on the starting page only; later pages begin directly below the header.
  double Y = table->Y + (table->Settings.EnableTitle ? table->Settings.TitleHeight() : 0);
  Integer count = 0;
  bool freshPage = false;
  // The sizes are read again on each pass because SplitTallRow can insert a row. The index r moves
  // on only when a row is placed, so after a page change the same row is tried again with the full
  // height.
  for (std::size_t r = 0; r < std::min(table->RowHeights.size(), table->RowItemsList.size());) {
    // A row taller than a page fills the rest of this one and goes on in a row of its own.
    if (table->RowHeights[r] > content && table->RowHeights[r] > bottom - Y) SplitTallRow(*table, r, bottom - Y);
    // Taken only after the split, since inserting into RowHeights may move its storage and leave
    // an earlier reference dangling.
    std::int32_t& height = table->RowHeights[r];
    // What does not fit a whole page either (a line or a picture higher than it) is cut.
    if (height > content && ((freshPage && count == 0) || !autoPaginate_)) {
      height = static_cast<std::int32_t>(std::trunc(content));
      WarnOfCutRow(*table, r, height);
    }
    // The first row on a page of its own always counts: a row that fits no page must not
    // open pages for ever.
    if (Y + height <= bottom || (freshPage && count == 0)) {
      Y += height;
      ++count;
      ++r;
      continue;
    }
    // Without pagination the rows that do not fit the table's page are cut off.
    if (!autoPaginate_) break;
    // This count is 0 when not even the first row fits below the table's start. The entry must
    // still be stored, as the position in the list stands for the page.
    pages.push_back(count);
    addToPage();
    NewPage();
    // If the document is no longer started after NewPage, there is no page to go on with and the
    // remaining rows are given up.
    if (!isDocumentStarted_) return;
    count = 0;
    Y = p.PixelTopMargin() + p.PixelHeaderHeight();
    freshPage = true;
  }
  pages.push_back(count);
  // The closing 0 tells TableRowsOnPage that the page before it is the last. It cannot be mistaken
  // for a page's count, since every page after the first takes at least one row.
  pages.push_back(0);
  TableOnLastpage[static_cast<std::size_t>(number)] = false;
  addToPage();
}

// Adds one warning for each text cell that loses lines. Rows are named by SourceRow, so a piece of
// a split row is reported under the number of the row it came from.
void ToxCustomDocumentEngine::WarnOfCutRow(const ToxTableItem& Table, std::size_t Row, double Height) {
  const ToxRect m = Table.Settings.InternalMargin();
  for (const std::shared_ptr<ToxDocumentItem>& cell : Table.RowItemsList[Row]) {
    const auto* text = dynamic_cast<const ToxTextItem*>(cell.get());
    if (!text || text->Lines.Count() == 0) continue;
    platform::TFont font;
    font.Assign(text->Font);
    const double lineHeight = LineHeight(font);
    // At a height of 800 with margins of 10 and lines of 20, 39 lines fit, so a cell of 45 lines
    // loses 6. The result can be negative when the margins exceed the height, hence the max in the
    // message.
    const Integer fit = lineHeight > 0 ? static_cast<Integer>((Height - RoundedMargins(m.Top, m.Bottom)) / lineHeight) : 0;
    const Integer lines = text->Lines.Count();
    if (fit >= lines) continue;
    contentWarnings_.push_back("Row " + std::to_string(Table.SourceRow(static_cast<Integer>(Row)) + 1) + " of table " + std::to_string(Table.TableNumber + 1) +
                               " is taller than a page: " + std::to_string(lines - std::max<Integer>(fit, 0)) +
                               " of the " + std::to_string(lines) + " lines of column " +
                               std::to_string(static_cast<Integer>(text->X) + 1) + " are left out");
  }
}

namespace {

// The most of Lines lines of height LineHeight whose rounded height is at most Room.
Integer TableLinesFitting(double LineHeight, Integer Lines, double Room) {
  // Lines without height take no room, and leaving here also avoids dividing by zero.
  if (LineHeight <= 0) return Lines;
  // The quotient can be one too high because the height is rounded afterwards: lines of 15.6 in
  // 46.9 give 3, but 46.8 rounds to 47, so the loop goes back to 2. Negative room gives 0.
  Integer fit = std::clamp<Integer>(static_cast<Integer>(Room / LineHeight), 0, Lines);
  while (fit > 0 && platform::Round(LineHeight * fit) > Room) --fit;
  return fit;
}

}  // namespace

// Cuts a row in two at a line boundary, the first piece at most Room high, and inserts the rest as
// the next row. Everything is measured before anything is moved, so a false result leaves the
// table as it was. The rest may itself be taller than a page; EndTable then splits it again when
// it gets there.
bool ToxCustomDocumentEngine::SplitTallRow(ToxTableItem& Table, std::size_t Row, double Room) {
  const ToxRect m = Table.Settings.InternalMargin();
  const double margins = RoundedMargins(m.Top, m.Bottom);
  ToxItemList& cells = Table.RowItemsList[Row];
  std::vector<Integer> kept(cells.size(), 0);
  std::vector<double> lineHeights(cells.size(), 0);
  bool keepsALine = false, movesALine = false;
  double keptHeight = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (const auto* image = dynamic_cast<const ToxImageItem*>(cells[i].get())) {
      // A picture stays whole in the first piece.
      const double height = static_cast<double>(platform::Round(image->Height)) + margins;
      if (height > Room) return false;
      keptHeight = std::max(keptHeight, height);
    } else if (auto* text = dynamic_cast<ToxTextItem*>(cells[i].get())) {
      platform::TFont font;
      font.Assign(text->Font);
      lineHeights[i] = LineHeight(font);
      const Integer lines = text->Lines.Count();
      // With a Room of 300, margins of 10 and lines of 20, a cell of 30 lines keeps 14. The first
      // piece is then 290 high and the other 16 lines need 330.
      kept[i] = TableLinesFitting(lineHeights[i], lines, Room - margins);
      keepsALine = keepsALine || kept[i] > 0;
      movesALine = movesALine || kept[i] < lines;
      if (kept[i] > 0)
        keptHeight = std::max(keptHeight, static_cast<double>(platform::Round(lineHeights[i] * kept[i])) + margins);
    }
  }
  // Without a line on either side the row would go on for ever.
  if (!keepsALine || !movesALine) return false;
  ToxItemList rest, first;
  double restHeight = 0;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    auto* text = dynamic_cast<ToxTextItem*>(cells[i].get());
    // Pictures and texts that fit whole stay in the first piece, and their column is left empty in
    // the rest.
    if (!text || kept[i] >= text->Lines.Count()) {
      first.push_back(cells[i]);
      continue;
    }
    // The new cell keeps the column number and style of the old one, so the text goes on in the
    // same column and looks the same.
    auto more = std::make_shared<ToxTextItem>();
    more->X = text->X;
    more->Y = text->Y;
    more->Font.Assign(text->Font);
    more->Brush.Assign(text->Brush);
    more->TextEffects.Assign(text->TextEffects);
    more->BiDiMode = text->BiDiMode;
    // Lines are taken from the end and put in at the front, which keeps their order.
    while (text->Lines.Count() > kept[i]) {
      more->Lines.Insert(0, text->Lines.Get(text->Lines.Count() - 1));
      text->Lines.Delete(text->Lines.Count() - 1);
    }
    restHeight = std::max(restHeight,
                          static_cast<double>(platform::Round(lineHeights[i] * more->Lines.Count())) + margins);
    // A cell that keeps no line moves over entirely instead of leaving an empty item behind.
    if (kept[i] > 0) first.push_back(cells[i]);
    rest.push_back(std::move(more));
  }
  // Filled with each row's own index at the first split only; later splits just repeat an entry.
  // Splitting row 1 of three gives 0, 1, 1, 2.
  if (Table.SourceRows.empty())
    for (Integer r = 0; r < static_cast<Integer>(Table.RowHeights.size()); ++r) Table.SourceRows.push_back(r);
  const auto at = static_cast<std::ptrdiff_t>(Row);
  // Must come before the insertion into RowItemsList below, which may move the rows and make this
  // reference invalid.
  cells = std::move(first);
  Table.RowHeights[Row] = static_cast<std::int32_t>(keptHeight);
  Table.RowHeights.insert(Table.RowHeights.begin() + at + 1, static_cast<std::int32_t>(restHeight));
  Table.RowItemsList.insert(Table.RowItemsList.begin() + at + 1, std::move(rest));
  Table.SourceRows.insert(Table.SourceRows.begin() + at + 1, Table.SourceRows[Row]);
  ++Table.RowCount;
  return true;
}

// Adds up the counts of the earlier pages to find the first row. With 3, 4, 10, 2, 0 stored, page
// 4 gives first row 4 and count 10, and page 5 gives first row 14, count 2 and LastPage, because a
// 0 follows. The results are set only when it returns true.
bool ToxCustomDocumentEngine::TableRowsOnPage(const ToxTableItem& Table, Integer PageNo, Integer& FirstRow,
                                              Integer& Count, bool& LastPage) const {
  if (Table.TableNumber < 0 || static_cast<std::size_t>(Table.TableNumber) >= RowsOnPage.size()) return false;
  const std::vector<Integer>& pages = RowsOnPage[static_cast<std::size_t>(Table.TableNumber)];
  if (pages.empty()) return false;
  const long long k = static_cast<long long>(PageNo) - pages[0] + 1;
  if (k < 1 || k >= static_cast<long long>(pages.size())) return false;
  const auto at = static_cast<std::size_t>(k);
  FirstRow = 0;
  for (std::size_t i = 1; i < at; ++i) FirstRow += pages[i];
  Count = pages[at];
  LastPage = at + 1 < pages.size() && pages[at + 1] == 0;
  return true;
}

void ToxCustomDocumentEngine::RenderTableItem(ToxTableItem& Item) {
  Integer firstRow = 0, count = 0;
  bool lastPage = false;
  if (!TableRowsOnPage(Item, currentPage_, firstRow, count, lastPage)) return;
  // Set before any cell is drawn, so an OnCellDraw handler can already tell whether this is the
  // table's last page.
  TableOnLastpage[static_cast<std::size_t>(Item.TableNumber)] = lastPage;
  const bool startPage = currentPage_ == RowsOnPage[static_cast<std::size_t>(Item.TableNumber)][0];
  double Y = startPage ? Item.Y : page_.PixelTopMargin() + page_.PixelHeaderHeight();
  const ToxRect m = Item.Settings.InternalMargin();
  // The title row is drawn on the starting page alone. It is as high as its tallest wrapped title:
  // three lines of 15 with margins of 2 and 2 need 49, which replaces a set height of 30.
  if (startPage && Item.Settings.EnableTitle) {
    double height = Item.Settings.TitleHeight();
    const double lineHeight = LineHeight(Item.Font);
    for (Integer c = 0; c < Item.ColCount(); ++c) {
      TWideStrings lines;
      const double width = Item.GetColumn(c)->Width() - m.Left - m.Right;
      WordWrapWide(ReplaceTextVariables(Item.GetColumn(c)->Title, true), lines, width, width,
                   Item.Settings.AutoAdjustColumnWidth, Item.Font);
      // RenderTableRow drops an empty first line in the same way; the two must agree or the
      // measured height would not match the drawn lines.
      if (lines.Count() > 0 && lines.Get(0).empty()) lines.Delete(0);
      height = std::max(height, lineHeight * lines.Count() + m.Top + m.Bottom);
    }
    // Row -1 stands for the title row and makes RenderTableRow take its texts from the columns.
    RenderTableRow(Item, -1, Item.X, Y, height);
    Y += height;
  }
  for (Integer row = firstRow; row < firstRow + count && row < static_cast<Integer>(Item.RowHeights.size()); ++row) {
    const double height = Item.RowHeights[static_cast<std::size_t>(row)];
    RenderTableRow(Item, row, Item.X, Y, height);
    Y += height;
  }
}

void ToxCustomDocumentEngine::RenderTableRow(ToxTableItem& Item, Integer Row, double X, double Y, double Height) {
  const ToxRect m = Item.Settings.InternalMargin();
  const ToxItemList* cells = Item.GetRowItems(Row);
  double x = X;
  // A column is drawn if it starts within MaxWidth, even if it ends beyond: with 250 of room and
  // columns of 100, the third is drawn and the fourth is not.
  for (Integer c = 0; c < Item.ColCount() && x - X < Item.MaxWidth; ++c) {
    const ToxColumn& column = *Item.GetColumn(c);
    const double w = column.Width();
    // Pen, brush, font and frame are made anew for each cell, so what OnCellDraw changes for one
    // cell does not carry over to the next.
    platform::TPen pen;
    pen.Assign(Item.Pen);
    platform::TBrush brush;
    brush.Assign(Item.Brush);
    platform::TFont font;
    font.Assign(Item.Font);
    ToxFrame frame;
    ToxHAlignment align = column.Alignment;
    if (OnCellDraw) OnCellDraw(this, Item.SourceRow(Row), c, pen, brush, font, frame, align);
    // The background is filled with a clear pen so that it draws no outline; the sides come only
    // from the frame flags, drawn after it to lie on top.
    platform::TPen clearPen;
    clearPen.Assign(pen);
    clearPen.SetStyle(platform::psClear);
    RenderRectangle(clearPen, &brush, x, Y, x + w, Y + Height);
    if (frame.IsLeft) RenderLine(pen, x, Y, x, Y + Height);
    if (frame.IsTop) RenderLine(pen, x, Y, x + w, Y);
    if (frame.IsRight) RenderLine(pen, x + w, Y, x + w, Y + Height);
    if (frame.IsBottom) RenderLine(pen, x, Y + Height, x + w, Y + Height);
    const bool room = w - m.Left - m.Right > 0 && Height - m.Top - m.Bottom > 0;
    if (room) {
      ToxTextItem text;
      text.X = x;
      text.Y = Y;
      text.Font.Assign(font);
      text.Brush.Assign(brush);
      text.TextEffects.Assign(Item.TextEffects);
      bool hasText = false;
      if (Row < 0) {
        const double width = w - m.Left - m.Right;
        WordWrapWide(ReplaceTextVariables(column.Title, true), text.Lines, width, width,
                     Item.Settings.AutoAdjustColumnWidth, text.Font);
        if (text.Lines.Count() > 0 && text.Lines.Get(0).empty()) text.Lines.Delete(0);
        hasText = text.Lines.Count() > 0;
      } else if (cells) {
        // Only the first item of the column is drawn.
        const auto found = std::find_if(cells->begin(), cells->end(), [c](const std::shared_ptr<ToxDocumentItem>& cell) {
          const auto* t = dynamic_cast<const ToxTextItem*>(cell.get());
          const auto* i = dynamic_cast<const ToxImageItem*>(cell.get());
          return (t && t->X == c) || (i && i->X == c);
        });
        if (found != cells->end()) {
          if (const auto* cellText = dynamic_cast<const ToxTextItem*>(found->get())) {
            // The lines are copied, so replacing variables in the first one leaves the stored cell
            // unchanged.
            text.Lines = cellText->Lines;
            text.BiDiMode = cellText->BiDiMode;
            text.Lines.Put(0, ReplaceTextVariables(text.Lines.Get(0), true));
            hasText = true;
          } else if (const auto* cellImage = dynamic_cast<const ToxImageItem*>(found->get())) {
            ToxImageItem image;
            image.Settings.Assign(cellImage->Settings);
            image.Frame.Assign(cellImage->Frame);
            image.Pen.Assign(pen);
            image.Brush.Assign(brush);
            image.IndexNo = cellImage->IndexNo;
            image.X = x + m.Left;
            image.Y = Y + m.Top;
            // The picture is held within the cell's inner area, since the row may have been cut or
            // the column width may differ from when the picture was added.
            image.Width = std::min(cellImage->Width, w - m.Left - m.Right);
            image.Height = std::min(cellImage->Height, Height - m.Top - m.Bottom);
            image.DisplayRect = ToxRect{image.X, image.Y, image.X + image.Width, image.Y + image.Height};
            RenderImageOrLeaveOut(image);
          }
        }
      }
      if (hasText) LayoutTextLines(text, align, m, Height, w, vaTop);
    }
    x += w;
  }
}

}  // namespace ox
