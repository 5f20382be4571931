// A printable document inside a rectangle of its parent printable document.
#include "viewer/rect_printable_data.h"

#include "foundation/device_units.h"
#include "foundation/styles/zt_style.h"
#include "layout/canvas_transforms.h"

namespace zt {

// Prints a document that sits in a rectangle of another printable document, using the items of its
// source instead of copies. Layout and page cutting come from the base classes; the code here
// turns the rectangle's corner into page tops and hands the rest up the parent chain. Colour mode,
// resolutions and the printer canvas are looked up in the main document at the top of that chain,
// while roots, the font cache and printed links go through the direct parent. Parent and source
// may both be null, and most methods then fall back to the base class or to this document.
TRectPtblZTData::TRectPtblZTData(TCustomZentrova* Viewer, TCustomPrintableZTData* ParentPrintData,
                                 TCustomZTData* SourceDataForPrinting)
    : TCustomMultiPagePtblZTData(Viewer),
      FSourceDataForPrinting(SourceDataForPrinting),
      FParentPrintData(ParentPrintData) {
  if (SourceDataForPrinting) ShareItemsFrom(*SourceDataForPrinting);
}

// Climbs through the enclosing rectangles until a main document is met. A parent of some other
// kind ends the climb with nullptr, so callers need a fallback.
TCustomMainPtblZTData* TRectPtblZTData::MainPrintData() const {
  TCustomPrintableZTData* data = FParentPrintData;
  while (data) {
    if (auto* main = dynamic_cast<TCustomMainPtblZTData*>(data)) return main;
    auto* rect = dynamic_cast<TRectPtblZTData*>(data);
    data = rect ? rect->FParentPrintData : nullptr;
  }
  return nullptr;
}

// Items are placed at document Y minus this value, so StartY lands on the rectangle's corner. With
// Top 100, DY 5 and StartY 700 the result is 595, and a line at 720 is drawn at 125. Without
// pages, or for a page out of range, document Y 0 lands there.
Integer TRectPtblZTData::GetPageTop(Integer PageNo) {
  const Integer top = -(Top + DY);
  if (FPages.Count() == 0 || PageNo < 1 || PageNo > FPages.Count()) return top;
  return top + FPages.Items(PageNo - 1).StartY;
}

Integer TRectPtblZTData::GetPageTop2(Integer PageNo) {
  const Integer top = -(Top + DY);
  if (FPages.Count() == 0 || PageNo < 1 || PageNo > FPages.Count()) return top;
  return top + FPages.Items(PageNo - 1).StartY2;
}

TZTColorMode TRectPtblZTData::GetColorMode() {
  TCustomMainPtblZTData* main = MainPrintData();
  return main ? main->GetColorMode() : TCustomMultiPagePtblZTData::GetColorMode();
}

// The question climbs level by level, so a turned or footnote ancestor also makes the foot unknown
// for what is nested in it.
Integer TRectPtblZTData::ShownPageFoot() {
  if (!FParentPrintData || IsFootnoteDocument() || GetRotation() != ztrotNone) return kNoPageFoot;
  return FParentPrintData->ShownPageFoot();
}

bool TRectPtblZTData::IsFootnoteDocument() { return FParentPrintData && FParentPrintData->IsFootnoteDocument(); }

// Each level swaps only its own pointer for its source; a report from a deeper document passes
// through unchanged.
void TRectPtblZTData::HyperlinkPrinted(TCustomZTData* SourceData, Integer ItemNo, const platform::TRect& Rect) {
  if (FParentPrintData) FParentPrintData->HyperlinkPrinted(Reported(SourceData), ItemNo, Rect);
}

void TRectPtblZTData::CheckpointPrinted(TCustomZTData* SourceData, Integer ItemNo, Integer Y, Integer X) {
  if (FParentPrintData) FParentPrintData->CheckpointPrinted(Reported(SourceData), ItemNo, Y, X);
}

TCustomZTData* TRectPtblZTData::GetRootData() {
  return FParentPrintData ? FParentPrintData->GetRootData() : this;
}

TCustomZTData* TRectPtblZTData::GetAbsoluteRootData() {
  return FParentPrintData ? FParentPrintData->GetAbsoluteRootData() : this;
}

TZTFlags TRectPtblZTData::GetFlags() const {
  TZTFlags flags = TCustomMultiPagePtblZTData::GetFlags();
  flags.Exclude(ztflRoot);
  return flags;
}

TZTDocRotation TRectPtblZTData::GetRotation() {
  return FSourceDataForPrinting ? FSourceDataForPrinting->GetRotation() : ztrotNone;
}

void TRectPtblZTData::DrawPage(Integer PageNo, platform::TCanvas* Canvas, bool Preview, bool Correction) {
  const TZTDocRotation rotation = GetRotation();
  TZTStyle* style = GetZTStyle();
  TZTGraphicInterface* gi = style ? style->GraphicInterface() : nullptr;
  if (rotation == ztrotNone || VOffsInRotatedCell == 0 || !Canvas || !gi)
    return TCustomMultiPagePtblZTData::DrawPage(PageNo, Canvas, Preview, Correction);
  // The items are drawn turned about the rectangle (the painting's own transform, top-aligned);
  // the offset moves them along the turned vertical axis, whatever way that lies on the page.
  platform::XFORM turn;
  MakeRotationTransform(turn, rotation, 0, 0, 0, 0, 0, ztveraTop);
  // The second row of the turn is where the document's vertical axis points on the page. An offset
  // of 40 at 180 degrees gives (0, -40), a move up; at 90 or 270 degrees the move is sideways.
  platform::XFORM shift{1, 0, 0, 1, static_cast<float>(VOffsInRotatedCell) * turn.eM21,
                        static_cast<float>(VOffsInRotatedCell) * turn.eM22};
  TZTTransformGuard guard(Canvas, gi);
  TZTStoreDocTransform& state = guard.State();
  state.Used = true;
  state.AdvancedMode = gi->IsAdvancedGraphicsMode(Canvas);
  if (state.AdvancedMode) {
    // The current transform has to be stored before it is modified, and the shift is combined with
    // it so that an outer transform stays in force.
    gi->GetWorldTransform(Canvas, state.XForm);
    gi->ModifyWorldTransform(Canvas, shift);
  } else {
    gi->SetGraphicsMode(Canvas, true);
    gi->SetWorldTransform(Canvas, shift);
  }
  TCustomMultiPagePtblZTData::DrawPage(PageNo, Canvas, Preview, Correction);
}

void TRectPtblZTData::DrawBackToBitmap(Integer Left, Integer Top, platform::TBitmap* Bmp,
                                       const TZTScreenAndDevice& Sad, Integer ItemBackgroundLayer,
                                       bool RelativeToItem, bool AllowBitmaps, bool ParentAllowBitmaps) {
  // A paragraph colour hides whatever the parent shows, so that case too goes to the base class.
  if (!Transparent || !FParentPrintData || !Bmp || !GetZTStyle() || PrintedParaColor() != platform::clNone)
    return TCustomMultiPagePtblZTData::DrawBackToBitmap(Left, Top, Bmp, Sad, ItemBackgroundLayer, RelativeToItem,
                                                        AllowBitmaps, ParentAllowBitmaps);
  // From here on Left and Top count from this document's area, which is why the parent is called
  // with RelativeToItem false.
  if (RelativeToItem) MoveToPrintedItem(Left, Top, Sad);
  // The same place in the parent's area.
  const Integer dx = GetPrintableAreaLeft(FPageNo) - FParentPrintData->GetPrintableAreaLeft(FPageNo);
  const Integer dy = GetPrintableAreaTop() + VOffsInRotatedCell - FParentPrintData->GetPrintableAreaTop();
  // The distance between the areas is in device pixels, the bitmap position in screen pixels: 200
  // pixels at 600 dpi become 32 at 96 dpi. Layer 0 keeps the parent from adding an item layer of
  // its own.
  FParentPrintData->DrawBackToBitmap(Left + DeviceToScreenX(dx, &Sad), Top + DeviceToScreenY(dy, &Sad), Bmp, Sad,
                                     0, false, AllowBitmaps, ParentAllowBitmaps);
  // Comes last, because the parent's background would otherwise cover the item's own.
  DrawItemBackLayer(Left, Top, Bmp, Sad, ItemBackgroundLayer, AllowBitmaps);
}

platform::TCanvas* TRectPtblZTData::GetCanvas() {
  TCustomMainPtblZTData* main = MainPrintData();
  if (main && main->PrinterCanvas) return main->PrinterCanvas;
  return FParentPrintData ? FParentPrintData->GetCanvas() : TCustomMultiPagePtblZTData::GetCanvas();
}

platform::TCanvas* TRectPtblZTData::GetFormatCanvasEx(platform::TCanvas* defCanvas) { return defCanvas; }

void TRectPtblZTData::GetScreenAndDevice(platform::TCanvas* canvas, TZTScreenAndDevice& sad) {
  if (TCustomMainPtblZTData* main = MainPrintData()) return main->GetScreenAndDevice(canvas, sad);
  TCustomMultiPagePtblZTData::GetScreenAndDevice(canvas, sad);
}

void TRectPtblZTData::CreateFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas) {
  if (FParentPrintData) FParentPrintData->CreateFontInfoCache(canvas, formatCanvas);
}

// A null data becomes this document before the call goes up, so the parent does not put itself in
// its place.
TZTFontInfoCache* TRectPtblZTData::GetFontInfoCache(platform::TCanvas* canvas, platform::TCanvas* formatCanvas,
                                                    TCustomZTFormattedData* data) {
  if (FParentPrintData) return FParentPrintData->GetFontInfoCache(canvas, formatCanvas, data ? data : this);
  return TCustomMultiPagePtblZTData::GetFontInfoCache(canvas, formatCanvas, data);
}

// Takes the same route as GetFontInfoCache, so a cache goes back to the document that supplied it.
void TRectPtblZTData::DestroyFontInfoCache(TZTFontInfoCache*& cache) {
  if (FParentPrintData)
    FParentPrintData->DestroyFontInfoCache(cache);
  else
    TCustomMultiPagePtblZTData::DestroyFontInfoCache(cache);
}

}  // namespace zt
