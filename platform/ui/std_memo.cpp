/*
 * Lays out, scrolls, edits and paints multi-line text that is held as one string with CR LF
 * breaks. The rows are a cache of start and length pairs into that string: changes of text, font,
 * width or wrapping clear rowsValid_, and Rows() rebuilds them on the next use. topRow_ counts
 * rows and scroll_ counts pixels; both are clamped to the layout, and the scroll bars and caret
 * are then set from them. The line list keeps no state of its own: it splits the text on reading
 * and writes the whole text back on a change.
 */
#include "platform/ui/std_memo.h"

#include <algorithm>
#include <string>

#include "platform/rtl/exceptions.h"
#include "platform/ui/input_state.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/std_draw.h"

namespace platform {
namespace {

// Line breaks as CR LF (a lone CR or LF counts as one); other control characters but tabs go.
std::u16string WithCrLf(const std::u16string& s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const WideChar c = s[i];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      // Skips the LF of a pair, so "a\r\nb" has one break while "a\n\rb" has two.
      if (c == u'\r' && i + 1 < s.size() && s[i + 1] == u'\n') ++i;
    } else if (c >= 0x20 || c == u'\t') {
      out.push_back(c);
    }
  }
  return out;
}

// CR LF ends a line here and does not start a new one: "a\r\n" is one line, "a\r\n\r\n" is "a" and
// an empty line, and empty text has no lines. Relayout differs, as it adds an empty row after a
// final break.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(u"\r\n", start);
    if (end == std::u16string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The last line gets its break too, so SplitLines returns the same lines, a single empty one
// included.
std::u16string JoinLines(const std::vector<std::u16string>& lines) {
  std::u16string text;
  for (const std::u16string& line : lines) text += line + u"\r\n";
  return text;
}

}  // namespace

unsigned MemoTextFlags(const TCustomMemo& memo) {
  const unsigned align = memo.Alignment() == taRightJustify ? kTextRight : memo.Alignment() == taCenter ? kTextCenter : kTextLeft;
  return align | kTextNoPrefix | (memo.WordWrap() ? kTextWordWrap : 0u);
}

// ---- Lines ----

Integer TMemoLines::Count() const { return static_cast<Integer>(SplitLines(memo_.Text()).size()); }

// Splits the whole text on each call, as Count does; a loop over many lines is cheaper on one copy
// from Strings().
std::u16string TMemoLines::operator[](Integer index) const {
  const std::vector<std::u16string> lines = SplitLines(memo_.Text());
  if (index < 0 || index >= static_cast<Integer>(lines.size()))
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return lines[static_cast<std::size_t>(index)];
}

std::vector<std::u16string> TMemoLines::Strings() const { return SplitLines(memo_.Text()); }

// Normalised after joining, because a line may hold breaks of its own: "a\nb" passed as one line
// comes back as two.
void TMemoLines::SetStrings(const std::vector<std::u16string>& lines) { memo_.SetText(WithCrLf(JoinLines(lines))); }

void TMemoLines::Add(const std::u16string& line) { Insert(Count(), line); }

void TMemoLines::Insert(Integer index, const std::u16string& line) {
  std::vector<std::u16string> lines = Strings();
  if (index < 0 || index > static_cast<Integer>(lines.size()))
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  // index may equal the line count, which appends. Writing back ends the last line as well: adding
  // "b" to the text "a" gives "a\r\nb\r\n".
  lines.insert(lines.begin() + index, line);
  SetStrings(lines);
}

void TMemoLines::Delete(Integer index) {
  std::vector<std::u16string> lines = Strings();
  if (index < 0 || index >= static_cast<Integer>(lines.size()))
    throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  lines.erase(lines.begin() + index);
  SetStrings(lines);
}

void TMemoLines::Clear() { memo_.SetText(u""); }

// Rebuilt from the lines, so it ends in CR LF when there is a line, even where the memo's own text
// does not.
std::u16string TMemoLines::Text() const { return JoinLines(Strings()); }

void TMemoLines::SetText(const std::u16string& text) { memo_.SetText(WithCrLf(text)); }

// ---- The memo ----

TCustomMemo::TCustomMemo(TComponent* owner) : TCustomEdit(owner), lines_(*this) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSelect(false);
}

