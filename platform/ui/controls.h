// TControl, the base of every visible control, and TGraphicControl, a control without a
// window of its own that paints on its parent's back buffer.
//
// Controls are owned by their TComponent owner; the parent link does not own. Left/Top are
// in the parent's client coordinates (for a top-level form: screen coordinates).
#pragma once

#include <memory>
#include <string>

#include "platform/classes/component.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/control_types.h"

namespace platform {

class TWinControl;
class TCustomForm;
class TPopupMenu;

// A drag of the control starts; the handler may give the object the drag carries.
using TStartDragEvent = std::function<void(TObject* Sender, TObject*& DragObject)>;
// Something dragged is over the control; Accept says whether it would take the drop.
using TDragOverEvent =
    std::function<void(TObject* Sender, TObject* Source, Integer X, Integer Y, TDragState State, bool& Accept)>;
using TDragDropEvent = std::function<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
// The control's drag ended: Target took the drop at (X, Y) of its client area, or is null.
using TEndDragEvent = std::function<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;

class TControl : public TComponent {
 public:
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  explicit TControl(TComponent* owner = nullptr);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  Integer Left() const { return left_; }
  Integer Top() const { return top_; }
  Integer Width() const { return width_; }
  Integer Height() const { return height_; }
  void SetLeft(Integer v) { SetBounds(v, top_, width_, height_); }
  void SetTop(Integer v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(Integer v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(Integer v) { SetBounds(left_, top_, width_, v); }
  // Negative sizes count as 0. A control with an Align asks its parent to align again.
  virtual void SetBounds(Integer left, Integer top, Integer width, Integer height);
  TRect BoundsRect() const { return TRect{left_, top_, left_ + width_, top_ + height_}; }
  void SetBoundsRect(const TRect& r) { SetBounds(r.left, r.top, r.Width(), r.Height()); }
  // Client area in client coordinates (origin 0, 0).
  virtual TRect ClientRect() const { return TRect{0, 0, width_, height_}; }
  Integer ClientWidth() const { return ClientRect().right; }
  Integer ClientHeight() const { return ClientRect().bottom; }
  // Screen position of the client area's origin.
  virtual TPoint ClientOrigin() const;
  TPoint ClientToScreen(TPoint p) const;
  TPoint ScreenToClient(TPoint p) const;

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and its parent chain up to a shown form is visible.
  virtual bool Showing() const;
  bool Enabled() const { return enabled_; }
  virtual void SetEnabled(bool enabled);
  // Enabled along with every parent.
  bool EnabledChain() const;

  TFont& Font() { return font_; }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool v);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool v);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  const std::u16string& Hint() const { return hint_; }
  void SetHint(const std::u16string& hint) { hint_ = hint; }
  bool ShowHint() const { return showHint_; }
  void SetShowHint(bool v);
  bool ParentShowHint() const { return parentShowHint_; }
  void SetParentShowHint(bool v);
  const std::u16string& Caption() const { return caption_; }
  void SetCaption(const std::u16string& caption);
  // The context menu (not owned; cleared when the menu goes).
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu);
  void Notification(TComponent* component, TOperation operation) override;

  TControlStyle& ControlStyle() { return controlStyle_; }
  TControlState& ControlState() { return controlState_; }

  // Mouse capture through the window system (graphic controls capture through their parent).
  bool MouseCapture() const;
  void SetMouseCapture(bool capture);

  // Repainting: Invalidate marks the area, Update paints what is marked now, Repaint both.
  virtual void Invalidate();
  virtual void Update();
  void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // Sends a message straight to the control's window procedure.
  LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
  // Replaces WndProc as the receiver of Perform when set (subclassing).
  std::function<void(TMessage&)> WindowProc;
  virtual void WndProc(TMessage& message);
  // Messages nobody handled (the default window procedure): WM_ERASEBKGND fills the client
  // area with Color; others answer 0.
  virtual void DefaultHandler(TMessage& message);

