// Keys and characters of the editor control: shortcuts, the selection by Shift and the caret
// keys, deletion, Enter and the character handler.
#include <string>

#include "editor/updates_held.h"
#include "editor/zentrova_edit.h"
#include "foundation/styles/zt_style.h"
#include "layout/selection.h"
#include "platform/ui/message_queue.h"

namespace zt {
namespace {

using platform::Word;

// Turns key-down, key-up and character events into commands on the document that EditData returns.
// KeyDown lets the inherited handler and the undo and scroll shortcuts take the key first, then
// settles what happens to the selection, and only then translates the arrows and runs the caret or
// deletion command. Text takes the second path, KeyPress, which asks BeforeChange, deletes the
// selection and types. A Key of 0 means consumed, and both paths test for it after the inherited
// handler.
bool IsNavigationKey(Word key) {
  switch (key) {
    case platform::VK_PRIOR: case platform::VK_NEXT: case platform::VK_END: case platform::VK_HOME:
    case platform::VK_LEFT: case platform::VK_UP: case platform::VK_RIGHT: case platform::VK_DOWN:
      return true;
    default:
      return false;
  }
}

// Keys that change nothing in the document by themselves.
bool IsInertKey(Word key) {
  switch (key) {
    case platform::VK_SHIFT: case platform::VK_MENU: case platform::VK_PAUSE: case platform::VK_CAPITAL:
    case platform::VK_ESCAPE: case platform::VK_SNAPSHOT: case platform::VK_LWIN: case platform::VK_RWIN:
    case platform::VK_APPS: case platform::VK_NUMLOCK: case platform::VK_SCROLL: case platform::VK_PROCESSKEY:
      return true;
    default:
      // The middle range holds the left and right modifiers and the browser, volume, media and
      // launch keys. Without this test they would reach the last branch of KeyDown, which deletes
      // the selection.
      return (key >= platform::VK_F1 && key <= platform::VK_F24) ||
             (key >= platform::VK_LSHIFT && key <= platform::VK_LAUNCH_APP2) || key >= platform::VK_ATTN;
  }
}

}  // namespace

// A key that is not an arrow comes back unchanged. The rotation indexes the steps table, so its
// values must run from 0 to 3.
Word RemapArrowKey(Word key, TZTDocRotation rotation, bool rightToLeft) {
  // Left, Up, Right, Down in key order; each rotation maps them one step further.
  static constexpr Word arrows[4] = {platform::VK_LEFT, platform::VK_UP, platform::VK_RIGHT, platform::VK_DOWN};
  int index = -1;
  for (int i = 0; i < 4; ++i)
    if (arrows[i] == key) index = i;
  if (index < 0) return key;
  // 90 degrees: Left acts as Down (three steps on), Up as Left, ...; 180: two; 270: one.
  static constexpr int steps[4] = {0, 3, 2, 1};
  // The modulo wraps past the end: Down at 270 degrees gives (3 + 1) % 4 = 0, which is Left.
  key = arrows[(index + steps[rotation]) % 4];
  // The mirroring follows the rotation: at 90 degrees in right-to-left mode, Up first becomes Left
  // and then Right.
  if (rightToLeft && key == platform::VK_LEFT) return platform::VK_RIGHT;
  if (rightToLeft && key == platform::VK_RIGHT) return platform::VK_LEFT;
  return key;
}

void TCustomZentrovaEdit::KeyDown(Word& Key, platform::TShiftState Shift) {
  // A key lays out, moves the caret and scrolls in steps: the windows show its outcome once.
  const TZTUpdatesHeld held(*this);
  TZTEditZTData& data = EditData();
  data.PrepareForEdit();
  // A caret key leaves the word typed last: it is checked for spelling now.
  if (Key >= platform::VK_PRIOR && Key <= platform::VK_DOWN && WordEnumThread()) {
    // The caret may be in a nested editor, so the item is looked up in the innermost one; a
    // negative number means there is no current item.
    TCustomZentrovaEdit* top = TopLevelEditor();
    const Integer itemNo = top->EditData().GetCurItemNo();
    if (itemNo >= 0) LiveSpellingCheckCurrentItem(top->ZTData, itemNo);
  }
  TCustomZentrova::KeyDown(Key, Shift);
  if (Key == platform::VK_RETURN && FEditorOptions.Contains(ztoDoNotWantReturns)) {
    Key = 0;
    return;
  }
  if (Key == 0) return;
  const bool shift = Shift.Contains(platform::ssShift), ctrl = Shift.Contains(platform::ssCtrl),
             alt = Shift.Contains(platform::ssAlt);
  // Shift turns either undo shortcut into redo. Both set Key to 0, so the method returns before it
  // touches the selection.
  if ((Key == 'Z' && ctrl && !shift && !alt) || (Key == platform::VK_BACK && alt && !shift)) {
    Undo();
    Key = 0;
  } else if ((Key == 'Z' && ctrl && shift && !alt) || (Key == platform::VK_BACK && alt && shift)) {
    Redo();
    Key = 0;
  }
  if (Key == 0) return;
  // When CancelResize returns false, Escape goes on as an inert key.
  if (Key == platform::VK_ESCAPE && data.CancelResize()) return;
  if (ctrl && !shift && (Key == platform::VK_UP || Key == platform::VK_DOWN)) {
    ScrollOneStep(Key == platform::VK_DOWN);
    return;
  }
  // Shift is in this list because pressing it on the way to Shift+Down would otherwise reset the X
  // kept for vertical moves.
  const bool keepsUpDownX = (Key == platform::VK_SHIFT || Key == platform::VK_PRIOR || Key == platform::VK_NEXT ||
                             Key == platform::VK_UP || Key == platform::VK_DOWN) &&
                            !ctrl && !alt;
  if (!keepsUpDownX) data.ResetUpDownMovingX();

  // Set when the selection was started, dropped or deleted here, so that the end of the method
  // knows to repaint.
  bool selected = false;
  if (Key == platform::VK_BACK || Key == platform::VK_DELETE) {
    // With a selection, both keys end in this block; the single-character deletion further down
    // runs only without one.
    if (zt::SelectionExists(data, true, true)) {
      if (Key == platform::VK_DELETE && shift) {
        Perform(platform::WM_CUT);
        return;
      }
      if (BeforeChange(false)) {
        data.DeleteSelection_();
        data.Refresh();
      }
      return;
    }
  } else if (Key == platform::VK_CONTROL) {
    if (FEditorOptions.Contains(ztoCtrlJumps) && !RootEditor()->Flags.Contains(ztflUseJumps)) {
      data.BuildJumpsInfo(false);
      GenerateMouseMove();
    }
  } else if (IsInertKey(Key)) {
  } else if (IsNavigationKey(Key)) {
    // StartShiftMoving has to come before the caret moves, and EndShiftMoving closes it after the
    // switch. Without Shift the old selection is dropped first, and the caret still moves.
    if (shift) {
      data.StartShiftMoving();
      selected = true;
    } else if (zt::SelectionExists(data, true, false)) {
      data.Deselect(nullptr, false);
      selected = true;
    }
  } else {
    if (ctrl && !alt && (Key == 'C' || Key == platform::VK_INSERT)) {
      Key = 0;  // the viewer copied
      return;
    }
    if ((ctrl && !alt && Key == 'X') || (shift && Key == platform::VK_DELETE)) {
      Perform(platform::WM_CUT);
      return;
    }
    if ((ctrl && !alt && Key == 'V') || (shift && Key == platform::VK_INSERT)) {
      Perform(platform::WM_PASTE);
      return;
    }
    // The character that follows replaces the selection.
    if (!alt && !ctrl && Key != platform::VK_INSERT && !data.PartialSelectedItem() &&
        zt::SelectionExists(data, true, false)) {
      selected = true;
      // Enter and Tab come through here as well as letters. A refusal ends the key with the
      // selection intact.
      if (!BeforeChange(false)) return;
      data.DeleteSelection_();
    }
  }

  // The tests above used the key as pressed; from here on the arrows are translated. Key itself
  // keeps its value for the caller.
  const Word key = RemapArrowKey(Key, data.GetRealRotation(false), BiDiMode() == ztbdRightToLeft);
  switch (key) {
    case platform::VK_BACK:
      if (data.OnBackSpacePress_(ctrl, false, false) && !GetReadOnly()) Change();
      return;
    case platform::VK_DELETE:
      if (data.OnDeletePress_(ctrl, false) && !GetReadOnly()) Change();
      return;
    case platform::VK_RETURN:
      if (!(shift && FEditorOptions.Contains(ztoDoNotWantShiftReturns)) && BeforeChange(false) &&
          data.OnEnterPress_(shift, false)) {
        Change();
        data.Refresh();
      }
      Key = 0;
      return;
    case platform::VK_TAB:
      // A plain Tab is inserted by KeyPress when its character arrives. For Ctrl+Tab the character
      // is posted here.
      if (!ctrl) {
        if (selected) Invalidate();
        return;
      }
      if (HandleAllocated()) platform::PostMessage(Handle(), platform::WM_CHAR, platform::VK_TAB);
      break;
    case platform::VK_PRIOR: data.OnPgUpPress(shift); break;
    case platform::VK_NEXT: data.OnPgDownPress(shift); break;
    case platform::VK_HOME:
      // A true result raises OnCaretGetOut. For the arrows, the side reported is that of the
      // translated key.
      if (data.OnHomePress(shift, ctrl) && OnCaretGetOut) OnCaretGetOut(this, ztdTop);
      break;
    case platform::VK_END:
      if (data.OnEndPress(shift, ctrl) && OnCaretGetOut) OnCaretGetOut(this, ztdBottom);
      break;
    case platform::VK_LEFT:
      if (data.OnLeftPress(shift, ctrl) && OnCaretGetOut) OnCaretGetOut(this, ztdLeft);
      break;
    case platform::VK_UP:
      if (data.OnUpPress(shift, ctrl) && OnCaretGetOut) OnCaretGetOut(this, ztdUp);
      break;
    case platform::VK_RIGHT:
      if (data.OnRightPress(shift, ctrl) && OnCaretGetOut) OnCaretGetOut(this, ztdRight);
      break;
    case platform::VK_DOWN:
      if (data.OnDownPress(shift, ctrl) && OnCaretGetOut) OnCaretGetOut(this, ztdDown);
      break;
    default:
      if (selected) Invalidate();
      return;
  }
  // Only the cases that leave the switch by break get this far.
  if (shift) data.EndShiftMoving();
  if (selected) {
    data.DoOnSelection(true);
    Invalidate();
  }
  if (FCustomCaretInterval > 0) DrawCustomCaret();
}

void TCustomZentrovaEdit::KeyUp(Word& Key, platform::TShiftState Shift) {
  if (Key == platform::VK_CONTROL) {
    EditData().ClearJumpsInfo();
    GenerateMouseMove();
  }
  TCustomZentrova::KeyUp(Key, Shift);
}

void TCustomZentrovaEdit::KeyPress(platform::WideChar& Key) {
  const TZTUpdatesHeld held(*this);
  TZTEditZTData& data = EditData();
  if (data.State.Contains(ztstIgnoreNextChar)) return;
  if ((Key < 32 || Key == 127) && Key != u'\t') {
    TCustomZentrova::KeyPress(Key);
    return;
  }
  // The flag is up only while BeforeChange runs, and the catch block takes it down again, since an
  // exception would otherwise leave it set.
  data.State.Include(ztstKeyPress);
  bool allowed = false;
  try {
    allowed = BeforeChange(false);
  } catch (...) {
    data.State.Exclude(ztstKeyPress);
    throw;
  }
  data.State.Exclude(ztstKeyPress);
  if (!allowed) return;
  TCustomZentrova::KeyPress(Key);
  // The inherited handler may have cleared the character; the selection is still whole at this
  // point.
  if (Key == 0) return;
  if (data.PartialSelectedItem()) {
    data.Beep();
    return;
  }
  DeleteSelection();
  if (Key == u'\t') {
    // A value of 4 types four spaces; 0 or less inserts a real tab.
    const Integer spaces = Style()->SpacesInTab();
    if (spaces <= 0)
      InsertTab();
    else
      InsertText(std::u16string(static_cast<std::size_t>(spaces), u' '), false);
    return;
  }
  data.KeyPress(Key);
}

}  // namespace zt
