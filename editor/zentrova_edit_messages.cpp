// Window and edit-control messages of the editor control: focus, dialog codes, characters
// outside WM_CHAR, the input language and the input method, clipboard and undo messages, the
// custom caret's timer.
#include <string>

#include "editor/zentrova_edit.h"
#include "foundation/clipboard_formats.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/item_text.h"
#include "layout/rotated_coords.h"
#include "layout/selection.h"
#include "layout/text_search.h"
#include "platform/ui/input_method.h"
#include "platform/ui/input_state.h"
#include "platform/ui/message_queue.h"

namespace zt {

using platform::TMessage;

// Routes window messages to the editing methods and gives the rest to the inherited window
// procedure. The focus handlers run the inherited code first and then set up or remove the caret.
// Text that does not come as WM_CHAR arrives through WM_UNICHAR or as the result string of an
// input method, and both are inserted as raw Unicode once BeforeChange agrees. The input method
// handlers also keep the composition window at the caret, or leave that to a host's window. Line
// selection and search are direct calls, not reached from the window procedure.
void TCustomZentrovaEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case platform::WM_SETFOCUS: WMSetFocus(m); return;
    case platform::WM_KILLFOCUS: WMKillFocus(m); return;
    case platform::WM_DESTROY:
      // The timer is stopped while the window still exists, before the inherited handler runs.
      DeactivateCustomCaretTimer();
      TCustomZentrova::WndProc(m);
      return;
    case platform::WM_GETDLGCODE:
      // DLGC_WANTALLKEYS keeps a dialog from using Enter for its default button, so it is left out
      // when the editor does not want returns.
      m.Result = platform::DLGC_WANTARROWS | platform::DLGC_WANTCHARS;
      if (!FEditorOptions.Contains(ztoDoNotWantReturns)) m.Result |= platform::DLGC_WANTALLKEYS;
      if (FEditorOptions.Contains(ztoWantTabs)) m.Result |= platform::DLGC_WANTTAB;
      return;
    case platform::CM_WANTSPECIALKEY:
      TCustomZentrova::WndProc(m);
      // Set after the inherited call, so that its answer cannot overwrite this one.
      if (m.WParam == platform::VK_RETURN && !FEditorOptions.Contains(ztoDoNotWantReturns)) m.Result = 1;
      return;
    case platform::WM_SYSCHAR:
      // Alt+Backspace is the undo shortcut of the key handler; other system characters are not
      // text.
      if (m.WParam == platform::VK_BACK && UndoLimit() != 0)
        m.Result = 0;
      else
        DefaultHandler(m);
      return;
    case platform::WM_UNICHAR: WMUniChar(m); return;
    case platform::WM_INPUTLANGCHANGE: WMInputLangChange(m); return;
    case platform::WM_CUT: CutDef(); return;
    case platform::WM_PASTE: Paste(); return;
    case platform::WM_CLEAR: DeleteSelection(); return;
    case platform::WM_UNDO:
    case platform::EM_UNDO:
      // The answer is read before the call, because undoing changes what UndoAction reports next.
      m.Result = UndoAction() != ztutNone;
      Undo();
      return;
    case platform::EM_CANUNDO: m.Result = UndoAction() != ztutNone; return;
    case platform::EM_CANREDO: m.Result = RedoAction() != ztutNone; return;
    case platform::EM_REDO:
      m.Result = RedoAction() != ztutNone;
      if (m.Result) Redo();
      return;
    case platform::EM_CANPASTE: WMCanPaste(m); return;
    case WM_ZTUNDOFROMINPLACE:
    case WM_ZTREDOFROMINPLACE:
      // The in-place editor is closed first, since undo or redo may replace the item it is open
      // in.
      DestroyInplace();
      m.Msg == WM_ZTUNDOFROMINPLACE ? Undo() : Redo();
      return;
    case platform::WM_TIMER:
      if (m.WParam == ZTCustomCaretTimerID) {
        DrawCustomCaret();
        return;
      }
      break;
    case platform::WM_IME_STARTCOMPOSITION: WMImeStartComposition(m); return;
    case platform::WM_IME_COMPOSITION: WMImeComposition(m); return;
    case platform::WM_IME_CHAR:
      // Default processing turns this message into WM_CHAR, so the character itself is typed by
      // KeyPress.
      PlaceCompositionWindow();
      DefaultHandler(m);
      return;
    default: break;
  }
  TCustomZentrova::WndProc(m);
}

