/*
 * Answers the document's questions about settings, colours, margins, sizes and scroll position by
 * asking the control in FZentrova, and sends the document's requests to scroll or resize back to
 * it. For some settings only the root document takes the control's value, and another document of
 * the class falls back to TZTControlData. Vertical positions are converted between pixels and
 * scroll units of VSmallStep, with an extra offset when the document is shorter than the window.
 * FZentrova is used without a null check, so the control must be alive whenever these methods are
 * called.
 */
#include "viewer/viewer_data.h"

#include "foundation/styles/zt_style.h"
#include "viewer/animators.h"
#include "viewer/smart_popup.h"
#include "viewer/viewer.h"

namespace zt {

TZentrovaZTData::TZentrovaZTData(TCustomZentrova* zentrova, bool sharesItems)
    : TZTControlData(sharesItems), FZentrova(zentrova) {}

TZentrovaZTData::~TZentrovaZTData() {
  // The drag source is let go first, while the document it was made from is still whole.
  ReleaseDropSource(false);
  // The items go while the control's style sheet is still known; their animators leave the
  // list as they go.
  TZTControlData::Clear();
  // The list can go only after the items, since their animators take themselves out of it. The
  // Clear above is the base version, so the override's calls to the control and to the Nimbara
  // interface do not happen during destruction.
  FAnimatorList.reset();
  FSmartPopupButton.reset();
  FFontCache.Reset();
}

// ---- Settings.

TZTOptions TZentrovaZTData::GetOptions() { return FZentrova->Options(); }
void TZentrovaZTData::SetOptions(TZTOptions value) { FZentrova->SetOptions(value); }
TZTFOptions TZentrovaZTData::GetZTFOptions() { return FZentrova->ZTFOptions(); }
void TZentrovaZTData::SetZTFOptions(TZTFOptions value) { FZentrova->SetZTFOptions(value); }
TZTFWarnings TZentrovaZTData::GetZTFWarnings() { return FZentrova->ZTFWarnings(); }
void TZentrovaZTData::SetZTFWarnings(TZTFWarnings value) { FZentrova->SetZTFWarnings(value); }
TZTRTFOptions TZentrovaZTData::GetRTFOptions() { return FZentrova->RTFOptions(); }
void TZentrovaZTData::SetRTFOptions(TZTRTFOptions value) { FZentrova->SetRTFOptions(value); }
TZTFlags TZentrovaZTData::GetFlags() const { return FZentrova->Flags; }
void TZentrovaZTData::SetFlags(TZTFlags value) { FZentrova->Flags = value; }
TZTStyle* TZentrovaZTData::GetZTStyle() { return FZentrova->Style(); }
platform::TControl* TZentrovaZTData::GetParentControl() { return FZentrova; }
TZTBiDiMode TZentrovaZTData::GetBiDiMode() { return FZentrova->BiDiMode(); }
TZTPaletteAction TZentrovaZTData::GetDoInPaletteMode() { return FZentrova->DoInPaletteMode(); }
platform::HPALETTE TZentrovaZTData::GetZTPalette() { return FZentrova->GetPalette(); }
// An empty palette is reported as nullptr. Otherwise the pointer refers to the control's own
// vector and is not the caller's to free.
const std::vector<platform::PALETTEENTRY>* TZentrovaZTData::GetZTLogPalette() {
  return FZentrova->LogPalette().empty() ? nullptr : &FZentrova->LogPalette();
}
TZTFReaderStyleMode TZentrovaZTData::GetZTFTextStylesReadMode() { return FZentrova->ZTFTextStylesReadMode(); }
TZTFReaderStyleMode TZentrovaZTData::GetZTFParaStylesReadMode() { return FZentrova->ZTFParaStylesReadMode(); }
std::u16string TZentrovaZTData::GetDelimiters() { return FZentrova->Delimiters(); }
TCPEventKind TZentrovaZTData::GetCPEventKind() { return FZentrova->CPEventKind(); }

TCursor TZentrovaZTData::GetNormalCursor() { return FZentrova->DocumentCursor(); }

// The control's colour wins unless it is clNone; then the style sheet's colour is used, and
// clWindow when there is no style sheet.
platform::TColor TZentrovaZTData::GetColor() {
  const platform::TColor color = FZentrova->Color();
  if (color != platform::clNone) return color;
  TZTStyle* style = FZentrova->Style();
  return style ? style->Color() : platform::clWindow;
}

bool TZentrovaZTData::GetWordWrap() {
  return IsRoot() ? FZentrova->WordWrap() : TZTControlData::GetWordWrap();
}
Integer TZentrovaZTData::GetMaxLength() {
  return IsRoot() ? FZentrova->MaxLength() : TZTControlData::GetMaxLength();
}
std::u16string TZentrovaZTData::GetNoteText() {
  return IsRoot() ? FZentrova->NoteText() : TZTControlData::GetNoteText();
}
platform::TStringList* TZentrovaZTData::GetDocProperties() {
  return IsRoot() ? &FZentrova->DocProperties() : nullptr;
}

TZTDocParameters* TZentrovaZTData::GetDocParameters(bool allowCreate) {
  // Without allowCreate the control is asked first whether parameters are assigned, and
  // DocParameters() is not touched when they are not. Callers passing false must expect nullptr.
  if (!allowCreate && !FZentrova->DocParametersAssigned()) return nullptr;
  return &FZentrova->DocParameters();
}

IZTRTFReadProperties* TZentrovaZTData::GetRTFReadProperties() {
  return IsRoot() ? FZentrova->RTFReadProperties() : TZTControlData::GetRTFReadProperties();
}

platform::TCanvas* TZentrovaZTData::GetCanvas() { return FZentrova->DocumentCanvas(); }
platform::TCanvas* TZentrovaZTData::GetFormatCanvasEx(platform::TCanvas* defCanvas) {
  return FZentrova->GetFormatCanvas(defCanvas);
}
TZTBackground* TZentrovaZTData::GetBackground() { return FZentrova->Background.get(); }

platform::TStringList& TZentrovaZTData::GetExtraDocumentsList() {
  if (!FExtraDocuments) FExtraDocuments = std::make_unique<platform::TStringList>();
  return *FExtraDocuments;
}

void TZentrovaZTData::SetExtraDocumentsList(const platform::TStringList* value) {
  if (!value) {
    // Clearing does not create a list that was never made.
    if (FExtraDocuments) FExtraDocuments->Clear();
    return;
  }
  // Assigning the list to itself changes nothing.
  if (value == FExtraDocuments.get()) return;
  GetExtraDocumentsList().Assign(*value);
}

// ---- Window answers.

Integer TZentrovaZTData::GetWidth() { return FZentrova->ClientWidth(); }
Integer TZentrovaZTData::GetHeight() { return FZentrova->ClientHeight(); }
Integer TZentrovaZTData::GetAreaWidth() { return FZentrova->AreaWidth(); }
Integer TZentrovaZTData::GetAreaHeight() { return FZentrova->AreaHeight(); }
Integer TZentrovaZTData::GetLeftMargin() { return FZentrova->LeftMargin(); }
Integer TZentrovaZTData::GetRightMargin() { return FZentrova->RightMargin(); }
Integer TZentrovaZTData::GetTopMargin() { return FZentrova->TopMargin(); }
Integer TZentrovaZTData::GetBottomMargin() { return FZentrova->BottomMargin(); }
Integer TZentrovaZTData::GetMinTextWidth() { return FZentrova->MinTextWidth(); }
Integer TZentrovaZTData::GetMaxTextWidth() { return FZentrova->MaxTextWidth(); }
Integer TZentrovaZTData::GetHOffs() { return FZentrova->HScrollPos(); }
// Turns the scroll position from units into pixels and takes off the alignment offset. With a step
// of 10, position 3 and no offset the result is 30; a short document pushed down by 50 at position
// 0 gives -50.
Integer TZentrovaZTData::GetVOffs() {
  return FZentrova->VScrollPos() * FZentrova->VSmallStep() - GetZTDataExtraVOffs();
}

// Space above a document shorter than the window. With a client height of 500 and a document
// height of 300, centring gives 100 and bottom alignment 200. A document 600 high would give a
// negative value, which becomes 0 so that its top stays reachable.
Integer TZentrovaZTData::GetZTDataExtraVOffs() {
  Integer extra = 0;
  switch (FZentrova->VAlign()) {
    case platform::tlTop: return 0;
    case platform::tlCenter: extra = (FZentrova->ClientHeight() - DocumentHeight) / 2; break;
    case platform::tlBottom: extra = FZentrova->ClientHeight() - DocumentHeight; break;
  }
  return extra < 0 ? 0 : extra;
}

void TZentrovaZTData::GetOrigin(Integer& left, Integer& top) {
  left = 0;
  top = GetZTDataExtraVOffs();
}
void TZentrovaZTData::GetOriginEx(Integer& left, Integer& top) { GetOrigin(left, top); }
Integer TZentrovaZTData::GetVSmallStep() { return FZentrova->VSmallStep(); }

// The width is passed on as it is, but the height is converted to scroll units first, so it
// depends on the current VSmallStep.
void TZentrovaZTData::SetDocumentAreaSize(Integer width, Integer height, bool updateH) {
  FZentrova->UpdateScrollBars(width, ZTHeightToUnits(height, FZentrova->VSmallStep()), updateH, true);
}

void TZentrovaZTData::ScrollTo(Integer y, bool redraw) {
  // While ztstNoScroll is in State, scroll requests are dropped, not postponed.
  if (State.Contains(ztstNoScroll)) return;
  if (redraw)
    FZentrova->ScrollTo(y);
  else
    FZentrova->ScrollToNoRedraw(y);
}

void TZentrovaZTData::HScrollTo(Integer x) {
  if (State.Contains(ztstNoScroll)) return;
  FZentrova->SetHScrollPos(x);
}

void TZentrovaZTData::AdjustVScrollUnits() {
  const Integer step = FZentrova->VSmallStep();
  // The new step is worked out from the document height, the current step and the scroll bar's
  // visibility, and the control is told only when it differs.
  const Integer wanted = ZTAdjustedVSmallStep(DocumentHeight, step, FZentrova->VScrollVisible());
  if (wanted != step) FZentrova->SetVSmallStep(wanted);
}

// ---- The page-layout editor.

void TZentrovaZTData::Clear() {
  if (IsRoot()) {
    FZentrova->ClearLiveSpellingResults();
    // Only the ztaniOnFormat mode stops here. In other modes FPlayingAnimation survives the
    // clearing.
    if (FZentrova->AnimationMode() == ztaniOnFormat) FZentrova->StopAnimation();
  }
  // The popup button belongs to an item, so it goes before the items do.
  FSmartPopupButton.reset();
  TZTControlData::Clear();
  // The interface is told last, when the document is already empty.
  if (IsRoot())
    if (IZTNimbaraInterface* nmb = GetNimbaraInterface()) nmb->DoOnClear(this);
}

IZTNimbaraInterface* TZentrovaZTData::GetNimbaraInterface() {
  // A document with an absolute parent leaves the question to the base class. Without one, only
  // the root asks the event, and the result is nullptr if no handler is assigned or the handler
  // sets nothing, so callers must check it.
  if (GetAbsoluteParentData()) return TZTControlData::GetNimbaraInterface();
  IZTNimbaraInterface* ifc = nullptr;
  if (IsRoot() && FZentrova->OnGetNimbaraInterface) FZentrova->OnGetNimbaraInterface(ifc);
  return ifc;
}

// ---- Font-information caches.

void TZentrovaZTData::CreateFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas) {
  FFontCache.Create(canvas, formatCanvas);
}

TZTFontInfoCache* TZentrovaZTData::GetFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                                    TCustomZTFormattedData* data) {
  return FFontCache.Get(canvas, formatCanvas, data);
}

void TZentrovaZTData::DestroyFontInfoCache(TZTFontInfoCache*& cache) {
  FFontCache.Destroy(cache);
}

}  // namespace zt
