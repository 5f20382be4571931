// A formatted document that lives inside a window: Tab moves the keyboard focus among its
// focusable items (also in nested documents) and on to the form's other controls, and the
// visible area is painted through an off-screen bitmap.
#pragma once

#include "layout/formatted_data.h"
#include "platform/ui/control_types.h"

namespace platform {
class TCanvas;
class TWinControl;
}  // namespace platform

namespace zt {

// Which key moves the focus among embedded items.
enum TZTTabNavigationType { zttnNone, zttnTab, zttnCtrlTab };

class TZTControlData : public TCustomZTFormattedData {
 public:
  explicit TZTControlData(bool sharesItems = false);

  // The focused item in TopLevelFocusedZTData (this document or a nested one); -1: none.
  Integer TopLevelFocusedItemNo = -1;
  TCustomZTFormattedData* TopLevelFocusedZTData = nullptr;  // not owned
  TZTTabNavigationType TabNavigation = zttnTab;

  void ClearTemporal() override;
  bool AllowsTabNavigation() override { return TabNavigation != zttnNone; }
  void AdjustFocus(Integer newFocusedItemNo, TCustomZTFormattedData* topLevelData, Integer topLevelItemNo) override;
  void Deselect(TCustomZTItemInfo* newPartiallySelected, bool makeEvent) override;
  // Erases the focus rectangle around the inherited mouse-up and draws it again.
  void MouseUp(platform::TMouseButton button, platform::TShiftState shift, Integer x, Integer y) override;

  // Paints the clip rectangle of the control's canvas through an off-screen bitmap.
  virtual void PaintBuffered();

  // Moves the focus to the next (previous with shift) focusable item or control. prevCtrl:
  // the control the focus comes from (the viewer itself for a Tab key press), or null.
  void DoTabNavigation(bool shift, platform::TWinControl* prevCtrl);
  // Inverting dotted rectangle around the focused item; a second call erases it.
  void DrawFocusedRect(platform::TCanvas* canvas);
  // Runs Execute of the focused item (the Enter key).
  void ExecuteFocused();
};

// The next windowed control after (before) current in form's tab order that is not viewer or
// inside it, can take the focus and has TabStop; wraps around; null when none.
platform::TWinControl* FindNextTabControl(platform::TWinControl* form, platform::TWinControl* current,
                                          platform::TWinControl* viewer, bool forward);

}  // namespace zt