void TCustomZentrovaEdit::WMSetFocus(TMessage& m) {
  TCustomZentrova::WndProc(m);
  TZTEditZTData& data = EditData();
  data.PrepareForEdit();
  // No caret is set without a style sheet or laid-out content, nor while the root document is
  // being cleared.
  if (Style() && data.DrawItems.Count() > 0 && !RootEditor()->ZTData->State.Contains(ztstClearing)) {
    data.ChangeCaret(true, false, false, true);
    Invalidate();
  }
}

void TCustomZentrovaEdit::WMKillFocus(TMessage& m) {
  TCustomZentrova::WndProc(m);
  TZTEditZTData& data = EditData();
  if (IsBeingDestroyed() || RootEditor()->ZTData->State.Contains(ztstNoKillFocusEvents)) return;
  data.ClearJumpsInfo();
  if (!GetReadOnly()) {
    // The jumps are cleared on the outermost document, which is this one when it has no parent.
    // The cast yields null for a parent of another type, and the block is then skipped.
    if (auto* parent = dynamic_cast<TZTEditZTData*>(data.GetAbsoluteParentData() ? data.GetAbsoluteParentData()
                                                                                   : &data)) {
      parent->ClearJumps(false);
      // The flags are edited in a local variable and take effect through SetFlags.
      TZTFlags flags = parent->GetFlags();
      if (flags.Contains(ztflUseJumps)) {
        flags.Exclude(ztflUseJumps);
        parent->SetFlags(flags);
      }
      parent->State.Exclude(ztstDrawHover);
    }
  }
  GenerateMouseMove();
  // A message queue has one system caret for all its windows, so the window losing the focus has
  // to give it up.
  if (Style() && data.DrawItems.Count() > 0 && HandleAllocated()) {
    platform::HideCaret(Handle());
    platform::DestroyCaret();
  }
}

// ---- Characters outside WM_CHAR.

void TCustomZentrovaEdit::WMUniChar(TMessage& m) {
  BeforeUnicode();
  TZTEditZTData& data = EditData();
  if (!data.IsActualCurStyleUnicode()) {
    DefaultHandler(m);
    return;
  }
  m.Result = 0;
  if (m.WParam == platform::UNICODE_NOCHAR) {
    m.Result = 1;  // the control takes WM_UNICHAR
    return;
  }
  const char32_t code = static_cast<char32_t>(m.WParam);
  // Unicode ends at 0x10FFFF, and 0xD800 to 0xDFFF are reserved for surrogate halves, which mean
  // nothing alone.
  if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    data.Beep();  // not a character
    return;
  }
  if (data.PartialSelectedItem()) {
    data.Beep();
    return;
  }
  if (!BeforeChange(false)) return;
  DeleteSelection();
  std::u16string units;
  if (code > 0xFFFF) {
    // Beyond the basic plane: one surrogate pair, typed as one character.
    const char32_t v = code - 0x10000;
    // For U+1F600, v is 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten, 0x200,
    // give 0xDE00.
    units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
    units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
  } else {
    units.push_back(static_cast<char16_t>(code));
  }
  // For a surrogate pair the second argument is just its first half; the text itself holds both.
  data.InsertTextTyping(UnicodeToRaw(units), units.front());
}

