// Item positions <-> drawing-item positions, line ranges, the visible band and hit testing.
#include "layout/draw_item_lookup.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/graphics/text_measuring.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/display_text.h"
#include "foundation/zt_settings.h"
#include "layout/canvas_transforms.h"
#include "layout/format_pass.h"
#include "layout/lines/line_layout_measurer.h"
#include "layout/pass_measuring.h"
#include "layout/rotated_coords.h"

namespace zt {

namespace {

const TZTDrawLineInfo* DItem(const TCustomZTFormattedData& data, Integer i) { return data.DrawItems[i]; }

}  // namespace

void DrawItem2Item(const TCustomZTFormattedData& data, Integer drawItemNo, Integer drawItemOffs, Integer& itemNo,
                   Integer& itemOffs) {
  if (drawItemNo < 0 || drawItemNo >= data.DrawItems.Count() || !data.DrawItems[drawItemNo]) {
    // itemOffs is left as it was, so a caller that needs a defined offset has to set it
    // beforehand.
    itemNo = -1;
    return;
  }
  const TZTDrawLineInfo* d = DItem(data, drawItemNo);
  itemNo = d->ItemNo;
  // Offsets are 1-based within both the item and the piece. In a piece with Offs 11, drawing
  // offset 3 is item offset 13. Other items pass their offset through unchanged.
  itemOffs = data.IsTextDrawItem(drawItemNo) ? drawItemOffs + d->Offs - 1 : drawItemOffs;
}

void Item2DrawItem(TCustomZTFormattedData& data, Integer itemNo, Integer itemOffs, Integer& drawItemNo,
                   Integer& drawItemOffs, TZTDrawItemPosition posIfHidden) {
  // When no drawing item is found, drawItemNo stays -1 and drawItemOffs is not written.
  drawItemNo = -1;
  if (itemNo < 0 || itemNo >= data.ItemCount()) return;
  const Integer first = FirstDrawItemOf(data, itemNo);
  if (first < 0) {
    if (posIfHidden == ztdpStrict) return;
    const Integer prev = data.GetPrevShownItemNo(itemNo), next = data.GetNextShownItemNo(itemNo);
    auto atEndOfPrev = [&] {
      // The strict mode ends the recursion after one step, even if the neighbour turns out to have
      // no drawing item either.
      Item2DrawItem(data, prev, data.GetOffsAfterItem(prev), drawItemNo, drawItemOffs, ztdpStrict);
    };
    auto atStartOfNext = [&] {
      Item2DrawItem(data, next, data.GetOffsBeforeItem(next), drawItemNo, drawItemOffs, ztdpStrict);
    };
    // The mode only sets which side is tried first. The other side is used when the preferred one
    // has no shown item, and with neither the result stays -1.
    if (posIfHidden == ztdpBetterAbove) {
      if (prev >= 0) atEndOfPrev();
      else if (next >= 0) atStartOfNext();
    } else {
      if (next >= 0) atStartOfNext();
      else if (prev >= 0) atEndOfPrev();
    }
    return;
  }
  drawItemNo = first;
  // An item with a negative style is not cut into text pieces, so its first drawing item takes the
  // offset unchanged.
  if (data.GetItem(itemNo)->StyleNo < 0) {
    drawItemOffs = itemOffs;
    return;
  }
  const Integer count = data.DrawItems.Count();
  Integer k = first;
  for (;;) {
    const bool nextIsOther = k + 1 >= count || !data.DrawItems[k + 1] || DItem(data, k + 1)->ItemNo != itemNo;
    if (nextIsOther) break;
    const TZTDrawLineInfo* d = DItem(data, k);
    // At a boundary shared by two pieces the end of the earlier one is taken. With pieces at Offs
    // 1, Length 10 and Offs 11, Length 5, item offset 11 gives offset 11 of the first piece, and
    // 12 gives offset 2 of the second. If the second began at Offs 12 instead, offset 12 would be
    // past the first piece's end and give offset 1 of the second.
    if (DItem(data, k + 1)->Offs >= itemOffs && d->Offs + d->Length >= itemOffs) break;
    ++k;
  }
  const TZTDrawLineInfo* d = DItem(data, k);
  drawItemNo = k;
  drawItemOffs = itemOffs - d->Offs + 1;
  // Only the item's last piece can leave an offset this large, since the loop moves on from the
  // others. With Offs 11 and Length 5, item offset 18 gives 8, while the position behind the last
  // character is 6.
  if (drawItemOffs > d->Length + 1) {
    // Inside a space dropped at a wrap: the start of the next piece when it begins an item's
    // continuation, else the end of this one.
    if (k + 1 < count && data.DrawItems[k + 1] && DItem(data, k + 1)->ItemNo != itemNo) {
      // Drawing item k + 1 belongs to another item here, so callers cannot assume that the result
      // still lies in itemNo.
      drawItemNo = k + 1;
      drawItemOffs = data.GetOffsBeforeDrawItem(k + 1);
    } else {
      drawItemOffs = data.GetOffsAfterDrawItem(k);
    }
  }
}

void Item2FirstDrawItem(TCustomZTFormattedData& data, Integer itemNo, Integer& drawItemNo) {
  drawItemNo = -1;
  if (itemNo < 0 || itemNo >= data.ItemCount()) return;
  Integer offs = 0;
  // A hidden item gives the start of the next shown item, or the end of the previous one if none
  // follows.
  Item2DrawItem(data, itemNo, data.GetOffsBeforeItem(itemNo), drawItemNo, offs, ztdpBetterBelow);
}

void Item2LastDrawItem(TCustomZTFormattedData& data, Integer itemNo, Integer& drawItemNo) {
  drawItemNo = -1;
  if (itemNo < 0 || itemNo >= data.ItemCount()) return;
  Integer offs = 0;
  // For a hidden item the result is the first drawing item of the next shown item, not a last one,
  // because the fallback goes to that item's start.
  Item2DrawItem(data, itemNo, data.GetOffsAfterItem(itemNo), drawItemNo, offs, ztdpBetterBelow);
}

Integer FindDrawItemByItem(const TCustomZTFormattedData& data, Integer itemNo) {
  if (itemNo < 0) return -1;
  const TZTDrawLines& d = data.DrawItems;
  // While the window is open, the list is scanned from the start and null entries are skipped.
  // Otherwise the document's own search is used.
  if (!d.WindowOpen()) return data.FindDrawItemByItem(itemNo);
  for (Integer i = 0; i < d.Count(); ++i)
    if (d[i] && d[i]->ItemNo == itemNo) return i;
  return -1;
}

Integer FirstDrawItemOf(const TCustomZTFormattedData& data, Integer itemNo) {
  if (itemNo < 0 || itemNo >= data.ItemCount()) return -1;
  // A document sharing another one's items cannot trust the items' DrawItemNo.
  if (data.SharesItems()) return FindDrawItemByItem(data, itemNo);
  TCustomZTItemInfo* item = data.GetItem(itemNo);
  const Integer hint = item->DrawItemNo;
  // Hidden items and items not laid out have none.
  if (hint < 0) return -1;
  const TZTDrawLines& d = data.DrawItems;
  // The hint counts only if it points at the item's first piece. If item 4 owns drawing items 7 to
  // 9, a hint of 8 fails because entry 7 belongs to item 4 too. A null entry in front is accepted
  // as a border.
  const bool firstOfItem = hint < d.Count() && d[hint] && d[hint]->ItemNo == itemNo &&
                           (hint == 0 || !d[hint - 1] || d[hint - 1]->ItemNo != itemNo);
  if (firstOfItem) return hint;
  const Integer first = FindDrawItemByItem(data, itemNo);
  // The found index is kept as the new hint, but not while the window is open. A result of -1 is
  // stored as well, and later calls then return at the negative-hint test without searching.
  if (!d.WindowOpen()) item->DrawItemNo = first;
  return first;
}

Integer FirstDrawItemOfItem(const TCustomZTFormattedData& data, const TCustomZTItemInfo& item) {
  const TZTDrawLines& d = data.DrawItems;
  const Integer count = data.ItemCount();
  // Clamping lets an outdated index past the end still serve as a starting point. With an empty
  // list it becomes -1 and the search below is used.
  const Integer hint = std::min(item.DrawItemNo, d.Count() - 1);
  if (data.SharesItems() || hint < 0 || !d[hint]) return FindDrawItemByItem(data, data.GetItemNo(&item));
  const Integer guess = d[hint]->ItemNo;
  // The item is looked for by address, moving outwards from the guess: from 10 the order is 10, 9,
  // 11, 8, 12. A slightly outdated hint therefore costs few steps, and the loop ends once both
  // sides have left the item range.
  for (Integer distance = 0; guess - distance >= 0 || guess + distance < count; ++distance) {
    for (const Integer k : {guess - distance, guess + distance})
      if (k >= 0 && k < count && data.GetItem(k) == &item) return FirstDrawItemOf(data, k);
  }
  return -1;
}

void GetLineDrawItemRange(const TCustomZTFormattedData& data, Integer drawItemNo, Integer& first, Integer& last) {
  const TZTDrawLines& d = data.DrawItems;
  // drawItemNo must be a valid index. Drawing item 0 counts as a line start even without
  // FromNewLine. With line starts at 0, 3 and 6, drawing item 4 gives the range 3 to 5.
  first = drawItemNo;
  while (first > 0 && !d[first]->FromNewLine) --first;
  last = drawItemNo + 1;
  while (last < d.Count() && !d[last]->FromNewLine) ++last;
  --last;
}

// ---- Selection

void GetSelBounds(const TCustomZTFormattedData& data, Integer& startNo, Integer& endNo, Integer& startOffs,
                  Integer& endOffs, bool normalize) {
  startNo = data.FSelStartNo;
  endNo = data.FSelEndNo;
  startOffs = data.FSelStartOffs;
  endOffs = data.FSelEndOffs;
  if (!normalize) return;
  // A selection made backwards has its end before its start. Numbers and offsets are swapped
  // together, and without normalize the direction is kept for the caller.
  if (startNo > endNo || (startNo == endNo && startOffs > endOffs)) {
    std::swap(startNo, endNo);
    std::swap(startOffs, endOffs);
  }
}

void StoreSelBounds(const TCustomZTFormattedData& data, Integer& startNo, Integer& endNo, Integer& startOffs,
                    Integer& endOffs, bool normalize) {
  Integer sNo, eNo, sOffs, eOffs;
  GetSelBounds(data, sNo, eNo, sOffs, eOffs, normalize);
  // Filled in beforehand because DrawItem2Item leaves the offset alone when there is no such
  // drawing item, for example when the selection number is -1.
  startOffs = sOffs;
  endOffs = eOffs;
  DrawItem2Item(data, sNo, sOffs, startNo, startOffs);
  DrawItem2Item(data, eNo, eOffs, endNo, endOffs);
}

void RestoreSelBounds(TCustomZTFormattedData& data, Integer startNo, Integer endNo, Integer startOffs,
                      Integer endOffs) {
  // Item positions survive a new layout, while drawing item numbers may not. A bound in an item
  // that is hidden by now moves to the start of the next shown item, or to the end of the previous
  // one.
  Item2DrawItem(data, startNo, startOffs, data.FSelStartNo, data.FSelStartOffs, ztdpBetterBelow);
  Item2DrawItem(data, endNo, endOffs, data.FSelEndNo, data.FSelEndOffs, ztdpBetterBelow);
}

// ---- Visible band

void InvalidateDrawItem(TCustomZTFormattedData& data, Integer drawItemNo, Integer spacing) {
  if (drawItemNo < 0 || drawItemNo >= data.DrawItems.Count() || !data.DrawItems[drawItemNo]) return;
  const TZTDrawLineInfo* d = DItem(data, drawItemNo);
  data.GetItem(d->ItemNo)->ResetSubCoords();
  const Integer h = data.GetHOffs(), v = data.GetVOffs();
  // The box is widened on all sides and moved from document to scrolled coordinates. Left 100,
  // Width 40, spacing 5 and a horizontal offset of 30 give 65 to 115.
  data.InvalidateRect(TRect{d->Left - spacing - h, d->Top - spacing - v, d->Left + d->Width + spacing - h,
                            d->Top + d->Height + spacing - v});
}

void InvalidateHighlightedJump(TCustomZTFormattedData& data) {
  // The stored range is cut to the current list, so indexes from a longer layout are not used. A
  // range of -1 to -1 becomes 0 to -1 and the loop does not run.
  const Integer last = std::min(data.LastJumpDIMovedAboveLast, data.DrawItems.Count() - 1);
  for (Integer i = std::max<Integer>(data.LastJumpDIMovedAboveFirst, 0); i <= last; ++i) InvalidateDrawItem(data, i, 5);
}

Integer GetFirstVisible(const TCustomZTFormattedData& data, Integer topLine) { return GetDrawItemNo(data, topLine, 1); }

namespace {

Integer ItemOfBound(TCustomZTFormattedData& data, Integer bound, Integer option) {
  const Integer count = data.DrawItems.Count();
  if (count == 0) return -1;
  // Clamping turns a bound beyond either end of the document into its first or last drawing item,
  // so only an empty list answers -1.
  const Integer d = std::clamp<Integer>(GetDrawItemNo(data, bound, option), 0, count - 1);
  return data.DrawItems[d]->ItemNo;
}

}  // namespace

Integer TCustomZTFormattedData::GetFirstItemVisible() { return ItemOfBound(*this, GetVOffs(), 1); }

Integer TCustomZTFormattedData::GetLastItemVisible() { return ItemOfBound(*this, GetVOffs() + GetHeight(), 3); }

// ---- Points

namespace {

Integer BoxTop(const TZTDrawLineInfo* d) { return d->Top - d->GetExtraSpaceAbove(); }
Integer BoxBottom(const TZTDrawLineInfo* d) { return d->Top + d->Height; }

bool BoxHolds(const TZTDrawLineInfo* d, Integer X, Integer Y, bool fromExtraAbove) {
  const Integer top = fromExtraAbove ? BoxTop(d) : d->Top;
  // The right edge is exclusive and the bottom inclusive: Left 10 and Width 5 hold X from 10 to
  // 14, while Top 0 and Height 20 hold Y from 0 to 20. Boxes side by side thus never share an X.
  return X >= d->Left && X < d->Left + d->Width && Y >= top && Y <= BoxBottom(d);
}

bool FloatHolds(const TZTFloatingDrawLineInfo* f, Integer X, Integer Y) {
  return X >= f->FloatLeft && X <= f->FloatRight() && Y >= f->FloatTop && Y <= f->FloatBottom();
}

// Last drawing item in 1..count-1 whose box top is at or above Y (0 when none).
Integer LastStartingAtOrAbove(const TZTDrawLines& d, Integer Y) {
  // The bisection relies on box tops that do not decrease with the index. Tops 0, 20, 20, 40 and Y
  // 25 give 2, the later of the equal ones. Entry 0 is not tested, so callers must check it
  // themselves if it matters.
  Integer lo = 1, hi = d.Count() - 1, found = 0;
  while (lo <= hi) {
    const Integer mid = lo + (hi - lo) / 2;
    if (BoxTop(d[mid]) <= Y) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found;
}

bool IsCombiningMark(char16_t c) {
  // The last range holds the low surrogates, so a position inside a surrogate pair is treated like
  // one before a combining mark and the pair is not split.
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
         (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xDC00 && c <= 0xDFFF);
}

// Measuring of a piece: by the caller's measurer, or on the format canvas through a cache.
class TPieceMeasure {
 public:
  TPieceMeasure(TCustomZTFormattedData& data, TZTLineMeasurer* measurer) : data_(data), measurer_(measurer) {}

  // Boundary x positions (count + 1 entries, 0 first) of text in style styleNo; caret positions
  // from character placement when `placement` and the platform gives them.
  bool Boundaries(Integer styleNo, const std::u16string& text, bool placement, std::vector<Integer>& pos,
                  bool& byPlacement) {
    byPlacement = false;
    const Integer n = static_cast<Integer>(text.size());
    // Zeros are written first, so after a failure the caller still finds count + 1 entries, and
    // entry 0 stays 0 when only the later ones are filled in below.
    pos.assign(static_cast<std::size_t>(n) + 1, 0);
    if (n == 0) return true;
    if (!measurer_ && !Open()) return false;
    // With the caller's measurer canvas_ and gi_ are null. Nothing is prepared then, Used stays
    // false, and the guard's destructor returns before it uses either pointer.
    TZTTransformGuard transform(canvas_, gi_);
    PrepareTransform(transform);
    TZTLineMeasurer& m = measurer_ ? *measurer_ : static_cast<TZTLineMeasurer&>(pass_->Measurer());
    m.SelectStyle(styleNo);
    if (placement && !measurer_) {
      TZTFontInfoCacheItem* item = pass_->Cache().Items(styleNo);
      // The character functions take UTF-16 text as raw bytes, two for each code unit, so three
      // units make a string of six bytes. ztioUnicode tells them to read it that way.
      const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
      if (GetCharacterPositions(item->Canvas, bytes, pos.data(), TZTItemOptions{ztioUnicode}, gi_)) {
        for (auto& p : pos) p /= scale_;
        byPlacement = true;
        return true;
      }
    }
    std::vector<std::int64_t> extents(static_cast<std::size_t>(n));
    m.Advances(text.data(), n, extents.data());
    // The extents go in from entry 1 on, one behind each character, which leaves entry 0 as the
    // left end of the text.
    std::transform(extents.begin(), extents.end(), pos.begin() + 1, ExtentAsInteger);
    return true;
  }

  // The visual cells of the characters of text in style styleNo, placed as painting places them
  // (with the paragraph's direction); false with the caller's measurer or without placement.
  bool Cells(Integer styleNo, TZTBiDiMode paraBiDi, const std::u16string& text, std::vector<TZTCharCell>& cells) {
    if (measurer_ || text.empty() || !Open()) return false;
    TZTTransformGuard transform(canvas_, gi_);
    PrepareTransform(transform);
    pass_->Cache().CurParaBiDiMode = paraBiDi;
    pass_->Measurer().SelectStyle(styleNo);
    TZTFontInfoCacheItem* item = pass_->Cache().Items(styleNo);
    cells.resize(text.size());
    const std::string bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    if (!GetCharacterCells(item->Canvas, bytes, cells.data(), TZTItemOptions{ztioUnicode}, gi_)) return false;
    for (TZTCharCell& c : cells) {
      // The right edge is scaled instead of the width, so that adjoining cells still meet after
      // rounding. With a scale of 4, cells 0 to 6 and 6 to 13 become 0 to 1 and 1 to 3, whereas a
      // scaled width would end the second one at 2.
      const Integer right = (c.Left + c.Width) / scale_;
      c.Left /= scale_;
      c.Width = right - c.Left;
    }
    return true;
  }

 private:
  bool Open() {
    // The measuring pass is created on first need and kept for this object's later calls. When the
    // caller supplies a measurer, it is never created.
    if (pass_) return true;
    TZTStyle* style = data_.GetZTStyle();
    if (!style || !style->GraphicInterface()) return false;
    gi_ = style->GraphicInterface();
    pass_ = std::make_unique<TZTPassMeasuring>(data_, nullptr, false);
    canvas_ = pass_->Canvas();
    scale_ = pass_->Cache().Scaled() ? CanvasScaleFactor : 1;
    return true;
  }

  void PrepareTransform(TZTTransformGuard& transform) {
    if (measurer_ || !canvas_ || !gi_) return;
    PreparePassTransform(data_, canvas_, transform, false);
  }

  TCustomZTFormattedData& data_;
  TZTLineMeasurer* measurer_;
  TZTGraphicInterface* gi_ = nullptr;
  platform::TCanvas* canvas_ = nullptr;
  std::unique_ptr<TZTPassMeasuring> pass_;
  Integer scale_ = 1;
};

// The character boundary (0 .. cells.size()) that x selects in placed text: the character whose
// cell holds x, and of it the edge nearer to x (at the middle the one before the character, its
// right edge when it reads right to left); beside all cells the outer edge of the nearest one.
// Caret positions give each boundary a single x, which lies at the far end of a run where runs
// of both directions meet: the caret position nearest to x could skip characters there.
Integer BoundaryInCells(const std::vector<TZTCharCell>& cells, Integer x) {
  Integer hit = -1, hitDist = std::numeric_limits<Integer>::max();
  for (Integer c = 0; c < static_cast<Integer>(cells.size()); ++c) {
    const TZTCharCell& cell = cells[static_cast<std::size_t>(c)];
    // Characters without a width of their own cannot be hit.
    if (cell.Width <= 0) continue;
    const Integer right = cell.Left + cell.Width;
    // The right edge is outside the cell, so x exactly on it already has distance 1, the same as x
    // one unit left of the cell. At equal distances the earlier character is kept.
    const Integer dist = x < cell.Left ? cell.Left - x : x >= right ? x - right + 1 : 0;
    if (dist < hitDist) {
      hit = c;
      hitDist = dist;
    }
  }
  if (hit < 0) return 0;
  const TZTCharCell& cell = cells[static_cast<std::size_t>(hit)];
  const Integer toLeft = x - cell.Left, toRight = cell.Left + cell.Width - x;
  const bool leftEdge = toLeft < toRight || (toLeft == toRight && !cell.RightToLeft);
  // In a right-to-left character the left edge is its end. For character 3 in a cell from 20 to
  // 30, x 22 gives boundary 4 when it reads right to left and 3 otherwise, and x 28 gives the
  // opposite.
  return leftEdge != cell.RightToLeft ? hit : hit + 1;
}

// Drawing item offset of X inside text drawing item drawItemNo.
Integer TextOffsetAt(TCustomZTFormattedData& data, Integer drawItemNo, Integer X, TZTBiDiMode paraBiDi,
                     TZTLineMeasurer* measurer) {
  const TZTDrawLineInfo* d = data.DrawItems[drawItemNo];
  if (d->Length <= 0) return 1;
  const std::u16string text = GetDrawItemDisplayText(data, drawItemNo);
  const Integer n = static_cast<Integer>(text.size());
  if (n == 0) return 1;
  const Integer styleNo = data.GetItemStyle(d->ItemNo);
  TPieceMeasure measure(data, measurer);
  std::vector<TZTCharCell> cells;
  std::vector<Integer> pos;
  bool byPlacement = false;
  // Measured positions start at the text itself, so the piece's left edge and the space before the
  // text are subtracted.
  const Integer x = X - (d->Left + d->GetSpaceAtLeft());
  Integer best = 0;
  // Cells are needed only where text direction may be mixed. If they cannot be had, the plain
  // boundaries below are tried.
  if (data.GetItemBiDiMode(d->ItemNo) != ztbdUnspecified && measure.Cells(styleNo, paraBiDi, text, cells)) {
    best = BoundaryInCells(cells, x);
  } else if (!measure.Boundaries(styleNo, text, false, pos, byPlacement)) {
    best = x * 2 >= d->Width ? n : 0;  // nothing to measure with: the nearer end
  } else {
    // On a tie a later boundary wins when X lies at or right of it in a left-to-right paragraph
    // or left of it in a right-to-left one.
    const bool rtl = paraBiDi == ztbdRightToLeft;
    Integer bestDist = std::numeric_limits<Integer>::max();
    for (Integer j = 0; j <= n; ++j) {
      const Integer p = pos[static_cast<std::size_t>(j)];
      const Integer dist = p > x ? p - x : x - p;
      // This decides between equal positions around a zero-width character. Left to right,
      // boundaries 0, 8, 8, 16 and x 9 give boundary 2, while x 7 stays at 1. A true midpoint,
      // such as x 12 between 8 and 16, keeps the earlier boundary.
      const bool laterWins = rtl ? x < p : x >= p;
      if (dist < bestDist || (dist == bestDist && laterWins)) {
        best = j;
        bestDist = dist;
      }
    }
  }
  while (best > 0 && best < n && IsCombiningMark(text[static_cast<std::size_t>(best)])) ++best;
  // Boundary 0 is drawing offset 1. The clamp keeps the result inside the piece when the display
  // text is longer than Length.
  return std::clamp<Integer>(best + 1, 1, d->Length + 1);
}

}  // namespace

void FindDrawItemForSel(TCustomZTFormattedData& data, Integer X, Integer Y, Integer& no, Integer& offs, bool strict,
                        bool ignoreFloating, bool xyAlreadyRotated, bool xyLocalRotation, TZTLineMeasurer* measurer) {
  // These values remain when the document has no drawing items or when a strict search hits
  // nothing.
  no = offs = -1;
  const TZTDrawLines& d = data.DrawItems;
  const Integer count = d.Count();
  if (count == 0) return;
  if (!xyAlreadyRotated) RotateCoordsFromScreenToDoc(data, X, Y, xyLocalRotation, false);

  // The line.
  Integer first = 0, last = 0;
  // A Y above the bottom of the first box, even one above the whole document, selects the first
  // line.
  GetLineDrawItemRange(data, Y < BoxBottom(d[0]) ? 0 : LastStartingAtOrAbove(d, Y), first, last);
  for (;;) {  // a later line that also starts at or above Y is taken
    bool next = false;
    for (Integer i = last + 1; i < count && (i == last + 1 || !d[i]->FromNewLine); ++i)
      if (BoxTop(d[i]) <= Y) next = true;
    if (!next) break;
    GetLineDrawItemRange(data, last + 1, first, last);
  }

  if (!ignoreFloating) {
    // Tested before the line's own items, so a floating box wins over text at the same point. Its
    // offset is 1, whichever half was hit.
    const Integer f = FindFloatingAt(data, first, X, Y);
    if (f >= 0) {
      no = f;
      offs = 1;
      return;
    }
  }

  // Visual order: by Left; among equal Lefts the logical order for the paragraph direction.
  const Integer paraNo = data.GetShownItemParaNo(d[first]->ItemNo);
  const TZTBiDiMode paraBiDi = data.GetParaBiDiMode(paraNo);
  const bool rtl = paraBiDi == ztbdRightToLeft;
  std::vector<Integer> visual;
  for (Integer i = first; i <= last; ++i) visual.push_back(i);
  // The left-to-right scan below depends on this order. With an unspecified paragraph direction
  // the logical order is used as it is.
  if (paraBiDi != ztbdUnspecified)
    std::stable_sort(visual.begin(), visual.end(), [&](Integer a, Integer b) {
      if (d[a]->Left != d[b]->Left) return d[a]->Left < d[b]->Left;
      return rtl ? a > b : a < b;
    });

  Integer hit = -1;
  if (strict) {
    // A strict search takes the first box in visual order that really holds the point, including
    // the extra space above it.
    for (Integer i : visual)
      if (BoxHolds(d[i], X, Y, true)) {
        hit = i;
        break;
      }
    if (hit < 0) return;
  } else {
    // Otherwise the last box starting at or left of X is taken. With Lefts 10, 50 and 90, X 60
    // picks the second box, and X 5 keeps the leftmost one.
    hit = visual.front();
    for (Integer i : visual)
      if (d[i]->Left <= X) hit = i;
  }

  const TZTDrawLineInfo* h = d[hit];
  no = hit;
  if (!data.IsTextDrawItem(hit)) {
    const bool leftHalf = X < h->Left + h->Width / 2;
    // Offset 0 is before the item and 1 behind it in reading order. For Left 100 and Width 40, X
    // 110 gives 0 in a left-to-right paragraph and 1 in a right-to-left one.
    offs = leftHalf != rtl ? 0 : 1;
  } else {
    offs = TextOffsetAt(data, hit, X, paraBiDi, measurer);
  }
  // A position in a list marker is moved to the start of the drawing item behind it. A strict
  // search still reports the marker itself.
  if (!strict && data.GetItemStyle(h->ItemNo) == ztsnListMarker && hit + 1 < count) {
    no = hit + 1;
    offs = data.GetOffsBeforeDrawItem(no);
  }
}

Integer FindFloatingAt(const TCustomZTFormattedData& data, Integer firstDrawItemNo, Integer X, Integer Y) {
  const TZTDrawLines& d = data.DrawItems;
  const Integer count = d.Count();
  if (firstDrawItemNo < 0 || firstDrawItemNo >= count) return -1;
  // The first line lying entirely below Y.
  Integer end = firstDrawItemNo + 1;
  for (;;) {
    while (end < count && !d[end]->FromNewLine) ++end;
    if (end >= count) break;
    Integer lineEnd = end + 1;
    // One box starting at or above Y is enough to keep the line in the search, so the loop stops
    // only at a line whose boxes all start below Y.
    bool below = BoxTop(d[end]) > Y;
    for (; lineEnd < count && !d[lineEnd]->FromNewLine; ++lineEnd)
      if (BoxTop(d[lineEnd]) <= Y) below = false;
    if (below) break;
    end = lineEnd;
  }
  // Walks backwards and may pass firstDrawItemNo, since a floating box can reach down beside later
  // lines. Where several boxes overlap, the one latest in the list wins.
  for (Integer i = end - 1; i >= 0; --i) {
    const TZTDrawLineInfo* di = d[i];
    if (const auto* f = dynamic_cast<const TZTFloatingDrawLineInfo*>(di); f && FloatHolds(f, X, Y)) return i;
    // Tested after the item itself, so a floating item at the very line start is still found. Only
    // a line start without FloatingAboveUsed, at or above Y, ends the walk; the other line starts
    // let it continue upwards.
    if (di->FromNewLine && !di->FloatingAboveUsed && BoxTop(di) <= Y) break;
  }
  return -1;
}

Integer FindDrawItemAt(const TCustomZTFormattedData& data, Integer X, Integer Y) {
  const TZTDrawLines& d = data.DrawItems;
  const Integer count = d.Count();
  if (count == 0) return -1;
  if (BoxHolds(d[0], X, Y, true)) return 0;
  // The bisection may land behind the wanted box, so the start is then moved back for as long as
  // the previous box reaches below the top of the current one, as neighbours on one line do.
  Integer i = LastStartingAtOrAbove(d, Y);
  while (i > 0 && BoxBottom(d[i - 1]) > d[i]->Top) --i;
  // Forward over at most the next two line starts.
  Integer lineStarts = 0;
  Integer j = i;
  for (; j < count; ++j) {
    if (j > i && d[j]->FromNewLine && ++lineStarts > 2) break;
    if (BoxHolds(d[j], X, Y, true)) return j;
  }
  // j equals count when the scan ran off the end, so it is limited to the last valid index before
  // the floating boxes are tried.
  return FindFloatingAt(data, std::min(j, count - 1), X, Y);
}

std::u16string GetDrawItemDisplayText(TCustomZTFormattedData& data, Integer drawItemNo) {
  const TZTDrawLineInfo* d = data.DrawItems[drawItemNo];
  TCustomZTItemInfo* item = data.GetItem(d->ItemNo);
  const std::u16string raw = data.GetItemTextW(d->ItemNo);
  // Offs is 1-based. An empty piece, or one starting behind the end of the item's text, has no
  // display text.
  if (d->Offs < 1 || d->Length <= 0 || d->Offs - 1 >= static_cast<Integer>(raw.size())) return {};
  // The piece is cut to the text that exists: with 12 characters, Offs 11 and Length 5 leave 2.
  const Integer len = std::min<Integer>(d->Length, static_cast<Integer>(raw.size()) - (d->Offs - 1));
  const std::u16string text = raw.substr(static_cast<std::size_t>(d->Offs - 1), static_cast<std::size_t>(len));
  // A soft hyphen ends a piece drawn at a wrapped line end as a hyphen.
  const bool wrappedEnd = drawItemNo + 1 < data.DrawItems.Count() && data.DrawItems[drawItemNo + 1]->FromNewLine &&
                          data.DrawItems[drawItemNo + 1]->ItemNo == d->ItemNo;
  return LayoutDisplayText(data, *item, text, wrappedEnd);
}

bool GetDrawItemCharBoundaries(TCustomZTFormattedData& data, Integer drawItemNo, const std::u16string& text,
                               bool placement, std::vector<Integer>& pos, bool& byPlacement,
                               TZTLineMeasurer* measurer) {
  TPieceMeasure measure(data, measurer);
  // Only the style comes from the drawing item, whose index must be valid. The text is the
  // caller's, and pos gets one entry more than it has characters.
  return measure.Boundaries(data.GetItemStyle(data.DrawItems[drawItemNo]->ItemNo), text, placement, pos, byPlacement);
}

}  // namespace zt
