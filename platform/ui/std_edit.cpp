/*
 * A single-line text field whose text is the control's caption and whose selection is two indexes
 * into it, caret_ and anchor_. Keys, mouse and messages lead to Select, which moves the selection,
 * or to ReplaceSelection and Undo, which change the text. Those two set editing_ around SetCaption
 * so that the CM_TEXTCHANGED handler can tell an edit from text assigned by the program. scroll_
 * is the number of pixels hidden at the left; hit testing, caret position and painting all apply
 * it. Widths are measured on an off-screen canvas, so they are available outside a paint pass.
 */
#include "platform/ui/std_edit.h"

#include <algorithm>

#include "platform/rtl/unicode_props.h"
#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/ui_clipboard.h"

namespace platform {
namespace {

// Punctuation counts as part of a word; only blanks and tabs separate.
bool IsWordChar(WideChar c) { return c != u' ' && c != u'\t'; }

// A single line: the text up to the first line break, without other control characters.
std::u16string SingleLine(const std::u16string& s) {
  std::u16string out;
  for (WideChar c : s) {
    // Stops at the first break instead of joining lines: pasting "ab", a line break and "cd"
    // inserts just "ab".
    if (c == u'\r' || c == u'\n') break;
    if (c >= 0x20 || c == u'\t') out.push_back(c);
  }
  return out;
}

}  // namespace

TCustomEdit::TCustomEdit(TComponent* owner) : TCustomControl(owner), measure_(std::make_unique<TBitmap>()) {
  SetTabStop(true);
  SetColor(clWindow);
  SetCursor(crIBeam);
  SetBounds(0, 0, 121, 21);
  // One pixel is enough, since the bitmap is used for text widths and never shown.
  measure_->SetSize(1, 1);
}

TCustomEdit::~TCustomEdit() = default;

void TCustomEdit::SetReadOnly(bool v) { readOnly_ = v; }

void TCustomEdit::SetPasswordChar(WideChar ch) {
  if (ch == passwordChar_) return;
  passwordChar_ = ch;
  // Masked and plain text differ in width, so the old offset means nothing; scrolling starts over
  // from 0 and brings the caret back into view. A character of 0 turns masking off.
  scroll_ = 0;
  ScrollToCaret();
  Invalidate();
}

void TCustomEdit::SetHideSelection(bool v) {
  if (v == hideSelection_) return;
  hideSelection_ = v;
  Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  Invalidate();
}

// Has to match what DrawFrame paints: two pixels for the lowered edge, one for the flat frame.
// TextArea builds on this number.
Integer TCustomEdit::FrameWidth() const {
  if (borderStyle_ != bsSingle) return 0;
  return Ctl3D() ? 2 : 1;
}

void TCustomEdit::DrawFrame(TCanvas& c, TRect& r) const {
  if (borderStyle_ != bsSingle) return;
  if (Ctl3D())
    DrawEdge3D(c, r, TEdge3D::Lowered);
  else
    Frame3D(c, r, clWindowFrame, clWindowFrame);
}

// Inside the frame plus one pixel of margin. A 121 x 21 client area with the 3D frame gives 3, 3,
// 118, 18. A control too small for its frame gets an empty area, not an inverted one.
TRect TCustomEdit::TextArea() const {
  TRect r = ClientRect();
  Integer b = FrameWidth() + 1;
  return TRect{r.left + b, r.top + b, std::max(r.left + b, r.right - b), std::max(r.top + b, r.bottom - b)};
}

// One mask character stands for each UTF-16 unit, so an index into the caption is also valid in
// the displayed text. Measuring and painting depend on that.
std::u16string TCustomEdit::DisplayText() const {
  if (passwordChar_) return std::u16string(Caption().size(), passwordChar_);
  return Caption();
}

TCanvas& TCustomEdit::Measure() {
  TCanvas& c = *measure_->Canvas();
  // The font is copied on first use and again after CM_FONTCHANGED clears the flag.
  if (!measureFont_) {
    c.Font().Assign(Font());
    measureFont_ = true;
  }
  return c;
}

// Pixel width of the first `chars` units as displayed, mask included. Out-of-range counts are
// clamped, so callers may pass any index.
Integer TCustomEdit::WidthOf(Integer chars) {
  chars = std::clamp(chars, 0, TextLength());
  if (chars == 0) return 0;
  return Measure().TextWidth(DisplayText().substr(0, static_cast<std::size_t>(chars)));
}

Integer TCustomEdit::XOfChar(Integer index) { return TextArea().left + WidthOf(index) - scroll_; }

Integer TCustomEdit::CharAtX(Integer x) {
  // Prefix widths grow with the index: binary search for the nearest slot.
  Integer target = x - TextArea().left + scroll_;
  Integer lo = 0, hi = TextLength();
  while (lo < hi) {
    // Rounding up is what ends the loop: with hi = lo + 1, rounding down would give mid = lo and
    // lo would never advance.
    Integer mid = (lo + hi + 1) / 2;
    if (WidthOf(mid) <= target) lo = mid;
    else hi = mid - 1;
  }
  if (lo < TextLength()) {
    Integer left = WidthOf(lo), right = WidthOf(lo + 1);
    // Picks the nearer side of the character. With slots at 8 and 16, a target of 13 goes to 16,
    // while 12 is a tie and stays at 8.
    if (target - left > right - target) ++lo;
  }
  // Never answers a position inside a surrogate pair, or an edit there would split a character.
  if (lo > 0 && lo < TextLength() && IsLowSurrogate(Caption()[static_cast<std::size_t>(lo)])) --lo;
  return lo;
}

// The caret may lie on either side of the anchor; these two give the ordered range.
Integer TCustomEdit::SelStart() const { return std::min(caret_, anchor_); }
Integer TCustomEdit::SelLength() const { return std::abs(caret_ - anchor_); }

void TCustomEdit::SetSelStart(Integer pos) { Select(pos, pos); }

// Keeps the start and puts the caret at the far end. Negative lengths count as 0, and Select cuts
// off what runs past the text.
void TCustomEdit::SetSelLength(Integer len) {
  Integer start = SelStart();
  Select(start, start + std::max(len, 0));
}

std::u16string TCustomEdit::SelText() const {
  return Caption().substr(static_cast<std::size_t>(SelStart()), static_cast<std::size_t>(SelLength()));
}

// `anchor` is the fixed end and `caret` the moving one, in either order. Both are clamped to the
// text before ScrollToCaret measures with them.
void TCustomEdit::Select(Integer anchor, Integer caret) {
  Integer n = TextLength();
  anchor_ = std::clamp(anchor, 0, n);
  caret_ = std::clamp(caret, 0, n);
  ScrollToCaret();
  Invalidate();
}

void TCustomEdit::SetSelText(const std::u16string& text) { ReplaceSelection(text); }

void TCustomEdit::ClearSelection() {
  if (SelLength() > 0) ReplaceSelection(u"");
}

// Typing, deleting, cutting and pasting all pass through here, so the read-only check, the text
// filter, the length limit and the undo record live in this one place.
void TCustomEdit::ReplaceSelection(const std::u16string& raw) {
  if (readOnly_) {
    MessageBeep(MB_OK);
    return;
  }
  std::u16string text = AcceptedText(raw);
  Integer start = SelStart(), len = SelLength();
  if (maxLength_ > 0) {
    // The selected text is about to go, so its length counts as free. With a limit of 10, 8
    // characters and 3 selected, there is room for 5.
    Integer room = std::max(maxLength_ - (TextLength() - len), 0);
    if (static_cast<Integer>(text.size()) > room) {
      MessageBeep(MB_OK);
      std::size_t keep = static_cast<std::size_t>(room);
      if (keep > 0 && IsHighSurrogate(text[keep - 1])) --keep;  // no half characters
      text.resize(keep);
    }
  }
  // Nothing would change, so the undo record and modified_ are left as they were.
  if (text.empty() && len == 0) return;
  undoText_ = Caption();
  undoCaret_ = caret_;
  canUndo_ = true;
  std::u16string next = Caption();
  next.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(len), text);
  // Set before SetCaption, because the CM_TEXTCHANGED handler clamps and scrolls to the caret and
  // OnChange may read it.
  caret_ = anchor_ = start + static_cast<Integer>(text.size());
  modified_ = true;
  editing_ = true;
  try {
    SetCaption(next);
  } catch (...) {
    // An OnChange handler can throw. If editing_ stayed set, the next assignment by the program
    // would be taken for an edit and keep the old caret and undo record.
    editing_ = false;
    throw;
  }
  editing_ = false;
}