void TCustomZentrovaEdit::WMInputLangChange(TMessage& m) {
  TZTEditZTData& data = EditData();
  TZTStyle* style = Style();
  // A Unicode style can hold any script, so only a style tied to a charset needs switching.
  if (!style || data.ItemCount() == 0 || !FEditorOptions.Contains(ztoAutoSwitchLang) ||
      data.IsActualCurStyleUnicode()) {
    DefaultHandler(m);
    return;
  }
  const platform::Byte charset = static_cast<platform::Byte>(m.WParam);
  const Integer current = data.GetActualCurStyleNo();
  Integer found = style->TextStyles()->FindStyleWithCharset(current, charset);
  if (found < 0) {
    // No such style exists yet, so a copy of the current one that differs in charset joins the end
    // of the sheet. With 5 styles before, its number is 5. It is not Standard, so deleting unused
    // styles may drop it.
    TFontInfo* copy = style->TextStyles()->Add();
    copy->Assign(*style->TextStyles()->Items(current));
    copy->SetStandard(false);
    copy->SetCharset(charset);
    found = style->TextStyles()->Count() - 1;
    data.AfterAddStyle(copy);
  }
  SetCurTextStyleNo(found);
  m.Result = 1;
}

void TCustomZentrovaEdit::WMCanPaste(TMessage& m) {
  // A read-only editor answers 0 for each format.
  m.Result = 0;
  if (GetReadOnly()) return;
  const auto format = static_cast<platform::TClipboardFormat>(m.WParam);
  switch (format) {
    // Format 0 asks whether anything at all can be pasted.
    case 0: m.Result = CanPaste(); return;
    case platform::CF_TEXT:
    case platform::CF_BITMAP:
    case platform::CF_METAFILEPICT:
    case platform::CF_UNICODETEXT:
    case platform::CF_HDROP: m.Result = platform::TClipboardModel::Instance().HasFormat(format); return;
    default: break;
  }
  // Registered clipboard formats get their numbers at run time, so they cannot be case labels.
  if (format == ClipboardFormatRTF())
    m.Result = CanPasteRTF();
  else if (format == ClipboardFormatZTF())
    m.Result = CanPasteZTF();
}

// ---- The input method.

void TCustomZentrovaEdit::PlaceCompositionWindow() {
  if (!HandleAllocated() || !Style()) return;
  TZTEditZTData& data = EditData();
  // When there is a host, its window is told to place the composition and nothing is set for this
  // editor.
  if (IZTNimbaraInterface* host = data.GetNimbaraInterface()) {
    if (auto* window = dynamic_cast<platform::TWinControl*>(host->GetNimbaraEdit()); window && window->HandleAllocated())
      platform::SendMessage(window->Handle(), WM_NMBIMEPOSITION, 0, 0);
    return;
  }
  TZTStyle* style = Style();
  platform::COMPOSITIONFORM form;
  form.rcArea = ClientRect();
  // Margins and the indents of the current paragraph narrow the area to where its text runs. A
  // negative paragraph style number falls back to style 0.
  form.rcArea.left += LeftMargin();
  form.rcArea.right -= RightMargin();
  const TParaInfo* para = style->ParaStyles()->Items(std::max<Integer>(data.FCurParaStyleNo, 0));
  form.rcArea.left += style->GetAsPixels(para->LeftIndent());
  form.rcArea.right -= style->GetAsPixels(para->RightIndent());
  if (data.CaretOffs >= 0 && data.CaretOffs < data.CharEnds.Count()) {
    const TZTCharPos& p = data.CharEnds.Items(data.CaretOffs);
    Integer x = p.X + p.MoveRightTo - 1, y = data.DrawItems[p.DrawItemNo]->Top - 1;
    // The caret position is in document coordinates: it is rotated first and the scroll offsets
    // are subtracted afterwards. A rotated y of 500 with a vertical offset of 300 gives 200 in the
    // window.
    RotateCoordsFromDocToScreen(data, x, y, zttrbRoot);
    form.ptCurrentPos = platform::TPoint{x - data.GetHOffs(), y - data.GetVOffs()};
  }
  form.dwStyle = platform::CFS_RECT;
  if (platform::GetKeyboardLayoutLanguage() == platform::LANG_KOREAN_LAYOUT) {
    form.dwStyle = platform::CFS_POINT;
    // The height is saved before top moves, so that bottom can be rebuilt from it: height 400 and
    // a caret at y 99 give top 100 and bottom 500.
    const Integer height = form.rcArea.Height();
    form.rcArea.left = form.ptCurrentPos.x;
    form.rcArea.top = form.ptCurrentPos.y + 1;
    form.rcArea.bottom = form.rcArea.top + height;
  }
  platform::ImmSetCompositionWindow(Handle(), form);
}

