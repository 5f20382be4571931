// Visual order of the pieces of a line in a paragraph with a direction.
#include <iterator>
#include <list>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/char_direction.h"
#include "foundation/text/item_text.h"
#include "layout/lines/line_completion.h"
#include "model/items/zt_text_items.h"

namespace zt {

namespace {

TZTBiDiMode ModeOf(TZTCharDirection c, TZTBiDiMode otherwise) {
  if (c == TZTCharDirection::LeftToRight) return ztbdLeftToRight;
  if (c == TZTCharDirection::RightToLeft) return ztbdRightToLeft;
  return otherwise;
}

// The first and last strong characters decide, so a word piece that begins with a space keeps
// the direction of its letters.
TZTPieceDirections DirectionsOf(TCustomZTFormattedData& data, Integer drawItemNo, TZTBiDiMode b) {
  TZTPieceDirections r{b, b};
  const TZTDrawLineInfo& d = *data.DrawItems[drawItemNo];
  TCustomZTItemInfo* item = data.GetItem(d.ItemNo);
  if (item->StyleNo < 0) return r;
  TFontInfos* fonts = data.GetZTStyle()->TextStyles();
  if (item->StyleNo < fonts->Count()) {
    const TZTBiDiMode own = fonts->Items(item->StyleNo)->BiDiMode();
    if (own != ztbdUnspecified) r.Start = r.End = own;
  }
  if (d.Length <= 0) return r;
  const std::u16string text = ItemTextToString(data.DrawItems.GetString(drawItemNo, data),
                                               item->ItemOptions.IsUnicode(), data.GetItemCodePage2(*item));
  r.Start = ModeOf(FirstStrongDirection(text), r.Start);
  r.End = ModeOf(LastStrongDirection(text), r.End);
  return r;
}

}  // namespace

std::vector<Integer> GetVisualOrder(const std::vector<TZTPieceDirections>& pieces, TZTBiDiMode paraMode) {
  // Each piece goes to the end, the front, or right before or after the piece inserted last, so
  // a linked list keeps long lines linear.
  std::list<Integer> order;
  auto lastIt = order.end();
  TZTBiDiMode run = paraMode;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const TZTBiDiMode dir = pieces[k].Start == run ? run : paraMode;
    run = pieces[k].End;
    const Integer piece = static_cast<Integer>(k);
    if (order.empty()) {
      lastIt = order.insert(order.end(), piece);
    } else if (paraMode == ztbdLeftToRight) {
      lastIt = order.insert(dir == ztbdLeftToRight ? order.end() : lastIt, piece);
    } else if (paraMode == ztbdRightToLeft) {
      lastIt = order.insert(dir == ztbdLeftToRight ? std::next(lastIt) : order.begin(), piece);
    } else {
      lastIt = order.insert(lastIt, piece);
    }
  }
  return std::vector<Integer>(order.begin(), order.end());
}

void OrderLineVisually(TCustomZTFormattedData& data, Integer first, Integer last, TZTBiDiMode b,
                       const TZTScreenAndDevice* sad, Integer firstIndent) {
  TZTDrawLines& d = data.DrawItems;
  // 1. The indentation of a right-to-left paragraph's line goes to the right; the first line's
  // too where hidden items stand before its first shown one.
  if (b == ztbdRightToLeft) {
    TCustomZTItemInfo* item = data.GetItem(d[first]->ItemNo);
    if (d[first]->Offs <= 1 && (!item->SameAsPrev() || data.IsShownParaStart(d[first]->ItemNo))) {
      Integer dx = 0;
      if (item->StyleNo == ztsnListMarker) {
        if (auto* marker = dynamic_cast<TZTNonTextItemInfo*>(item)) dx = ScreenToDeviceX(marker->GetLeftOverhang(), sad);
      } else if (!item->BR()) {
        dx = -firstIndent;
      }
      if (dx != 0)
        for (Integer i = first; i <= last; ++i) d[i]->Left += dx;
    }
  }
  if (first >= last) return;
  // 2-4. Directions and order.
  const Integer n = last - first + 1;
  std::vector<TZTPieceDirections> pieces(n);
  for (Integer k = 0; k < n; ++k) pieces[k] = DirectionsOf(data, first + k, b);
  const std::vector<Integer> order = GetVisualOrder(pieces, b);
  // 5-6. Each piece keeps the gap that preceded it logically.
  std::vector<Integer> gaps(n, 0);
  for (Integer k = 1; k < n; ++k) gaps[k] = d[first + k]->Left - (d[first + k - 1]->Left + d[first + k - 1]->Width);
  Integer x = d[first]->Left;
  for (Integer k : order) {
    TZTDrawLineInfo* di = d[first + k];
    di->Left = x;
    x += di->Width + gaps[k];
  }
}

}  // namespace zt