std::u16string TCustomEdit::AcceptedText(const std::u16string& text) const { return SingleLine(text); }

// One level only, and it swaps: the current text becomes the new undo text, so a second Undo
// brings the edit back. After typing "c" behind "ab", Undo gives "ab" and Undo again "abc".
void TCustomEdit::Undo() {
  if (!canUndo_ || readOnly_) return;
  std::u16string text = undoText_;
  Integer caret = undoCaret_;
  undoText_ = Caption();
  undoCaret_ = caret_;
  caret_ = anchor_ = std::min<Integer>(caret, static_cast<Integer>(text.size()));
  modified_ = true;
  editing_ = true;
  try {
    SetCaption(text);
  } catch (...) {
    editing_ = false;
    throw;
  }
  editing_ = false;
}

// Masked text is refused, so neither copy nor cut can reveal a password. False means nothing was
// put on the clipboard.
bool TCustomEdit::CopyToClipboard() {
  if (SelLength() == 0 || passwordChar_) return false;
  try {
    Clipboard().SetAsText(SelText());
  } catch (const EClipboardException&) {
    return false;  // another program holds it
  }
  return true;
}

bool TCustomEdit::CutToClipboard() {
  if (readOnly_) {
    MessageBeep(MB_OK);
    return false;
  }
  // The text is deleted only once the copy succeeded; otherwise a busy clipboard would lose it.
  if (!CopyToClipboard()) return false;
  ReplaceSelection(u"");
  return true;
}

