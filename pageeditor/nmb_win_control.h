// Bases of the controls that live on the pages of the page-layout editor: they sit inside a
// rich-text viewer, are drawn by the editor into its pages at the page's zoom and place, and
// get their mouse input through the editor.
//
// TNMBWinControl keeps where its drawing sits on the page canvas and on the screen, its zoom,
// its size in page units, whether it is on a page or being printed, and its rotation, and
// passes every change on to the page controls among its children (offsets grow by the child's
// place). Once on a page (ParentNMB), repaints are asked of the hosting editor instead of the
// control's own window.
//
// What holds: border widths lie in 0 .. 3; a message that arrives while the control is handing
// another one to its children is queued and handled right after that one, never dropped.
#pragma once

#include <deque>

#include "foundation/device_units.h"
#include "pageeditor/nmb_skin.h"
#include "platform/ui/win_control.h"

namespace nmb {

using platform::TPoint;
using platform::TRect;

// Posts the repaint request (3009, lParam the control) to the editor that hosts `control`:
// through the page-layout interface when the parent is a rich-text viewer, else to the parent's
// window. Nothing without a parent.
void AskHostToRepaint(platform::TControl* control);

class TNMBWinControl : public platform::TWinControl {
 public:
  explicit TNMBWinControl(platform::TComponent* owner = nullptr);
  ~TNMBWinControl() override;

  bool MouseIn() const { return FMouseIn; }
  bool DrawOnPrint() const { return FDrawOnPrint; }
  void SetDrawOnPrint(bool v) { FDrawOnPrint = v; }

  // Each setter stores the value and passes it on to every TNMBWinControl child (offsets
  // grow by the child's Left and Top, screen offsets scaled by this control's zoom).
  Integer CanvasOffX() const { return FCanvasOffX; }
  void SetCanvasOffX(Integer v);
  Integer CanvasOffY() const { return FCanvasOffY; }
  void SetCanvasOffY(Integer v);
  Integer ScreenOffX() const { return FScreenOffX; }
  void SetScreenOffX(Integer v);
  Integer ScreenOffY() const { return FScreenOffY; }
  void SetScreenOffY(Integer v);
  float ScaleX() const { return FScaleX; }
  void SetScaleX(float v);
  float ScaleY() const { return FScaleY; }
  void SetScaleY(float v);
  Integer NMBWidth() const { return FNMBWidth; }
  void SetNMBWidth(Integer v);
  Integer NMBHeight() const { return FNMBHeight; }
  void SetNMBHeight(Integer v);
  bool ParentNMB() const { return FParentNMB; }
  void SetParentNMB(bool v);
  bool Printing() const { return FPrinting; }
  void SetPrinting(bool v);
  zt::TZTDocRotation Rotation() const { return FRotation; }
  virtual void SetRotation(zt::TZTDocRotation v);
  virtual bool ReadOnly() const { return true; }
  virtual void SetReadOnly(bool) {}
  // (-1, -1) / -1 / False when this control has the focus itself or no page-control child has.
  virtual TPoint CaretPos();
  virtual Integer CaretHeight();
  virtual bool Selected();

  TNMBSkinManager* SkinManager() const { return FSkinManager; }
  void SetSkinManager(TNMBSkinManager* v);
  Integer SkinSchemeIndex() const { return FSkinSchemeIndex; }
  void SetSkinSchemeIndex(Integer v) { FSkinSchemeIndex = v; }
  Integer ScrollBarSkinSchemeIndex() const { return FScrollBarSkinSchemeIndex; }
  void SetScrollBarSkinSchemeIndex(Integer v) { FScrollBarSkinSchemeIndex = v; }
  Integer ItemSkinSchemeIndex() const { return FItemSkinSchemeIndex; }
  void SetItemSkinSchemeIndex(Integer v) { FItemSkinSchemeIndex = v; }
  Integer EditSkinSchemeIndex() const { return FEditSkinSchemeIndex; }
  void SetEditSkinSchemeIndex(Integer v) { FEditSkinSchemeIndex = v; }
  Integer ButtonSkinSchemeIndex() const { return FButtonSkinSchemeIndex; }
  void SetButtonSkinSchemeIndex(Integer v) { FButtonSkinSchemeIndex = v; }

