/*
 * Forwards the platform's drag calls to the owning control in client coordinates and answers each
 * of them, except a leave, with a drop effect. DragEnter records in FAccepted whether the control
 * took the drag, and DragOver consults the control only when it did, so a drag refused on entry
 * stays refused until the next entry. The effect parameter brings the allowed effects in and takes
 * the answer out, so it is copied to FAllowed before it is overwritten. A drag source held on
 * entry is released by the leave or drop that ends the drag.
 */
#include "viewer/drop_target.h"

#include "layout/drop_source.h"
#include "viewer/viewer.h"

namespace zt {

TZTDropTarget::~TZTDropTarget() {
  Hold(nullptr);
  if (FOwner) FOwner->OleDropTargetReleased();
}

// A data object that is not a TZTDropSource casts to null, so a foreign drag entering also ends an
// earlier hold.
void TZTDropTarget::Hold(platform::TDataObject* data) {
  auto* source = dynamic_cast<TZTDropSource*>(data);
  // Entering again with the held source takes no second reference, so the single Release stays
  // balanced.
  if (source == FHeld) return;
  if (source) source->AddRef();
  if (FHeld) FHeld->Release();
  FHeld = source;
}

platform::TPoint TZTDropTarget::ClientPoint(platform::TPoint screen) { return FOwner->ScreenToClient(screen); }

bool TZTDropTarget::IsMoving(UINT keyState, UINT allowed) const {
  if ((keyState & platform::MK_CONTROL) || !(allowed & platform::DROPEFFECT_MOVE)) return false;
  auto* viewer = dynamic_cast<TCustomZentrova*>(FOwner);
  return viewer && viewer->ZTData && viewer->ZTData->IsDragging();
}

UINT TZTDropTarget::GetEffect(UINT keyState, UINT allowed) const {
  if (IsMoving(keyState, allowed)) return platform::DROPEFFECT_MOVE;
  if (allowed & platform::DROPEFFECT_COPY) return platform::DROPEFFECT_COPY;
  return platform::DROPEFFECT_LINK;
}

bool TZTDropTarget::CanAcceptData(const platform::TDataObject& data) const {
  bool any = false;
  for (platform::TClipboardFormat f : data.Formats())
    if (FOwner->OleCanAcceptFormat(f)) any = true;
  return any;
}

void TZTDropTarget::DragEnter(platform::TDataObject& data, UINT keyState, platform::TPoint screen, UINT& effect) {
  Hold(&data);
  FAllowed = effect;
  const platform::TPoint pt = ClientPoint(screen);
  FAccepted = false;
  effect = CanAcceptData(data) ? GetEffect(keyState, FAllowed) : platform::DROPEFFECT_NONE;
  FOwner->DoOleDragEnter(&data, keyState, pt, FAllowed, effect);
  if (effect != platform::DROPEFFECT_NONE) {
    FAccepted = FOwner->OleDragEnter(pt.x, pt.y);
    if (!FAccepted) effect = platform::DROPEFFECT_NONE;
  }
  DropCaretChanged();
}

void TZTDropTarget::DragOver(UINT keyState, platform::TPoint screen, UINT& effect) {
  FAllowed = effect;
  const platform::TPoint pt = ClientPoint(screen);
  if (FAccepted && FOwner->OleDragOver(pt.x, pt.y)) {
    effect = GetEffect(keyState, FAllowed);
    FOwner->DoOleDragOver(keyState, pt, FAllowed, effect);
  } else {
    effect = platform::DROPEFFECT_NONE;
  }
  DropCaretChanged();
}

void TZTDropTarget::DragLeave() {
  FOwner->OleDragLeave();
  DropCaretChanged();
  Hold(nullptr);
}

void TZTDropTarget::Drop(platform::TDataObject& data, UINT keyState, platform::TPoint screen, UINT& effect) {
  FAllowed = effect;
  const platform::TPoint pt = ClientPoint(screen);
  // Settled before OleDrop runs, because the answer depends on the owner's document still being in
  // its dragging state.
  const bool moving = IsMoving(keyState, FAllowed);
  const UINT result = FOwner->OleDrop(&data, moving, keyState, pt, FAllowed);
  effect = (result == platform::DROPEFFECT_COPY && !(FAllowed & platform::DROPEFFECT_COPY))
               ? platform::DROPEFFECT_LINK
               : result;
  DropCaretChanged();
  Hold(nullptr);
}

bool TZTDropTarget::RegisterDragDropWindow() {
  return FOwner->HandleAllocated() && platform::RegisterDragDrop(FOwner->Handle(), this);
}

void TZTDropTarget::UnRegisterDragDropWindow() {
  if (FOwner->HandleAllocated()) platform::RevokeDragDrop(FOwner->Handle());
}

}  // namespace zt
