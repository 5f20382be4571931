/*
 * Drives a small self-drawn button and the settings object it displays. Setters for visible values
 * store them and repaint the linked button; SetSmartPopupProperties makes the link in both
 * directions, and each side's destructor clears the other's pointer. Hover messages reach
 * MouseEntered and MouseLeft through WndProc, and the FHot flag they keep decides width, colours
 * and marker in Paint. A click travels as a posted message to PopupClicked, which opens the menu
 * or, without one, calls the viewer's event.
 */
#include "viewer/smart_popup.h"

#include "foundation/zt_error.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/image_list.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/popup_menu.h"
#include "viewer/viewer.h"

namespace zt {

namespace {

constexpr Integer kHoverExtraWidth = 10;
constexpr Integer kPlainSize = 20;

}  // namespace

// Only the low byte of the key is kept, so its higher bits cannot be taken for modifier flags.
// Down (0x28) with Ctrl and Shift gives 0x28 | 0x2000 | 0x4000 = 0x6028, the default FShortCut.
TShortCut ShortCutOf(platform::Word key, platform::TShiftState shift) {
  TShortCut s = static_cast<TShortCut>(key & 0xFF);
  if (shift.Contains(platform::ssShift)) s |= 0x2000;
  if (shift.Contains(platform::ssCtrl)) s |= 0x4000;
  if (shift.Contains(platform::ssAlt)) s |= 0x8000;
  return s;
}

// ---- Settings

TZTSmartPopupProperties::~TZTSmartPopupProperties() {
  if (FButton) FButton->FSmartPopupProperties = nullptr;
}

void TZTSmartPopupProperties::Assign(const platform::TPersistent& Source) {
  const auto* src = dynamic_cast<const TZTSmartPopupProperties*>(&Source);
  if (!src) {
    platform::TPersistent::Assign(Source);
    return;
  }
  FImageList = src->FImageList;
  FImageIndex = src->FImageIndex;
  FColor = src->FColor;
  FHoverColor = src->FHoverColor;
  FLineColor = src->FLineColor;
  FHoverLineColor = src->FHoverLineColor;
  FShortCut = src->FShortCut;
  FButtonType = src->FButtonType;
  // SetHint also passes the text to the linked button; the plain assignments need just the one
  // repaint at the end. The link to the button itself is not copied.
  SetHint(src->FHint);
  FMenu = src->FMenu;
  FPosition = src->FPosition;
  InvalidateButton();
}

void TZTSmartPopupProperties::InvalidateButton() {
  if (FButton) FButton->Invalidate();
}

void TZTSmartPopupProperties::SetImageIndex(Integer v) {
  FImageIndex = v;
  InvalidateButton();
}
void TZTSmartPopupProperties::SetImageList(platform::TCustomImageList* v) {
  FImageList = v;
  InvalidateButton();
}
void TZTSmartPopupProperties::SetColor(platform::TColor v) {
  FColor = v;
  InvalidateButton();
}
void TZTSmartPopupProperties::SetHoverColor(platform::TColor v) {
  FHoverColor = v;
  InvalidateButton();
}
void TZTSmartPopupProperties::SetLineColor(platform::TColor v) {
  FLineColor = v;
  InvalidateButton();
}
void TZTSmartPopupProperties::SetHoverLineColor(platform::TColor v) {
  FHoverLineColor = v;
  InvalidateButton();
}
void TZTSmartPopupProperties::SetHint(const std::u16string& v) {
  FHint = v;
  if (FButton) FButton->SetHint(v);
}

void TZTSmartPopupProperties::SetButtonState(bool Hot) {
  if (!FButton) return;
  // The flag must change before the message is sent: MouseLeft returns early while FAlwaysHot is
  // set, so the button would otherwise stay highlighted.
  FButton->FAlwaysHot = Hot;
  FButton->Perform(Hot ? platform::CM_MOUSEENTER : platform::CM_MOUSELEAVE);
}

// ---- Button

TZTSmartPopupButton::TZTSmartPopupButton(platform::TComponent* owner) : platform::TCustomControl(owner) {
  SetBounds(0, 0, kPlainSize, kPlainSize);
}

TZTSmartPopupButton::~TZTSmartPopupButton() {
  // The object is already being destroyed, so the holder's pointer is released; resetting it would
  // delete the button a second time.
  if (FHolder && FHolder->FSmartPopupButton.get() == this) (void)FHolder->FSmartPopupButton.release();
  if (FSmartPopupProperties && FSmartPopupProperties->FButton == this) FSmartPopupProperties->FButton = nullptr;
}

void TZTSmartPopupButton::SetSmartPopupProperties(TZTSmartPopupProperties* Value) {
  // The old settings may have been linked to another button since; that link must stay.
  if (FSmartPopupProperties && FSmartPopupProperties->FButton == this) FSmartPopupProperties->FButton = nullptr;
  FSmartPopupProperties = Value;
  if (!Value) return;
  Value->FButton = this;
  SetShowHint(true);
  SetHint(Value->Hint());
  // The 4 extra pixels leave a 2-pixel margin around the image, which Paint draws at (2, 2): a 16
  // x 16 image gives a 20 x 20 button.
  if (platform::TCustomImageList* images = Value->ImageList())
    SetBounds(Left(), Top(), images->Width() + 4, images->Height() + 4);
  else
    SetBounds(Left(), Top(), kPlainSize, kPlainSize);
}

void TZTSmartPopupButton::MouseEntered() {
  // Testing FHot keeps a repeated enter message, such as the one SetButtonState sends to a hovered
  // button, from widening it twice: 20 becomes 30, not 40.
  if (!FHot && FSmartPopupProperties && FSmartPopupProperties->ButtonType() != ztsptSimple)
    SetBounds(Left(), Top(), Width() + kHoverExtraWidth, Height());
  FHot = true;
  Invalidate();
}

void TZTSmartPopupButton::MouseLeft() {
  // While the menu is open the mouse may leave, but the highlight and the extra width stay until
  // SetButtonState(false).
  if (FAlwaysHot) return;
  if (FHot && FSmartPopupProperties && FSmartPopupProperties->ButtonType() != ztsptSimple)
    SetBounds(Left(), Top(), Width() - kHoverExtraWidth, Height());
  FHot = false;
  Invalidate();
}

void TZTSmartPopupButton::Paint() {
  platform::TCanvas* c = Canvas();
  const TZTSmartPopupProperties* p = FSmartPopupProperties;
  if (!c || !p) return;
  const Integer w = Width(), h = Height();
  const platform::TColor line = FHot ? p->HoverLineColor() : p->LineColor();
  c->Pen().SetColor(line);
  c->Brush().SetColor(FHot ? p->HoverColor() : p->Color());
  c->Brush().SetStyle(platform::bsSolid);
  c->Rectangle(0, 0, w, h);
  if (p->ImageList() && p->ImageIndex() >= 0 && p->ImageIndex() < p->ImageList()->Count())
    p->ImageList()->Draw(c, 2, 2, p->ImageIndex());
  if (!FHot) return;
  c->Brush().SetColor(line);
  // The marker lies in the strip gained by hovering. At 30 x 20 the triangle is (20, 8), (26, 8),
  // (23, 11), and the dialog type draws three short strokes at x = 20, 23 and 26.
  if (p->ButtonType() == ztsptDropDown) {
    const std::vector<platform::TPoint> triangle = {{w - 10, h / 2 - 2}, {w - 4, h / 2 - 2}, {w - 7, h / 2 + 1}};
    c->Polygon(triangle);
  } else if (p->ButtonType() == ztsptShowDialog) {
    for (Integer x : {w - 10, w - 7, w - 4}) {
      c->MoveTo(x, h / 2 + 1);
      c->LineTo(x, h / 2 + 3);
    }
  }
}

void TZTSmartPopupButton::Click() {
  platform::TCustomControl::Click();
  // Posting lets the click finish before the menu or the viewer's event runs from the message
  // queue. Without a window handle nothing is posted.
  if (HandleAllocated()) platform::PostMessage(Handle(), WM_ZTPOPUPCLICK, 0, 0);
}

void TZTSmartPopupButton::PopupClicked() {
  TZTSmartPopupProperties* p = FSmartPopupProperties;
  if (!p) return;
  if (platform::TPopupMenu* menu = p->Menu()) {
    const platform::TPoint at = ClientToScreen({0, Height()});
    p->SetButtonState(true);
    try {
      menu->Popup(at.x, at.y);
    } catch (...) {
      // Read the member again instead of p: the settings' destructor sets it to null if they were
      // destroyed while the menu was open.
      if (FSmartPopupProperties) FSmartPopupProperties->SetButtonState(false);
      throw;
    }
    if (FSmartPopupProperties) FSmartPopupProperties->SetButtonState(false);
    return;
  }
  auto* viewer = dynamic_cast<TCustomZentrova*>(p->Zentrova);
  // In a nested document the event belongs to the viewer of the outermost one. The settings' own
  // viewer stays in use when the root data is of another type.
  if (viewer && ZTData)
    if (auto* root = dynamic_cast<TZentrovaZTData*>(ZTData->GetAbsoluteRootData())) viewer = root->Zentrova();
  if (viewer && viewer->OnSmartPopupClick) viewer->OnSmartPopupClick(viewer, this);
}

void TZTSmartPopupButton::WndProc(platform::TMessage& message) {
  switch (message.Msg) {
    case platform::CM_MOUSEENTER:
      MouseEntered();
      break;
    case platform::CM_MOUSELEAVE:
      MouseLeft();
      break;
    case platform::WM_ERASEBKGND:
      // Reports the background as erased, since Paint fills the whole rectangle; erasing first
      // would only add flicker.
      message.Result = 1;
      return;
    case WM_ZTPOPUPCLICK:
      PopupClicked();
      return;
    default:
      break;
  }
  platform::TCustomControl::WndProc(message);
}

}  // namespace zt
