// The caret keys: Home, End, the arrows (Ctrl: words, paragraphs), Page Up and Page Down.
// Vertical moves keep the remembered x of the root document, so that the caret holds its
// column over short lines; list markers are never a caret place.
#include <algorithm>
#include <optional>
#include <string>

#include "editor/edit_data.h"
#include "editor/item_queries.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "layout/selection.h"

namespace zt {
namespace {

constexpr platform::Word kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

bool IsMarkerDI(TZTEditZTData& data, Integer drawItemNo) {
  return drawItemNo >= 0 && drawItemNo < data.DrawItems.Count() &&
         data.GetItem(data.DrawItems[drawItemNo]->ItemNo)->StyleNo == ztsnListMarker;
}

}  // namespace

// ---- Helpers of the moves.

namespace {

// The caret goes to drawing item di at offset offs (drawing-item terms) and its line is rebuilt.
void CaretTo(TZTEditZTData& data, Integer di, Integer offs) {
  data.CaretDrawItemNo = di;
  data.OnChangeCaretLine(offs - 2);
}

void Finish(TZTEditZTData& data, bool shift) {
  if (shift) data.UpdateSelectionEnd();
  data.ChangeCaret(false, true, false, false);
}

bool CaretReady(TZTEditZTData& data) {
  return data.CaretOffs >= 0 && data.CaretOffs < data.CharEnds.Count() && data.DrawItems.Count() > 0;
}

// Shift+arrow with a partially selected item (a table with selected cells): the item moves its
// own selection.
bool PassedToPartial(TZTEditZTData& data, bool shift, platform::Word key) {
  if (!shift) return false;
  TCustomZTItemInfo* partial = data.PartialSelectedItem();
  if (!partial) return false;
  partial->KeyDown(key, true);
  return true;
}

bool ParagraphSelecting(TZTEditZTData& data, bool shift) {
  TZTStyle* style = data.GetZTStyle();
  return shift && style && style->SelectionMode() == ztsmParagraph && IsMultiParagraphSelection(data);
}

// The first drawing item of the caret line, its list marker included.
Integer LineFirst(TZTEditZTData& data) {
  Integer first = 0, last = 0;
  GetLineDrawItemRange(data, data.CharEnds.Items(0).DrawItemNo, first, last);
  return first;
}

// Moves the caret to an item position, rebuilding the line when it is another one.
void CaretToItemPos(TZTEditZTData& data, Integer itemNo, Integer offs) {
  Integer di = 0, dOffs = 0;
  Item2DrawItem(data, itemNo, offs, di, dOffs, ztdpBetterBelow);
  CaretTo(data, di, dOffs);
}

// The x that vertical moves keep: the remembered one, else the caret's (then remembered).
Integer MovingX(TZTEditZTData& data, bool ctrl) {
  const Integer caretX = data.CharEnds.Items(data.CaretOffs).X;
  if (ctrl) return caretX;
  Integer x = data.GetUpDownMovingX();
  if (x == ZTNoUpDownMovingX) {
    x = caretX;
    data.SetUpDownMovingX(x);
  }
  return x;
}

// The caret goes to the place under (x, y) of a vertical move. With enterFrom, an item under x
// may take the caret instead (a table opens a cell).
void CaretToPoint(TZTEditZTData& data, Integer x, Integer y, bool shift,
                  std::optional<TZTEnterDirection> enterFrom = std::nullopt) {
  Integer no = -1, offs = -1;
  FindDrawItemForSel(data, x, y, no, offs, false, false, true, false);
  if (no < 0) return;
  if (enterFrom) {
    const TZTDrawLineInfo* d = data.DrawItems[no];
    if (x >= d->Left && x < d->Left + d->Width && data.GetItem(d->ItemNo)->EnterItem(*enterFrom, x - d->Left)) return;
  }
  if (IsMarkerDI(data, no) && no + 1 < data.DrawItems.Count()) {
    ++no;
    offs = data.GetOffsBeforeDrawItem(no);
  }
  CaretTo(data, no, offs);
  Finish(data, shift);
}

}  // namespace

// ---- Home and End.

bool TZTEditZTData::OnHomePress(bool Shift, bool Ctrl) {
  if (!CaretReady(*this)) return Ctrl;
  if (Ctrl)
    CaretTo(*this, 0, GetOffsBeforeDrawItem(0));
  else
    CaretOffs = 0;
  Finish(*this, Shift);
  return Ctrl;
}

bool TZTEditZTData::OnEndPress(bool Shift, bool Ctrl) {
  if (!CaretReady(*this)) return Ctrl;
  if (Ctrl) {
    const Integer last = DrawItems.Count() - 1;
    CaretTo(*this, last, GetOffsAfterDrawItem(last));
  }
  CaretOffs = CharEnds.Count() - 1;
  Finish(*this, Shift);
  return Ctrl;
}

// ---- Left and Right.

bool TZTEditZTData::OnLeftPress(bool Shift, bool Ctrl) {
  if (!CaretReady(*this)) return false;
  if (PassedToPartial(*this, Shift, kLeft)) return false;
  if (ParagraphSelecting(*this, Shift)) {
    MoveCaretToTheBeginningOfThePrevParagraph(true);
    return false;
  }
  const Integer itemNo = DrawItems[CharEnds.Items(CaretOffs).DrawItemNo]->ItemNo;
  TCustomZTItemInfo* item = GetItem(itemNo);
  const Integer P = GetCaretItemOffs(CaretOffs);
  if (!Ctrl || item->StyleNo < 0 || P <= GetOffsBeforeItem(itemNo)) {
    if (CaretOffs > 0) {
      // An item the caret would pass may take it (a table opens its last cell).
      if (!Shift && !Ctrl && item->EnterItem(ztedRight, 0)) return false;
      --CaretOffs;
    } else {
      Integer prev = CharEnds.Items(0).DrawItemNo - 1;
      if (prev < 0) return true;
      if (IsMarkerDI(*this, prev)) {
        if (prev == 0) return true;
        --prev;
      }
      CaretTo(*this, prev, GetOffsAfterDrawItem(prev));
    }
    Finish(*this, Shift);
    return false;
  }
  // A word back: past the character before the caret, then to the first word boundary.
  const std::u16string text = ItemChars(*item);
  const platform::Cardinal codePage = GetItemCodePage2(*item);
  auto delimiter = [&](Integer p) { return IsDelimiter(item->ItemText, p, item->ItemOptions, codePage); };
  Integer pos = P - 1;
  while (pos > 1) {
    const Integer p = pos - 1, q = pos;  // the characters around the boundary, from 1
    if ((delimiter(p) && !delimiter(q)) || (!delimiter(p) && delimiter(q) && text[q - 1] != u' ')) break;
    --pos;
  }
  CaretToItemPos(*this, itemNo, std::max<Integer>(pos, 1));
  Finish(*this, Shift);
  return false;
}

bool TZTEditZTData::OnRightPress(bool Shift, bool Ctrl) {
  if (!CaretReady(*this)) return false;
  if (PassedToPartial(*this, Shift, kRight)) return false;
  if (ParagraphSelecting(*this, Shift)) {
    MoveCaretToTheEndOfTheNextParagraph(true);
    return false;
  }
  // One position right (to the start of the next drawing item at a line end).
  if (CaretOffs < CharEnds.Count() - 1) {
    // An item the caret would pass may take it (a table opens its first cell).
    if (!Shift && !Ctrl && GetItem(DrawItems[CharEnds.Items(CaretOffs).DrawItemNo]->ItemNo)->EnterItem(ztedLeft, 0))
      return false;
    ++CaretOffs;
  } else {
    Integer next = CharEnds.Last().DrawItemNo + 1;
    if (IsMarkerDI(*this, next)) ++next;
    if (next >= DrawItems.Count()) return true;
    CaretTo(*this, next, GetOffsBeforeDrawItem(next));
  }
  if (Ctrl) {
    const Integer itemNo = DrawItems[CharEnds.Items(CaretOffs).DrawItemNo]->ItemNo;
    TCustomZTItemInfo* item = GetItem(itemNo);
    const Integer P = GetCaretItemOffs(CaretOffs);
    if (item->StyleNo >= 0 && P > GetOffsBeforeItem(itemNo)) {
      const std::u16string text = ItemChars(*item);
      const Integer length = static_cast<Integer>(text.size());
      const platform::Cardinal codePage = GetItemCodePage2(*item);
      auto delimiter = [&](Integer p) { return IsDelimiter(item->ItemText, p, item->ItemOptions, codePage); };
      Integer p = P;  // the character after the caret, from 1
      while (p <= length) {
        const bool prevSpace = text[p - 2] == u' ', space = text[p - 1] == u' ';
        if ((prevSpace && !space) || (delimiter(p - 1) && !delimiter(p)) || (!delimiter(p - 1) && delimiter(p) && !space))
          break;
        ++p;
      }
      if (p != P) CaretToItemPos(*this, itemNo, p);
    }
  }
  Finish(*this, Shift);
  return false;
}

// ---- Up and Down.

bool TZTEditZTData::OnUpPress(bool Shift, bool Ctrl) {
  if (!CaretReady(*this)) return false;
  if (PassedToPartial(*this, Shift, kUp)) return false;
  const Integer lineFirst = LineFirst(*this);
  auto toParagraphStart = [&] {
    Integer start = CharEnds.Items(CaretOffs).DrawItemNo;
    if (CaretOffs == 0) {
      start = CharEnds.Items(0).DrawItemNo - 1;
      if (IsMarkerDI(*this, start)) --start;
    }
    start = std::max<Integer>(start, 0);
    while (start > 0 && !IsDrawItemParaStart(*this, start)) --start;
    if (IsMarkerDI(*this, start) && start + 1 < DrawItems.Count()) ++start;
    CaretTo(*this, start, GetOffsBeforeDrawItem(start));
    Finish(*this, Shift);
  };
  // On the first line (or one whose list marker is the document's first drawing item).
  if (lineFirst == 0 || (lineFirst == 1 && IsMarkerDI(*this, 0))) {
    if (!Shift || CaretOffs == 0) {
      if (Ctrl)
        toParagraphStart();
      else
        ScrollTo(0, true);
    } else {
      CaretOffs = 0;
      Finish(*this, Shift);
    }
    return true;
  }
  if (ParagraphSelecting(*this, Shift)) {
    MoveCaretToTheBeginningOfThePrevParagraph(true);
    return false;
  }
  if (Ctrl) {
    toParagraphStart();
    return false;
  }
  const Integer x = MovingX(*this, Ctrl);
  Integer T = lineFirst - 1;
  if (IsMarkerDI(*this, T)) --T;
  CaretToPoint(*this, x, DrawItems[T]->Top + 1, Shift, Shift ? std::nullopt : std::optional(ztedBottom));
  return false;
}

bool TZTEditZTData::OnDownPress(bool Shift, bool Ctrl) {
  if (!CaretReady(*this)) return false;
  if (PassedToPartial(*this, Shift, kDown)) return false;
  const Integer lineLast = CharEnds.Last().DrawItemNo;
  const Integer count = DrawItems.Count();
  auto toNextParagraph = [&] {
    Integer i = CharEnds.Items(CaretOffs).DrawItemNo + 1;
    while (i < count && !IsDrawItemParaStart(*this, i)) ++i;
    if (i < count) {
      if (IsMarkerDI(*this, i) && i + 1 < count) ++i;
      CaretTo(*this, i, GetOffsBeforeDrawItem(i));
    } else {
      CaretTo(*this, count - 1, GetOffsAfterDrawItem(count - 1));
      CaretOffs = CharEnds.Count() - 1;
    }
    Finish(*this, Shift);
  };
  if (lineLast == count - 1) {
    if (!Shift || CaretOffs == CharEnds.Count() - 1) {
      if (Ctrl)
        toNextParagraph();
      else
        ScrollTo(DocumentHeight, true);
    } else {
      CaretOffs = CharEnds.Count() - 1;
      Finish(*this, Shift);
    }
    return true;
  }
  if (ParagraphSelecting(*this, Shift)) {
    MoveCaretToTheEndOfTheNextParagraph(true);
    return false;
  }
  if (Ctrl) {
    toNextParagraph();
    return false;
  }
  const Integer x = MovingX(*this, Ctrl);
  const TZTDrawLineInfo* next = DrawItems[lineLast + 1];
  CaretToPoint(*this, x, next->Top - next->GetExtraSpaceAbove() + 1, Shift,
               Shift ? std::nullopt : std::optional(ztedTop));
  return false;
}

// ---- Page Up and Page Down.

void TZTEditZTData::OnPgUpPress(bool Shift) {
  if (!CaretReady(*this)) return;
  const Integer x = MovingX(*this, false);
  const Integer height = GetHeight();
  const Integer caretDI = CharEnds.Items(CaretOffs).DrawItemNo;
  for (Integer y = GetVOffs() - 3 * height / 4; y > 0; y -= std::max<Integer>(height / 2, 1)) {
    Integer no = -1, offs = -1;
    FindDrawItemForSel(*this, x, y, no, offs, false, false, true, false);
    if (no >= 0 && no < caretDI) {
      CaretToPoint(*this, x, y, Shift);
      return;
    }
  }
  OnHomePress(Shift, true);
}

void TZTEditZTData::OnPgDownPress(bool Shift) {
  if (!CaretReady(*this)) return;
  const Integer x = MovingX(*this, false);
  const Integer height = GetHeight();
  const Integer caretDI = CharEnds.Items(CaretOffs).DrawItemNo;
  for (Integer y = GetVOffs() + 3 * height / 4; y < DocumentHeight; y += std::max<Integer>(height / 2, 1)) {
    Integer no = -1, offs = -1;
    FindDrawItemForSel(*this, x, y, no, offs, false, false, true, false);
    if (no > caretDI) {
      if (IsMarkerDI(*this, no) && no + 1 < DrawItems.Count()) {
        ++no;
        offs = GetOffsBeforeDrawItem(no);
      }
      CaretTo(*this, no, offs);
      if (Shift) UpdateSelectionEnd();
      ChangeCaret(false, false, false, false);
      ScrollTo(DrawItems[no]->Top, true);
      return;
    }
  }
  OnEndPress(Shift, true);
}

// ---- By paragraphs (Shift with paragraph selection).

void TZTEditZTData::MoveCaretToTheBeginningOfThePrevParagraph(bool Select) {
  if (!CaretReady(*this)) return;
  auto paraStart = [&](Integer i) {
    while (i > 0 && !IsDrawItemParaStart(*this, i)) --i;
    return i;
  };
  Integer i = paraStart(CharEnds.Items(CaretOffs).DrawItemNo);
  if (i > 0) i = paraStart(i - 1);
  if (IsMarkerDI(*this, i) && i + 1 < DrawItems.Count()) ++i;
  CaretTo(*this, i, GetOffsBeforeDrawItem(i));
  Finish(*this, Select);
}

void TZTEditZTData::MoveCaretToTheEndOfTheNextParagraph(bool Select) {
  if (!CaretReady(*this)) return;
  const Integer count = DrawItems.Count();
  auto paraEnd = [&](Integer i) {
    while (i + 1 < count && !IsDrawItemParaStart(*this, i + 1)) ++i;
    return i;
  };
  Integer i = paraEnd(CharEnds.Items(CaretOffs).DrawItemNo);
  if (i + 1 < count) i = paraEnd(i + 1);
  CaretTo(*this, i, GetOffsAfterDrawItem(i));
  CaretOffs = std::max<Integer>(CaretOffs, 0);
  Finish(*this, Select);
}

}  // namespace zt
