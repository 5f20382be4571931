// The single-line edit box: caret, selection (mouse, Shift+arrows), typing, clipboard,
// MaxLength, ReadOnly, a one-step undo and OnChange.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/bitmap.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/win_control.h"

namespace platform {

class TCustomEdit : public TCustomControl {
 public:
  explicit TCustomEdit(TComponent* owner = nullptr);
  ~TCustomEdit() override;

  // The text is the control's caption; setting it moves the caret to the start and fires
  // OnChange when it differs.
  const std::u16string& Text() const { return Caption(); }
  void SetText(const std::u16string& text) { SetCaption(text); }

  // 0: no limit. Typing and pasting stop at the limit; a shorter limit does not cut the
  // text already there.
  Integer MaxLength() const { return maxLength_; }
  void SetMaxLength(Integer n) { maxLength_ = n < 0 ? 0 : n; }
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool v);
  // Shown instead of every character when not 0; copying and cutting are then refused.
  WideChar PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(WideChar ch);
  // The text as the screen shows it: masked by the password character when there is one.
  std::u16string DisplayText() const;
  // Select the whole text when the focus arrives from the keyboard.
  bool AutoSelect() const { return autoSelect_; }
  void SetAutoSelect(bool v) { autoSelect_ = v; }
  // Hide the selection while the edit has no focus.
  bool HideSelection() const { return hideSelection_; }
  void SetHideSelection(bool v);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  // The border: a sunken edge with Ctl3D, else a one-pixel frame (none without bsSingle);
  // DrawFrame shrinks `r` to the area inside it.
  Integer FrameWidth() const;
  void DrawFrame(TCanvas& c, TRect& r) const;
  // Set by user edits, cleared by SetText.
  bool Modified() const { return modified_; }
  void SetModified(bool v) { modified_ = v; }

  // Selection in UTF-16 units; the caret is at the moving end.
  Integer SelStart() const;
  Integer SelLength() const;
  void SetSelStart(Integer pos);
  void SetSelLength(Integer len);
  std::u16string SelText() const;
  // Replaces the selection as typing would (ReadOnly and MaxLength apply).
  void SetSelText(const std::u16string& text);
  // Selects [anchor, caret) in either direction; values are clamped.
  void Select(Integer anchor, Integer caret);
  void SelectAll() { Select(0, TextLength()); }
  void ClearSelection();
  Integer CaretPos() const { return caret_; }
  Integer TextLength() const { return static_cast<Integer>(Caption().size()); }

  // Clipboard (Clipboard(): both text formats). Copy and Cut answer false
  // when nothing was put on it (no selection, a password, the clipboard busy); Cut removes
  // the text only when it was copied.
  bool CopyToClipboard();
  bool CutToClipboard();
  void PasteFromClipboard();
  bool CanUndo() const { return canUndo_; }
  void Undo();

  // The character index nearest to client x (for hit testing).
  Integer CharAtX(Integer x);
  // Client x of the caret slot before character `index`.
  Integer XOfChar(Integer index);

  void WndProc(TMessage& message) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(WideChar& key) override;
  void DoEnter() override;
  TNotifyEvent OnChange;

 protected:
  virtual void Change();
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;

  // What the box keeps of text typed, pasted or set (the edit: one line).
  virtual std::u16string AcceptedText(const std::u16string& text) const;
  // The character slot nearest to a client point.
  virtual Integer CharAtPoint(Integer x, Integer y) { return CharAtX(x); }
  // Scrolls so that the caret shows and places the system caret there.
  virtual void ScrollToCaret();
  virtual void UpdateCaret();
  virtual Integer CaretHeight() const { return TextArea().Height(); }
  // The client area less the border.
  TRect TextArea() const;
  TCanvas& Measure();
  // Replaces the selection with `text` as a user edit (undo step, Modified, OnChange).
  void ReplaceSelection(const std::u16string& text);
  void MoveCaret(Integer pos, bool extend);
  Integer Anchor() const { return anchor_; }
  void SetAnchor(Integer pos) { anchor_ = pos; }
  // The window's scroll bars take room from the client area.
  Integer scroll_ = 0;  // pixels of text scrolled out on the left

 private:
  Integer WidthOf(Integer chars);
  Integer WordLeft(Integer pos) const;
  Integer WordRight(Integer pos) const;

  Integer caret_ = 0, anchor_ = 0;
  Integer maxLength_ = 0;
  bool readOnly_ = false;
  WideChar passwordChar_ = 0;
  bool autoSelect_ = true;
  bool hideSelection_ = true;
  TBorderStyle borderStyle_ = bsSingle;
  bool modified_ = false;
  bool editing_ = false;     // a user edit is changing the caption
  bool mouseFocus_ = false;  // the focus comes from a click
  bool selecting_ = false;   // the left button drags a selection
  bool canUndo_ = false;
  std::u16string undoText_;
  Integer undoCaret_ = 0;
  std::unique_ptr<TBitmap> measure_;
  bool measureFont_ = false;  // measure_'s font is current
};

class TEdit : public TCustomEdit {
 public:
  using TCustomEdit::TCustomEdit;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace platform
