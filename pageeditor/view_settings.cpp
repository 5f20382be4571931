/*
 * Stores the editor's view settings and makes the owning control react to a change. Zoom has a
 * current percent and mode plus three stored pairs: Edit for edit mode, and IN and OUT for preview
 * mode, where the control's CursorZOOM (102 or 103) selects between them. A change to a stored
 * pair reaches the current zoom when its view is the active one, with the mode set before the
 * percent. Assign bypasses the setters, so the control hears nothing of a copy.
 */
#include "pageeditor/view_settings.h"

#include "pageeditor/nimbara_edit.h"
#include "platform/ui/input_state.h"

namespace nmb {

using namespace platform;
using namespace zt;

// The owner is only stored here, not called.
TNMBViewProperty::TNMBViewProperty(TNimbaraEdit* owner) : FOwner(owner) {
  FMarginsPen.SetColor(12632256);
  FMarginsPen.SetStyle(psDot);
  FHintFont.SetName("Arial");
  FHintFont.SetSize(10);
  FHintFont.SetColor(clInfoText);
  for (TFont* f : {&FMainTitleFont, &FHeaderTitleFont, &FFooterTitleFont}) f->SetColor(10110987);
  FMainPen.SetColor(13269067);
  // A clear pen draws nothing, so the main title's outline stays invisible until another style is
  // set.
  FMainPen.SetStyle(psClear);
  for (TPen* p : {&FHeaderPen, &FFooterPen}) {
    p->SetColor(13269067);
    p->SetStyle(psDot);
  }
}

// FOwner and FZoomModeWrites are left out of the copy, as they belong to this object's own
// control. A source of another class goes to the base Assign.
void TNMBViewProperty::Assign(const TPersistent& source) {
  const auto* s = dynamic_cast<const TNMBViewProperty*>(&source);
  if (!s) {
    TPersistent::Assign(source);
    return;
  }
  FAutoVScrollBarPosition = s->FAutoVScrollBarPosition;
  FWorkArea = s->FWorkArea;
  FMouseWheelZoom = s->FMouseWheelZoom;
  FAlignPageH = s->FAlignPageH;
  FAlignPageV = s->FAlignPageV;
  FPageWidth = s->FPageWidth;
  FPageHeight = s->FPageHeight;
  FMarginBounds = s->FMarginBounds;
  FMarginsRectVisible = s->FMarginsRectVisible;
  FMarginsPen.Assign(s->FMarginsPen);
  FWheelStep = s->FWheelStep;
  FShowScrollHint = s->FShowScrollHint;
  FHintFont.Assign(s->FHintFont);
  FHintPrefixText = s->FHintPrefixText;
  FUseTableIcons = s->FUseTableIcons;
  // Only the pointer is copied: both settings objects then refer to the same menu.
  FTableIconPopupMenu = s->FTableIconPopupMenu;
  FTableIconDelay = s->FTableIconDelay;
  FViewMode = s->FViewMode;
  FFreePosPage = s->FFreePosPage;
  FZoomPercent = s->FZoomPercent;
  FZoomMode = s->FZoomMode;
  FZoomPercentEdit = s->FZoomPercentEdit;
  FZoomModeEdit = s->FZoomModeEdit;
  FZoomPercentIN = s->FZoomPercentIN;
  FZoomModeIN = s->FZoomModeIN;
  FZoomPercentOUT = s->FZoomPercentOUT;
  FZoomModeOUT = s->FZoomModeOUT;
  FMainTitle = s->FMainTitle;
  FHeaderTitle = s->FHeaderTitle;
  FFooterTitle = s->FFooterTitle;
  FMainTitleFont.Assign(s->FMainTitleFont);
  FHeaderTitleFont.Assign(s->FHeaderTitleFont);
  FFooterTitleFont.Assign(s->FFooterTitleFont);
  FMainPen.Assign(s->FMainPen);
  FHeaderPen.Assign(s->FHeaderPen);
  FFooterPen.Assign(s->FFooterPen);
  FMainTitleColor = s->FMainTitleColor;
  FHeaderTitleColor = s->FHeaderTitleColor;
  FFooterTitleColor = s->FFooterTitleColor;
  FMainDocumentShade = s->FMainDocumentShade;
  FHeaderFooterShade = s->FHeaderFooterShade;
}

// There is no test for an equal value, so the control's handler runs at every call.
void TNMBViewProperty::SetAutoVScrollBarPosition(bool v) {
  FAutoVScrollBarPosition = v;
  FOwner->DoOnBiDiModeChange(nullptr);
}

void TNMBViewProperty::SetWorkArea(TNMBWorkArea v) { StoreAndRedraw(*FOwner, FWorkArea, v); }
void TNMBViewProperty::SetAlignPageH(TNMBAlignPageH v) { StoreAndRedraw(*FOwner, FAlignPageH, v); }
void TNMBViewProperty::SetAlignPageV(TNMBAlignPageV v) { StoreAndRedraw(*FOwner, FAlignPageV, v); }
void TNMBViewProperty::SetMarginBounds(TNMBMarginBounds v) { StoreAndRedraw(*FOwner, FMarginBounds, v); }
void TNMBViewProperty::SetMarginsRectVisible(bool v) { StoreAndRedraw(*FOwner, FMarginsRectVisible, v); }
void TNMBViewProperty::SetShowScrollHint(bool v) { StoreAndRedraw(*FOwner, FShowScrollHint, v); }
// The scroll hint puts the page number directly after this text, so a separating space must be
// part of it: "Page " and 7 give "Page 7".
void TNMBViewProperty::SetHintPrefixText(const std::u16string& v) { StoreAndRedraw(*FOwner, FHintPrefixText, v); }
void TNMBViewProperty::SetUseTableIcons(bool v) { StoreAndRedraw(*FOwner, FUseTableIcons, v); }
// Takes any component, but the icon's mouse code casts it to TPopupMenu and behaves as if no menu
// were set when the cast fails.
void TNMBViewProperty::SetTableIconPopupMenu(TComponent* v) { StoreAndRedraw(*FOwner, FTableIconPopupMenu, v); }
// In milliseconds, as it is compared with differences of GetTickCount64: 3000 is three seconds.
void TNMBViewProperty::SetTableIconDelay(Cardinal v) { StoreAndRedraw(*FOwner, FTableIconDelay, v); }
void TNMBViewProperty::SetMainTitle(const std::u16string& v) { StoreAndRedraw(*FOwner, FMainTitle, v); }
void TNMBViewProperty::SetHeaderTitle(const std::u16string& v) { StoreAndRedraw(*FOwner, FHeaderTitle, v); }
void TNMBViewProperty::SetFooterTitle(const std::u16string& v) { StoreAndRedraw(*FOwner, FFooterTitle, v); }
void TNMBViewProperty::SetMainTitleColor(TColor v) { StoreAndRedraw(*FOwner, FMainTitleColor, v); }
void TNMBViewProperty::SetHeaderTitleColor(TColor v) { StoreAndRedraw(*FOwner, FHeaderTitleColor, v); }
void TNMBViewProperty::SetFooterTitleColor(TColor v) { StoreAndRedraw(*FOwner, FFooterTitleColor, v); }
void TNMBViewProperty::SetMainDocumentShade(bool v) { StoreAndRedraw(*FOwner, FMainDocumentShade, v); }
void TNMBViewProperty::SetHeaderFooterShade(bool v) { StoreAndRedraw(*FOwner, FHeaderFooterShade, v); }

void TNMBViewProperty::SetMarginsPen(const TPen& v) {
  FMarginsPen.Assign(v);
  FOwner->UpdateBuffer();
}

void TNMBViewProperty::SetHintFont(const TFont& v) {
  FHintFont.Assign(v);
  FOwner->UpdateBuffer();
}

// The field keeps the value even when there is no main editor to receive it.
void TNMBViewProperty::SetWheelStep(Integer v) {
  FWheelStep = v;
  if (TZentrovaEdit* main = FOwner->ZentrovaEdit()) {
    main->SetWheelStep(v);
    FOwner->RefreshData();
  }
}

void TNMBViewProperty::SetFreePosPage(bool v) {
  if (v == FFreePosPage) return;
  FFreePosPage = v;
  // Cleared before the recount, so that CalculatePageCount does not start from the count of the
  // former page arrangement.
  FOwner->OldPageCount = 0;
  FOwner->CalculatePageCount();
  FOwner->UpdateBuffer();
}

// The new mode is stored before OnChangeViewModeBefore fires, so a handler that reads ViewMode()
// already sees it.
void TNMBViewProperty::SetViewMode(TNMBViewMode v) {
  if (v == FViewMode) return;
  FViewMode = v;
  TNimbaraEdit& c = *FOwner;
  // Preview therefore starts with the IN pair, whichever pair was in use before.
  c.CursorZOOM = 102;
  if (c.OnChangeViewModeBefore) c.OnChangeViewModeBefore(&c, v);
  if (v == nmbvmPreviewMode) {
    SetZoomMode(FZoomModeIN);
    // The percent is applied for a custom mode only: SetZoomPercent turns the current mode into
    // custom and would undo a fitted one.
    if (FZoomModeIN == ztzmCustom) SetZoomPercent(FZoomPercentIN);
    c.SetCursor(c.CursorZOOM);
    c.StopCursor();
  } else {
    SetZoomMode(FZoomModeEdit);
    if (FZoomModeEdit == ztzmCustom) SetZoomPercent(FZoomPercentEdit);
    // The pointer may rest where it showed the zoom cursor: it gets the edit mode's cursor now.
    const TPoint pointer = c.ScreenToClient(GetCursorPos());
    c.MouseMove({}, pointer.x, pointer.y);
    c.StartCursor();
  }
  c.UpdateBuffer();
  if (c.OnChangeViewModeAfter) c.OnChangeViewModeAfter(&c, v);
}

// ---- Zoom.

void TNMBViewProperty::SetZoomPercent(float x) {
  // Runs in full even for an unchanged percent. Outside loading the mode field becomes custom even
  // while zoom-mode writes are off, which is why ApplyZoomMode has to put it back; the document's
  // own mode is left alone then.
  TNimbaraEdit& c = *FOwner;
  TZentrovaEdit* main = c.ZentrovaEdit();
  if (!c.ComponentState().Contains(csLoading)) FZoomMode = ztzmCustom;
  if (FZoomModeWrites && main) main->DocParameters().SetZoomMode(ztzmCustom);
  // Keeps the stored zoom at 1 or more, since the next call divides by it: 0.5 and -20 both become
  // 1.
  if (x <= 1) x = 1;
  const float old = FZoomPercent;
  // Compared after the clamp, so asking for 0.5 at zoom 1 is no change.
  const bool changed = FZoomModeWrites && x != old;
  if (changed) {
    c.FOffsetDocX = c.FOffsetDocY = 0;
  } else {
    // The offsets are scaled by the old zoom instead of cleared: 300 at 150 percent becomes 200.
    c.FOffsetDocX = c.FOffsetDocX * 100 / old;
    c.FOffsetDocY = c.FOffsetDocY * 100 / old;
  }
  FZoomPercent = x;
  if (FFreePosPage) {
    // Pages count from 1 and the records from 0; with no current page the zoom goes to page 1,
    // index 0.
    const Integer page = c.CurrentPage() >= 1 ? c.CurrentPage() : 1;
    c.FPages.EnsureIndex(page - 1);
    c.FPages.PageZoomPercent[static_cast<std::size_t>(page - 1)] = x;
  }
  // Comes last, when the field and the page record already hold the new percent.
  c.ZoomPercentChanged(old, changed);
}

void TNMBViewProperty::SetZoomMode(TZTZoomMode v) {
  TNimbaraEdit& c = *FOwner;
  // Must be worked out before FZoomMode is overwritten below.
  const bool changed = FZoomModeWrites && v != FZoomMode;
  if (FZoomModeWrites) {
    FZoomMode = v;
    if (TZentrovaEdit* main = c.ZentrovaEdit()) main->DocParameters().SetZoomMode(v);
  }
  // The former value is put back at the end, not simply true, so a caller that had already turned
  // updates off keeps them off. The zoom events below fire while it is still false.
  const bool canUpdate = c.FCanUpdate;
  c.FCanUpdate = false;
  c.ApplyZoomMode();
  c.UpdateScrollRanges();
  c.ScrollToCaret();
  // A custom mode fires no event here; the callers in this class follow it with SetZoomPercent.
  if (changed && v != ztzmCustom) {
    if (c.NMBRHZoomChanged) c.NMBRHZoomChanged(&c);
    if (c.NMBVTZoomChanged) c.NMBVTZoomChanged(&c);
    if (c.OnZoomChanged) c.OnZoomChanged(&c);
  }
  c.FCanUpdate = canUpdate;
}

// When the pair's view is not current, nothing is applied and the pair just waits in its fields.
void TNMBViewProperty::ApplyViewZoom(bool current, TZTZoomMode mode, float percent) {
  if (!current) return;
  SetZoomMode(mode);
  if (mode == ztzmCustom) SetZoomPercent(percent);
}

// An equal percent returns before the mode is touched: setting 100 on a page-width pair already at
// 100 leaves it at page width.
void TNMBViewProperty::SetZoomPercentEdit(float x) {
  if (x == FZoomPercentEdit) return;
  FZoomPercentEdit = x;
  // While loading, a percent read from the stream must not replace the pair's mode.
  if (!FOwner->ComponentState().Contains(csLoading)) FZoomModeEdit = ztzmCustom;
  if (FViewMode == nmbvmEditMode) SetZoomPercent(x);
  if (FOwner->OnZoomViewChanged) FOwner->OnZoomViewChanged(FOwner);
}

void TNMBViewProperty::SetZoomModeEdit(TZTZoomMode v) {
  if (v == FZoomModeEdit) return;
  FZoomModeEdit = v;
  // The percent is brought in line with the mode first, so that the pair agrees before it is
  // applied and reported. A switch to custom is not reported.
  FZoomPercentEdit = FOwner->ZoomForMode(v, FZoomPercentEdit);
  ApplyViewZoom(FViewMode == nmbvmEditMode, v, FZoomPercentEdit);
  if (v != ztzmCustom && FOwner->OnZoomViewChanged) FOwner->OnZoomViewChanged(FOwner);
}

void TNMBViewProperty::SetZoomPercentIN(float x) {
  if (x == FZoomPercentIN) return;
  FZoomPercentIN = x;
  if (!FOwner->ComponentState().Contains(csLoading)) FZoomModeIN = ztzmCustom;
  // Preview alone is not enough: with CursorZOOM at 103 the OUT pair is the active one and this
  // value is only stored.
  if (FViewMode == nmbvmPreviewMode && FOwner->CursorZOOM == 102) SetZoomPercent(x);
  if (FOwner->OnZoomViewChanged) FOwner->OnZoomViewChanged(FOwner);
}

void TNMBViewProperty::SetZoomModeIN(TZTZoomMode v) {
  if (v == FZoomModeIN) return;
  FZoomModeIN = v;
  FZoomPercentIN = FOwner->ZoomForMode(v, FZoomPercentIN);
  ApplyViewZoom(FViewMode == nmbvmPreviewMode && FOwner->CursorZOOM == 102, v, FZoomPercentIN);
  if (v != ztzmCustom && FOwner->OnZoomViewChanged) FOwner->OnZoomViewChanged(FOwner);
}

void TNMBViewProperty::SetZoomPercentOUT(float x) {
  if (x == FZoomPercentOUT) return;
  FZoomPercentOUT = x;
  if (!FOwner->ComponentState().Contains(csLoading)) FZoomModeOUT = ztzmCustom;
  // SetViewMode resets CursorZOOM to 102, so an OUT percent set right after entering preview is
  // stored without changing the zoom shown.
  if (FViewMode == nmbvmPreviewMode && FOwner->CursorZOOM == 103) SetZoomPercent(x);
  if (FOwner->OnZoomViewChanged) FOwner->OnZoomViewChanged(FOwner);
}

void TNMBViewProperty::SetZoomModeOUT(TZTZoomMode v) {
  if (v == FZoomModeOUT) return;
  FZoomModeOUT = v;
  FZoomPercentOUT = FOwner->ZoomForMode(v, FZoomPercentOUT);
  // Needs the same 103 state as the OUT percent; otherwise the mode and its computed percent are
  // kept for later.
  ApplyViewZoom(FViewMode == nmbvmPreviewMode && FOwner->CursorZOOM == 103, v, FZoomPercentOUT);
  if (v != ztzmCustom && FOwner->OnZoomViewChanged) FOwner->OnZoomViewChanged(FOwner);
}

}  // namespace nmb
