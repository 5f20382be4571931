// Pagination of the main document into the page records, and the placing of pages on the
// screen.
//
// The main editor is laid out once, at zoom 100, as one long column of the page's text width.
// Cutting that column at page bottoms (keep rules, tables, notes, endnote pages) is not done
// yet: until it is, the whole column is recorded as one page, the way the continuous view
// shows it. Everything else reads only the page records, so the cutting can replace the
// column record below without touching its readers.
#include <algorithm>

#include "pageeditor/nimbara_edit.h"
#include "platform/rtl/sysutils.h"

namespace nmb {

using namespace platform;
using namespace zt;

Integer TNimbaraEdit::GetHeaderOffs() const { return FTopMargin100Pix; }

Integer TNimbaraEdit::GetFooterOffs() const { return FBottomMargin100Pix; }

Integer TNimbaraEdit::CalculatePageCount() {
  if (!FCanCalculatePage) return -1;
  TNMBPageRecords& p = FPages;
  FMaxPosPage = TPoint{0, 0};
  Integer count = 0;
  if (!IsNotReady()) {
    const TCustomZTFormattedData& doc = *FZentrovaEdit->ZTData;
    const Integer width = FZentrovaEdit->MinTextWidth();
    const Integer left = FLeftMargin100Pix;
    const Integer available = FPageHeight100Pix - GetHeaderOffs() - GetFooterOffs();
    const bool empty = doc.DrawItems.Count() == 0;
    // The whole column: from the first line's top to the document's end.
    const Integer top = empty ? 0 : FZentrovaEdit->TopMargin() - 1;
    const Integer bottom = empty ? available : doc.DocumentHeight;
    p.FZTPageRectArray[0] = empty ? TRect{0, 0, width, available} : TRect{left, top, left + width, bottom};
    p.PageStartItemNo[0] = 0;
    p.PageEndItemNo[0] = empty ? -1 : doc.ItemCount() - 1;
    p.PageStartDrawItemNo[0] = empty ? -1 : 0;
    p.PageStartTableItem[0] = p.PageEndTableItem[0] = p.PageEndTableRow[0] = -1;
    p.PageStartTableRow[0] = 0;
    p.PageHeader[0] = 0;
    p.PageFootnoteHeight[0] = 0;
    p.PageFootnoteStart[0] = p.PageFootnoteEnd[0] = nullptr;
    count = 1;
  }
  FPageCountEndNote = 0;
  if (count != FPageCount) {
    FPageCount = count;
    if (OnPageCountChanged) OnPageCountChanged(this);
  }
  if (FViewProperty->FreePosPage() && count > 0) CalculatePagePosition(count);
  OldPageCount = count;
  return count;
}

bool TNimbaraEdit::CalculatePagePosition(Integer pageNo) {
  if (IsNotReady() || pageNo < 1 || pageNo > FPageCount) return false;
  TNMBPageRecords& p = FPages;
  const auto i = static_cast<std::size_t>(pageNo - 1);
  const float gap = PageGap();
  TPoint pos;
  float zoom = FViewProperty->ZoomPercent();
  Integer order = 0;
  if (pageNo == 1) {
    pos = TPoint{static_cast<Integer>(platform::Round(OffsetX())), static_cast<Integer>(platform::Round(OffsetY() + gap))};
  } else {
    const float z = p.PageZoomPercent[i - 1];
    pos = TPoint{p.PagePos[i - 1].x,
                 p.PagePos[i - 1].y + static_cast<Integer>(platform::Round(gap + FPageHeight100Pix * z / 100))};
    zoom = z;
    order = p.UsePageOrders[i - 1];
  }
  p.PagePos[i] = pos;
  p.PageZoomPercent[i] = zoom;
  FMaxPosPage.x = std::max(FMaxPosPage.x, pos.x + static_cast<Integer>(platform::Round(FPageWidth100Pix * zoom / 100)));
  FMaxPosPage.y = std::max(FMaxPosPage.y, pos.y + static_cast<Integer>(platform::Round(FPageHeight100Pix * zoom / 100)));
  if (FPageProperty->UsePageOrders()) {
    p.UsePageOrders[i] = order;
    auto first = p.ListPOrder.begin(), last = first + p.countPO;
    auto at = std::lower_bound(first, last, order);
    if (at == last || *at != order) {
      const auto index = at - first;
      if (p.countPO == static_cast<Integer>(p.ListPOrder.size())) p.ListPOrder.resize(2 * p.ListPOrder.size() + 1);
      p.ListPOrder.insert(p.ListPOrder.begin() + index, order);
      p.ListPOrder.pop_back();
      ++p.countPO;
    }
  }
  return true;
}

void TNimbaraEdit::CalculateAllPagePositions() {
  FPages.countPO = 0;
  for (Integer pageNo = 1; pageNo <= FPageCount; ++pageNo) CalculatePagePosition(pageNo);
}

}  // namespace nmb
