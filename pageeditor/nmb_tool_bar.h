// The small tool bar beside the page-layout editor's scroll bars: a grid of image buttons with
// a hint strip, the buttons' collection, and the settings mirror through which the editor
// publishes each tool bar's settings.
//
// Layout (painting and hit-testing share it): cells of (Spacer + ButtonWidth) x (Spacer +
// ButtonHeight) pixels scaled to the screen, ButtonCol columns (all buttons in one row when
// ButtonCol < 1), the hint strip below the rows (AlignText bottom) or above them (top).
#pragma once

#include <memory>
#include <string>

#include "pageeditor/nimbara_types.h"
#include "platform/classes/collection.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/string_list.h"
#include "platform/ui/win_control.h"

namespace nmb {

class TNMBButtonCollection;

class TNMBToolButton : public platform::TCollectionItem {
 public:
  explicit TNMBToolButton(platform::TCollection* collection = nullptr);
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  void Assign(const platform::TPersistent& source) override;
  // "Button" and the index + 1.
  std::string GetDisplayName() const override;

  Integer ImageIndexNormal() const { return FImageIndexNormal; }
  void SetImageIndexNormal(Integer v) { Store(FImageIndexNormal, v); }
  Integer ImageIndexMove() const { return FImageIndexMove; }
  void SetImageIndexMove(Integer v) { Store(FImageIndexMove, v); }
  Integer ImageIndexDown() const { return FImageIndexDown; }
  void SetImageIndexDown(Integer v) { Store(FImageIndexDown, v); }
  Integer ImageIndexDisable() const { return FImageIndexDisable; }
  void SetImageIndexDisable(Integer v) { Store(FImageIndexDisable, v); }
  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& v) { Store(FCaption, v); }
  const std::u16string& Hint() const { return FHint; }
  void SetHint(const std::u16string& v) { Store(FHint, v); }
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v) { Store(FEnabled, v); }
  bool Visible() const { return FVisible; }
  void SetVisible(bool v) { Store(FVisible, v); }
  Integer Tag() const { return FTag; }
  void SetTag(Integer v) { Store(FTag, v); }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool v) { Store(FShowHint, v); }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool v);
  bool Down() const { return FDown; }
  // In a group without AllowAllUp: down releases the others; up keeps it down unless another
  // button of the group is down.
  void SetDown(bool v);
  Integer GroupIndex() const { return FGroupIndex; }
  // A negative index raises EInvalidOperation "GroupIndex must not be negative".
  void SetGroupIndex(Integer v);

 private:
  template <class T>
  void Store(T& field, const T& value) {
    field = value;
    Modified();
  }
  // Tells the collection's OnModify.
  void Modified();
  TNMBButtonCollection* Buttons() const;

  Integer FImageIndexNormal = -1, FImageIndexMove = -1, FImageIndexDown = -1, FImageIndexDisable = -1;
  std::u16string FCaption, FHint;
  bool FEnabled = true, FVisible = true;
  Integer FTag = 0;
  bool FAllowAllUp = false, FShowHint = false, FDown = false;
  Integer FGroupIndex = 0;
};

using TNMBButtonEvent = std::function<void(platform::TObject* Sender, TNMBToolButton* Button)>;

class TNMBButtonCollection : public platform::TCollection {
 public:
  explicit TNMBButtonCollection(platform::TPersistent* owner = nullptr);
  static const platform::TClassInfo& StaticClassInfo();
  const platform::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  TNMBToolButton* Items(Integer index) const { return static_cast<TNMBToolButton*>(TCollection::Items(index)); }
  TNMBToolButton* Add() { return static_cast<TNMBToolButton*>(TCollection::Add()); }
  // A button was made (OnAppend) or changed (OnModify); the collection never fires OnRemove.
  TNMBButtonEvent OnAppend, OnModify, OnRemove;
  // The buttons into a string list: it is cleared and gets one entry per button in collection
  // order, the caption (UTF-8) with the button as the entry's object. Assigning to any other
  // kind of object fails as for every persistent object.
  void AssignTo(platform::TStringList& dest) const;
  using TCollection::AssignTo;

