#include "layout/lines/float_boxes.h"

#include <algorithm>

#include "model/items/zt_text_items.h"

namespace zt {

void PlaceFloatingBox(TCustomZTFormattedData& data, TZTLineLayoutState& st, const TZTScreenAndDevice* sad,
                      Integer& y, Integer dItemNo) {
  TZTFloatingDrawLineInfo* box = AsFloating(data.DrawItems[dItemNo]);
  if (!box) return;
  auto* item = dynamic_cast<TZTRectItemInfo*>(data.GetItem(box->ItemNo));
  if (!item) return;
  TZTStyle* style = data.GetZTStyle();
  box->FloatTop = y;
  box->FloatType = item->VAlign == ztvaRight ? ztdifRight : ztdifLeft;
  // A document laid out for a printer takes the box at the device's size, as it prints.
  const bool printing = data.GetFlags().Contains(ztflPrinting) && sad;
  box->FloatWidth = printing ? item->GetWidthEx(style, sad) : item->GetWidth(style);
  box->FloatHeight = printing ? item->GetHeightEx(style, sad) : item->GetHeight(style);
  box->FloatLeft = st.MinLeft;
  Integer width = st.MaxRight - st.MinLeft;
  const bool pageBreak = item->PageBreakBefore();
  st.Floats.AdjustLineSize(st.MinLeft, box->FloatWidth, st.MaxRight, box->FloatTop, box->FloatLeft, width, false,
                           item->ClearLeft() || pageBreak, item->ClearRight() || pageBreak, &st.ClearIgnore);
  y = box->FloatTop;
  // A right box goes to the right end of the free space; one wider than the text stays at the left.
  if (box->FloatType == ztdifRight) box->FloatLeft = std::max(st.MinLeft, box->FloatLeft + width - box->FloatWidth);
  st.Floats.Add(box);
  st.ClearIgnore.Add(box);
}

}  // namespace zt
