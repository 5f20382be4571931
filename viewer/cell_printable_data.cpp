// Pagination of a table cell printed over several pages.
#include "viewer/cell_printable_data.h"

namespace zt {

bool TCellPtblZTData::FormatNextPage(Integer& MaxHeight, bool FootnotesChangeHeight) {
  if (Finished()) return false;
  if (CurPageNo == 0) FPages.Clear();
  PrevPageInfo = {DrawItemNo, StartAt, Splitting, EndAt, FPages.Count()};
  TZTPaginationState st;
  st.i = DrawItemNo;
  st.StartAt = StartAt;
  st.Splitting = Splitting;
  st.MaxHeight = MaxHeight;
  TCustomMultiPagePtblZTData::FormatNextPage(st);
  DrawItemNo = st.i;
  StartAt = st.StartAt;
  Splitting = st.Splitting;
  MaxHeight = st.MaxHeight;
  ++CurPageNo;
  return true;
}

void TCellPtblZTData::UnformatLastPage(Integer& ReleasedHeight, bool FootnotesChangeHeight) {
  ReleasedHeight = 0;
  if (CurPageNo == 0) return;
  if (CurPageNo == 1) return ResetPages(ReleasedHeight, false, FootnotesChangeHeight);
  ReleasedHeight = RemovePageFootnotes(CurPageNo, FootnotesChangeHeight);
  DrawItemNo = PrevPageInfo.DrawItemNo;
  StartAt = PrevPageInfo.StartAt;
  Splitting = PrevPageInfo.Splitting;
  EndAt = PrevPageInfo.EndAt;
  FPages.Truncate(PrevPageInfo.PagesCount);
  --CurPageNo;
}

void TCellPtblZTData::ResetPages(Integer& ReleasedHeight, bool, bool FootnotesChangeHeight) {
  ReleasedHeight = 0;
  for (Integer p = 1; p <= CurPageNo; ++p) ReleasedHeight += RemovePageFootnotes(p, FootnotesChangeHeight);
  ResetSplitItems();
  FPages.Clear();
  DrawItemNo = 0;
  StartAt = 0;
  Splitting = false;
  EndAt = 0;
  CurPageNo = 0;
  PrevPageInfo = {};
}

Integer TCellPtblZTData::PageContentHeight(Integer PageNo) {
  if (FPages.Count() == 0 || PageNo < 1 || PageNo > FPages.Count()) return DocumentHeight;
  return FPages.Items(PageNo - 1).DocumentHeight;
}

}  // namespace zt