void TCustomEdit::PasteFromClipboard() {
  std::u16string text = Clipboard().AsText();
  // An empty clipboard text leaves the selection alone instead of deleting it.
  if (!text.empty()) ReplaceSelection(text);
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

// With `extend` the anchor stays and the selection grows or shrinks; without it both ends meet at
// `pos`.
void TCustomEdit::MoveCaret(Integer pos, bool extend) {
  pos = std::clamp(pos, 0, TextLength());
  Select(extend ? anchor_ : pos, pos);
}

// Skips blanks first, then the word, ending at a word's start. In "one two", 7 goes to 4 and 4
// goes to 0.
Integer TCustomEdit::WordLeft(Integer pos) const {
  const std::u16string& t = Caption();
  while (pos > 0 && !IsWordChar(t[static_cast<std::size_t>(pos - 1)])) --pos;
  while (pos > 0 && IsWordChar(t[static_cast<std::size_t>(pos - 1)])) --pos;
  return pos;
}

// The mirror order, word and then blanks, so it also stops at the start of the next word: 0 goes
// to 4 in "one two", and 4 to the end.
Integer TCustomEdit::WordRight(Integer pos) const {
  const std::u16string& t = Caption();
  Integer n = TextLength();
  while (pos < n && IsWordChar(t[static_cast<std::size_t>(pos)])) ++pos;
  while (pos < n && !IsWordChar(t[static_cast<std::size_t>(pos)])) ++pos;
  return pos;
}

void TCustomEdit::ScrollToCaret() {
  TRect area = TextArea();
  // One pixel column is kept back for the caret, so that it remains visible behind the last
  // character.
  Integer visible = std::max(area.Width() - 1, 0);
  Integer x = WidthOf(caret_);
  Integer total = WidthOf(TextLength());
  if (x - scroll_ > visible) scroll_ = x - visible;
  if (x < scroll_) scroll_ = x;
  // No empty space on the right while text is scrolled out on the left.
  scroll_ = std::clamp(scroll_, 0, std::max(total - visible, 0));
  UpdateCaret();
}

void TCustomEdit::UpdateCaret() {
  // The system caret belongs to the focused window; moving it without focus would disturb another
  // control's caret.
  if (!HandleAllocated() || !Focused()) return;
  SetCaretPos(XOfChar(caret_), TextArea().top);
}

void TCustomEdit::KeyDown(Word& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  // The inherited call may have consumed the key by setting it to 0. This method does the same at
  // its end for keys it handled; the early returns leave the key for others.
  if (key == 0) return;
  bool ext = shift.Contains(ssShift), ctrl = shift.Contains(ssCtrl);
  Integer n = TextLength();
  const std::u16string& t = Caption();
  // These two step over a surrogate pair as one character. They read `t` and `n` as taken before
  // the switch, so use them before the text changes.
  auto prevChar = [&](Integer p) {
    if (p <= 0) return 0;
    --p;
    if (p > 0 && IsLowSurrogate(t[static_cast<std::size_t>(p)]) && IsHighSurrogate(t[static_cast<std::size_t>(p - 1)])) --p;
    return p;
  };
  auto nextChar = [&](Integer p) {
    if (p >= n) return n;
    ++p;
    if (p < n && IsLowSurrogate(t[static_cast<std::size_t>(p)]) && IsHighSurrogate(t[static_cast<std::size_t>(p - 1)])) ++p;
    return p;
  };
  switch (key) {
    case VK_LEFT:
      // A plain arrow with a selection only collapses it to that side.
      if (!ext && !ctrl && SelLength() > 0) MoveCaret(SelStart(), false);
      else MoveCaret(ctrl ? WordLeft(caret_) : prevChar(caret_), ext);
      break;
    case VK_RIGHT:
      if (!ext && !ctrl && SelLength() > 0) MoveCaret(SelStart() + SelLength(), false);
      else MoveCaret(ctrl ? WordRight(caret_) : nextChar(caret_), ext);
      break;
    case VK_HOME: MoveCaret(0, ext); break;
    case VK_END: MoveCaret(n, ext); break;
    case VK_BACK:
      // Deleting first stretches the selection over the character or word to the left, then
      // removes it as any selection. Read-only text keeps its selection and goes on to
      // ReplaceSelection just for the beep.
      if (SelLength() == 0 && !readOnly_) anchor_ = ctrl ? WordLeft(caret_) : prevChar(caret_);
      if (SelLength() > 0 || readOnly_) ReplaceSelection(u"");
      break;
    case VK_DELETE:
      if (ext) {
        CutToClipboard();
        break;
      }
      if (SelLength() == 0 && !readOnly_) anchor_ = ctrl ? WordRight(caret_) : nextChar(caret_);
      if (SelLength() > 0 || readOnly_) ReplaceSelection(u"");
      break;
    case VK_INSERT:
      if (ctrl) CopyToClipboard();
      else if (ext) PasteFromClipboard();
      break;
    default:
      // Ctrl together with Alt is how AltGr arrives, which types characters on many keyboards, so
      // it is not treated as a shortcut.
      if (ctrl && !shift.Contains(ssAlt)) {
        switch (key) {
          case 'A': SelectAll(); break;
          case 'C': CopyToClipboard(); break;
          case 'X': CutToClipboard(); break;
          case 'V': PasteFromClipboard(); break;
          case 'Z': Undo(); break;
          default: return;
        }
        break;
      }
      return;
  }
  key = 0;
}

void TCustomEdit::KeyPress(WideChar& key) {
  TCustomControl::KeyPress(key);
  // Control characters (Backspace, Enter, Ctrl+letter) are handled as keys or not at all.
  if (key < 0x20 || key == 0x7F) return;
  // Ctrl combinations were dealt with in KeyDown. With Alt also down (AltGr) the character is
  // inserted.
  if (GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) return;
  ReplaceSelection(std::u16string(1, key));
}

void TCustomEdit::DoEnter() {
  // Selecting everything is meant for focus that does not come from a click; mouseFocus_ is set
  // while MouseDown moves the focus.
  if (autoSelect_ && !mouseFocus_) SelectAll();
  TCustomControl::DoEnter();
}

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft && EnabledChain()) {
    // Focus comes before the caret is placed, so DoEnter has run by the time the click sets the
    // selection.
    if (!Focused() && CanFocus()) {
      mouseFocus_ = true;
      try {
        SetFocus();
      } catch (...) {
        mouseFocus_ = false;
        throw;
      }
      mouseFocus_ = false;
    }
    Integer pos = CharAtPoint(x, y);
    // A double click grows from the clicked position both ways: position 5 in "one two" selects 4
    // to 7. selecting_ stays off, so small movements afterwards do not undo the word selection.
    if (shift.Contains(ssDouble)) {
      // The word under the pointer.
      Integer start = pos, end = pos;
      const std::u16string& t = Caption();
      while (start > 0 && IsWordChar(t[static_cast<std::size_t>(start - 1)])) --start;
      while (end < TextLength() && IsWordChar(t[static_cast<std::size_t>(end)])) ++end;
      Select(start, end);
    } else {
      MoveCaret(pos, shift.Contains(ssShift));
      selecting_ = true;
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, Integer x, Integer y) {
  if (selecting_ && shift.Contains(ssLeft)) MoveCaret(CharAtPoint(x, y), true);
  TCustomControl::MouseMove(shift, x, y);
}

void TCustomEdit::MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) {
  if (button == mbLeft) selecting_ = false;
  TCustomControl::MouseUp(button, shift, x, y);
}

void TCustomEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_GETDLGCODE:
      // Asks for arrows and characters but not for Tab, which stays available for moving between
      // controls.
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
      return;
    case WM_SETFOCUS: {
      // The caret has to exist before UpdateCaret can place it, and it is created hidden, so it
      // shows up only at its final position.
      CreateCaret(Handle(), 1, std::max(CaretHeight(), 1));
      UpdateCaret();
      ShowCaret(Handle());
      Invalidate();
      break;
    }
    case WM_KILLFOCUS:
      selecting_ = false;
      // The control gaining focus may already have created its own caret; only one still owned by
      // this window is destroyed.
      if (CaretState().owner == Handle()) DestroyCaret();
      Invalidate();
      break;
    case WM_CUT: CutToClipboard(); return;
    case WM_COPY: CopyToClipboard(); return;
    case WM_PASTE: PasteFromClipboard(); return;
    case WM_CLEAR: ClearSelection(); return;
    case WM_UNDO: Undo(); return;
    case EM_GETSEL: {
      auto start = static_cast<std::uint32_t>(SelStart()), end = static_cast<std::uint32_t>(SelStart() + SelLength());
      if (m.WParam) *reinterpret_cast<std::uint32_t*>(m.WParam) = start;
      if (m.LParam) *reinterpret_cast<std::uint32_t*>(m.LParam) = end;
      // The result packs start in the low word and end in the high word, each capped at 0xFFFF: a
      // selection from 2 to 5 gives 0x00050002. The pointers carry the full values and may be
      // null.
      m.Result = static_cast<LRESULT>(std::min<std::uint32_t>(start, 0xFFFF) | (std::min<std::uint32_t>(end, 0xFFFF) << 16));
      return;
    }
    case EM_SETSEL: {
      auto start = static_cast<Integer>(static_cast<std::intptr_t>(m.WParam)), end = static_cast<Integer>(m.LParam);
      // A negative start drops the selection at the caret, and a negative end means the end of the
      // text, so 0 and -1 select everything.
      if (start < 0) {
        Select(caret_, caret_);  // deselect
      } else {
        if (end < 0) end = TextLength();
        Select(start, end);
      }
      return;
    }
    case CM_FONTCHANGED:
      measureFont_ = false;
      break;
    case CM_ENABLEDCHANGED:
    case CM_CTL3DCHANGED:
      Invalidate();
      break;
    case CM_TEXTCHANGED:
      // Text assigned by the program starts afresh: caret at the front, unmodified, nothing to
      // undo.
      if (!editing_) {
        caret_ = anchor_ = 0;
        modified_ = false;
        canUndo_ = false;
      }
      // Indexes are brought within the new text before anything measures, paints or calls
      // OnChange.
      caret_ = std::min(caret_, TextLength());
      anchor_ = std::min(anchor_, TextLength());
      ScrollToCaret();
      Invalidate();
      TCustomControl::WndProc(m);
      Change();
      return;
    default:
      break;
  }
  TCustomControl::WndProc(m);
}

