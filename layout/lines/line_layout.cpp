/*
 * Turns shown text items into positioned drawing items, one line after another. LayOutText
 * measures a run once, then cuts it into pieces by combining what fits the width with the last
 * allowed break; StartNewLine closes the finished line before it sets up the spacing, indents and
 * box of the next. The pen position, baseline and depth live in the shared TZTLineLayoutState,
 * which the completer receives too, so order matters: the old line is completed while LineStart
 * still points at its first drawing item. Widths are differences of cumulative 64-bit advances,
 * clamped when narrowed to Integer. A word that runs on into following items is followed there, so
 * that a change of style does not split it.
 */
#include "layout/lines/line_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/special_chars.h"
#include "layout/lines/line_breaking.h"
#include "model/items/tab_items.h"
#include "model/items/zt_text_items.h"
#include "platform/rtl/dictionary_breaks.h"
#include "platform/rtl/unicode_props.h"

namespace zt {

TZTLineLayout::TZTLineLayout(TCustomZTFormattedData& data, TZTLineLayoutState& st, TZTLineMeasurer& measurer,
                             TZTLineCompleter& completer, const TZTScreenAndDevice* sad, platform::TCanvas* canvas)
    : data_(data), st_(st), measurer_(measurer), completer_(completer), sad_(sad), canvas_(canvas),
      style_(data.GetZTStyle()), trim_(data.GetFlags().Contains(ztflTrim)), runWords_(data) {
  // The completer is handed only the document and this state, so the pass's device has to travel
  // in it.
  st_.SaD = sad;
}

Integer TZTLineLayout::DevX(Integer v) const { return style_->GetAsDevicePixelsX(v, sad_); }
Integer TZTLineLayout::DevY(Integer v) const { return style_->GetAsDevicePixelsY(v, sad_); }

bool DropIndentsWithoutRoom(Integer width, Integer& left, Integer& right, Integer& first) {
  // The 64-bit subtraction cannot overflow on extreme indents. Exactly no room counts as none:
  // width 600 with indents 400, 150 and 50 leaves 0, so all three are dropped.
  if (std::int64_t{width} - left - right - first > 0) return false;
  left = right = first = 0;
  return true;
}

void BoundIndentsByEdges(Integer leftMargin, Integer rightMargin, bool rightToLeft, Integer& left, Integer& right,
                         Integer& first) {
  // The sides are bounded first because the first-line indent is measured from its bounded side.
  // With a left margin of 40, left -100 becomes -40; a first indent of -20 would then start the
  // line at -60, so it becomes 0.
  left = std::max(left, -leftMargin);
  right = std::max(right, -rightMargin);
  const Integer side = rightToLeft ? right : left;
  const Integer margin = rightToLeft ? rightMargin : leftMargin;
  // Together with its side, the first line's indent passes the 32-bit range in a hostile file.
  first = ExtentAsInteger(std::max<std::int64_t>(std::int64_t{side} + first, -margin) - side);
}

void FitIndentsToEdges(Integer width, Integer leftMargin, Integer rightMargin, bool rightToLeft, Integer& left,
                       Integer& right, Integer& first) {
  // Bounding can only raise an indent and so only take room away; the test for room is therefore
  // made on the bounded values.
  BoundIndentsByEdges(leftMargin, rightMargin, rightToLeft, left, right, first);
  DropIndentsWithoutRoom(width, left, right, first);
}

Integer PassParaNo(TCustomZTFormattedData& data, const TZTLineLayoutState& st, Integer itemNo) {
  // An item before the recorded paragraph start, or one met while none is recorded (-1), is looked
  // up by itself, as the recorded start says nothing about its paragraph.
  const bool inPara = st.ParaStartItemNo >= 0 && itemNo >= st.ParaStartItemNo;
  return data.GetShownItemParaNo(inPara ? st.ParaStartItemNo : itemNo);
}

TParaInfo* TZTLineLayout::Para(Integer itemNo) {
  const Integer p = PassParaNo(data_, st_, itemNo);
  TParaInfos* ps = style_->ParaStyles();
  // A paragraph number outside the style list falls back to style 0.
  return ps->Items(p >= 0 && p < ps->Count() ? p : 0);
}

Integer TZTLineLayout::LeftMargin() const { return sad_ ? sad_->LeftMargin : data_.GetLeftMargin(); }
Integer TZTLineLayout::RightMargin() const { return sad_ ? sad_->RightMargin : data_.GetRightMargin(); }

bool TZTLineLayout::RightToLeft(Integer itemNo) {
  return data_.GetParaBiDiMode(PassParaNo(data_, st_, itemNo)) == ztbdRightToLeft;
}

bool TZTLineLayout::Wraps(const TParaInfo* p) const {
  return st_.WordWrap && !p->Options().Contains(ztpaoNoWrap);
}

void TZTLineLayout::SelectFont(Integer styleNo) {
  // This shortcut holds only while CurrentStyle names the style really selected in the measurer.
  // Code that selects a style there directly has to set CurrentStyle to -1, as MeasureString does,
  // or later runs would be measured in the wrong font.
  if (st_.CurrentStyle == styleNo) return;
  st_.Metrics = measurer_.SelectStyle(styleNo);
  st_.FontVerticalOffset = st_.Metrics.VerticalOffset;
  st_.CurrentStyle = styleNo;
}

// The last cumulative advance is the width of the whole string. The run's font is no longer
// selected afterwards, so a caller that goes on with the run must call SelectFont again.
Integer TZTLineLayout::MeasureString(Integer styleNo, const std::u16string& s) {
  if (s.empty()) return 0;
  measurer_.SelectStyle(styleNo);
  st_.CurrentStyle = -1;  // the measurer's font changed
  std::vector<std::int64_t> pdx(s.size());
  measurer_.Advances(s.data(), static_cast<Integer>(s.size()), pdx.data());
  return ExtentAsInteger(pdx.back());
}

Integer TZTLineLayout::CompleteLine(bool lastLine) {
  // The tab comes first because alignment needs the final widths, and it is completed even when
  // the line's completion is skipped. SkipLineCompletion starts out true, so the first
  // StartNewLine, which has no line before it, completes nothing.
  if (st_.PendingTab >= 0) completer_.CompletePendingTab(data_, st_);
  if (st_.SkipLineCompletion) {
    st_.SkipLineCompletion = false;
    return 0;
  }
  return completer_.CompleteLine(data_, st_, lastLine);
}

// An aborted last paragraph goes on beyond this pass, so its line is not treated as a last line.
Integer TZTLineLayout::Finish(bool lastParaAborted) { return CompleteLine(!lastParaAborted); }

// Moves the baseline below the previous line's depth, which must be read before Below is replaced.
// With Baseline 100, Below 5, ascent 12 and a minimal forced ascent of 16, the baseline becomes
// 121 and the top 109, still 12 above it. With an exact forced ascent of 8 the baseline is 113 and
// the top 101, so the piece reaches above its line.
Integer TZTLineLayout::PlaceOnNewLine(Integer a, Integer desc) {
  st_.Ascent = a;
  Integer top = st_.Baseline + st_.Below;
  if (st_.ForcedAscent > 0 && (st_.ForcedExact || a < st_.ForcedAscent)) {
    st_.Ascent = st_.ForcedAscent;
    top += st_.ForcedAscent - a;
  }
  st_.Baseline += st_.Below + st_.Ascent;
  st_.Below = desc;
  return top;
}

Integer TZTLineLayout::PlaceOnCurrentLine(Integer a, Integer desc) {
  // The line is raised first, since the returned top is taken from the baseline that this may
  // move.
  RaiseLine(a);
  st_.Below = std::max(st_.Below, desc);
  return st_.Baseline - a;
}

// Makes room for a taller piece by moving the line's earlier drawing items and its baseline down
// together, which keeps the line's top in place. Going from ascent 12 to 20 moves them by 8. A
// line of exact height does not grow.
void TZTLineLayout::RaiseLine(Integer a) {
  if (a <= st_.Ascent) return;
  if (Para(data_.DrawItems[st_.LineStart >= st_.Count ? 0 : st_.LineStart]->ItemNo)->LineSpacingType() ==
      ztlsLineHeightExact)
    return;
  const Integer dy = a - st_.Ascent;
  for (Integer i = st_.LineStart; i < st_.Count; ++i) data_.DrawItems[i]->Top += dy;
  st_.Baseline += dy;
  st_.Ascent = a;
}

void TZTLineLayout::ApplyForcedDescent() {
  // Forced values are 0 unless the line has a fixed or minimal height.
  if (st_.ForcedAscent == 0 && st_.ForcedDescent == 0) return;
  // Runs after each placed piece, because a deeper piece may just have enlarged Below; an exact
  // height puts the fixed depth back.
  if (st_.ForcedExact || st_.Below < st_.ForcedDescent) st_.Below = st_.ForcedDescent;
}

// Ends the current line and prepares the next; the caller then places the first piece. The steps
// depend on their order: the trailing space must go before the line is aligned, and the line must
// be completed before LineStart and the indents are overwritten. ExplicitLineStart already
// describes the line to come, which is how the completer learns that the finished line was a last
// one.
void TZTLineLayout::StartNewLine(Integer itemNo, bool wrapped) {
  // 1. A trailing space of the previous piece hangs outside the wrapped line.
  if (wrapped && st_.Count > 0) {
    TZTDrawLineInfo* prev = data_.DrawItems[st_.Count - 1];
    TCustomZTItemInfo* prevItem = data_.GetItem(prev->ItemNo);
    // Negative style numbers are non-text items, and an empty piece has no last character to look
    // at.
    if (prevItem->StyleNo >= 0 && prev->Length > 0) {
      // The current run when the piece is of it: no copy of a long item per wrap.
      std::u16string copied;
      const bool ofRun = text_ && prev->ItemNo == runItem_;
      if (!ofRun) copied = data_.GetItemTextW(prev->ItemNo);
      const std::u16string& text = ofRun ? *raw_ : copied;
      // Offs is 1-based: a piece with Offs 5 and Length 3 covers indices 4 to 6, and 5 + 3 - 2
      // gives 6.
      const Integer last = prev->Offs + prev->Length - 2;  // 0-based
      // A piece that starts its line, alone or right after a list marker, keeps its trailing
      // space; it may consist of nothing else.
      bool startsLine = prev->FromNewLine;
      if (!startsLine && st_.Count >= 2) {
        TZTDrawLineInfo* before = data_.DrawItems[st_.Count - 2];
        startsLine = before->FromNewLine && data_.GetItemStyle(before->ItemNo) == ztsnListMarker;
      }
      if (!st_.SpaceDropped && !startsLine && last >= 0 && last < static_cast<Integer>(text.size()) &&
          text[last] == kSpace) {
        TZTDrawLineInfo* before = st_.Count >= 2 ? data_.DrawItems[st_.Count - 2] : nullptr;
        // A piece that is only the space is removed altogether, but only when the same item has
        // another piece before it, so the item does not lose its sole drawing item. Count must
        // follow the deletion, as it is the position of the next insertion.
        if (prev->Length == 1 && before && before->ItemNo == prev->ItemNo) {
          data_.DrawItems.Delete(st_.Count - 1);
          --st_.Count;
        } else {
          --prev->Length;
          // The cumulative widths serve only for the run being laid out; a piece of an earlier
          // item is measured afresh.
          prev->Width = ofRun && pdx_.size() == text.size()
                            ? PieceWidth(prev->Offs - 1, prev->Length)
                            : MeasureString(prevItem->StyleNo, text.substr(prev->Offs - 1, prev->Length));
        }
        // Keeps LayOutText from skipping a second space at the start of the new line: one wrap
        // swallows one space.
        st_.SpaceDropped = true;
      } else if (prevItem->ItemOptions.IsUnicode() && last >= 0 && last < static_cast<Integer>(text.size()) &&
                 text[last] == kSoftHyphen && !data_.ShowSpecialCharacters()) {
        // The hyphen takes up room only where the line really breaks at it, so its width is added
        // now and not when the run is measured.
        prev->Width += measurer_.SelectStyle(prevItem->StyleNo).HyphenWidth;
        st_.CurrentStyle = -1;
      }
    }
  }
  // 2. The previous line is finished.
  const Integer extra = CompleteLine(st_.ExplicitLineStart);
  // 3. Indents and paragraph spacing.
  TParaInfo* p = Para(itemNo);
  // The indents are fetched for this line in particular: whether it starts explicitly decides
  // whether the first-line indent can apply to it.
  TZTStyleLength first = 0, right = 0, left = 0;
  data_.GetLineIndents(itemNo, st_.ExplicitLineStart, first, right, left, st_.ParaStartItemNo);
  st_.FirstIndent = DevX(first);
  st_.LeftIndent = DevX(left);
  st_.RightIndent = DevX(right);
  // Paragraph spacing is added to the previous line's depth, from which the next top is computed.
  // With Baseline 100, Below 5, 10 after and 6 before, the new line starts at 121, plus any extra
  // height.
  if (st_.ExplicitLineStart && data_.IsShownParaStart(itemNo)) {
    const Integer prevShown = data_.GetPrevShownItemNo(itemNo);
    if (prevShown >= 0) st_.Below += DevY(Para(prevShown)->SpaceAfter());
    st_.Below += DevY(p->SpaceBefore());
  }
  // 4. Line box.
  st_.Baseline += extra;
  Integer y = st_.Baseline + st_.Below;
  const Integer base = Wraps(p) ? data_.TextWidth : data_.DocumentWidth;
  const Integer leftMargin = LeftMargin();
  const bool rightToLeft = RightToLeft(itemNo);
  // Taken before the indents are fitted, to measure how far fitting moves the start: with a margin
  // of 40, a left indent of -60 becomes -40 and EdgeRaise is 20.
  const std::int64_t startBefore = std::int64_t{rightToLeft ? st_.RightIndent : st_.LeftIndent} + st_.FirstIndent;
  FitIndentsToEdges(base, leftMargin, RightMargin(), rightToLeft, st_.LeftIndent, st_.RightIndent, st_.FirstIndent);
  st_.EdgeRaise = ExtentAsInteger(
      std::max<std::int64_t>(0, std::int64_t{rightToLeft ? st_.RightIndent : st_.LeftIndent} + st_.FirstIndent - startBefore));
  // With base 600, margin 40 and indents left 20, right 30, first 10, the line is 540 wide and
  // starts at 70; MinLeft is 60 and MaxRight 610. MinLeft leaves the first-line indent out.
  st_.LineWidth = base - st_.LeftIndent - st_.RightIndent - st_.FirstIndent;
  st_.MinLeft = leftMargin + st_.LeftIndent;
  st_.MaxRight = leftMargin + base - st_.RightIndent;
  st_.MovedByFloats = false;
  st_.LineLeft = leftMargin + st_.LeftIndent + st_.FirstIndent;
  if (st_.ExplicitLineStart) st_.ClearIgnore.Clear();
  // 5. Beside floating boxes.
  if (st_.Floats.Count() > 0) {
    // The boxes are tested against the span from MinLeft, without the first-line indent; the
    // indent is taken off again afterwards, so it also applies beside a box.
    Integer left = st_.MinLeft, width = st_.LineWidth + st_.FirstIndent;
    const Integer dy = FitBesideFloats(itemNo, y, left, width, st_.MinLeft, st_.MaxRight);
    // The baseline moves along with y, because PlaceOnNewLine computes the top from the baseline
    // and not from LineTop.
    st_.Baseline += dy;
    y += dy;
    st_.MovedByFloats = dy != 0;
    st_.LineWidth = width - st_.FirstIndent;
    st_.LineLeft = left + st_.FirstIndent;
  }
  st_.LineTop = y;
  st_.LineChars = 0;
  st_.HasAbsAlignedItems = st_.HasFloatingItems = false;
  // Set only now: the space removal above may have lowered Count, and the completer needed the old
  // value.
  st_.LineStart = st_.Count;
  st_.ForcedAscent = st_.ForcedDescent = 0;
  st_.ForcedExact = false;
  if (p->LineSpacingType() == ztlsLineHeightAtLeast || p->LineSpacingType() == ztlsLineHeightExact) {
    // About four fifths of the height go above the baseline: 20 gives 16 and 4. Taking the descent
    // as the remainder keeps the sum equal to the height whatever the rounding, and the minimum of
    // 4 keeps both parts above zero.
    const Integer h = std::max<Integer>(DevY(p->LineSpacing()), 4);
    st_.ForcedAscent = static_cast<Integer>(std::nearbyint(0.8 * h));
    st_.ForcedDescent = h - st_.ForcedAscent;
    st_.ForcedExact = p->LineSpacingType() == ztlsLineHeightExact;
  }
  st_.OnlyFloatsSoFar = true;
  st_.X = 0;
}

void TZTLineLayout::Insert(std::unique_ptr<TZTDrawLineInfo> d, TCustomZTItemInfo* item, Integer itemNo) {
  // DrawItemNo is to name the item's first drawing item, so later pieces leave it alone. It is
  // written when unset, when this is the first piece, or when the stored number is not before the
  // current position and so cannot be that of an earlier piece. Shared items are not written to.
  if (!data_.SharesItems() && (item->DrawItemNo < 0 || data_.DrawItems.Count() == 0 ||
                               st_.Count <= item->DrawItemNo || d->Offs <= 1))
    item->DrawItemNo = st_.Count;
  // Inserts at Count rather than at the list's end, so drawing items still standing behind that
  // position stay behind the new one.
  data_.DrawItems.Insert(st_.Count, std::move(d));
  ++st_.Count;
}

// Expects the item's style to be selected, since height and ascent come from st_.Metrics; offs is
// 1-based. Left is taken from X before X advances by the width.
void TZTLineLayout::AddTextDrawItem(Integer itemNo, Integer offs, Integer length, Integer width, bool newLine) {
  TCustomZTItemInfo* item = data_.GetItem(itemNo);
  auto d = data_.GetStandardDrawLineInfoClass(*item, *Para(itemNo)).create();
  d->ItemNo = itemNo;
  d->Offs = offs;
  d->Length = length;
  d->Width = width;
  d->Height = st_.Metrics.Ascent + st_.Metrics.Descent;
  // The vertical offset moves room from below the baseline to above it: ascent 12, descent 4 and
  // offset 3 give 15 and 1, while the height stays 16.
  const Integer a = st_.Metrics.Ascent + st_.Metrics.VerticalOffset;
  const Integer desc = st_.Metrics.Descent - st_.Metrics.VerticalOffset;
  if (newLine) {
    d->FromNewLine = true;
    d->FromNewPara = offs <= 1 && data_.IsShownFromNewLine(itemNo);
    d->FloatingAboveUsed = st_.MovedByFloats || st_.Floats.Count() > 0;
    st_.X = 0;
    d->Top = PlaceOnNewLine(a, desc);
  } else {
    d->Top = PlaceOnCurrentLine(a, desc);
    d->FromNewLine = false;
    // A piece within a line takes the flag of the piece before it, so the whole line agrees.
    if (st_.Count > 0) d->FloatingAboveUsed = data_.DrawItems[st_.Count - 1]->FloatingAboveUsed;
  }
  ApplyForcedDescent();
  d->Left = st_.LineLeft + st_.X;
  st_.LineChars += length;
  st_.X += width;
  st_.OnlyFloatsSoFar = false;
  Insert(std::move(d), item, itemNo);
}

Integer TZTLineLayout::PieceWidth(Integer start, Integer length) const {
  if (length <= 0) return 0;
  // With cumulative widths 5, 12, 20, the two characters from index 1 measure 20 - 5 = 15.
  return ExtentAsInteger(pdx_[start + length - 1] - (start > 0 ? pdx_[start - 1] : 0));
}

// Counts the characters from start that fit, searching the cumulative widths by bisection. The
// result may be 0, which LayOutText handles by moving on or by taking one whole character.
Integer TZTLineLayout::FitChars(Integer start, Integer remaining, Integer available) const {
  const std::int64_t base = start > 0 ? pdx_[start - 1] : 0;
  // Largest n with width(start, n) <= available; prefix widths never decrease.
  auto end = pdx_.begin() + start + remaining;
  // The upper bound lets a piece that fills the width exactly still fit, together with zero-width
  // characters after it. With widths 5, 12, 20, start 1 and 8 available, the limit is 13 and one
  // character fits.
  auto it = std::upper_bound(pdx_.begin() + start, end, base + std::int64_t{available});
  Integer fit = static_cast<Integer>(it - (pdx_.begin() + start));
  // A prefix ending at a soft hyphen also pays for the hyphen drawn there.
  if (fit > 0 && fit < remaining && (*raw_)[start + fit - 1] == kSoftHyphen &&
      PieceWidth(start, fit) + st_.Metrics.HyphenWidth > available)
    --fit;
  // Keeps a line from ending right before a soft hyphen. This also follows the step above: when
  // the hyphen itself was given up, the letter before it goes to the next line as well.
  if (fit > 0 && fit < remaining && (*raw_)[start + fit] == kSoftHyphen) --fit;
  // A line never ends inside a character: a base keeps its marks, a pair its halves (in the
  // characters of an 8-bit code page too: a Thai tone mark stays with its letter).
  if (fit > 0 && fit < remaining)
    fit = static_cast<Integer>(platform::GraphemeBoundaryAtOrBefore(*text_, static_cast<std::size_t>(start + fit))) - start;
  return fit;
}

// A word ends at a break opportunity of the line-breaking rules, whether it lies inside an item
// or between two items in different styles.
bool TZTLineLayout::FindWordEndAfterItem(Integer& itemNo, Integer& offs, const TWordPartVisitor& visit) {
  // Walks forward item by item for as long as the word goes on, each time judging the boundary by
  // the last character of the text before it. An item that the word runs through completely
  // becomes the text before the next one.
  std::u16string before = data_.GetItemTextW(itemNo);
  if (before.empty() || before.back() == kSpace) return false;
  bool found = false;
  for (Integer next = data_.GetNextShownItemNo(itemNo); next >= 0; next = data_.GetNextShownItemNo(next)) {
    if (data_.GetItemStyle(next) < 0 || data_.IsShownFromNewLine(next)) break;
    std::u16string text = data_.GetItemTextW(next);
    // Letters of a script written without spaces may end a word just where the runs meet.
    if (runWords_.Before(next, text)) break;
    char16_t last = 0;
    const int end = FindFirstLineBreak(std::u16string_view(text), before.back(), false, last,
                                       TZTWordBreaks{runWords_.Inside(next, text)});
    if (end <= 0) break;
    // The results are written before the visitor is asked, so a walk it stops still reports the
    // item reached.
    itemNo = next;
    offs = end;
    found = true;
    const bool wordEnds = last == 0 || text.back() == kSpace;
    if (visit && !visit(next, std::u16string_view(text).substr(0, static_cast<std::size_t>(end)))) return true;
    if (wordEnds) return true;
    before = std::move(text);
  }
  return found;
}

bool TZTLineLayout::TextFollowsOnLine(Integer itemNo) {
  const Integer next = data_.GetNextShownItemNo(itemNo);
  if (next < 0 || data_.GetItemStyle(next) < 0 || data_.IsShownFromNewLine(next)) return false;
  const std::u16string text = data_.GetItemTextW(next);
  return !text.empty() && text.front() != kSpace;
}

// Outside ztWrapNormal, item boundaries are free to wrap at. Otherwise the word is followed from
// the previous shown item, and the visitor stops it at the first item it enters; if that is this
// item with at least one character, no wrap is allowed.
bool TZTLineLayout::CanWrapBeforeItem(Integer itemNo) {
  if (style_->LineWrapMode() != ztWrapNormal || itemNo <= 0 || data_.IsShownFromNewLine(itemNo)) return true;
  Integer prev = data_.GetPrevShownItemNo(itemNo);
  if (prev < 0 || data_.GetItemStyle(prev) < 0) return true;
  // The boundary between the two items decides: where the word ends after it does not matter.
  Integer offs = 0;
  if (!FindWordEndAfterItem(prev, offs, [](Integer, std::u16string_view) { return false; })) return true;
  return !(prev > itemNo || (prev == itemNo && offs > 0));
}

Integer TZTLineLayout::ContinuationWidth(Integer itemNo, Integer& chars, std::int64_t enoughWidth,
                                         Integer enoughChars) {
  // Adds up the parts that FindWordEndAfterItem visits. When a bound is passed the sum is partial,
  // which is enough for the caller, who only asks whether the word fits. Each part is measured in
  // its own style, so the caller's font has to be selected again.
  chars = 0;
  std::int64_t width = 0;
  const auto measure = [&](Integer part, std::u16string_view text) {
    chars += static_cast<Integer>(text.size());
    width += MeasureString(data_.GetItemStyle(part), std::u16string(text));
    // Past either bound the word does not fit: the rest of it need not be measured.
    return width <= enoughWidth && chars <= enoughChars;
  };
  Integer endItem = itemNo, endOffs = 0;
  FindWordEndAfterItem(endItem, endOffs, measure);
  return ExtentAsInteger(width);
}

void TZTLineLayout::LayOutEmptyText(Integer itemNo) {
  TCustomZTItemInfo* item = data_.GetItem(itemNo);
  const bool newLine = data_.IsShownFromNewLine(itemNo);
  // Starting the line comes before selecting the font, as it may measure text of the previous
  // piece in another style.
  if (newLine) StartNewLine(itemNo, false);
  SelectFont(item->StyleNo);
  auto d = data_.GetStandardDrawLineInfoClass(*item, *Para(itemNo)).create();
  d->ItemNo = itemNo;
  d->Offs = 1;
  d->Length = 0;
  d->Width = 0;
  // An empty item still gives its line height, with Length and Width 0; X does not advance.
  d->Height = st_.Metrics.EmptyLineHeight;
  const Integer a = st_.Metrics.Ascent + st_.Metrics.VerticalOffset;
  const Integer desc = st_.Metrics.Descent - st_.Metrics.VerticalOffset;
  if (newLine) {
    d->FromNewLine = true;
    d->FromNewPara = true;
    d->FloatingAboveUsed = st_.MovedByFloats || st_.Floats.Count() > 0;
    d->Top = PlaceOnNewLine(a, desc);
  } else {
    d->Top = PlaceOnCurrentLine(a, desc);
    if (st_.Count > 0) d->FloatingAboveUsed = data_.DrawItems[st_.Count - 1]->FloatingAboveUsed;
  }
  ApplyForcedDescent();
  d->Left = st_.LineLeft + st_.X;
  st_.OnlyFloatsSoFar = false;
  if (style_->TextStyles()->Items(item->StyleNo)->Jump()) item->JumpID = -3;
  Insert(std::move(d), item, itemNo);
  st_.ExplicitLineStart = false;
}

// Places a run piece by piece: widths come from the display text, break opportunities from the raw
// text. Each round of the loop either places at least one character or turns to a new line, and a
// pending new line rules out a second move, so the loop ends even when the line has no width.
void TZTLineLayout::LayOutText(Integer itemNo, const std::u16string& display, const std::u16string& raw) {
  TCustomZTItemInfo* item = data_.GetItem(itemNo);
  if (display.empty()) return LayOutEmptyText(itemNo);
  text_ = &display;
  // The two texts share positions, so a raw text of another length cannot be used and the display
  // text stands in for it.
  raw_ = raw.size() == display.size() ? &raw : &display;
  runItem_ = itemNo;
  runWords_.ForgetBefore(itemNo);
  if (raw_ == &raw) {
    const std::span<const std::int32_t> words = runWords_.Inside(itemNo, raw);
    wordBreaks_.assign(words.begin(), words.end());
  } else {
    wordBreaks_ = platform::DictionaryWordBreaks(*raw_);
  }
  const Integer len = static_cast<Integer>(display.size());
  SelectFont(item->StyleNo);
  pdx_.assign(len, 0);
  measurer_.Advances(display.data(), len, pdx_.data());  // one measuring call per run
  const bool unicode = item->ItemOptions.IsUnicode();
  TParaInfo* p = Para(itemNo);
  const bool wraps = Wraps(p);
  const TZTLineWrapMode mode = style_->LineWrapMode();
  const Integer prevShown = data_.GetPrevShownItemNo(itemNo);
  const bool afterMarker = prevShown >= 0 && data_.GetItemStyle(prevShown) == ztsnListMarker;
  const Integer nextShown = data_.GetNextShownItemNo(itemNo);
  const bool nextStartsLine = nextShown < 0 || data_.IsShownFromNewLine(nextShown);
  bool newLinePending = data_.IsShownFromNewLine(itemNo);
  Integer pos = 0;
  bool firstPiece = true;
  while (pos < len) {
    if (newLinePending) {
      // A line that is not an explicit start came about by wrapping, and only then is the previous
      // piece's trailing space dropped.
      StartNewLine(itemNo, !st_.ExplicitLineStart);
      SelectFont(item->StyleNo);
      // Skips the space at which the line wrapped, unless one was dropped already. The run's last
      // character is kept even if it is a space, so something is left to place.
      if (trim_ && !st_.SpaceDropped && !st_.ExplicitLineStart && len - pos > 1 && display[pos] == kSpace) ++pos;
      st_.SpaceDropped = false;
    }
    // The first piece after a list marker stays beside it, even when the word is too wide for the
    // rest of the line.
    const bool keepWithMarker = firstPiece && afterMarker;
    const Integer rem = len - pos;
    const Integer available = std::max<Integer>(0, st_.LineWidth - st_.X);
    const bool limit = st_.MaxLineChars >= 1 && wraps;
    Integer fit;
    if (!wraps) {
      fit = rem;
    } else {
      Integer considered = rem;
      // With MaxLineChars 40 and 35 characters on the line, at most 5 more are considered, however
      // much width is left.
      if (limit) considered = std::max<Integer>(0, std::min(rem, st_.MaxLineChars - st_.LineChars));
      fit = considered == 0 ? 0 : FitChars(pos, considered, available);
    }
    // d. The last character before a break opportunity within the first `fit` characters that
    // may stay on the line, relative to pos; -1 when there is none.
    const auto lastBreak = [&](Integer fit, bool retry) {
      // The dictionary's breaks count from the start of the run, so pos shifts them to the piece.
      const TZTWordBreaks words{wordBreaks_, pos};
      Integer brk = -1;
      if (unicode) {
        brk = FindPrevLineBreak(raw_->data() + pos, rem, fit, fit >= rem, retry, words);
        if (brk > fit) brk = fit;
      } else {
        // The character just past the fit is looked at too, since a space there may hang outside
        // the line: in "ab cd" with a fit of 2, the space at index 2 is the break.
        const Integer last = fit + 1 < rem ? fit : fit - 1;
        for (Integer i = last; i >= 0; --i)
          if (display[pos + i] == kSpace) {
            brk = i;
            break;
          }
        // Between the words of a script written without spaces, as in Unicode text.
        brk = std::max<Integer>(brk, words.LastIn(1, fit) - 1);
      }
      return brk;
    };
    // e. The fit of the retry after a failed continuation check.
    const auto retryFit = [&] {
      Integer trailing = 0;
      while (unicode && trailing < rem && display[len - 1 - trailing] == kSpace) ++trailing;
      // Leaves out at least the last character, so the search can no longer settle on the whole
      // rest and has to find an earlier break: 8 remaining characters give 7.
      Integer fit = std::max<Integer>(0, rem - (unicode ? 1 + trailing : 1));
      if (limit) fit = std::min(fit, std::max<Integer>(0, st_.MaxLineChars - st_.LineChars));
      return fit;
    };
    bool moveToNextLine = false;
    bool contRetry = false;
    Integer piece = 0, skip = 0;
    for (;;) {  // steps c and d, once more after a failed continuation check
      // Nothing fits and the line already has content, so the same position is tried again on a
      // new line.
      if (fit == 0 && !newLinePending && !keepWithMarker) {
        moveToNextLine = true;
        break;
      }
      if (fit == 0)  // the first character, whole
        fit = static_cast<Integer>(platform::GraphemeBoundaryAfter(display, static_cast<std::size_t>(pos))) - pos;
      piece = fit;
      skip = 0;
      if (fit < rem && mode != ztWrapAnywhere) {
        const Integer brk = lastBreak(fit, contRetry);
        if (brk >= 0) {
          // For "one two" broken at the space, index 3, the piece is "one" and one character is
          // skipped, so the next piece starts at index 4. A space at index 0 is placed instead, as
          // trimming it would leave an empty piece.
          piece = std::min(brk + 1, rem);
          if (trim_ && display[pos + brk] == kSpace && brk > 0) {
            piece = brk;
            skip = 1;
          }
        } else if (trim_ && !contRetry && (fit + 1 < rem || !nextStartsLine) && display[pos + fit] == kSpace) {
          // No break was found within the fit, but the word ends exactly there: the space after it
          // is skipped, not drawn.
          piece = fit;
          skip = 1;
        } else if (!newLinePending && !keepWithMarker && CanWrapBeforeItem(itemNo) && firstPiece) {
          // The item's first word is too wide for the rest of the line and may be parted from the
          // item before it, so it moves down whole instead of being cut.
          moveToNextLine = true;
          break;
        } else if (contRetry) {
          // The retry found no earlier break either, so the rest is taken whole and not cut inside
          // the word.
          piece = rem;
        }
      }
      // e. A word continuing into the next items must fit with this piece. The check is left out
      // where its retry could change nothing: a piece that can neither move to the next line nor
      // break before its last word is taken whole (a word wider than the line fills it, however
      // many runs it is made of).
      if (!contRetry && mode == ztWrapNormal && wraps && pos + piece == len && display[len - 1] != kSpace) {
        const Integer again = retryFit();
        const bool canMove = !newLinePending && !keepWithMarker && firstPiece && CanWrapBeforeItem(itemNo);
        if (canMove || (again > 0 && lastBreak(again, true) >= 0)) {
          const Integer pieceWidth = PieceWidth(pos, piece);
          const Integer charsLeft = limit ? st_.MaxLineChars - st_.LineChars - piece : std::numeric_limits<Integer>::max();
          Integer contChars = 0;
          // With 50 available, a piece of 40 and a continuation of 15, the word needs 55 and the
          // retry looks for an earlier break.
          Integer w = ContinuationWidth(itemNo, contChars, std::int64_t{available} - pieceWidth, charsLeft);
          // Measuring the continuation selected other styles; the hyphen width below and the next
          // pieces need this item's metrics.
          SelectFont(item->StyleNo);
          // A soft hyphen ending the item is a break whose hyphen is drawn here when text follows.
          const bool hyphenAtEnd = unicode && raw_->back() == kSoftHyphen && TextFollowsOnLine(itemNo);
          if (hyphenAtEnd) w = st_.Metrics.HyphenWidth;
          const bool tooLong = limit && contChars > charsLeft;
          if ((contChars > 0 || hyphenAtEnd) && (pieceWidth + w > available || tooLong)) {
            // Set once per piece, which bars this check from running again and limits it to one
            // retry.
            contRetry = true;
            fit = again;
            continue;
          }
        }
      }
      break;
    }
    if (moveToNextLine) {
      newLinePending = true;
      continue;
    }
    // f. Place the piece.
    if (p->Alignment() == ztaJustify)
      AddJustifiedWords(itemNo, pos + 1, piece, newLinePending);
    else
      AddTextDrawItem(itemNo, pos + 1, piece, PieceWidth(pos, piece), newLinePending);
    // Tells the next StartNewLine that the space at this wrap is gone already, even when the next
    // line begins with another item.
    st_.SpaceDropped = skip > 0;
    pos += piece + skip;
    // A piece ends before the run does only because its line is full, so whatever remains starts a
    // new line.
    newLinePending = true;
    st_.ExplicitLineStart = false;
    firstPiece = false;
  }
  // These point at the caller's strings. Clearing them also makes StartNewLine fetch the item's
  // text instead of taking this run for the current one.
  text_ = raw_ = nullptr;
  if (style_->TextStyles()->Items(item->StyleNo)->Jump()) item->JumpID = data_.nJmps++;
}

}  // namespace zt
