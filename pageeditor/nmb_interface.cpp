/*
 * Carries calls from the rich-text core to the page editor, translating coordinates where the two
 * sides measure differently. Most operations pass straight through to FOwner, which must outlive
 * this object because the pointer is not checked. The mouse, animation and point conversions go
 * through the page editor's mapping between document and page positions, and some of them depend
 * on which inner editor is active.
 */
#include "pageeditor/nmb_interface.h"

#include "pageeditor/nimbara_edit.h"
#include "platform/ui/input_state.h"

namespace nmb {

using namespace platform;

TCanvas* TZTNMBInterface::GetFormatCanvas() { return FOwner->FormatCanvas(); }

void TZTNMBInterface::DrawControl(Integer left, Integer top, Integer drawItemNo, zt::TCustomZTData* data,
                                  TCanvas* canvas) {
  // Both pointers are dereferenced for the call, so a null canvas or data draws nothing.
  if (canvas && data) FOwner->DoDrawControl(left, top, *canvas, *data, drawItemNo);
}

// The mouse position on the pages, as a client point of the active inner editor.
void TZTNMBInterface::GetMouseClientCoords(TControl*, Integer& x, Integer& y) {
  const TPoint client = FOwner->ScreenToClient(GetCursorPos());
  bool inText = false, inLeft = false, inPage = false;
  const TPoint doc = FOwner->ConvertNMBtoZT(client, inText, inLeft, inPage);
  TPoint p = doc;
  // Two steps are needed: the page mapping gives a document point, and the active editor then
  // turns it into its own client point. Without an active editor the document point itself is
  // returned.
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

// The rectangle is mapped in place onto the client area; visible when it lies on a page and
// reaches into the client height.
bool TZTNMBInterface::IsAniRectVisible(TControl* viewer, TRect& r, float& zoomPercent) {
  // On this early exit r keeps the caller's coordinates; past this point it is overwritten, even
  // when the answer is false.
  if (FOwner->IsNotReady()) return false;
  auto* editor = dynamic_cast<zt::TZentrovaEdit*>(viewer);
  // A viewer that is null or of another type is replaced by the active editor for the mapping.
  if (!editor) editor = FOwner->ActiveEditor();
  Integer pageNo = FOwner->CurrentPage();
  const TPoint a = FOwner->ZTtoNMBPoint(TPoint{r.left, r.top}, editor, false, pageNo);
  const TPoint b = FOwner->ZTtoNMBPoint(TPoint{r.right, r.bottom}, editor, true, pageNo);
  r = TRect{a.x, a.y, b.x, b.y};
  // A rectangle that only touches the top or bottom edge counts as hidden, and zoomPercent is then
  // left unset. Horizontal position is not tested.
  if (pageNo <= 0 || r.bottom <= 0 || r.top >= FOwner->GetClientHeight()) return false;
  zoomPercent = FOwner->GetZoomPercent(pageNo);
  return true;
}

void TZTNMBInterface::GetClientRect(TRect& r) { r = FOwner->GetClientRect(); }

bool TZTNMBInterface::IsOnImportPictureAssigned() { return static_cast<bool>(FOwner->OnImportPicture); }

zt::TZTSmartPopupProperties* TZTNMBInterface::GetSmartPopupProperties() {
  return FOwner->ZentrovaEdit() ? FOwner->ZentrovaEdit()->SmartPopupProperties() : nullptr;
}

float TZTNMBInterface::GetCurrentPageZoomPercent() { return FOwner->GetZoomPercent(FOwner->CurrentPage()); }

// The note editor's points are measured from the page's left margin.
void TZTNMBInterface::ConvertZTToNMB(TPoint& clientPt) {
  clientPt = FOwner->ConvertZTtoNMB(clientPt);
  // For example, with a left margin of 96 pixels a converted x of 150 becomes 54.
  if (FOwner->ActiveEditor() && FOwner->ActiveEditor() == FOwner->ZTNote()) clientPt.x -= FOwner->LeftMarginPix();
}

}  // namespace nmb
