// TWinControl: a control with a window handle, children, keyboard focus, tab order,
// alignment of its children and a back buffer it paints into. TCustomControl adds a canvas
// and Paint.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/ui/controls.h"

namespace platform {

struct TCreateParams {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
};

class TWinControl : public TControl {
 public:
  static const TClassInfo& StaticClassInfo();
  const TClassInfo& ClassInfo() const override { return StaticClassInfo(); }
  explicit TWinControl(TComponent* owner = nullptr);
  ~TWinControl() override;

  // Children in z-order (the last is on top).
  Integer ControlCount() const { return static_cast<Integer>(controls_.size()); }
  TControl* Controls(Integer index) const;
  bool ContainsControl(const TControl* control) const;
  // The topmost visible child under `p` (client coordinates).
  TControl* ControlAtPos(TPoint p, bool allowDisabled, bool allowWinControls = false) const;

  // The window handle, made (with the parents' handles) on first use.
  HWND Handle();
  bool HandleAllocated() const { return handle_ != 0; }
  void HandleNeeded() { Handle(); }
  void DestroyHandle();
  void RecreateWnd();
  std::uint32_t WindowStyle() const { return style_; }
  std::uint32_t WindowExStyle() const { return exStyle_; }

  TRect ClientRect() const override;
  TPoint ClientOrigin() const override;
  // Width of the frame that WS_BORDER / WS_EX_CLIENTEDGE give (0 without a window).
  Integer BorderWidth() const;
  // The scroll bars or the frame changed: the children are aligned again and WM_SIZE sent.
  void ClientAreaChanged();

  // The sunken 3-D look (else flat, one-pixel borders); with ParentCtl3D it follows the parent.
  // A change sends CM_CTL3DCHANGED and repaints.
  bool Ctl3D() const { return ctl3D_; }
  void SetCtl3D(bool v);
  bool ParentCtl3D() const { return parentCtl3D_; }
  void SetParentCtl3D(bool v);

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool v) { tabStop_ = v; }
  // Position among the parent's windowed children in tab order (-1 without a parent); setting
  // moves it (values past the end or negative put it last). Set without a parent, the position
  // is taken when the control is parented (as a stream sets it before the parent); set while
  // the parent reads its children from a stream, when the parent is read whole (a child may
  // ask for a place past the children read so far).
  Integer TabOrder() const;
  void SetTabOrder(Integer order);
  virtual bool CanFocus() const;
  bool Focused() const;
  // EInvalidOperation "Cannot focus a disabled or invisible window" when it cannot.
  virtual void SetFocus();
  // Every windowed control below this one in tab order (depth first).
  virtual void GetTabOrderList(std::vector<TWinControl*>& list);
  TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop, bool checkParent);
  void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);
  void SelectFirst();

  void DisableAlign();
  void EnableAlign();
  void Realign();
  bool AlignDisabled() const { return alignLevel_ > 0; }
  // Children are aligned once the control is read whole, from the positions the stream gives
  // them, not while their properties arrive one by one.
  // The children's tab order is the one the stream asks for, whatever order they arrive in.
  void ReadState(TReader& reader) override;

  // The pixels painted by the last paint pass (client size).
  TBitmap& BackBuffer() { return buffer_; }
  // Paints the marked area of this window now (not its windowed children).
  void Update() override;
  void Invalidate() override;
  // WM_SETREDRAW False switched painting off (marked areas wait); True switches it back on.
  bool RedrawSuspended() const { return redrawOff_; }
  // Moves the back buffer's pixels (and the pending update area) by (dx, dy) and marks the
  // uncovered strips for painting; children are not moved.
  void ScrollClient(Integer dx, Integer dy);

  void WndProc(TMessage& message) override;
  void SetEnabled(bool enabled) override;
  // The children a stream of `root` holds: those owned by the root or by a control on the way
  // from this one up to it. Children owned elsewhere (by a form) or by nobody (the parts a
  // control makes for itself) are not part of it.
  void GetChildren(const TGetChildProc& proc, TComponent* root) override;

  virtual void KeyDown(Word& key, TShiftState shift);
  virtual void KeyUp(Word& key, TShiftState shift);
  virtual void KeyPress(WideChar& key);
  virtual void DoEnter();
  virtual void DoExit();

  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  TNotifyEvent OnEnter, OnExit;

 protected:
  virtual void CreateParams(TCreateParams& params);
  virtual void CreateWnd();
  virtual void DestroyWnd();
  // Lays out the children with an Align inside `rect` (shrinking it as it goes).
  virtual void AlignControls(TControl* control, TRect& rect);
  // Draws the window's own content (the erase step came before).
  virtual void PaintWindow(HDC dc) {}
  void PaintControls(HDC dc);
  void PaintHandler();
  void BoundsChanged(bool sized) override;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void RequestAlign(TControl* moved = nullptr);
  // Moves the children that asked for a tab order while being read to the places asked for.
  void PlaceChildrenInTabOrderAsked();
  void ShowingChanged();
  bool RouteMouseToChild(TMessage& m);
  bool DialogKey(Word key, LPARAM keyData);
  // WM_CONTEXTMENU at a screen point ((-1, -1): from the keyboard).
  void ContextMenuMessage(TPoint screen);

  std::vector<TControl*> controls_;     // z-order
  std::vector<TWinControl*> tabList_;   // tab order
  std::optional<Integer> wantedTabOrder_;  // set while unparented or being read
  HWND handle_ = 0;
  std::uint32_t style_ = 0, exStyle_ = 0;
  bool tabStop_ = false;
  bool ctl3D_ = true, parentCtl3D_ = true;
  bool redrawOff_ = false;
  Integer alignLevel_ = 0;
  bool alignPending_ = false;
  bool aligning_ = false;
  TControl* alignMoved_ = nullptr;  // the child whose move asked for alignment
  TControl* captureControl_ = nullptr;  // graphic child holding the mouse
  TBitmap buffer_;
};

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* owner = nullptr);
  ~TCustomControl() override;
  TCanvas* Canvas() { return canvas_.get(); }

 protected:
  virtual void Paint() {}
  void PaintWindow(HDC dc) override;

 private:
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace platform
