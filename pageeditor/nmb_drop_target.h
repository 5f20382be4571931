// TNMBDropTarget: the drop target of the page-layout editor's window. It feeds the main inner
// editor (which never shows) with points of the main document: a screen point goes to the page
// editor's client area and through the page-to-document conversion. Drags are taken only while
// the main editor is the active one, and after every drag call the page editor places its drop
// caret again.
#pragma once

#include "viewer/drop_target.h"

namespace nmb {

class TNimbaraEdit;

class TNMBDropTarget : public zt::TZTDropTarget {
 public:
  explicit TNMBDropTarget(TNimbaraEdit* ANimbaraEdit);

  void DragEnter(platform::TDataObject& data, platform::UINT keyState, platform::TPoint screen,
                 platform::UINT& effect) override;
  bool RegisterDragDropWindow() override;
  void UnRegisterDragDropWindow() override;
  // Follows the page editor's main editor after it was replaced.
  void UpdateOwner();

 protected:
  platform::TPoint ClientPoint(platform::TPoint screen) override;
  void DropCaretChanged() override;

 private:
  TNimbaraEdit* FNimbaraEdit;
};

}  // namespace nmb
