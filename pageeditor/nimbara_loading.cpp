// Loading a document into the page-layout editor, taking over its page parameters, and the
// whole-document Clear and Format.
#include <string>

#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "pageeditor/rect_utils.h"
#include "platform/ui/message_queue.h"

namespace nmb {

using namespace platform;
using namespace zt;

bool TNimbaraEdit::LoadZTF(const std::string& fileName) {
  if (IsNotReady()) return false;
  const bool result = FZentrovaEdit->LoadZTF(fileName);
  FLoadedFileName = result ? fileName : std::string();
  {
    TFlagScope updates(FCanUpdate, false);
    TFlagScope pagination(FCanCalculatePage, false);
    FormatHeaderFooter();
  }
  SetZTMargins(true);
  return result;
}

bool TNimbaraEdit::LoadZTFFromStream(TStream& stream) {
  if (IsNotReady()) return false;
  const bool result = FZentrovaEdit->LoadZTFFromStream(stream);
  FLoadedFileName.clear();
  {
    TFlagScope updates(FCanUpdate, false);
    TFlagScope pagination(FCanCalculatePage, false);
    FormatHeaderFooter();
  }
  SetZTMargins(true);
  return result;
}

bool TNimbaraEdit::LoadRTF(const std::string& fileName) {
  if (IsNotReady()) return false;
  const bool result = FZentrovaEdit->LoadRTF(fileName);
  FLoadedFileName = result ? fileName : std::string();
  TZTDocParameters& params = FZentrovaEdit->DocParameters();
  // RTF's \landscape does not turn the paper: \paperw and \paperh give its shape.
  params.SetOrientation(params.PageWidth() > params.PageHeight() ? poLandscape : poPortrait);
  params.SetZoomPercent(RoundInt(FViewProperty->ZoomPercent()));
  params.SetZoomMode(FViewProperty->ZoomMode());
  {
    // The document is laid out by the caller's Format: applying the page set-up lays out none
    // of it meanwhile.
    const TStateScope skipFormatting(FZentrovaEdit->ZTData->State, ztstSkipFormatting);
    TFlagScope pagination(FCanCalculatePage, false);
    {
      TFlagScope updates(FCanUpdate, false);
      FormatHeaderFooter();
    }
    SetZTMargins(false);
  }
  return result;
}

void TNimbaraEdit::FormatHeaderFooter() {
  if (FZTHeader) FZTHeader->Format();
  if (FZTFooter) FZTFooter->Format();
  FormatNoteEditor();
}

// Only the note's reference (its number may have changed) is taken over: the note editor's
// text is what the user typed and reaches the note when the editor closes or the document is
// saved.
void TNimbaraEdit::FormatNoteEditor() {
  if (!FZTNote) return;
  if (FCurrentNote) FZTNote->SetNoteText(FCurrentNote->Text());
  FZTNote->Format();
}

void TNimbaraEdit::SetZTMargins(bool completeFormat) {
  if (!FZentrovaEdit) return;
  const bool canUpdate = FCanUpdate, canScroll = CanScroll(), canCalculate = FCanCalculatePage;
  FCanUpdate = false;
  SetCanScroll(false);
  TCustomZTData& doc = *FZentrovaEdit->ZTData;
  const bool skipWasSet = doc.State.Contains(ztstSkipFormatting);
  if (!skipWasSet) doc.State.Include(ztstSkipFormatting);
  OldPageCount = 0;
  TZTDocParameters params;
  params.Assign(FZentrovaEdit->DocParameters());
  FCanRefreshData = false;
  FCanCalculatePage = false;

  SetUnitsProgram(params.Units());
  SetMarginUnit(params.LeftMargin(), params.TopMargin(), params.RightMargin(), params.BottomMargin());
  FPageProperty->StoreOrientation(params.Orientation());
  FPageProperty->SetPageWidth(params.PageWidth());
  FPageProperty->SetPageHeight(params.PageHeight());
  const bool portrait = params.Orientation() == poPortrait;
  const TZTLength w = portrait ? FPageProperty->PageWidth() : FPageProperty->PageHeight();
  const TZTLength h = portrait ? FPageProperty->PageHeight() : FPageProperty->PageWidth();
  FPageProperty->SetPageFormat(ConvertPageSizeToPageFormat(FUnitsProgram, w, h));

  if (params.ZoomMode() == ztzmCustom) {
    if (params.ZoomPercent() != FViewProperty->ZoomPercent())
      FViewProperty->SetZoomPercent(static_cast<float>(params.ZoomPercent()));
  } else if (params.ZoomMode() != FViewProperty->ZoomMode()) {
    FViewProperty->StoreZoomMode(params.ZoomMode());
    ApplyZoomMode();
    UpdateScrollRanges();
  }
  FPageProperty->SetHeaderY(params.HeaderY());
  FPageProperty->SetFooterY(params.FooterY());
  FCanRefreshData = true;
  RefreshData();
  if (!skipWasSet) doc.State.Exclude(ztstSkipFormatting);

  FCanCalculatePage = canCalculate;
  if (completeFormat)
    FZentrovaEdit->Format();
  else
    FZentrovaEdit->Reformat();
  SetCanScroll(canScroll);
  if (skipWasSet)
    CalculateCaretPos();
  else
    ScrollToCaret();
  FCanUpdate = canUpdate;
  RedrawAfterMargins();
}

void TNimbaraEdit::RedrawAfterMargins() {
  if (isRefresh && FRefreshRect.left >= 0) {
    FRefreshRect = GetClientRect();
  } else if (FCanUpdate && HandleAllocated()) {
    isRefresh = true;
    FRefreshRect = GetClientRect();
    PostMessage(Handle(), WM_NMBREDRAW, 0, 0);
  }
}

void TNimbaraEdit::Clear() {
  // The next document starts at the top of its first page, not at the old one's offset; the
  // view moves while the old document still matches the page arrays.
  if (!IsNotReady()) ScrollViewTo(0, 0);
  FLoadedFileName.clear();
  for (TZentrovaEdit* e : {FZentrovaEdit, FZTHeader, FZTFooter}) {
    if (!e) continue;
    e->Clear();
    e->ZTData->DeleteUnusedStyles(true, true, true);
  }
}

void TNimbaraEdit::Format() {
  const bool canUpdate = FCanUpdate;
  if (canUpdate) SetCanUpdate(false);
  {
    TFlagScope pagination(FCanCalculatePage, false);
    if (FZTHeader) FZTHeader->Format();
    if (FZTFooter) FZTFooter->Format();
  }
  SetZTMargins(true);
  {
    TFlagScope pagination(FCanCalculatePage, false);
    FormatNoteEditor();
  }
  FPageProperty->SetPageFormat(FPageProperty->PageFormat());
  SetCanUpdate(canUpdate);
}

}  // namespace nmb