void TCustomMemo::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  // Alignment shifts the rows sideways without changing where they break, so the cached rows stay
  // valid.
  alignment_ = a;
  Invalidate();
}

void TCustomMemo::SetScrollBars(TScrollStyle s) {
  if (s == scrollBars_) return;
  scrollBars_ = s;
  // A vertical bar takes width from the text, which can move the wrap points.
  rowsValid_ = false;
  UpdateScrollBars();
  Invalidate();
}

void TCustomMemo::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  rowsValid_ = false;
  // Wrapped text has no sideways scrolling, so an old offset must not remain.
  scroll_ = 0;
  ScrollToCaret();
  Invalidate();
}

// Relayout and SplitLines look only for CR LF pairs; a lone CR or LF would not break a line there.
std::u16string TCustomMemo::AcceptedText(const std::u16string& text) const { return WithCrLf(text); }

Integer TCustomMemo::TextWidth(Integer start, Integer length) {
  // Also guards the conversion to size_t: CharAtPoint can ask for a length of -1, which would
  // otherwise become huge.
  if (length <= 0) return 0;
  return Measure().TextWidth(Text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
}

void TCustomMemo::Relayout() {
  rows_.clear();
  widest_ = 0;
  // At least 1, because VisibleRows and CharAtPoint divide by it.
  rowHeight_ = std::max(Measure().TextHeight(u"Wg"), 1);
  const std::u16string& text = Text();
  const Integer width = TextArea().Width();
  const Integer n = static_cast<Integer>(text.size());
  Integer start = 0;
  // Adds at least one row per paragraph, so rows_ is not empty even for empty text; callers index
  // it relying on that. "ab\r\n" gives the rows {0, 2} and {4, 0}, the second being where the
  // caret goes after the break.
  for (;;) {
    std::size_t brk = text.find(u"\r\n", static_cast<std::size_t>(start));
    const Integer end = brk == std::u16string::npos ? n : static_cast<Integer>(brk);
    // The paragraph [start, end) in rows: greedy, breaking after spaces where one fits.
    Integer rowStart = start;
    // A single character is never split, and an area without width turns wrapping off, so the loop
    // ends.
    while (wordWrap_ && width > 0 && end - rowStart > 1 && TextWidth(rowStart, end - rowStart) > width) {
      Integer fit = rowStart + 1;  // at least one character a row
      Integer lastSpace = -1;
      // Grows the row while it fits and notes the place after the last space. For "aaa bbb" with
      // room for 5 characters, fit reaches 5 and lastSpace 4, so the rows are {0, 4} and {4, 3};
      // the space stays at the end of the first.
      for (Integer i = rowStart + 1; i <= end && TextWidth(rowStart, i - rowStart) <= width; ++i) {
        fit = i;
        if (text[static_cast<std::size_t>(i - 1)] == u' ') lastSpace = i;
      }
      const Integer cut = lastSpace > rowStart ? lastSpace : fit;
      rows_.push_back(TRow{rowStart, cut - rowStart});
      rowStart = cut;
    }
    rows_.push_back(TRow{rowStart, end - rowStart});
    if (brk == std::u16string::npos) break;
    // Steps over the two characters of the break, which belong to no row.
    start = end + 2;
  }
  for (const TRow& row : rows_) widest_ = std::max(widest_, TextWidth(row.start, row.length));
  rowsValid_ = true;
}

// The reference is to the cache itself, so its contents change with the next layout.
const std::vector<TCustomMemo::TRow>& TCustomMemo::Rows() {
  if (!rowsValid_) Relayout();
  return rows_;
}

Integer TCustomMemo::RowCount() { return static_cast<Integer>(Rows().size()); }

Integer TCustomMemo::VisibleRows() {
  // Called for its effect: the layout also sets rowHeight_, which the next line divides by.
  Rows();
  return std::max(TextArea().Height() / rowHeight_, 1);
}

Integer TCustomMemo::RowOf(Integer pos) {
  const std::vector<TRow>& rows = Rows();
  // The last row starting at or before pos; a caret at a wrap point shows on the next row.
  auto it = std::upper_bound(rows.begin(), rows.end(), pos, [](Integer p, const TRow& r) { return p < r.start; });
  return it == rows.begin() ? 0 : static_cast<Integer>(it - rows.begin()) - 1;
}

Integer TCustomMemo::CaretRow() { return RowOf(CaretPos()); }

Integer TCustomMemo::RowLeft(const TRow& row) {
  const TRect area = TextArea();
  const Integer w = TextWidth(row.start, row.length);
  // The spare pixel keeps a caret at the row's end inside the area.
  if (alignment_ == taRightJustify) return area.right - 1 - w;
  if (alignment_ == taCenter) return area.left + (area.Width() - w) / 2;
  // Only left-aligned rows use scroll_; ScrollToCaret holds it at 0 for the other alignments.
  return area.left - scroll_;
}

Integer TCustomMemo::CharAtPoint(Integer x, Integer y) {
  const std::vector<TRow>& rows = Rows();
  const Integer row = std::clamp(topRow_ + (y - TextArea().top) / rowHeight_, 0, static_cast<Integer>(rows.size()) - 1);
  const TRow& r = rows[static_cast<std::size_t>(row)];
  // Distance from the row's left edge, so alignment and scrolling are already accounted for.
  const Integer target = x - RowLeft(r);
  Integer best = r.start;
  for (Integer i = 0; i <= r.length; ++i) {
    const Integer w = TextWidth(r.start, i);
    if (w > target) {
      const Integer before = TextWidth(r.start, i - 1);
      // Picks the nearer edge of the character hit. With characters 8 wide, target 11 lies between
      // 8 and 16 and gives index 1, while 13 gives 2; a tie goes right.
      best = r.start + (target - before < w - target ? i - 1 : i);
      // For a point left of the row, i is 0 and i - 1 would fall before the row's start.
      return std::max(best, r.start);
    }
    best = r.start + i;
  }
  return best;
}

void TCustomMemo::SetTopRow(Integer row) {
  // The last page stays full: 20 rows with 8 visible allow a top row of at most 12.
  const Integer top = std::clamp(row, 0, std::max(RowCount() - VisibleRows(), 0));
  if (top == topRow_) return;
  topRow_ = top;
  UpdateScrollBars();
  UpdateCaret();
  Invalidate();
}

void TCustomMemo::ScrollToCaret() {
  if (!rowsValid_) Relayout();
  const Integer row = CaretRow(), visible = VisibleRows();
  Integer top = topRow_;
  // Moves no further than needed. With top 0 and 8 visible rows, a caret in row 10 gives top 3,
  // which makes it the last visible row.
  if (row < top) top = row;
  if (row >= top + visible) top = row - visible + 1;
  topRow_ = std::clamp(top, 0, std::max(RowCount() - visible, 0));
  // Sideways scrolling applies only to unwrapped, left-aligned text.
  if (!wordWrap_ && alignment_ == taLeftJustify) {
    const TRow& r = rows_[static_cast<std::size_t>(row)];
    const Integer x = TextWidth(r.start, CaretPos() - r.start), room = std::max(TextArea().Width() - 1, 0);
    // room is the last pixel column of the area. With room 100, a caret at x 130 gives a scroll of
    // 30; a caret left of the view pulls the offset back to x.
    if (x - scroll_ > room) scroll_ = x - room;
    if (x < scroll_) scroll_ = x;
    scroll_ = std::clamp(scroll_, 0, std::max(widest_ - room, 0));
  } else {
    scroll_ = 0;
  }
  UpdateScrollBars();
  UpdateCaret();
}

void TCustomMemo::UpdateCaret() {
  // The system caret belongs to the focused window, so an unfocused memo must not move it.
  if (!HandleAllocated() || !Focused()) return;
  const Integer row = CaretRow();
  const TRow& r = Rows()[static_cast<std::size_t>(row)];
  SetCaretPos(RowLeft(r) + TextWidth(r.start, CaretPos() - r.start), TextArea().top + (row - topRow_) * rowHeight_);
}

void TCustomMemo::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  const bool vertical = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
  // Wrapped rows fit the width, so no horizontal bar is shown even when the style asks for one.
  const bool horizontal = (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) && !wordWrap_;
  ShowScrollBar(Handle(), SB_VERT, vertical);
  ShowScrollBar(Handle(), SB_HORZ, horizontal);
  SCROLLINFO info;
  // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of hiding it, so the text
  // area keeps its width.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  if (vertical) {
    // The range is inclusive and the bar stops at nMax - nPage + 1: for 20 rows and a page of 8
    // that is 19 - 8 + 1 = 12, the same limit as in SetTopRow.
    info.nMax = std::max(RowCount() - 1, 0);
    info.nPage = static_cast<UINT>(VisibleRows());
    info.nPos = topRow_;
    SetScrollInfo(Handle(), SB_VERT, info, true);
  }
  if (horizontal) {
    // By the same rule the last position is widest_ - width + 1, the limit used in Scrolled.
    info.nMax = std::max(widest_, 0);
    info.nPage = static_cast<UINT>(std::max(TextArea().Width(), 1));
    info.nPos = scroll_;
    SetScrollInfo(Handle(), SB_HORZ, info, true);
  }
}

