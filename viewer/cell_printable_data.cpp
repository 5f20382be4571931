// Pagination of a table cell printed over several pages.
#include "viewer/cell_printable_data.h"

#include <algorithm>
#include <utility>

namespace zt {

TZTOptions TCellPtblZTData::GetOptions() {
  const TZTOptions options = TRectPtblZTData::GetOptions();
  return Turned() ? options : options | ztoClientTextWidth;
}

bool TCellPtblZTData::FormatNextPage(Integer& MaxHeight, TZTFootnoteRefList& Footnotes, bool FootnotesChangeHeight) {
  if (Finished()) return false;
  if (CurPageNo == 0) FPages.Clear();
  PrevPageInfo = {DrawItemNo, StartAt, Splitting, EndAt, FPages.Count()};
  if (Turned()) {
    // The footnotes of a turned cell go with its first slice; then the next slice of the
    // rectangle, as tall as the room or what is left.
    if (CurPageNo == 0) AddFootnotesOfRange(0, DrawItems.Count() - 1, Footnotes, MaxHeight, FootnotesChangeHeight);
    Integer from = 0;
    if (FPages.Count() > 0) {
      const TZTPageInfo& last = FPages.Items(FPages.Count() - 1);
      from = last.StartY + last.DocumentHeight;
    }
    TZTPageInfo& page = FPages.Add();
    page.StartY = page.StartY2 = from;
    page.DocumentHeight = std::clamp<Integer>(Height - from, 0, std::max<Integer>(MaxHeight, 1));
    if (from + page.DocumentHeight >= Height) {
      DrawItemNo = DrawItems.Count();
      EndAt = page.DocumentHeight;
    }
    ++CurPageNo;
    return true;
  }
  TZTPaginationState st;
  st.i = DrawItemNo;
  st.StartAt = StartAt;
  st.Splitting = Splitting;
  st.MaxHeight = MaxHeight;
  // The cell fills its share of the table's page: the footnotes already there count.
  st.FootnoteZTDataList = Footnotes;
  st.FootnotesChangeHeight = FootnotesChangeHeight;
  TCustomMultiPagePtblZTData::FormatNextPage(st);
  // The page just closed (CurPageNo, 0-based) received the list; it belongs to the table's page.
  Footnotes = std::exchange(FPages.Items(CurPageNo).FootnoteZTDataList, TZTFootnoteRefList{});
  DrawItemNo = st.i;
  StartAt = st.StartAt;
  Splitting = st.Splitting;
  MaxHeight = st.MaxHeight;
  ++CurPageNo;
  return true;
}

void TCellPtblZTData::UnformatLastPage(TZTFootnoteRefList& Footnotes, Integer& ReleasedHeight,
                                       bool FootnotesChangeHeight) {
  ReleasedHeight = 0;
  if (CurPageNo == 0) return;
  if (CurPageNo == 1) return ResetPages(Footnotes, ReleasedHeight, false, FootnotesChangeHeight);
  RemoveFootnotesOfRange(FPages.Items(CurPageNo - 1).StartDrawItemNo, DrawItems.Count() - 1, Footnotes,
                         ReleasedHeight, FootnotesChangeHeight);
  DrawItemNo = PrevPageInfo.DrawItemNo;
  StartAt = PrevPageInfo.StartAt;
  Splitting = PrevPageInfo.Splitting;
  EndAt = PrevPageInfo.EndAt;
  FPages.Truncate(PrevPageInfo.PagesCount);
  // A split item that opened the page taken back loses its part too.
  if (Splitting && DrawItemNo < DrawItems.Count())
    if (auto* multi = dynamic_cast<TZTMultiDrawItemInfo*>(DrawItems[DrawItemNo])) multi->UnformatLastPage();
  --CurPageNo;
}

void TCellPtblZTData::ResetPages(TZTFootnoteRefList& Footnotes, Integer& ReleasedHeight, bool,
                                 bool FootnotesChangeHeight) {
  ReleasedHeight = 0;
  RemoveFootnotesOfRange(0, DrawItems.Count() - 1, Footnotes, ReleasedHeight, FootnotesChangeHeight);
  ResetSplitItems();
  FPages.Clear();
  DrawItemNo = 0;
  StartAt = 0;
  Splitting = false;
  EndAt = 0;
  CurPageNo = 0;
  PrevPageInfo = {};
}

Integer TCellPtblZTData::NeededHeight() {
  if (!Turned()) return DocumentHeight;
  return DrawItems.Count() > 0 ? Height : 0;
}

void TCellPtblZTData::GetDrawItemsRange(Integer PageNo, Integer& StartNo, Integer& EndNo, Integer& Part) {
  if (!Turned()) return TRectPtblZTData::GetDrawItemsRange(PageNo, StartNo, EndNo, Part);
  if (!PageExists(PageNo)) {
    StartNo = EndNo = Part = -1;
    return;
  }
  TCustomPrintableZTData::GetDrawItemsRange(PageNo, StartNo, EndNo, Part);
}

Integer TCellPtblZTData::PageContentHeight(Integer PageNo) {
  if (FPages.Count() == 0 || PageNo < 1 || PageNo > FPages.Count()) return DocumentHeight;
  return FPages.Items(PageNo - 1).DocumentHeight;
}

}  // namespace zt
