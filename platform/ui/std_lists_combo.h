// TComboBox: a drop-down list combo (the text is always one of the items).
#pragma once

#include <algorithm>
#include <memory>

#include "platform/ui/std_lists.h"

namespace platform {

enum TComboBoxStyle { csDropDownList, csOwnerDrawFixed };

class TComboDropList;

// A sunken field showing the selected item with a button at its right. A press on it (or
// Alt+Down, Alt+Up, F4) drops the list down below the field (above when it does not fit on
// the form); the list follows the mouse, and a release or press on an item, or Enter,
// selects it; Esc, a press outside or losing the focus closes it unchanged. While closed,
// Up, Down, Home, End, Page Up/Down and letters change the selection directly. Every
// selection the user makes fires OnChange and then OnSelect; setting ItemIndex fires nothing.
class TComboBox : public TCustomControl {
 public:
  explicit TComboBox(TComponent* owner = nullptr);
  ~TComboBox() override;
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TControlItems& Items() { return items_; }
  const TControlItems& Items() const { return items_; }
  // -1: nothing selected; values outside the list select nothing.
  Integer ItemIndex() const { return itemIndex_; }
  void SetItemIndex(Integer index);
  // The selected item's text; setting selects the item with that text (ASCII case
  // ignored), or nothing.
  std::u16string Text() const;
  void SetText(const std::u16string& text);

  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  Integer ItemHeight() const { return itemHeight_; }
  void SetItemHeight(Integer height);
  // Rows the dropped list shows before it scrolls.
  Integer DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(Integer count) { dropDownCount_ = std::max(count, 1); }

  bool DroppedDown() const { return dropped_; }
  // Opening fires OnDropDown first (it may still fill Items); closing fires OnCloseUp.
  void SetDroppedDown(bool dropped);
  // The dropped list (null until first dropped).
  TListBox* DropList() const;

  TNotifyEvent OnChange, OnSelect, OnDropDown, OnCloseUp;
  TDrawItemEvent OnDrawItem;

  void WndProc(TMessage& message) override;
  void KeyDown(Word& key, TShiftState shift) override;
  void KeyPress(WideChar& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  void MouseMove(TShiftState shift, Integer x, Integer y) override;
  void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y) override;
  bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) override;

  // Draws one item, background included (the field's content and the dropped list's rows;
  // odComboBoxEdit marks the field). Owner-draw style: OnDrawItem.
  virtual void DrawItem(TCanvas& canvas, Integer index, const TRect& rect, TOwnerDrawState state);

 protected:
  void CreateParams(TCreateParams& params) override;
  void Paint() override;
  // The button's rectangle in client coordinates.
  TRect ButtonRect() const;
  // The user chose `index`: selects it and fires the events when it changed.
  virtual void UserSelect(Integer index);
  virtual void Change();
  virtual void Select();

 private:
  friend class TComboDropList;
  void ItemsChanged(TControlItems::TChange change, Integer index);
  void CloseUp(bool accept);
  void PlaceList();
  // The dropped list's item under a point of this control's client area (-2: outside it).
  Integer ListItemAt(TPoint p) const;

  TControlItems items_;
  Integer itemIndex_ = -1;
  Integer itemHeight_ = 16;
  Integer dropDownCount_ = 8;
  TComboBoxStyle style_ = csDropDownList;
  bool dropped_ = false;
  std::unique_ptr<TComboDropList> list_;
};

}  // namespace platform