void TCustomMemo::Scrolled(int bar, Integer code) {
  SCROLLINFO info;
  info.fMask = SIF_ALL;
  GetScrollInfo(Handle(), bar, info);
  // A line step is one row vertically and 10 pixels horizontally.
  const Integer page = static_cast<Integer>(info.nPage), line = bar == SB_VERT ? 1 : 10;
  Integer pos = bar == SB_VERT ? topRow_ : scroll_;
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= std::max(page, 1); break;
    case SB_PAGEDOWN: pos += std::max(page, 1); break;
    case SB_THUMBPOSITION:
    // Taken from the scroll info because the message itself carries only 16 bits of the position.
    case SB_THUMBTRACK: pos = info.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    // Beyond the last valid position; the clamping below brings it back.
    case SB_BOTTOM: pos = info.nMax; break;
    default: return;
  }
  if (bar == SB_VERT) {
    SetTopRow(pos);
  } else {
    scroll_ = std::clamp(pos, 0, std::max(widest_ - TextArea().Width() + 1, 0));
    UpdateScrollBars();
    UpdateCaret();
    Invalidate();
  }
}

void TCustomMemo::Resize() {
  // A new width moves the wrap points, so the cache is dropped before the inherited code runs.
  rowsValid_ = false;
  TCustomEdit::Resize();
  if (HandleAllocated()) ScrollToCaret();
}

