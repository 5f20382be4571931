#include "pageeditor/nmb_interface.h"

#include "pageeditor/nimbara_edit.h"
#include "platform/ui/input_state.h"

namespace nmb {

using namespace platform;

TCanvas* TZTNMBInterface::GetFormatCanvas() { return FOwner->FormatCanvas(); }

// Embedded controls are drawn onto pages by the page painting.
void TZTNMBInterface::DrawControl(Integer, Integer, Integer, zt::TCustomZTData*, TCanvas*) {}

// The mouse position on the pages, as a client point of the active inner editor.
void TZTNMBInterface::GetMouseClientCoords(TControl*, Integer& x, Integer& y) {
  const TPoint client = FOwner->ScreenToClient(GetCursorPos());
  bool inText = false, inLeft = false, inPage = false;
  const TPoint doc = FOwner->ConvertNMBtoZT(client, inText, inLeft, inPage);
  TPoint p = doc;
  if (zt::TZentrovaEdit* active = FOwner->ActiveEditor()) p = active->DocumentToClient(doc);
  x = p.x;
  y = p.y;
}

void TZTNMBInterface::DoOnBiDiModeChange(TControl* viewer) { FOwner->DoOnBiDiModeChange(viewer); }

void TZTNMBInterface::DoAfterReadNote(zt::TCustomZTData* data, Integer itemNo) { FOwner->DoAfterReadNote(data, itemNo); }

TControl* TZTNMBInterface::GetNimbaraEdit() { return FOwner; }

void TZTNMBInterface::DoBeforeSaving(TControl* control) { FOwner->DoBeforeSaving(control); }

void TZTNMBInterface::DoOnSetHint(TControl* viewer) { FOwner->DoOnSetHint(viewer); }

void TZTNMBInterface::DoOnRepaint(TControl* viewer, zt::TZTRepaintOperation operation, const TRect* rect) {
  FOwner->DoOnRepaint(viewer, operation, rect);
}

void TZTNMBInterface::DoOnClear(zt::TCustomZTData* data) { FOwner->DoOnClear(data); }

void TZTNMBInterface::DoOnFormat(zt::TCustomZTData* data) { FOwner->DoOnFormat(data); }

// An animated rectangle is visible when it lies on a page on the screen; until pages map
// rectangles to the client area none is.
bool TZTNMBInterface::IsAniRectVisible(TControl*, TRect&, Integer&) { return false; }

void TZTNMBInterface::GetClientRect(TRect& r) { r = FOwner->GetClientRect(); }

float TZTNMBInterface::GetCurrentPageZoomPercent() { return FOwner->GetZoomPercent(FOwner->CurrentPage()); }

// The note editor's points are measured from the page's left margin.
void TZTNMBInterface::ConvertZTToNMB(TPoint& clientPt) {
  clientPt = FOwner->ConvertZTtoNMB(clientPt);
  if (FOwner->ActiveEditor() && FOwner->ActiveEditor() == FOwner->ZTNote()) clientPt.x -= FOwner->LeftMarginPix();
}

}  // namespace nmb
