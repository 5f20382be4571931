// Non-text items in lines: rectangular items on the line, full-line items on lines of their own.
#include <algorithm>
#include <cstdint>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/lines/line_layout.h"
#include "model/items/list_marker_items.h"
#include "model/items/tab_items.h"
#include "model/items/zt_text_items.h"

namespace zt {

void TZTLineLayout::LayOutItem(Integer itemNo, const std::u16string& display, const std::u16string& raw) {
  if (data_.IsShownFromNewLine(itemNo)) {
    st_.ExplicitLineStart = true;
    st_.SpaceDropped = false;
  }
  TCustomZTItemInfo* item = data_.GetItem(itemNo);
  if (item->StyleNo >= 0) return LayOutText(itemNo, display, raw);
  if (dynamic_cast<TZTRectItemInfo*>(item)) return PlaceNonTextItem(itemNo);
  PlaceFullLineItem(itemNo);
}

namespace {

struct TSized {
  Integer width = 0, height = 0, hShift = 0, desc = 0;
  // The item measured itself on the pass's canvas: its descent is in the pass's pixels like
  // its size (device pixels when printing), not in screen pixels.
  bool measuredOnCanvas = false;
};

TSized SizeItem(TCustomZTFormattedData& data, TCustomZTItemInfo* item, TZTDrawLineInfo* d, Integer docWidth,
                const TZTScreenAndDevice* sad, platform::TCanvas* canvas, const TZTLineLayoutState& st) {
  TSized s;
  if (!data.SharesItems()) item->Unhiding(&data);
  item->OnDocWidthChange(docWidth, d, data.GetFlags().Contains(ztflPrinting), canvas, &data, sad, s.hShift, s.desc,
                         st.NoCaching, st.Reformatting, false);
  if (item->GetBoolValueEx(ztbpActualPrintSize, data.GetZTStyle())) {
    s.measuredOnCanvas = true;
    s.width = d->Width;
    s.height = d->Height;
  } else if (auto* nt = dynamic_cast<TZTNonTextItemInfo*>(item)) {
    // A document laid out for a printer places items at the device's size, as they print.
    const bool printing = data.GetFlags().Contains(ztflPrinting) && sad;
    s.width = printing ? nt->GetWidthEx(data.GetZTStyle(), sad) : nt->GetWidth(data.GetZTStyle());
    s.height = printing ? nt->GetHeightEx(data.GetZTStyle(), sad) : nt->GetHeight(data.GetZTStyle());
  }
  return s;
}

}  // namespace

std::unique_ptr<TZTDrawLineInfo> TZTLineLayout::NewNonTextDrawItem(TCustomZTItemInfo& item, const TParaInfo& para) {
  // A document laid out for printing lets items bring drawing items that can be split over pages.
  if (data_.GetFlags().Contains(ztflAllowCustomDrawItems) && sad_)
    if (auto d = item.CreatePrintingDrawItem(&data_, para, *sad_)) return d;
  return data_.GetStandardDrawLineInfoClass(item, para).create();
}

void TZTLineLayout::PlaceFullLineItem(Integer itemNo) {
  TCustomZTItemInfo* item = data_.GetItem(itemNo);
  // 1-2. The line before is finished; paragraph spacing.
  st_.Baseline += CompleteLine(true);
  st_.ClearIgnore.Clear();
  if (itemNo > 0) {
    const Integer prev = data_.GetPrevShownItemNo(itemNo);
    if (prev >= 0) st_.Below += DevY(Para(prev)->SpaceAfter());
  }
  TParaInfo* p = Para(itemNo);
  Integer left = 0, right = 0;
  const bool ignorePara = item->GetBoolValue(ztbpIgnorePara);
  if (ignorePara) {
    st_.Below += DevY(style_->ParaStyles()->Items(0)->SpaceBefore());
  } else {
    st_.Below += DevY(p->SpaceBefore());
    left = DevX(p->LeftIndent());
    right = DevX(p->RightIndent());
    Integer first = 0;
    FitIndentsToEdges(data_.TextWidth, LeftMargin(), RightMargin(), false, left, right, first);
  }
  // 3. The line box.
  Integer y = st_.Baseline + st_.Below;
  st_.LineWidth = data_.TextWidth - left - right;
  st_.LineLeft = LeftMargin() + left;
  st_.LineStart = st_.Count;
  Integer floatDy = 0;
  if (st_.Floats.Count() > 0) {
    const Integer minLeft = st_.LineLeft, maxRight = st_.LineLeft + st_.LineWidth;
    floatDy = FitBesideFloats(itemNo, y, st_.LineLeft, st_.LineWidth, minLeft, maxRight);
    y += floatDy;
  }
  st_.OnlyFloatsSoFar = false;
  st_.HasFloatingItems = false;
  // 4. Size.
  auto d = NewNonTextDrawItem(*item, *p);
  const TSized s = SizeItem(data_, item, d.get(), st_.LineWidth, sad_, canvas_, st_);
  if (item->GetBoolValue(ztbpDrawingChangesFont)) st_.CurrentStyle = -1;
  d->Width = s.width;
  d->Height = s.height;
  // 5. Horizontal position.
  Integer x = st_.LineLeft;
  if (ignorePara) {
    x += std::max<Integer>(0, (st_.LineWidth - s.width) / 2);
  } else if (p->Alignment() == ztaRight) {
    x += st_.LineWidth - s.width;
  } else if (p->Alignment() == ztaCenter) {
    x += std::max<Integer>(0, (st_.LineWidth - s.width) / 2);
  }
  d->Left = x + s.hShift;
  d->Top = y;
  d->ItemNo = itemNo;
  d->FromNewLine = true;
  d->FromNewPara = true;
  d->FloatingAboveUsed = floatDy != 0 || st_.Floats.Count() > 0;
  Insert(std::move(d), item, itemNo);
  // 7.
  st_.Baseline += st_.Below + s.height + floatDy;
  st_.Ascent = s.height;
  st_.Below = 0;
  st_.ExplicitLineStart = false;
}

void TZTLineLayout::PlaceNonTextItem(Integer itemNo) {
  auto* item = static_cast<TZTRectItemInfo*>(data_.GetItem(itemNo));
  TParaInfo* p = Para(itemNo);
  const bool lineStart = data_.IsShownFromNewLine(itemNo);
  // 1-2. Size.
  auto d = NewNonTextDrawItem(*item, *p);
  Integer left = DevX(p->LeftIndent()), right = DevX(p->RightIndent()), first = DevX(p->FirstIndent());
  FitIndentsToEdges(data_.TextWidth, LeftMargin(), RightMargin(), RightToLeft(itemNo), left, right, first);
  TSized s = SizeItem(data_, item, d.get(), data_.TextWidth - left - right - first, sad_, canvas_, st_);
  if (item->GetBoolValue(ztbpDrawingChangesFont)) st_.CurrentStyle = -1;
  const bool floating = item->GetBoolValue(ztbpFloating);
  if (floating) {
    s.width = 0;
    s.height = 1;
    s.desc = 0;
  } else if (!s.measuredOnCanvas) {
    s.desc = ScreenToDeviceY(s.desc, sad_);
  }
  const bool isTab = item->StyleNo == ztsnTab;
  if (isTab && st_.PendingTab >= 0) completer_.CompletePendingTab(data_, st_);
  // 4. Vertical shift.
  Integer vShift = 0;
  if (!floating) {
    const Integer ass = item->GetAssociatedTextStyleNo();
    if (ass >= 0) {
      vShift = measurer_.SelectStyle(ass).VerticalOffset;
      st_.CurrentStyle = -1;
    } else {
      vShift = item->VShiftAbs ? DevY(item->VShift) : static_cast<Integer>(
                                                          static_cast<long long>(s.height) * item->VShift / 100);
    }
  }
  // 5. Height above the baseline.
  Integer a = s.height - s.desc;
  bool absAligned = false;
  switch (item->VAlign) {
    case ztvaMiddle:
      a = s.height / 2;
      break;
    case ztvaAbsTop:
    case ztvaAbsBottom:
    case ztvaAbsMiddle:
      a = 0;
      absAligned = true;
      st_.HasAbsAlignedItems = true;
      break;
    default:
      break;
  }
  // 3 and 7. A tab takes its width from the next tab stop.
  auto tabWidth = [&](Integer left) {
    Integer position = 0;
    std::string leader;
    TZTTabAlign align = zttaLeft;
    style_->GetNextTab(std::max<Integer>(0, PassParaNo(data_, st_, itemNo)), left, *sad_, position, leader, align,
                       p->BiDiMode(), st_.LeftIndent, st_.RightIndent);
    if (auto* tab = dynamic_cast<TZTTabItemInfo*>(item)) tab->Leader.assign(leader.begin(), leader.end());
    return std::pair<Integer, TZTTabAlign>(position, align);
  };
  if (isTab) {
    auto [position, align] = tabWidth(st_.LineLeft + st_.X);
    s.width = std::max<Integer>(0, position - st_.LineLeft - st_.X);
    if (st_.LineWidth >= position - st_.LineLeft && align != zttaLeft) s.width = 0;
  }
  // 6. Stay on the line or start a new one.
  const bool fits = st_.LineWidth >= s.width + st_.X &&
                    (st_.MaxLineChars < 1 || st_.LineChars != st_.MaxLineChars);
  const Integer prevShown = data_.GetPrevShownItemNo(itemNo);
  const bool afterMarker = prevShown >= 0 && data_.GetItemStyle(prevShown) == ztsnListMarker;
  if (!lineStart && (fits || !Wraps(p) || afterMarker)) {
    RaiseLine(a + vShift);
    d->Top = st_.Baseline - a - vShift;
    if (!absAligned) st_.Below = std::max(st_.Below, s.height - a - vShift);
    d->FromNewLine = false;
    if (st_.Count > 0) d->FloatingAboveUsed = data_.DrawItems[st_.Count - 1]->FloatingAboveUsed;
    st_.LineChars += 1;
  } else {
    if (!lineStart) st_.ExplicitLineStart = false;
    StartNewLine(itemNo, !st_.ExplicitLineStart);
    if (absAligned) st_.HasAbsAlignedItems = true;  // the new line holds it
    d->FloatingAboveUsed = st_.MovedByFloats || st_.Floats.Count() > 0;
    d->FromNewLine = true;
    d->FromNewPara = lineStart;
    st_.Ascent = a + vShift;
    Integer top = st_.Baseline + st_.Below;
    if (st_.ForcedAscent > 0 && (st_.ForcedExact || st_.Ascent < st_.ForcedAscent)) {
      top += st_.ForcedAscent - st_.Ascent;
      st_.Ascent = st_.ForcedAscent;
    }
    st_.Baseline += st_.Below + st_.Ascent;
    d->Top = top;
    st_.Below = absAligned ? 0 : s.height - a - vShift;  // its own descent, also under a forced ascent
    st_.LineChars = 1;
  }
  ApplyForcedDescent();
  d->Left = st_.LineLeft + st_.X + s.hShift;
  auto* marker = dynamic_cast<TZTMarkerItemInfo*>(item);
  bool tabFollows = marker && marker->TabFollows();
  // Where the line ends, seen from the marker's left end: the text after the marker must start
  // before it, or the text's first letters go beside the page.
  const std::int64_t lineEnd = std::int64_t{st_.LineLeft} + st_.LineWidth - d->Left;
  if (marker && d->FromNewLine && marker->RoomWidth() > 0) {
    // The edge moved the marker in: its room up to the text's indent is that much shorter, and
    // the text stays at its indent. A text indent the line cannot hold (a hanging indent wider
    // than the page) is not applied, as the lines after it drop indents that leave no room.
    Integer cut = std::clamp(st_.EdgeRaise, 0, marker->RoomWidth());
    if (s.width - cut >= lineEnd) cut = marker->RoomWidth();
    s.width -= cut;
    tabFollows = cut == marker->RoomWidth();
  }
  // A marker that reaches the text's indent is followed by its tab: the text goes on at the
  // next tab stop the line holds, the paragraph's own or else a default one.
  if (tabFollows) {
    const Integer textStart = d->Left + s.width;
    for (const Integer stop :
         {tabWidth(textStart).first, style_->GetNextDefaultTab(textStart, *sad_, p->BiDiMode() == ztbdRightToLeft,
                                                                st_.LeftIndent, st_.RightIndent)}) {
      const Integer tab = std::max<Integer>(0, stop - textStart);
      if (std::int64_t{s.width} + tab >= lineEnd) continue;
      s.width += tab;
      break;
    }
  }
  if (isTab) {
    auto [position, align] = tabWidth(d->Left);
    if (align == zttaLeft) {
      s.width = std::max<Integer>(0, position - d->Left);
    } else {
      s.width = align == zttaRight ? 0
                                   : std::max<Integer>(0, position - d->Left + position - st_.LineLeft - st_.LineWidth);
      st_.PendingTab = st_.Count;
      st_.PendingTabAlign = align;
      st_.PendingTabPos = position;
    }
  }
  if (auto* tab = dynamic_cast<TZTTabItemInfo*>(item)) {
    tab->DrawWidth = s.width;
    tab->DrawHeight = s.height;
  }
  // 8.
  st_.X += s.width + s.hShift;
  d->ItemNo = itemNo;
  d->Width = s.width;
  d->Height = s.height;
  d->Offs = d->Length = 0;
  if (!floating) st_.OnlyFloatsSoFar = false;
  else st_.HasFloatingItems = true;
  if (item->GetBoolValueEx(ztbpJump, style_)) item->JumpID = data_.nJmps++;
  Insert(std::move(d), item, itemNo);
  if (floating && st_.OnlyFloatsSoFar) PlaceBoxAtLineTop();
  st_.ExplicitLineStart = false;
}

void TZTLineLayout::AddJustifiedWords(Integer itemNo, Integer offs, Integer length, bool newLine) {
  // Spaces of the raw text: shown special characters replace them in the display text.
  const std::u16string& text = *raw_;
  Integer start = offs - 1;
  const Integer end = start + length;
  while (start < end) {
    Integer next = start + 1;
    while (next < end && text[next] != u' ') ++next;
    AddTextDrawItem(itemNo, start + 1, next - start, PieceWidth(start, next - start), newLine);
    newLine = false;
    start = next;
  }
}

}  // namespace zt