void TCustomMemo::KeyDown(Word& key, TShiftState shift) {
  const bool ext = shift.Contains(ssShift), ctrl = shift.Contains(ssCtrl);
  const std::vector<TRow>& rows = Rows();
  const Integer row = CaretRow();
  const TRow& r = rows[static_cast<std::size_t>(row)];
  // Up and down keep the caret's x as well as the rows allow.
  auto toRow = [&](Integer target) {
    target = std::clamp(target, 0, static_cast<Integer>(rows.size()) - 1);
    const Integer x = RowLeft(r) + TextWidth(r.start, CaretPos() - r.start);
    MoveCaret(CharAtPoint(x, TextArea().top + (target - topRow_) * rowHeight_ + rowHeight_ / 2), ext);
  };
  switch (key) {
    case VK_UP: toRow(row - 1); break;
    case VK_DOWN: toRow(row + 1); break;
    case VK_PRIOR: toRow(row - VisibleRows()); break;
    case VK_NEXT: toRow(row + VisibleRows()); break;
    // Without Ctrl these two keys work on the displayed row, not on the whole line between breaks.
    case VK_HOME: MoveCaret(ctrl ? 0 : r.start, ext); break;
    case VK_END: MoveCaret(ctrl ? TextLength() : r.start + r.length, ext); break;
    default:
      // Other keys are the edit's business, and the key is left as the edit leaves it.
      TCustomEdit::KeyDown(key, shift);
      return;
  }
  key = 0;
}

void TCustomMemo::KeyPress(WideChar& key) {
  if ((key == u'\r' && wantReturns_) || (key == u'\t' && wantTabs_)) {
    // Goes past TCustomEdit to its base, so key handlers still run and may consume the key by
    // setting it to 0.
    TCustomControl::KeyPress(key);
    if (key == 0) return;
    if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) return;
    ReplaceSelection(key == u'\r' ? u"\r\n" : u"\t");
    return;
  }
  TCustomEdit::KeyPress(key);
}

