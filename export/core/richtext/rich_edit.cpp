/*
 * Turns the viewer's drawing items into a list of lines, each with a first character and a pixel
 * band, and paints ranges of them onto a canvas. FormatRange converts its rectangle to pixels, has
 * LayOut rebuild the list when the width differs, picks the lines that fit and hands them to
 * PaintLines. Tables enter the list through AddTableRows. Line starts have to ascend, because
 * FormatRange finds its first line by binary search.
 */
#include "export/core/richtext/rich_edit.h"

#include <algorithm>

#include "export/core/support/screen_values.h"
#include "interchange/rtf/rtf_import.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tables/table_cell.h"
#include "tables/table_item.h"
#include "viewer/linear_positions.h"

namespace ox {

ToxRichEdit::ToxRichEdit() : viewer_(std::make_unique<zt::TZentrova>()) {
  zt::RegisterRTFImport();
  viewer_->SetStyle(&style_);
  viewer_->SetVisible(false);
  // The rectangle is the text's own: no margins of the viewer's around it.
  viewer_->SetLeftMargin(0);
  viewer_->SetRightMargin(0);
  viewer_->SetTopMargin(0);
  viewer_->SetBottomMargin(0);
  viewer_->HandleNeeded();
}

ToxRichEdit::~ToxRichEdit() {
  // The viewer refers to the style: it goes first.
  viewer_.reset();
}

void ToxRichEdit::LoadFromFile(const std::string& FileName) {
  platform::TMemoryStream stream;
  try {
    stream.LoadFromFile(FileName);
  } catch (const platform::Exception&) {
    throw platform::EFOpenError("Cannot open file \"" + FileName + "\"");
  }
  LoadFromStream(stream);
}

void ToxRichEdit::LoadFromStream(platform::TStream& Stream) {
  ReleaseFormatting();
  // The old text goes before the read, so it is gone even when the read fails. LoadFromFile gets
  // here after the file is in memory, so a missing file leaves the text as it was.
  viewer_->Clear();
  Stream.SetPosition(0);
  if (!viewer_->LoadRTFFromStream(Stream)) throw platform::EReadError("The rich text could not be read");
}

Integer ToxRichEdit::TextLength() {
  // The linear text counts a break before the first item, which is no character of the text.
  return std::max<Integer>(0, zt::MeasureLinearDocument(*viewer_->ZTData) - zt::ZTLinearBreakLength);
}

void ToxRichEdit::SetBackgroundColor(TColor value) {
  backgroundColor_ = value;
  viewer_->SetColor(value);
}

void ToxRichEdit::ReleaseFormatting() {
  lines_.clear();
  layoutWidth_ = -1;
}

void ToxRichEdit::LayOut(Integer Width, Integer Height) {
  // The width alone decides whether the layout is reused; a new height does not reformat. Text
  // changed through Viewer() is not noticed here, so ReleaseFormatting has to be called first.
  if (Width == layoutWidth_) return;
  viewer_->SetBounds(0, 0, Width, std::max<Integer>(Height, 1));
  viewer_->Format();
  layoutWidth_ = Width;
  lines_.clear();
  // Line starts in one pass over the items (linear positions of earlier items summed as they
  // come), so long texts are not walked once per line.
  zt::TCustomZTData& doc = *viewer_->ZTData;
  const zt::TZTDrawLines& items = viewer_->ZTData->DrawItems;
  Integer itemNo = 0, itemStart = 0;
  for (Integer i = 0; i < items.Count(); ++i) {
    const zt::TZTDrawLineInfo& d = *items[i];
    const Integer bottom = d.Top + d.Height + d.GetExtraSpaceBelow();
    // An item that continues the current line widens its band to cover both: 10..30 joined by
    // 5..28 becomes 5..30.
    if (i > 0 && !d.FromNewLine && !lines_.empty()) {
      lines_.back().Top = std::min(lines_.back().Top, d.Top);
      lines_.back().Bottom = std::max(lines_.back().Bottom, bottom);
      continue;
    }
    // itemStart is the summed length of the items before d.ItemNo. itemNo never moves back, which
    // relies on the drawing items coming in item order.
    for (; itemNo < d.ItemNo; ++itemNo) itemStart += zt::MeasureLinearItem(doc, itemNo);
    // AddTableRows refuses before it adds a line, so a refused table goes on below as one ordinary
    // line.
    if (AddTableRows(i, itemStart - zt::ZTLinearBreakLength)) continue;
    const Integer start = itemStart + zt::LinearOffsetInItem(doc, d.ItemNo, d.Offs) - zt::ZTLinearBreakLength;
    lines_.push_back(Line{std::max<Integer>(0, start), d.Top, bottom});
  }
}

bool ToxRichEdit::AddTableRows(Integer DrawItemNo, Integer TableStart) {
  zt::TCustomZTData& doc = *viewer_->ZTData;
  const zt::TZTDrawLineInfo& d = *viewer_->ZTData->DrawItems[DrawItemNo];
  auto* table = dynamic_cast<zt::TZTTableItemInfo*>(doc.GetItem(d.ItemNo));
  if (!table || table->RowCount() == 0) return false;
  const Integer rows = table->RowCount();
  const zt::TZTIntegerList& rowStarts = table->Fmt.RowStarts;
  if (rowStarts.Count() < rows) return false;
  // The linear position of each row's first cell (its break), and the last row each row's
  // cells reach down to.
  std::vector<Integer> rowStart(static_cast<std::size_t>(rows), -1), reach(static_cast<std::size_t>(rows));
  for (Integer r = 0; r < rows; ++r) reach[r] = r;
  Integer pos = TableStart + (doc.IsFromNewLine(d.ItemNo) ? zt::ZTLinearBreakLength : 0);
  std::unique_ptr<zt::TZTStoreSubZTData> state;
  for (platform::TPersistent* p = table->GetSubZTData(state, zt::ztdFirst); p;
       p = table->GetSubZTData(state, zt::ztdNext)) {
    const auto* at = dynamic_cast<const zt::TZTTableStoreSubZTData*>(state.get());
    auto* cellDoc = dynamic_cast<zt::TCustomZTData*>(p);
    if (!at || !cellDoc || at->Row < 0 || at->Row >= rows) return false;
    if (rowStart[at->Row] < 0) rowStart[at->Row] = std::max<Integer>(0, pos);
    // A cell in row 1 spanning 3 rows makes that row reach down to 1 + 3 - 1 = 3, capped at the
    // last row.
    if (const zt::TZTTableCellData* cell = table->Rows().CellAt(at->Row, at->Col))
      reach[at->Row] = std::max(reach[at->Row], std::min(rows - 1, at->Row + cell->RowSpan() - 1));
    pos += zt::MeasureLinearDocument(*cellDoc->GetZTData());
  }
  const Integer bottom = d.Top + d.Height + d.GetExtraSpaceBelow();
  for (Integer first = 0; first < rows;) {
    Integer last = reach[first];
    // last grows while the loop runs, so overlapping spans chain: if row 0 reaches 1 and row 1
    // reaches 3, rows 0 to 3 become one group.
    for (Integer r = first + 1; r <= last; ++r) last = std::max(last, reach[r]);
    const Integer top = first == 0 ? d.Top : d.Top + rowStarts[first];
    const Integer groupBottom = last + 1 < rows ? d.Top + rowStarts[last + 1] : bottom;
    // A row for which no cell was met takes the start of the line before, which keeps the starts
    // in order for the search in FormatRange.
    const Integer start = rowStart[first] >= 0 ? rowStart[first] : (lines_.empty() ? 0 : lines_.back().Start);
    lines_.push_back(Line{start, top, groupBottom, d.ItemNo, first, last});
    first = last + 1;
  }
  return true;
}

void ToxRichEdit::PaintLines(platform::TCanvas& Canvas, std::size_t First, std::size_t Last, Integer Left,
                             Integer Width, Integer PaintTop, bool Oversized) {
  zt::TCustomZTData& doc = *viewer_->ZTData;
  const Integer origin = lines_[First].Top;
  for (std::size_t from = First; from < Last;) {
    const Integer tableItem = lines_[from].TableItemNo;
    std::size_t to = from + 1;
    while (to < Last && lines_[to].TableItemNo == tableItem) ++to;
    const Integer top = lines_[from].Top, bottom = lines_[to - 1].Bottom;
    const platform::TRect clip{0, top, Width, bottom};
    // The offset is the negated canvas position: with origin 100, top 160 and PaintTop 20 it is
    // 100 - 160 - 20 = -80, for a run that belongs 80 pixels down.
    const Integer extraY = origin - top - PaintTop;
    if (tableItem < 0) {
      viewer_->ZTData->PaintTo(&Canvas, clip, true, !Oversized, false, true, -Left, extraY, 0, doc.ItemCount() - 1);
    } else {
      // The table paints only these rows, cut open where the range cuts it.
      auto& table = dynamic_cast<zt::TZTTableItemInfo&>(*doc.GetItem(tableItem));
      // PageRows stays on the table item, so it is reset after painting and on an exception;
      // otherwise later painting would still be limited to these rows.
      table.PageRows = zt::TZTTableRowRange{lines_[from].FirstRow, lines_[to - 1].LastRow};
      try {
        viewer_->ZTData->PaintTo(&Canvas, clip, false, false, false, true, -Left, extraY, tableItem, tableItem);
      } catch (...) {
        table.PageRows.reset();
        throw;
      }
      table.PageRows.reset();
    }
    from = to;
  }
}

Integer ToxRichEdit::FormatRange(platform::TCanvas& Canvas, const platform::TRect& RectTwips, Integer CpMin, Integer CpMax) {
  const Integer ppi = ScreenPixelsPerInch;
  const Integer left = platform::MulDiv(RectTwips.left, ppi, 1440), top = platform::MulDiv(RectTwips.top, ppi, 1440);
  const Integer width = platform::MulDiv(RectTwips.right - RectTwips.left, ppi, 1440);
  const Integer height = platform::MulDiv(RectTwips.bottom - RectTwips.top, ppi, 1440);
  const Integer length = TextLength();
  const Integer end = CpMax < 0 ? length : std::min(CpMax, length);
  if (width <= 0 || height <= 0 || CpMin >= end) return end;
  LayOut(width, height);
  // The line holding CpMin: the last one starting at or before it.
  auto first = std::upper_bound(lines_.begin(), lines_.end(), CpMin, [](Integer pos, const Line& l) { return pos < l.Start; });
  // With line starts 0, 40 and 90 and CpMin 50, the search stops at 90 and the step back gives the
  // line starting at 40, which is drawn whole.
  if (first != lines_.begin()) --first;
  if (first == lines_.end()) return end;
  // The first line is taken without a height test, so the range moves on even when that line is
  // too tall. With bottoms 200, 400 and 600 below a top of 0 and a height of 500, two lines are
  // taken and the third one's start is the answer.
  auto last = first + 1;
  while (last != lines_.end() && last->Start < end && last->Bottom - first->Top <= height) ++last;
  const Integer next = last == lines_.end() || last->Start >= end ? end : last->Start;
  // The lines paint with the rectangle's corner as their origin; an oversized first line is
  // painted whole.
  const bool oversized = last - first == 1 && first->Bottom - first->Top > height;
  PaintLines(Canvas, static_cast<std::size_t>(first - lines_.begin()), static_cast<std::size_t>(last - lines_.begin()),
             left, width, top, oversized);
  return next;
}

}  // namespace ox
