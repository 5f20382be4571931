/*
 * Finishes a line whose drawing items already have positions, changing them in place. CompleteLine
 * takes the last run of drawing items as the line, measures the free space, places absolutely
 * aligned items and applies the paragraph's line spacing. It then shifts or justifies the pieces,
 * orders them visually and settles the floating items. The order matters, because later steps read
 * the tops and extra space that earlier ones set. CompletePendingTab widens a tab whose width
 * depends on the text after it.
 */
#include "layout/lines/line_completion.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/lines/float_boxes.h"
#include "model/items/tab_items.h"
#include "model/items/zt_text_items.h"

namespace zt {

namespace {

// Percent spacing of absurd values would overflow the document height.
constexpr long long kMaxExtra = 1 << 24;

// The cast gives null for an item of another kind, which then counts as not aligned.
// PlaceAbsAlignedItems relies on this test for its static_cast.
bool IsAbsAligned(TCustomZTItemInfo* item) {
  auto* r = dynamic_cast<TZTRectItemInfo*>(item);
  return r && (r->VAlign == ztvaAbsTop || r->VAlign == ztvaAbsBottom || r->VAlign == ztvaAbsMiddle);
}

// True when text drawing item d begins with a space (raw item text).
bool StartsWithSpace(const TCustomZTItemInfo& item, const TZTDrawLineInfo& d) {
  if (item.StyleNo < 0 || d.Length <= 0 || d.Offs < 1) return false;
  const std::string& t = item.ItemText;
  // Offs counts from 1. A Unicode item has two bytes a character, low byte first, so Offs 3 reads
  // bytes 4 and 5. The high byte must be 0, or U+0120 would pass for a space.
  const std::size_t i = static_cast<std::size_t>(d.Offs - 1);
  if (item.ItemOptions.IsUnicode()) return 2 * i + 1 < t.size() && t[2 * i] == ' ' && t[2 * i + 1] == 0;
  return i < t.size() && t[i] == ' ';
}

// Starts inverted, so that the first Add sets both bounds; items at 10 to 30 and 5 to 20 give 5 to
// 30. While Empty holds, bottom - top would overflow.
struct TLineBox {
  Integer top = INT_MAX, bottom = INT_MIN;
  void Add(const TZTDrawLineInfo& d) {
    top = std::min(top, d.Top);
    bottom = std::max(bottom, d.Top + d.Height);
  }
  bool Empty() const { return top > bottom; }
};

// Places the line's items aligned to its top, bottom or middle; returns how far they reach below
// the line box.
Integer PlaceAbsAlignedItems(TCustomZTFormattedData& data, const TZTLineLayoutState& st, Integer first, Integer last,
                             TZTLineSpacingType type) {
  TZTDrawLines& d = data.DrawItems;
  TLineBox box;
  if (type == ztlsLineHeightExact || type == ztlsLineHeightAtLeast) {
    // A forced line height sets the box around the baseline. For the at-least type, the loop below
    // may still enlarge it.
    box.top = st.Baseline - st.ForcedAscent;
    box.bottom = st.Baseline + st.ForcedDescent;
  } else {
    // Starting from a real position gives a usable box even when the line holds only absolutely
    // aligned items.
    box.top = box.bottom = d[first]->Top;
  }
  if (type != ztlsLineHeightExact)
    for (Integer i = first; i <= last; ++i)
      if (!IsAbsAligned(data.GetItem(d[i]->ItemNo))) box.Add(*d[i]);
  Integer highest = INT_MAX;
  for (Integer i = first; i <= last; ++i) {
    auto* item = data.GetItem(d[i]->ItemNo);
    if (!IsAbsAligned(item)) continue;
    switch (static_cast<TZTRectItemInfo*>(item)->VAlign) {
      case ztvaAbsTop:
        d[i]->Top = box.top;
        break;
      case ztvaAbsBottom:
        d[i]->Top = box.bottom - d[i]->Height;
        break;
      default:
        d[i]->Top = (box.top + box.bottom - d[i]->Height) / 2;
        break;
    }
    highest = std::min(highest, d[i]->Top);
  }
  if (highest < box.top && type != ztlsLineHeightExact) {
    // An item reaching above the box pushes the whole line down. With a box of 100 to 120 and a
    // bottom-aligned item 50 high, the item's Top is 70 and everything moves by 30.
    const Integer dy = box.top - highest;
    for (Integer i = first; i <= last; ++i) d[i]->Top += dy;
  }
  // The box did not move with the items, so the result includes that shift: the item now ends at
  // 150, which is 30 below 120.
  Integer below = 0;
  for (Integer i = first; i <= last; ++i)
    if (IsAbsAligned(data.GetItem(d[i]->ItemNo))) below = std::max(below, d[i]->Top + d[i]->Height - box.bottom);
  return below;
}

// The extra height below the line from its paragraph's line spacing (before the absolutely
// aligned items' part); sets the extra space above and below of the drawing items.
Integer ApplyLineSpacing(TCustomZTFormattedData& data, const TZTLineLayoutState& st, Integer first, Integer last,
                         const TParaInfo& p) {
  TZTDrawLines& d = data.DrawItems;
  Integer extra = 0;
  switch (p.LineSpacingType()) {
    case ztlsPercent: {
      if (p.LineSpacing() == 100 || p.LineSpacing() < 50) break;
      TLineBox box;
      for (Integer i = first; i <= last; ++i)
        if (data.GetItem(d[i]->ItemNo)->StyleNo >= 0) box.Add(*d[i]);
      if (box.Empty()) break;
      // A box 20 high gives 10 at 150 percent and -4 at 80 percent.
      const long long e = static_cast<long long>(box.bottom - box.top) * (p.LineSpacing() - 100) / 100;
      extra = static_cast<Integer>(std::min(e, kMaxExtra));
      break;
    }
    case ztlsSpaceBetween:
      if (p.LineSpacing() >= 0) extra = data.GetZTStyle()->GetAsDevicePixelsY(p.LineSpacing(), st.SaD);
      break;
    case ztlsLineHeightAtLeast:
    case ztlsLineHeightExact: {
      const bool atLeast = p.LineSpacingType() == ztlsLineHeightAtLeast;
      TLineBox box;
      for (Integer i = first; i <= last; ++i) box.Add(*d[i]);
      // Baseline 100, top 88 and a forced ascent of 16 give 4. The exact type keeps a negative
      // result, while the at-least type only adds space.
      Integer above = st.ForcedAscent - (st.Baseline - box.top);
      if (atLeast) above = std::max<Integer>(0, above);
      if (above != 0)
        for (Integer i = first; i <= last; ++i) d[i]->SetExtraSpaceAbove(above);
      extra = st.ForcedDescent - (box.bottom - st.Baseline);
      if (atLeast) extra = std::max<Integer>(0, extra);
      break;
    }
  }
  if (extra != 0)
    for (Integer i = first; i <= last; ++i) d[i]->SetExtraSpaceBelow(extra);
  return extra;
}

// Spreads free space over the word pieces right of the line's last tab; the pieces after it are
// laid side by side.
void Justify(TCustomZTFormattedData& data, Integer first, Integer last, Integer free) {
  TZTDrawLines& d = data.DrawItems;
  auto counts = [&](Integer i) { return StartsWithSpace(*data.GetItem(d[i]->ItemNo), *d[i]); };
  // Counting from the right leaves the text before the last tab in place. The item where the scan
  // stops, the tab or the first piece, is not stretched.
  Integer stop = last, count = 0;
  for (; stop > first && data.GetItem(d[stop]->ItemNo)->StyleNo != ztsnTab; --stop)
    if (counts(stop)) ++count;
  // A line wider than its width gets no negative spaces (pieces would overlap).
  free = std::max<Integer>(0, free);
  for (Integer i = stop + 1; i <= last; ++i) {
    if (count > 0 && counts(i)) {
      // Dividing what remains by the pieces that remain loses no pixel: 10 over 3 pieces gives 3,
      // 3 and 4.
      const Integer s = free / count;
      d[i]->SetSpaceAtLeft(s);
      d[i]->Width += s;
      free -= s;
      --count;
    }
    d[i]->Left = d[i - 1]->Left + d[i - 1]->Width;
  }
}

// Placeholders of floating items span the line; boxes of those met after other items go below it.
void PlaceLineFloats(TCustomZTFormattedData& data, TZTLineLayoutState& st, Integer first, Integer last,
                     Integer extra) {
  TZTDrawLines& d = data.DrawItems;
  TLineBox box;
  Integer y = INT_MIN;
  for (Integer i = first; i <= last; ++i) {
    box.Add(*d[i]);
    y = std::max(y, d[i]->Top + d[i]->Height + d[i]->GetExtraSpaceBelow());
  }
  y += extra;
  if (box.bottom - box.top < 5) box.top = box.bottom - 5;
  bool afterOther = false;
  for (Integer i = first; i <= last; ++i) {
    if (!data.GetItem(d[i]->ItemNo)->GetBoolValue(ztbpFloating)) {
      afterOther = true;
      continue;
    }
    d[i]->Top = box.top;
    d[i]->Height = box.bottom - box.top;
    if (afterOther) PlaceFloatingBox(data, st, st.SaD, y, i);
  }
}

}  // namespace

void TZTStandardLineCompleter::CompletePendingTab(TCustomZTFormattedData& data, TZTLineLayoutState& st) {
  const Integer tabNo = st.PendingTab;
  // Cleared before any return, so a pending tab is handled once.
  st.PendingTab = -1;
  if (tabNo < 0 || tabNo >= st.Count) return;
  TZTDrawLines& d = data.DrawItems;
  TZTDrawLineInfo* t = d[tabNo];
  const TZTDrawLineInfo* l = d[st.Count - 1];
  const Integer pos = std::min(st.PendingTabPos, st.LineLeft + st.LineWidth);
  // With the tab ending at 100, the text at 140 and pos 200, right alignment grows the tab by 60,
  // so the text ends at 200. Otherwise it grows by 80, and the text at 180 to 220 is centred on
  // 200.
  Integer grow = st.PendingTabAlign == zttaRight ? pos - (l->Left + l->Width)
                                                 : (2 * pos - t->Left - t->Width - l->Left - l->Width) / 2;
  // Text already past the stop leaves the tab as it is.
  grow = std::max<Integer>(0, grow);
  if (grow == 0) return;
  t->Width += grow;
  for (Integer i = tabNo + 1; i < st.Count; ++i) d[i]->Left += grow;
  st.X += grow;
  if (auto* tab = dynamic_cast<TZTTabItemInfo*>(data.GetItem(t->ItemNo))) tab->DrawWidth = t->Width;
}

Integer TZTStandardLineCompleter::CompleteLine(TCustomZTFormattedData& data, TZTLineLayoutState& st, bool lastLine) {
  // The flag holds for one call only.
  if (st.SkipLineCompletion) {
    st.SkipLineCompletion = false;
    return 0;
  }
  const Integer last = st.Count - 1;
  if (last < 0) return 0;
  TZTDrawLines& d = data.DrawItems;
  if (data.GetItem(d[last]->ItemNo)->GetBoolValue(ztbpFullWidth)) return 0;
  Integer first = last;
  while (first > 0 && !d[first]->FromNewLine) --first;

  TZTStyle* style = data.GetZTStyle();
  const Integer paraNo = PassParaNo(data, st, d[last]->ItemNo);
  TParaInfos* paras = style->ParaStyles();
  const TParaInfo& p = *paras->Items(paraNo >= 0 && paraNo < paras->Count() ? paraNo : 0);
  const TZTBiDiMode b = data.GetParaBiDiMode(paraNo);
  TZTAlignment align = p.Alignment();
  // A paragraph with an explicit direction is aligned to its starting side, so Justify does not
  // run for it.
  if (align == ztaJustify && b == ztbdLeftToRight) align = ztaLeft;
  if (align == ztaJustify && b == ztbdRightToLeft) align = ztaRight;

  // 2. Shift for alignment (the free space when justified).
  Integer shift = 0;
  if (align != ztaLeft && !(align == ztaJustify && lastLine)) {
    // A centred line that is too wide stays put, while a right-aligned one gets a negative shift
    // and keeps its right edge.
    shift = st.LineLeft + st.LineWidth - d[last]->Left - d[last]->Width;
    if (align == ztaCenter) shift = std::max<Integer>(0, shift / 2);
  }
  // 3-4. Vertical placement and line spacing.
  const Integer below = st.HasAbsAlignedItems ? PlaceAbsAlignedItems(data, st, first, last, p.LineSpacingType()) : 0;
  Integer extra = ApplyLineSpacing(data, st, first, last, p) + below;
  // For these types the extra space stays recorded in the drawing items, and 0 is returned.
  if (p.LineSpacingType() == ztlsLineHeightAtLeast || p.LineSpacingType() == ztlsLineHeightExact) extra = 0;
  // 5. Alignment.
  if (align == ztaJustify && !lastLine) {
    if (first == last) return extra;
    Justify(data, first, last, shift);
  } else if (shift != 0) {
    for (Integer i = first; i <= last; ++i) d[i]->Left += shift;
  }
  // 6-7.
  if (b != ztbdUnspecified) OrderLineVisually(data, first, last, b, st.SaD, st.FirstIndent);
  // Comes last because it reads the final tops and the extra space below.
  if (st.HasFloatingItems) PlaceLineFloats(data, st, first, last, extra);
  return extra;
}

}  // namespace zt