void TCustomMemo::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // The inherited answer comes first, because the flags are added to its result.
      TCustomEdit::WndProc(m);
      if (wantReturns_) m.Result |= DLGC_WANTALLKEYS;
      if (wantTabs_) m.Result |= DLGC_WANTTAB;
      return;
    case WM_VSCROLL:
      // The low word holds the scroll code; Scrolled reads the position itself.
      Scrolled(SB_VERT, static_cast<Integer>(m.WParam & 0xFFFF));
      return;
    case WM_HSCROLL:
      Scrolled(SB_HORZ, static_cast<Integer>(m.WParam & 0xFFFF));
      return;
    case CM_TEXTCHANGED:
    case CM_FONTCHANGED:
    case CM_CTL3DCHANGED:
      // Marked stale before the inherited handling, so anything that asks for rows during it gets
      // a new layout and not offsets into the old text.
      rowsValid_ = false;
      break;
    default:
      break;
  }
  TCustomEdit::WndProc(m);
}

void TCustomMemo::Paint() {
  TCanvas& c = *Canvas();
  TRect client = ClientRect();
  const bool enabled = EnabledChain();
  DrawFrame(c, client);
  FillSolid(c, client, enabled ? Color() : clBtnFace);
  const TRect area = TextArea();
  // Fetched before rowHeight_ is used below, since a stale layout is rebuilt here.
  const std::vector<TRow>& rows = Rows();
  const std::u16string& text = Text();
  c.Font().Assign(Font());
  c.Brush().SetStyle(bsClear);
  // Without the focus the selection shows only when HideSelection is off.
  const bool showSel = SelLength() > 0 && (Focused() || !HideSelection());
  const Integer selStart = SelStart(), selEnd = SelStart() + SelLength();
  for (Integer i = topRow_; i < static_cast<Integer>(rows.size()); ++i) {
    const Integer y = area.top + (i - topRow_) * rowHeight_;
    if (y >= area.bottom) break;
    const TRow& row = rows[static_cast<std::size_t>(i)];
    const Integer x = RowLeft(row);
    // Clips the row to the area, so a last row that fits only partly is cut off at the bottom.
    const TRect band{area.left, y, area.right, std::min(y + rowHeight_, area.bottom)};
    c.Font().SetColor(enabled ? Font().Color() : clGrayText);
    c.TextRect(band, x, y, text.substr(static_cast<std::size_t>(row.start), static_cast<std::size_t>(row.length)));
    const Integer rowEnd = row.start + row.length;
    // The part of the selection inside this row: selection 3 to 9 on a row from 4 to 8 gives 4 to
    // 8. When s reaches e, no text of the row is selected.
    const Integer s = std::max(selStart, row.start), e = std::min(selEnd, rowEnd);
    // A selected line break shows as a little room after the row's text.
    const bool hasBreak = i + 1 < static_cast<Integer>(rows.size()) && rows[static_cast<std::size_t>(i + 1)].start == rowEnd + 2;
    // Only a row ended by CR LF is followed by one starting two characters on. After a wrap the
    // next row starts at rowEnd, so no extra room is marked.
    const bool breakSelected = hasBreak && selStart <= rowEnd && selEnd > rowEnd;
    if (!showSel || (s >= e && !breakSelected)) continue;
    const Integer sx = x + TextWidth(row.start, s - row.start), ex = x + TextWidth(row.start, e - row.start);
    // When only the break is selected, s equals e: the band is 4 pixels wide and the text drawn
    // into it is empty.
    const TRect sel{std::max(sx, area.left), band.top, std::min(ex + (breakSelected ? 4 : 0), area.right), band.bottom};
    if (sel.left >= sel.right) continue;
    FillSolid(c, sel, Focused() ? clHighlight : clBtnFace);
    c.Brush().SetStyle(bsClear);
    c.Font().SetColor(Focused() ? clHighlightText : clWindowText);
    // Draws the selected characters again over the highlight, from their own x, so they cover the
    // first drawing exactly; clipping to sel leaves the neighbours alone.
    c.TextRect(sel, sx, y, text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
  }
}

}  // namespace platform