  // Input handlers that fire the events.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton button, TShiftState shift, Integer x, Integer y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, Integer x, Integer y);
  virtual void MouseMove(TShiftState shift, Integer x, Integer y);
  virtual bool DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos);
  virtual bool DoMouseWheelDown(TShiftState shift, TPoint mousePos);
  virtual bool DoMouseWheelUp(TShiftState shift, TPoint mousePos);
  virtual void DoContextPopup(TPoint mousePos, bool& handled);
  virtual void Resize();

  // ---- Dragging the control within the program (control_drag.cpp). BeginDrag captures the
  // mouse; the drag starts at once when `immediate`, else once the pointer has moved more
  // than `threshold` pixels (-1: the system's drag distance) from where it was at the message
  // being handled (the press that starts the drag), and a release
  // before that ends it without a word (the release reaches the control as usual). Started,
  // the source's DoStartDrag gives the object the drag carries (the control itself when it
  // gives none), the control under the pointer hears DragOver (enter, move, leave) and on
  // the release DragDrop when it accepted, and the source DoEndDrag with the target (null,
  // at 0, 0, when nothing took it). Losing the capture, the right button or Escape cancels.
  // One drag runs at a time; BeginDrag during one does nothing.
  void BeginDrag(bool immediate, Integer threshold = -1);
  // Ends this control's drag: dropped where the pointer is when `drop` and the target
  // accepts, else cancelled.
  void EndDrag(bool drop);
  // Between BeginDrag and the drag's end (also before the threshold is passed).
  bool Dragging() const;
  // Accept comes in True when OnDragOver is assigned, else False; the event may change it.
  virtual void DragOver(TObject* source, Integer x, Integer y, TDragState state, bool& accept);
  virtual void DragDrop(TObject* source, Integer x, Integer y);
  virtual void DoStartDrag(TObject*& dragObject);
  virtual void DoEndDrag(TObject* target, Integer x, Integer y);

  TNotifyEvent OnClick, OnDblClick, OnResize, OnMouseEnter, OnMouseLeave;
  TMouseEvent OnMouseDown, OnMouseUp;
  TMouseMoveEvent OnMouseMove;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown, OnMouseWheelUp;
  TContextPopupEvent OnContextPopup;
  TStartDragEvent OnStartDrag;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TEndDragEvent OnEndDrag;

  bool HasParent() const override { return parent_ != nullptr; }
  TComponent* GetParentComponent() const override;
  // A control read as a child of a windowed control in a stream goes into it (EInvalidOperation
  // when that would make it a parent of itself).
  void SetParentComponent(TComponent* parent) override;

 protected:
  virtual void VisibleChanging() {}
  // Called after the size changed (windowed controls also get WM_SIZE).
  virtual void BoundsChanged(bool sized);
  void FontOrColorChanged(UINT msg);

 private:
  friend class TWinControl;
  void MouseButtonMessage(TMessage& m, TMouseButton button, bool down, bool dbl);
  // WM_CONTEXTMENU at a screen point ((-1, -1): from the keyboard) inside the client area:
  // OnContextPopup, then, unhandled, the control's own PopupMenu when it pops up by itself
  // (at the control's top-left corner for the keyboard). Result 1 when either took it.
  void ContextMenu(TMessage& m);

  TWinControl* parent_ = nullptr;
  Integer left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool enabled_ = true;
  TFont font_;
  bool parentFont_ = true;
  TColor color_ = clBtnFace;
  bool parentColor_ = false;
  TCursor cursor_ = crDefault;
  std::u16string hint_;
  bool showHint_ = false;
  bool parentShowHint_ = true;
  std::u16string caption_;
  TPopupMenu* popupMenu_ = nullptr;
  TControlStyle controlStyle_{csCaptureMouse, csClickEvents, csDoubleClicks};
  TControlState controlState_;
  Integer wheelAccumulator_ = 0;
  bool takingParentLook_ = false;
};

class TGraphicControl : public TControl {
 public:
  explicit TGraphicControl(TComponent* owner = nullptr);
  ~TGraphicControl() override;
  // Draws on the parent's back buffer during a paint pass (no context otherwise).
  TCanvas* Canvas() { return canvas_.get(); }
  void WndProc(TMessage& message) override;

 protected:
  virtual void Paint() {}

 private:
  std::unique_ptr<TCanvas> canvas_;
};

// The form a control sits on (the top of its parent chain when that is a form), or null.
TCustomForm* GetParentForm(const TControl* control);

}  // namespace platform