 protected:
  void Notify(platform::TCollectionItem* item, platform::TCollectionNotification action) override;
};

enum TNMBAlignButton { nmbabLeft, nmbabRight, nmbabCenter };
enum TNMBAlignText { nmbatTop, nmbatBottom };

class TNMBToolBar : public platform::TCustomControl {
 public:
  explicit TNMBToolBar(platform::TComponent* owner = nullptr);
  ~TNMBToolBar() override;

  platform::TPen& PenFrame() { return FPenFrame; }
  void SetPenFrame(const platform::TPen& v);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer v);
  TNMBAlignButton AlignButton() const { return FAlignButton; }
  void SetAlignButton(TNMBAlignButton v);
  TNMBAlignText AlignText() const { return FAlignText; }
  void SetAlignText(TNMBAlignText v);
  Integer Indent() const { return FIndent; }
  void SetIndent(Integer v);
  Integer HintHeight() const { return FHintHeight; }
  void SetHintHeight(Integer v);
  platform::TFont& HintFont() { return FHintFont; }
  void SetHintFont(const platform::TFont& v);
  const std::u16string& HintCancel() const { return FHintCancel; }
  void SetHintCancel(const std::u16string& v);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  Integer Spacer() const { return FSpacer; }
  void SetSpacer(Integer v);
  platform::TColor BarColor() const { return FColor; }
  void SetBarColor(platform::TColor v);
  platform::TColor ColorSelect() const { return FColorSelect; }
  void SetColorSelect(platform::TColor v);
  platform::TColor ColorDown() const { return FColorDown; }
  void SetColorDown(platform::TColor v);
  platform::TColor ColorDisable() const { return FColorDisable; }
  void SetColorDisable(platform::TColor v);
  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer v);
  Integer ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(Integer v);
  Integer ButtonCol() const { return FButtonCol; }
  void SetButtonCol(Integer v);
  TNMBButtonCollection& Buttons() { return *FButtons; }
  // Copies the buttons (null is ignored).
  void SetButtons(const TNMBButtonCollection* v);
  platform::TCustomImageList* ImageList() const { return FImageList; }
  // Stored; an image list that goes away is forgotten.
  void SetImageList(platform::TCustomImageList* v);
  Integer MouseIndexDown() const { return FMouseIndexDown; }
  bool IsMouseDown() const { return isMouseDown; }
  // A hint font given by a negative height grows by m / d.
  void ChangeScale(Integer m, Integer d);

  // With AutoSize and at least one button: the size the grid and the hint strip need.
  void ApplyAutoSize();
  // The button under a client point, -1 when none.
  Integer ButtonAt(Integer x, Integer y) const;
  // Button i's rectangle in client coordinates.
  TRect ButtonRect(Integer index) const;

  TNMBButtonEvent OnClickButton, OnEnterButton;
  // The pointer came onto the tool bar and left it (these hide the focus events of the same
  // names: a tool bar never takes the focus).
  platform::TNotifyEvent OnEnter, OnLeave;

  void Loaded() override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;
  void WndProc(platform::TMessage& message) override;
  // Buttons react whatever their Enabled and Visible say (Enabled only picks the colour and
  // image).
  void MouseDown(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;
  void MouseMove(platform::TShiftState shift, Integer x, Integer y) override;
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;

 protected:
  void Paint() override;

 private:
  struct TGrid {
    Integer cw, ch, columns, rows, x0, y0;
  };
  TGrid Grid() const;
  Integer Px(Integer v) const;
  void Changed();

  platform::TPen FPenFrame;
  Integer FBorderWidth = 1;
  TNMBAlignButton FAlignButton = nmbabCenter;
  TNMBAlignText FAlignText = nmbatBottom;
  Integer FIndent = 0, FHintHeight = 20;
  platform::TFont FHintFont;
  std::u16string FHintCancel = u"Cancel";
  bool FAutoSize = false;
  Integer FSpacer = 0;
  platform::TColor FColor = platform::clWhite, FColorSelect, FColorDown, FColorDisable;
  Integer FButtonWidth = 26, FButtonHeight = 26, FButtonCol = -1;
  std::unique_ptr<TNMBButtonCollection> FButtons;
  platform::TCustomImageList* FImageList = nullptr;
  Integer FMouseIndexDown = -1;
  bool isMouseDown = false;
  std::u16string OldHint;
};