void TCustomEdit::Paint() {
  TCanvas& c = *Canvas();
  TRect r = ClientRect();
  bool enabled = EnabledChain();
  TColor back = enabled ? Color() : clBtnFace;
  DrawFrame(c, r);
  FillSolid(c, r, back);
  TRect area = TextArea();
  std::u16string text = DisplayText();
  c.Font().Assign(Font());
  Integer th = c.TextHeight(u"Wg");
  Integer y = area.top + std::max((area.Height() - th) / 2, 0);
  // The text starts left of the area by the scrolled distance; TextRect is given `area` to clip
  // to.
  Integer x0 = area.left - scroll_;
  c.Brush().SetStyle(bsClear);
  c.Font().SetColor(enabled ? Font().Color() : clGrayText);
  c.TextRect(area, x0, y, text);
  // Without focus the selection is shown only if hideSelection_ is off, and then in the face
  // colour instead of the highlight.
  bool showSel = SelLength() > 0 && (Focused() || !hideSelection_);
  if (showSel) {
    Integer s = SelStart(), e = s + SelLength();
    Integer sx = x0 + WidthOf(s), ex = x0 + WidthOf(e);
    // The band is cut to the visible area, but the text in it still starts at the uncut `sx`, so
    // the selected characters land exactly over those drawn before.
    TRect sel{std::max(sx, area.left), area.top, std::min(ex, area.right), area.bottom};
    if (sel.left < sel.right) {
      FillSolid(c, sel, Focused() ? clHighlight : clBtnFace);
      // Keeps the second text pass from painting a background over the band.
      c.Brush().SetStyle(bsClear);
      c.Font().SetColor(Focused() ? clHighlightText : clWindowText);
      c.TextRect(sel, sx, y, text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
    }
  }
}

}  // namespace platform