void TCustomZentrovaEdit::WMImeStartComposition(TMessage& m) {
  TZTStyle* style = Style();
  if (!style) {
    DefaultHandler(m);
    return;
  }
  if (IZTNimbaraInterface* host = EditData().GetNimbaraInterface()) {
    if (auto* window = dynamic_cast<platform::TWinControl*>(host->GetNimbaraEdit()); window && window->HandleAllocated())
      m.Result = platform::SendMessage(window->Handle(), m.Msg, m.WParam, m.LParam);
    return;
  }
  DefaultHandler(m);
  // Set after DefaultHandler, which may store a result of its own.
  m.Result = 1;
  // This comes before the current style is read for the font, so that a style change made here is
  // already in the composition font.
  BeforeUnicode();
  platform::LOGFONTW font;
  style->TextStyles()->Items(EditData().GetActualCurStyleNo())->AssignToLogFont(font, Canvas(), false, false, false);
  if (HandleAllocated()) platform::ImmSetCompositionFont(Handle(), font);
  PlaceCompositionWindow();
}

void TCustomZentrovaEdit::WMImeComposition(TMessage& m) {
  // Without this bit the message only reports a composition still in progress, which default
  // processing shows.
  const bool result = (m.LParam & platform::GCS_RESULTSTR) != 0;
  if (BeforeChange(false) && result && HandleAllocated()) {
    std::u16string text = platform::ImmGetResultString(Handle());
    // Text ends at the first null character: two letters, a null and a third letter go in as the
    // two letters.
    if (const std::size_t nul = text.find(u'\0'); nul != std::u16string::npos) text.resize(nul);
    // The composition goes in as pasted Unicode text, keeping the current tag.
    if (!text.empty()) InsertRawUnicodeText(UnicodeToRaw(text));
    // DefaultHandler is skipped here, because it would deliver the same result again as characters
    // and double the text.
    m.Result = 0;
    if (platform::GetKeyboardLayoutLanguage() == platform::LANG_KOREAN_LAYOUT)
      platform::PostMessage(Handle(), platform::WM_IME_STARTCOMPOSITION);
  } else {
    DefaultHandler(m);
  }
  // The inserted text has moved the caret, so the composition window follows it.
  if (result) PlaceCompositionWindow();
}

// ---- Selection and search.

void TCustomZentrovaEdit::SelectCurrentLine() {
  // The innermost open editor is used for the selection and the repaint, so a line in a nested
  // editor can be selected from the outer one.
  TCustomZentrovaEdit* editor = TopLevelEditor();
  TZTEditZTData& data = editor->EditData();
  data.PrepareForEdit();
  const Integer itemNo = data.GetCurItemNo();
  if (itemNo < 0) return;
  SelectLine(data, itemNo, data.GetOffsetInCurItem());
  editor->Invalidate();
}

// Searches this editor's own document, not the innermost one. The text is converted to the raw
// form and flagged as Unicode, whereas SearchTextA passes its bytes as they are.
bool TCustomZentrovaEdit::SearchTextW(const std::u16string& s, TZTESearchOptions options) {
  return SearchTextR(EditData(), options.Contains(ztseoDown), options.Contains(ztseoMatchCase),
                     options.Contains(ztseoWholeWord), false, true, options.Contains(ztseoMultiItem),
                     options.Contains(ztseoSmartStart), UnicodeToRaw(s));
}

bool TCustomZentrovaEdit::SearchTextA(const std::string& s, TZTESearchOptions options) {
  return SearchTextR(EditData(), options.Contains(ztseoDown), options.Contains(ztseoMatchCase),
                     options.Contains(ztseoWholeWord), false, false, options.Contains(ztseoMultiItem),
                     options.Contains(ztseoSmartStart), s);
}

}  // namespace zt