  // A changed colour is stored and repaints; a changed width is clamped into 0 .. 3.
  platform::TColor EnabledBorderColor() const { return FEnabledBorderColor; }
  void SetEnabledBorderColor(platform::TColor v) { SetColorField(FEnabledBorderColor, v); }
  platform::TColor DisabledBorderColor() const { return FDisabledBorderColor; }
  void SetDisabledBorderColor(platform::TColor v) { SetColorField(FDisabledBorderColor, v); }
  platform::TColor MouseInBorderColor() const { return FMouseInBorderColor; }
  void SetMouseInBorderColor(platform::TColor v) { SetColorField(FMouseInBorderColor, v); }
  platform::TColor FocusedBorderColor() const { return FFocusedBorderColor; }
  void SetFocusedBorderColor(platform::TColor v) { SetColorField(FFocusedBorderColor, v); }
  Integer EnabledBorderWidth() const { return FEnabledBorderWidth; }
  void SetEnabledBorderWidth(Integer v) { SetWidthField(FEnabledBorderWidth, v); }
  Integer DisabledBorderWidth() const { return FDisabledBorderWidth; }
  void SetDisabledBorderWidth(Integer v) { SetWidthField(FDisabledBorderWidth, v); }
  Integer MouseInBorderWidth() const { return FMouseInBorderWidth; }
  void SetMouseInBorderWidth(Integer v) { SetWidthField(FMouseInBorderWidth, v); }
  Integer FocusedBorderWidth() const { return FFocusedBorderWidth; }
  void SetFocusedBorderWidth(Integer v) { SetWidthField(FFocusedBorderWidth, v); }

  // The child the pointer is over, this control when over none, or nil.
  platform::TControl* MouseControl() { return LiveMouseControl(); }

  void Invalidate() override;
  void WndProc(platform::TMessage& message) override;
  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 private:
  // Hands the message to the children; true when one took it.
  bool PassToChildren(platform::TMessage& m);
  bool RouteMouse(platform::TMessage& m);
  static void Deliver(platform::TControl* child, platform::TMessage& m);
  // Handles one message that is not re-entrant (children first, then the control itself).
  void HandleMessage(platform::TMessage& m);
  // Walks up to the ancestor that sits in a rich-text viewer and makes it the editor's
  // current control.
  void TellEditorFocused();
  platform::TControl* LiveMouseControl();
  TNMBWinControl* FocusedPageChild() const;
  void SetColorField(platform::TColor& field, platform::TColor v);
  void SetWidthField(Integer& field, Integer v);
  template <class F>
  void ForPageChildren(F f);

  bool BusyCall = false;
  // Messages that came while BusyCall was set; handled when it clears.
  std::deque<platform::TMessage> FPending;
  platform::TControl* ctrlMove = nullptr;
  bool FMouseIn = false;
  bool FDrawOnPrint = true;
  Integer FCanvasOffX = 0, FCanvasOffY = 0, FScreenOffX = 0, FScreenOffY = 0;
  float FScaleX = 1.0f, FScaleY = 1.0f;
  Integer FNMBWidth = 0, FNMBHeight = 0;
  bool FParentNMB = false, FPrinting = false;
  zt::TZTDocRotation FRotation = zt::ztrotNone;
  TNMBSkinManager* FSkinManager = nullptr;
  Integer FSkinSchemeIndex = 0, FScrollBarSkinSchemeIndex = 0, FItemSkinSchemeIndex = 0, FEditSkinSchemeIndex = 0,
          FButtonSkinSchemeIndex = 0;
  platform::TColor FEnabledBorderColor, FDisabledBorderColor, FMouseInBorderColor, FFocusedBorderColor;
  Integer FEnabledBorderWidth = 1, FDisabledBorderWidth = 1, FMouseInBorderWidth = 1, FFocusedBorderWidth = 1;
};

// A page control that shows a rectangle of another window.
class TNMBRenderControl : public TNMBWinControl {
 public:
  explicit TNMBRenderControl(platform::TComponent* owner = nullptr);

  virtual bool RenderVisible() const { return false; }
  virtual void SetRenderVisible(bool) {}
  platform::TWinControl* Display() const { return FDisplay; }
  virtual void SetDisplay(platform::TWinControl* v);
  const TRect& DisplayRect() const { return FDisplayRect; }
  virtual void SetDisplayRect(const TRect& v) { FDisplayRect = v; }
  const TRect& SourceRect() const { return FSourceRect; }
  virtual void SetSourceRect(const TRect& v) { FSourceRect = v; }
  const TRect& DestinationRect() const { return FDestinationRect; }
  virtual void SetDestinationRect(const TRect& v) { FDestinationRect = v; }
  const TRect& RotationSourceRect() const { return FRotationSourceRect; }
  // Sets DisplayRect to PrepareDisplayRect through its setter.
  virtual void PrepareDisplay() { SetDisplayRect(PrepareDisplayRect); }
  virtual bool IsShowVideo() { return false; }

  TRect PrepareDisplayRect;

  void Notification(platform::TComponent* component, platform::TOperation operation) override;

 private:
  platform::TWinControl* FDisplay = nullptr;
  TRect FDisplayRect, FSourceRect, FDestinationRect, FRotationSourceRect;
};

}  // namespace nmb