// The settings of a tool bar as the editor publishes them: a copy of every setting, each
// change passed on to the tool bar.
class TNMBCustomPropertyTB : public platform::TPersistent {
 public:
  explicit TNMBCustomPropertyTB(TNMBToolBar* toolBar);
  void Assign(const platform::TPersistent& source) override;
  TNMBToolBar* ToolBar() const { return FToolBar; }

  platform::TPen& PenFrame() { return FPenFrame; }
  void SetPenFrame(const platform::TPen& v);
  Integer BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer v);
  platform::TColor BarColor() const { return FColor; }
  void SetBarColor(platform::TColor v);
  platform::TColor ColorSelect() const { return FColorSelect; }
  void SetColorSelect(platform::TColor v);
  platform::TColor ColorDown() const { return FColorDown; }
  void SetColorDown(platform::TColor v);
  platform::TColor ColorDisable() const { return FColorDisable; }
  void SetColorDisable(platform::TColor v);
  Integer Spacer() const { return FSpacer; }
  void SetSpacer(Integer v);
  Integer ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(Integer v);
  Integer ButtonHeight() const { return FButtonHeight; }
  void SetButtonHeight(Integer v);
  Integer ButtonCol() const { return FButtonCol; }
  void SetButtonCol(Integer v);
  Integer HintHeight() const { return FHintHeight; }
  void SetHintHeight(Integer v);
  platform::TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(platform::TCustomImageList* v);
  // Keeps the collection and mirrors it into the tool bar's on every append or change.
  void SetButtons(TNMBButtonCollection* v);
  TNMBButtonCollection* Buttons() const { return FButtons; }

 private:
  void CopyButtons();

  TNMBToolBar* FToolBar;
  platform::TPen FPenFrame;
  Integer FBorderWidth;
  platform::TColor FColor, FColorSelect, FColorDown, FColorDisable;
  Integer FSpacer, FButtonWidth, FButtonHeight, FButtonCol, FHintHeight;
  platform::TCustomImageList* FImageList = nullptr;
  TNMBButtonCollection* FButtons = nullptr;
};

enum TNMBToolBarAlign { nmbtbaLeft, nmbtbaTop, nmbtbaRight, nmbtbaBottom };

// The horizontal (one row) and vertical (one column) tool bar's mirrors, with the tool bar's
// visibility and its side of the panel. A hidden tool bar takes no room; the panel holding it
// shows while the tool bar or the panel's scroll bar does.
class TNMBPropertyTB : public TNMBCustomPropertyTB {
 public:
  TNMBPropertyTB(TNMBToolBar* toolBar, bool horizontal);
  void Assign(const platform::TPersistent& source) override;
  bool Visible() const { return FVisible; }
  void SetVisible(bool v);
  TNMBToolBarAlign Align() const { return FAlign; }
  void SetAlign(TNMBToolBarAlign v);

 private:
  bool FHorizontal;
  bool FVisible = false;
  TNMBToolBarAlign FAlign;
};

class TNMBPropertyTBH : public TNMBPropertyTB {
 public:
  explicit TNMBPropertyTBH(TNMBToolBar* toolBar) : TNMBPropertyTB(toolBar, true) {}
};

class TNMBPropertyTBV : public TNMBPropertyTB {
 public:
  explicit TNMBPropertyTBV(TNMBToolBar* toolBar) : TNMBPropertyTB(toolBar, false) {}
};

}  // namespace nmb
