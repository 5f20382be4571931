// List controls: the item list they share and TListBox. The combo box and the colour box
// are in std_lists_combo.h and std_lists_color.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/ui/win_control.h"

namespace platform {

// The strings of a list control, each with an object pointer (not owned) and an integer.
// Index errors raise EStringListError "List index out of bounds (%d)". In a component stream
// the strings are the owning control's "Items.Strings" (the objects and integers are not kept).
class TControlItems : public TObject {
 public:
  enum class TChange { Inserted, Deleted, Changed, Cleared };

  Integer Count() const { return static_cast<Integer>(items_.size()); }
  const std::u16string& Get(Integer index) const;
  const std::u16string& operator[](Integer index) const { return Get(index); }
  void Put(Integer index, std::u16string s);
  TObject* Objects(Integer index) const;
  void PutObject(Integer index, TObject* object);
  std::int64_t Data(Integer index) const;
  void SetData(Integer index, std::int64_t data);

  Integer Add(std::u16string s, TObject* object = nullptr);
  void Insert(Integer index, std::u16string s, TObject* object = nullptr);
  void Delete(Integer index);
  void Clear();
  // Replaces the whole list.
  void SetStrings(const std::vector<std::u16string>& strings);
  std::vector<std::u16string> Strings() const;
  // Case-insensitive for ASCII letters; -1 when absent.
  Integer IndexOf(std::u16string_view s) const;

  // The owning control follows changes here (index: the item concerned).
  std::function<void(TChange, Integer)> OnChange;

 private:
  struct Item {
    std::u16string text;
    TObject* object = nullptr;
    std::int64_t data = 0;
  };
  void CheckIndex(Integer index) const;
  void Notify(TChange change, Integer index) {
    if (OnChange) OnChange(change, index);
  }
  std::vector<Item> items_;
};

enum TOwnerDrawStateFlag { odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odComboBoxEdit };
using TOwnerDrawState = TSmallSet<TOwnerDrawStateFlag>;
// Draws item `Index` into `Rect` of `Canvas` (the canvas's font and colours are set for the
// item's state, its background is not yet filled).
using TDrawItemEvent =
    std::function<void(TWinControl* Control, TCanvas& Canvas, Integer Index, const TRect& Rect, TOwnerDrawState State)>;

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed };

// Where an item index points after a change of the list: it follows its item through
// insertions and deletions (-1 when its item went); a clear or a changed string leaves it.
Integer FollowItemIndex(Integer itemIndex, TControlItems::TChange change, Integer index);

// Text of an item drawn the standard way: the background in the canvas's brush colour, the
// text two pixels in, centred vertically.
void DrawListItemText(TCanvas& canvas, const TRect& rect, const std::u16string& text, bool enabled);
// The index of the first item after `from` (wrapping) whose text starts with `ch`
// (case-insensitive for ASCII); -1 when none.
Integer FindItemByChar(const TControlItems& items, Integer from, WideChar ch);

// A sunken list of strings with a vertical scroll bar when they do not fit. The user selects
// with the mouse and the keys (Up, Down, Home, End, Page Up/Down, a letter jumps to the next
// item starting with it); OnClick follows every selection the user makes. With MultiSelect,
// Ctrl+click toggles, Shift+click and Shift+keys select ranges, Ctrl+keys move the focus
// item only and Space toggles it.
class TListBox : public TCustomControl {
 public:
  explicit TListBox(TComponent* owner = nullptr);
  ~TListBox() override;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  // With MultiSelect the selected items are kept in a stream as "Selection".
  void DefineProperties(TFiler& filer) override;

  TControlItems& Items() { return items_; }
  const TControlItems& Items() const { return items_; }
  // The selected item (with MultiSelect: the focus item); -1 for none. Values outside the
  // list select nothing. Setting it scrolls the item into view and fires no event.
  Integer ItemIndex() const { return itemIndex_; }
  void SetItemIndex(Integer index);
  Integer ItemHeight() const { return itemHeight_; }
  void SetItemHeight(Integer height);
  // The first item shown.
  Integer TopIndex() const { return topIndex_; }
  void SetTopIndex(Integer index);
  // Items that fit the client height completely (at least 1).
  Integer VisibleRows() const;

  bool MultiSelect() const { return multiSelect_; }
  void SetMultiSelect(bool v);
  bool Selected(Integer index) const;
  void SetSelected(Integer index, bool selected);
  Integer SelCount() const;
  void ClearSelection();
  void SelectAll();

  // The item at a client point; -1 when none (with `existing` false: the nearest row
  // clamped to the list, -1 only for an empty list).
  Integer ItemAtPos(TPoint p, bool existing) const;
  TRect ItemRect(Integer index) const;
  void MakeVisible(Integer index);

  TListBoxStyle Style() const { return style_; }
  void SetStyle(TListBoxStyle style);
  TDrawItemEvent OnDrawItem;

  void WndProc(TMessage& message) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(WideChar& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void Paint() override;
  // Draws one item (background included); the default draws the text, or calls OnDrawItem
  // with the owner-draw style.
  virtual void DrawItem(TCanvas& canvas, Integer index, const TRect& rect, TOwnerDrawState state);
  // The user moved the selection to `index` (mouse or keys, with the shift state): selects
  // and fires OnClick when something changed.
  void UserSelect(Integer index, TShiftState shift, bool fromMouse);
  void UpdateScrollBar();

 private:
  void ItemsChanged(TControlItems::TChange change, Integer index);
  void SelectRange(Integer a, Integer b, bool keepOthers);
  Integer MaxTopIndex() const;

  TControlItems items_;
  std::vector<bool> selected_;  // MultiSelect only, one per item
  Integer itemIndex_ = -1;
  Integer anchor_ = -1;
  Integer topIndex_ = 0;
  Integer itemHeight_ = 16;
  bool multiSelect_ = false;
  bool updatingScroll_ = false;
  TListBoxStyle style_ = lbStandard;
};

}  // namespace platform
