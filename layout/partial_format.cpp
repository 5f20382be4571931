#include "layout/partial_format.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "layout/min_widths.h"
#include "layout/pass_measuring.h"
#include "layout/rotated_coords.h"
#include "model/items/zt_text_items.h"

namespace zt {

namespace {

TParaInfo* ParaOf(TCustomZTFormattedData& data, Integer itemNo) {
  TParaInfos* ps = data.GetZTStyle()->ParaStyles();
  const Integer p = data.GetShownItemParaNo(itemNo);
  return ps->Items(p >= 0 && p < ps->Count() ? p : 0);
}

Integer Bottom(const TZTDrawLineInfo* d) { return d->Top + d->Height + d->GetExtraSpaceBelow(); }

// Lowest bottom of the line that ends at drawing item last.
Integer LineBottomBack(const TZTDrawLines& d, Integer last) {
  Integer bottom = std::numeric_limits<Integer>::min();
  for (Integer i = last; i >= 0; --i) {
    bottom = std::max(bottom, Bottom(d[i]));
    if (d[i]->FromNewLine) break;
  }
  return bottom;
}

// Top of the line box that starts at drawing item first.
Integer LineTopForward(const TZTDrawLines& d, Integer first) {
  Integer top = std::numeric_limits<Integer>::max();
  for (Integer i = first; i < d.Count() && (i == first || !d[i]->FromNewLine); ++i)
    top = std::min(top, d[i]->Top - d[i]->GetExtraSpaceAbove());
  return top;
}

// Space the layout puts above shown item next when it starts a paragraph (as the line layout
// adds it: space after the previous paragraph, space before next's).
Integer SpaceAbove(TCustomZTFormattedData& data, const TZTScreenAndDevice* sad, Integer next) {
  TZTStyle* style = data.GetZTStyle();
  TCustomZTItemInfo* item = data.GetItem(next);
  const bool fullLine = item->StyleNo < 0 && !dynamic_cast<TZTRectItemInfo*>(item);
  if (!fullLine && !data.IsShownParaStart(next)) return 0;
  const Integer prev = data.GetPrevShownItemNo(next);
  Integer space = prev >= 0 ? style->GetAsDevicePixelsY(ParaOf(data, prev)->SpaceAfter(), sad) : 0;
  TParaInfo* p = fullLine && item->GetBoolValue(ztbpIgnorePara) ? style->ParaStyles()->Items(0) : ParaOf(data, next);
  return space + style->GetAsDevicePixelsY(p->SpaceBefore(), sad);
}

// Moves the drawing items from `from` on by dy and renumbers their items by itemsInserted. The
// items keep their DrawItemNo, a hint that FirstDrawItemOf mends when drawing items were added or
// dropped before them. Returns the lowest floating box bottom met.
Integer MoveFollowing(TCustomZTFormattedData& data, Integer from, Integer dy, Integer itemsInserted) {
  TZTDrawLines& d = data.DrawItems;
  // Nothing moves: only the floating boxes' bottoms are asked for.
  if (dy == 0 && itemsInserted == 0 && !d.HasFloatingBoxes()) return 0;
  return d.ShiftFrom(from, dy, itemsInserted, [](Integer, const TZTDrawLineInfo*) {});
}

bool AbsAligned(const TCustomZTItemInfo* item) {
  auto* r = dynamic_cast<const TZTRectItemInfo*>(item);
  return r && (r->VAlign == ztvaAbsTop || r->VAlign == ztvaAbsBottom || r->VAlign == ztvaAbsMiddle);
}

// Whether the line starting at drawing item first has pieces that its completion may have moved
// off the line's start (floating placeholders, items aligned to the line box), so that its top
// does not show where the line started. itemShift: what the item numbers of the line lack.
bool LineTopMoved(TCustomZTFormattedData& data, Integer first, Integer itemShift) {
  const TZTDrawLines& d = data.DrawItems;
  for (Integer i = first; i < d.Count() && (i == first || !d[i]->FromNewLine); ++i)
    if (AsFloating(d[i]) || AbsAligned(data.GetItem(d[i]->ItemNo + itemShift))) return true;
  return false;
}

// Whether the line ending at drawing item last holds items aligned to the line box (which may
// have moved its pieces below its bottom).
bool LineBottomMoved(TCustomZTFormattedData& data, Integer last) {
  const TZTDrawLines& d = data.DrawItems;
  for (Integer i = last; i >= 0; --i) {
    if (AbsAligned(data.GetItem(d[i]->ItemNo))) return true;
    if (d[i]->FromNewLine) break;
  }
  return false;
}

// The last drawing item of the paragraph section after the one that ends at end, while the line
// after end has a moved top.
Integer ExtendOverMovedLines(TCustomZTFormattedData& data, Integer end, Integer itemShift) {
  Integer s = 0;
  while (end + 1 < data.DrawItems.Count() && LineTopMoved(data, end + 1, itemShift))
    GetParaBoundsEx(data, end + 1, end + 1, s, end, false);
  return end;
}

// Removes ztstFormattingPart; leaves the document unformatted when the pass did not finish.
struct TPartialGuard {
  TCustomZTFormattedData& data;
  TCustomZTData* absRoot;
  bool done = false;
  ~TPartialGuard() {
    absRoot->State.Exclude(ztstFormattingPart);
    if (!done) LeaveUnformatted(data);
  }
};

}  // namespace

void GetParaBoundsEx(const TCustomZTFormattedData& data, Integer dINo1, Integer dINo2, Integer& paraStart,
                     Integer& paraEnd, bool includeAdjacent) {
  const TZTDrawLines& d = data.DrawItems;
  const Integer count = d.Count();
  if (count == 0) {
    paraStart = 0;
    paraEnd = -1;
    return;
  }
  auto back = [&](Integer i) {
    i = std::clamp<Integer>(i, 0, count - 1);
    while (i > 0 && !d[i]->FromNewPara) --i;
    return i;
  };
  auto forward = [&](Integer i) {
    i = std::max<Integer>(i, 0);
    while (i < count && !d[i]->FromNewPara) ++i;
    return i;
  };
  paraStart = back(dINo1);
  if (includeAdjacent && paraStart > 0) paraStart = back(paraStart - 1);
  Integer end = forward(dINo2 + 1);
  if (includeAdjacent && end < count) end = forward(end + 1);
  paraEnd = std::min(end - 1, count - 1);
}

void AdjustDrawItemsForFormatParas(TCustomZTFormattedData& data, Integer& startDrawItemNo, Integer& endDrawItemNo,
                                   Integer) {
  GetParaBoundsEx(data, startDrawItemNo, endDrawItemNo, startDrawItemNo, endDrawItemNo, false);
}

TRect FormatParas(TCustomZTFormattedData& data, Integer startDrawItemNo, Integer endDrawItemNo, Integer itemsInserted,
                  const TZTFormatServices& services, platform::TCanvas* canvas) {
  AdjustDrawItemsForFormatParas(data, startDrawItemNo, endDrawItemNo, itemsInserted);
  return FormatParasExact(data, startDrawItemNo, endDrawItemNo, itemsInserted, false, services, canvas);
}

TRect FormatParas(TCustomZTFormattedData& data, Integer startDrawItemNo, Integer endDrawItemNo,
                  Integer itemsInserted, bool noCaching) {
  if (!data.GetZTStyle()) return {};
  TZTPassMeasuring measuring(data, nullptr, true);
  AdjustDrawItemsForFormatParas(data, startDrawItemNo, endDrawItemNo, itemsInserted);
  return FormatParasExact(data, startDrawItemNo, endDrawItemNo, itemsInserted, noCaching, measuring.Services(),
                          measuring.Canvas());
}

TRect FormatParasExact(TCustomZTFormattedData& data, Integer startDrawItemNo, Integer endDrawItemNo,
                       Integer itemsInserted, bool noCaching, const TZTFormatServices& services,
                       platform::TCanvas* canvas) {
  TZTStyle* style = data.GetZTStyle();
  if (!style || !services.Measurer) return {};
  TZTMinWidthPassScope minWidths(data);
  TZTDrawLines& d = data.DrawItems;
  const Integer oldCount = d.Count();
  Integer start = std::clamp<Integer>(startDrawItemNo, 0, oldCount);
  Integer end = std::clamp<Integer>(endDrawItemNo, start - 1, oldCount - 1);

  // 1. Hook, state, transform.
  data.StartPartialFormatting();
  TCustomZTData* absRoot = data.GetAbsoluteRootData();
  absRoot->State.Include(ztstFormattingPart);
  TPartialGuard guard{data, absRoot};
  platform::TCanvas* cv = canvas ? canvas : data.GetFormatCanvasEx(data.GetCanvas());
  TZTTransformGuard transform(cv, style->GraphicInterface());
  PreparePassTransform(data, cv, transform, true);
  TZTScreenAndDevice sad;
  GetPassScreenAndDevice(data, cv, sad);

  // 2. Lines placed beside floating boxes after the range may move with them; lines around the
  // range whose edges do not show where they were laid out are laid out again too.
  for (;;) {
    Integer widened = end;
    while (widened + 1 < oldCount && d[widened + 1]->FloatingAboveUsed) ++widened;
    widened = ExtendOverMovedLines(data, widened, itemsInserted);
    if (widened == end) break;
    Integer s = start;
    AdjustDrawItemsForFormatParas(data, s, widened, itemsInserted);
    end = widened;
  }
  while (start > 0 && LineBottomMoved(data, start - 1)) {
    Integer e = 0;
    GetParaBoundsEx(data, start - 1, start - 1, start, e, false);
  }

  // 3. Items (drawing items after the range still carry the old item numbers).
  const Integer itemCount = data.ItemCount();
  const Integer firstItemNo = start == 0 ? 0 : d[start - 1]->ItemNo + 1;
  Integer lastItemNo = end >= oldCount - 1 ? itemCount - 1 : d[end + 1]->ItemNo + itemsInserted - 1;
  lastItemNo = std::clamp<Integer>(lastItemNo, -1, itemCount - 1);

  // 4-5. Vertical start, the band to repaint.
  const Integer top = start == 0 ? ScreenToDeviceY(data.GetTopMargin(), &sad) : LineBottomBack(d, start - 1);
  bool hasNext = end + 1 < oldCount;
  Integer oldNextTop = hasNext ? LineTopForward(d, end + 1) : 0;
  const Integer vOffs = data.GetVOffs(), hOffs = data.GetHOffs();
  TRect band{0, top - vOffs - 10, data.GetWidth(), 0};

  // 6. A fresh layout state at the top of the range.
  TZTLineLayoutState st;
  st.Baseline = top;
  st.Count = st.LineStart = start;
  st.MaxLineChars = data.GetMaxLength();
  st.WordWrap = data.GetWordWrap();
  st.NoCaching = noCaching;
  st.Reformatting = false;
  // The shown paragraph start a full pass would have met last (hidden starts do not count).
  for (Integer k = std::min(firstItemNo, itemCount) - 1; k >= 0 && st.ParaStartItemNo < 0; --k)
    if (!data.IsItemHiddenInView(k) && data.IsShownParaStart(k)) st.ParaStartItemNo = k;
  // Boxes from above that reach the range, also when its lines were not beside them before (the
  // range may now start higher).
  if (start > 0) st.Floats.FillFloatingCrossingY(top, start, d);
  TZTLineLayout layout(data, st, *services.Measurer, PassCompleter(services), &sad, cv);

  // 7-8. Lay out the range; while floating boxes are active (or were, below), the next line
  // section too.
  Integer total = oldCount;  // drawing items, window slots included
  d.MarkForDelete(start, end);
  Integer from = firstItemNo;
  for (;;) {
    LayOutItems(data, layout, st, from, lastItemNo);
    // Lines after the window that were placed beside boxes may be beside other ones now.
    const Integer after = d.FStartDeletedIndex + d.FDeletedCount;
    const bool besideBoxes = after < d.Count() && d[after]->FloatingAboveUsed;
    if (lastItemNo >= itemCount - 1 || (st.Floats.Count() == 0 && !st.HasFloatingItems && !besideBoxes)) break;
    d.DeleteMarked();
    if (itemsInserted != 0 || d.Count() != total) MoveFollowing(data, st.Count, 0, itemsInserted);
    itemsInserted = 0;
    Integer sectionFirst = 0, sectionLast = 0;
    data.ExpandToShownLines(lastItemNo + 1, lastItemNo + 1, sectionFirst, sectionLast);
    const Integer lastShown = data.IsItemHiddenInView(sectionLast) ? data.GetPrevShownItemNo(sectionLast) : sectionLast;
    Integer lastDrawItem = st.Count - 1;  // none when the section shows nothing
    if (lastShown > lastItemNo) Item2LastDrawItem(data, lastShown, lastDrawItem);
    const Integer extended = ExtendOverMovedLines(data, lastDrawItem, 0);
    if (extended > lastDrawItem) {
      lastDrawItem = extended;
      sectionLast = lastDrawItem + 1 < d.Count() ? d[lastDrawItem + 1]->ItemNo - 1 : itemCount - 1;
    }
    hasNext = lastDrawItem + 1 < d.Count();
    oldNextTop = hasNext ? LineTopForward(d, lastDrawItem + 1) : 0;
    total = d.Count();
    d.MarkForDelete(st.Count, lastDrawItem);
    from = lastItemNo + 1;
    lastItemNo = sectionLast;
  }

  // 9-10. The last line.
  const bool lastParaAborted = lastItemNo >= itemCount - 1 && data.State.Contains(ztstLastParaAborted);
  const Integer extra = layout.Finish(lastParaAborted);
  const Integer newTop = st.Baseline + st.Below + extra;  // where the next line's spacing starts
  d.DeleteMarked();
  const Integer next = lastItemNo + 1 < itemCount ? data.GetNextShownItemNo(lastItemNo) : -1;
  const Integer newNextTop = newTop + (next >= 0 ? SpaceAbove(data, &sad, next) : 0);
  band.bottom = newNextTop - vOffs + 10;

  // 11. Everything below moves; the document height follows.
  const Integer tailShift = hasNext ? newNextTop - oldNextTop : 0;
  d.NoteChanged(start, d.Count() - st.Count, tailShift);
  if (itemsInserted != 0 || d.Count() != total || !hasNext || newNextTop != oldNextTop) {
    const Integer floatBottom = std::max(st.Floats.GetFloatBottom(),
                                         MoveFollowing(data, st.Count, tailShift, itemsInserted));
    Integer newBottom = st.Count < d.Count() ? LineBottomBack(d, d.Count() - 1) : newTop;
    const Integer lastShown = data.GetLastShownItemNo();
    if (lastShown >= 0) newBottom += style->GetAsDevicePixelsY(ParaOf(data, lastShown)->SpaceAfter(), &sad);
    newBottom = std::max(newBottom, floatBottom);
    const Integer bottomMargin = ScreenToDeviceY(data.GetBottomMargin(), &sad);
    band.bottom = std::max(newBottom, data.DocumentHeight - bottomMargin) - vOffs + 10;
    if (bottomMargin + newBottom != data.DocumentHeight) {
      data.DocumentHeight = bottomMargin + newBottom;
      data.AdjustVScrollUnits();
      data.AlreadyFormatted = true;
      if (data.IsVerticalText())
        data.SetDocumentAreaSize(data.DocumentHeight, data.GetAreaWidth(), false);
      else
        data.SetDocumentAreaSize(data.GetAreaWidth(), data.DocumentHeight, false);
      data.AlreadyFormatted = false;
      if (data.GetVOffs() != vOffs) band = TRect{0, 0, data.GetWidth(), data.GetHeight()};
    }
  }
  band.bottom = std::min(band.bottom, data.GetHeight());

  // 12-13. Embedded controls follow their drawing items (those of the range, those below it when
  // it moved them and they may place one, all when the document scrolled); the band is repainted.
  const bool scrolled = data.GetVOffs() != vOffs || data.GetHOffs() != hOffs;
  const bool tailMovesControls = tailShift != 0 && !ControlsPlacedWithin(data, start, st.Count);
  AdjustChildrenCoords(data, scrolled ? 0 : start, scrolled || tailMovesControls ? d.Count() : st.Count);
  data.LastItemFormatted = itemCount - 1;
  transform.Restore();
  guard.done = true;
  absRoot->State.Exclude(ztstFormattingPart);
  data.InvalidateRect(band);
  data.DoAfterFormat(std::clamp<Integer>(firstItemNo, 0, std::max<Integer>(itemCount - 1, 0)), lastItemNo, true);
  return band;
}

void ChangeDItemWidth(TCustomZTFormattedData& data, Integer dItemNo, Integer newWidth) {
  TZTDrawLines& d = data.DrawItems;
  TZTDrawLineInfo* changed = d[dItemNo];
  const Integer delta = newWidth - changed->Width;
  changed->Width = newWidth;
  if (delta == 0) return;
  Integer first = dItemNo, last = dItemNo;
  while (first > 0 && !d[first]->FromNewLine) --first;
  while (last + 1 < d.Count() && !d[last + 1]->FromNewLine) ++last;
  d.NoteChanged(first, d.Count() - 1 - last, 0);
  const Integer paraNo = std::max<Integer>(0, data.GetShownItemParaNo(changed->ItemNo));
  TZTAlignment align = ParaOf(data, changed->ItemNo)->Alignment();
  if (align == ztaJustify) {
    const TZTBiDiMode b = data.GetParaBiDiMode(paraNo);
    if (b == ztbdLeftToRight) align = ztaLeft;
    else if (b == ztbdRightToLeft) align = ztaRight;
  }
  if (align == ztaRight) {
    for (Integer i = first; i <= dItemNo; ++i) d[i]->Left -= delta;
    return;
  }
  if (align == ztaJustify) {
    // Pieces starting with a stretched space give the change back from their space.
    std::vector<bool> stretched;
    Integer count = 0;
    for (Integer i = first; i <= last; ++i) {
      const TZTDrawLineInfo* di = d[i];
      bool s = false;
      if (data.IsTextDrawItem(i) && di->Length > 0) {
        const std::u16string text = data.GetItemTextW(di->ItemNo);
        s = di->Offs >= 1 && di->Offs <= static_cast<Integer>(text.size()) && text[di->Offs - 1] == u' ';
      }
      stretched.push_back(s);
      count += s ? 1 : 0;
    }
    Integer remaining = delta, reduction = 0;
    for (Integer i = first; i <= last; ++i) {
      TZTDrawLineInfo* di = d[i];
      di->Left -= reduction;
      if (!stretched[i - first]) continue;
      if (remaining != 0) {
        const Integer give = std::min(remaining / count, di->GetSpaceAtLeft());
        di->SetSpaceAtLeft(di->GetSpaceAtLeft() - give);
        di->Width -= give;
        reduction += give;
        remaining -= give;
      }
      --count;
    }
  }
  for (Integer i = dItemNo + 1; i <= last; ++i) d[i]->Left += delta;
}

}  // namespace zt
