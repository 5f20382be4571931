/*
 * Lets the page editor's window take drops on behalf of its main inner editor. CreateWnd builds
 * the target and registers it on the window handle, ClientPoint turns screen points into document
 * points, and DropCaretChanged has the page editor redraw the caret. DestroyWnd revokes the
 * registration and frees the target while the handle still exists.
 */
#include "pageeditor/nmb_drop_target.h"

#include "pageeditor/nimbara_edit.h"
#include "platform/ui/drag_drop.h"

namespace nmb {

using namespace platform;

TNMBDropTarget::TNMBDropTarget(TNimbaraEdit* ANimbaraEdit)
    : zt::TZTDropTarget(ANimbaraEdit->ZentrovaEdit()), FNimbaraEdit(ANimbaraEdit) {}

void TNMBDropTarget::DragEnter(TDataObject& data, UINT keyState, TPoint screen, UINT& effect) {
  // With another inner editor active, the drag is refused here and the base class is not told of
  // its entry.
  if (FNimbaraEdit->ActiveEditor() != FNimbaraEdit->ZentrovaEdit()) {
    effect = DROPEFFECT_NONE;
    return;
  }
  zt::TZTDropTarget::DragEnter(data, keyState, screen, effect);
}

bool TNMBDropTarget::RegisterDragDropWindow() {
  return FNimbaraEdit->HandleAllocated() && RegisterDragDrop(FNimbaraEdit->Handle(), this);
}

void TNMBDropTarget::UnRegisterDragDropWindow() {
  if (FNimbaraEdit->HandleAllocated()) RevokeDragDrop(FNimbaraEdit->Handle());
}

void TNMBDropTarget::UpdateOwner() { SetOwner(FNimbaraEdit->ZentrovaEdit()); }

TPoint TNMBDropTarget::ClientPoint(TPoint screen) {
  bool inTextArea = false, inLeft = false, inPageArea = false;
  return FNimbaraEdit->ConvertNMBtoZT(FNimbaraEdit->ScreenToClient(screen), inTextArea, inLeft, inPageArea);
}

void TNMBDropTarget::DropCaretChanged() { FNimbaraEdit->RedrawDragDropCaret(); }

// ---- The page editor's window registers its drop target.

void TNimbaraEdit::CreateWnd() {
  TCustomControl::CreateWnd();
  // An existing target is kept, so a second call registers nothing twice.
  if (ComponentState().Contains(csDesigning) || FDropTarget || !FZentrovaEdit) return;
  FDropTarget = std::make_unique<TNMBDropTarget>(this);
  FDropTarget->RegisterDragDropWindow();
}

void TNimbaraEdit::DestroyWnd() {
  if (FDropTarget) {
    FDropTarget->UnRegisterDragDropWindow();
    FDropTarget.reset();
  }
  TCustomControl::DestroyWnd();
}

}  // namespace nmb
