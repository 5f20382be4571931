// The multi-line edit box: the edit's caret, selection, clipboard, undo, MaxLength, ReadOnly
// and OnChange over text of several lines (kept with CR LF between them), laid out in rows
// (wrapped at the box's width with WordWrap), aligned left, right or centred, scrolled by rows
// and, without WordWrap, sideways, with the window's scroll bars as ScrollBars asks.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/std_edit.h"

namespace platform {

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

class TCustomMemo;

// The memo's text as lines (the memo's Lines): every change goes to the memo's text. A text
// ending in a line break has no empty last line.
class TMemoLines : public TObject {
 public:
  explicit TMemoLines(TCustomMemo& memo) : memo_(memo) {}
  Integer Count() const;
  std::u16string operator[](Integer index) const;  // EListError out of range
  void Add(const std::u16string& line);
  void Insert(Integer index, const std::u16string& line);
  void Delete(Integer index);
  void Clear();
  // The lines joined, each ended by CR LF.
  std::u16string Text() const;
  void SetText(const std::u16string& text);
  void SetStrings(const std::vector<std::u16string>& lines);
  std::vector<std::u16string> Strings() const;

 private:
  TCustomMemo& memo_;
};

class TCustomMemo : public TCustomEdit {
 public:
  explicit TCustomMemo(TComponent* owner = nullptr);

  TMemoLines& Lines() { return lines_; }
  const TMemoLines& Lines() const { return lines_; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TScrollStyle ScrollBars() const { return scrollBars_; }
  void SetScrollBars(TScrollStyle s);
  // Long lines wrap at the box's width (True) or scroll sideways.
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  // Enter starts a new line (else it goes to the form, as for a default button).
  bool WantReturns() const { return wantReturns_; }
  void SetWantReturns(bool v) { wantReturns_ = v; }
  // Tab inserts a tab character (else it moves the focus on).
  bool WantTabs() const { return wantTabs_; }
  void SetWantTabs(bool v) { wantTabs_ = v; }

  // The row (from 0) shown at the top, and the rows as laid out now.
  Integer TopRow() const { return topRow_; }
  void SetTopRow(Integer row);
  Integer RowCount();
  Integer VisibleRows();
  // The caret's row and its character offset in the text.
  Integer CaretRow();
  // A row: its first character in the text and its length (without the line break).
  struct TRow {
    Integer start = 0, length = 0;
  };
  const std::vector<TRow>& Rows();

  void WndProc(TMessage& message) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(WideChar& key) override;

 protected:
  void Paint() override;
  void Resize() override;
  std::u16string AcceptedText(const std::u16string& text) const override;
  Integer CharAtPoint(Integer x, Integer y) override;
  void ScrollToCaret() override;
  void UpdateCaret() override;
  Integer CaretHeight() const override { return rowHeight_; }

 private:
  void Relayout();
  Integer RowOf(Integer pos);
  Integer TextWidth(Integer start, Integer length);
  // Left of a row's text in client pixels (alignment and sideways scroll).
  Integer RowLeft(const TRow& row);
  void UpdateScrollBars();
  void Scrolled(int bar, Integer code);

  TMemoLines lines_;
  TAlignment alignment_ = taLeftJustify;
  TScrollStyle scrollBars_ = ssNone;
  bool wordWrap_ = true, wantReturns_ = true, wantTabs_ = false;
  std::vector<TRow> rows_;
  bool rowsValid_ = false;
  Integer rowHeight_ = 13;
  Integer topRow_ = 0;
  Integer widest_ = 0;  // pixels of the widest row (sideways scrolling)
};

// DrawCaption's flags for a memo's text as the memo shows it: its alignment, wrapped when it
// wraps, '&' an ordinary character.
unsigned MemoTextFlags(const TCustomMemo& memo);

class TMemo : public TCustomMemo {
 public:
  using TCustomMemo::TCustomMemo;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
};

}  // namespace platform
