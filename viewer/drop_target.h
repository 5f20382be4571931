// TZTDropTarget: the drop target of a scrolling control. It turns the platform's drag calls
// into the control's hooks (OleDragEnter, OleDragOver, OleDrop and the others of TZTScroller)
// and decides the drop effect:
// - a move when Ctrl is not held, moving is allowed and the drag started in the control's own
//   document; else a copy when allowed; else a link;
// - a drag is taken only when the control accepts one of the formats the data object offers;
// - a drop answered with a copy that the source does not allow is reported as a link.
#pragma once

#include "viewer/scroller.h"

namespace zt {

class TZTDropSource;

class TZTDropTarget : public platform::TDropTarget {
 public:
  explicit TZTDropTarget(TZTScroller* owner) : FOwner(owner) {}
  // Tells the owner (OleDropTargetReleased).
  ~TZTDropTarget() override;
  TZTDropTarget(const TZTDropTarget&) = delete;
  TZTDropTarget& operator=(const TZTDropTarget&) = delete;

  void DragEnter(platform::TDataObject& data, UINT keyState, platform::TPoint screen, UINT& effect) override;
  void DragOver(UINT keyState, platform::TPoint screen, UINT& effect) override;
  void DragLeave() override;
  void Drop(platform::TDataObject& data, UINT keyState, platform::TPoint screen, UINT& effect) override;

  // Registers the owner's window (when it has one); true on success.
  virtual bool RegisterDragDropWindow();
  virtual void UnRegisterDragDropWindow();
  bool Accepted() const { return FAccepted; }

 protected:
  virtual platform::TPoint ClientPoint(platform::TPoint screen);
  // Runs at the end of every drag call.
  virtual void DropCaretChanged() {}
  // For an owner that hands its document to another control (the owner must outlive this).
  void SetOwner(TZTScroller* owner) { FOwner = owner; }

 private:
  bool IsMoving(UINT keyState, UINT allowed) const;
  UINT GetEffect(UINT keyState, UINT allowed) const;
  bool CanAcceptData(const platform::TDataObject& data) const;
  // A drag source of ours entering is held until the drag leaves or drops: the document it
  // came from may go meanwhile.
  void Hold(platform::TDataObject* data);

  TZTScroller* FOwner;
  TZTDropSource* FHeld = nullptr;
  bool FAccepted = false;
  UINT FAllowed = 0;
};

}  // namespace zt
