// Measurement units, the band rectangle and the band calls.
#include <algorithm>

#include "export/core/engine/document_engine.h"
#include "export/core/support/screen_values.h"

namespace ox {

// Pixel input is also scaled from the input resolution to the screen's: at twice the screen's
// resolution, 200 becomes 100. Other units need only the conversion factor.
double ToxCustomDocumentEngine::UnitToPixelsX(double X) const {
  const double pixels = X * nativeConversionFactor_;
  return measurementUnit_ == muPixels ? pixels * ScreenPixelsPerInch / inputXRes_ : pixels;
}

double ToxCustomDocumentEngine::UnitToPixelsY(double Y) const {
  const double pixels = Y * nativeConversionFactor_;
  return measurementUnit_ == muPixels ? pixels * ScreenPixelsPerInch / inputYRes_ : pixels;
}

ToxRect ToxCustomDocumentEngine::UnitRectToPixels(const ToxRect& Rect) const {
  return ToxRect{UnitToPixelsX(Rect.Left), UnitToPixelsY(Rect.Top), UnitToPixelsX(Rect.Right), UnitToPixelsY(Rect.Bottom)};
}

// Converts in place and shifts by the band's corner, so a list must pass through only once. Count
// is held between 0 and the size of the list.
void ToxCustomDocumentEngine::UnitPointsToPixels(ToxPoints& Points, Integer Count) const {
  const std::size_t n = std::min(Points.size(), static_cast<std::size_t>(std::max<Integer>(0, Count)));
  for (std::size_t i = 0; i < n; ++i) {
    Points[i].X = UnitToPixelsX(Points[i].X) + bandRect_.Left;
    Points[i].Y = UnitToPixelsY(Points[i].Y) + bandRect_.Top;
  }
}

// The left and top edges belong to the band, the right and bottom ones do not, so an empty band
// contains no point.
bool ToxCustomDocumentEngine::IsInBandRect(double X, double Y) const {
  return bandRect_.Left <= X && X < bandRect_.Right && bandRect_.Top <= Y && Y < bandRect_.Bottom;
}

void ToxCustomDocumentEngine::SetBandType(ToxBandType value) {
  bandType_ = value;
  UpdateBandRect();
}

// Switches to the content band just to have its rectangle computed. The saved type must be set
// again afterwards, which also brings bandRect_ back for the current band.
ToxRect ToxCustomDocumentEngine::ContentBandRect() {
  const ToxBandType saved = bandType_;
  SetBandType(btContent);
  const ToxRect rect = bandRect_;
  SetBandType(saved);
  return rect;
}

// Without a started document or a current page the old rectangle stays. The sizes come from the
// current page's own settings, and the band type matters only for rpBand.
void ToxCustomDocumentEngine::UpdateBandRect() {
  const ToxPageItem* page = CurrentPageItem();
  if (!isDocumentStarted_ || !page) return;
  const ToxPageSettings& s = page->Settings;
  const double W = s.PixelWidth(), H = s.PixelHeight();
  const double LM = s.PixelLeftMargin(), TM = s.PixelTopMargin(), RM = s.PixelRightMargin(), BM = s.PixelBottomMargin();
  const double HH = s.PixelHeaderHeight(), FH = s.PixelFooterHeight();
  switch (referencePoint_) {
    case rpPage: bandRect_ = ToxRect{0, 0, W, H}; break;
    case rpMargin: bandRect_ = ToxRect{LM, TM, W - RM, H - BM}; break;
    case rpBand: {
      // Every edge scaled by the input resolution over the screen's (1 and 1 by default).
      const double Rx = static_cast<double>(inputXRes_) / ScreenPixelsPerInch;
      const double Ry = static_cast<double>(inputYRes_) / ScreenPixelsPerInch;
      // On a page of 1000 with margins of 50 and a header and footer of 30, content runs from 80
      // to 920, the header from 50 to 80 and the footer from 920 to 950.
      double top = TM + HH, bottom = H - FH - BM;
      switch (bandType_) {
        case btContent: break;
        case btHeader: top = TM; bottom = TM + HH; break;
        case btFooter: top = H - FH - BM; bottom = H - BM; break;
        case btWatermark:
        case btStamp: top = TM; bottom = H - BM; break;
      }
      bandRect_ = ToxRect{LM * Rx, top * Ry, (W - RM) * Rx, bottom * Ry};
      break;
    }
  }
}

ToxBandItem* ToxCustomDocumentEngine::Band(ToxBandType band) const {
  switch (band) {
    case btContent: return CurrentPageItem();
    case btHeader: return header_.get();
    case btFooter: return footer_.get();
    case btWatermark: return watermark_.get();
    case btStamp: return stamp_.get();
  }
  return nullptr;
}

// Points the current lists and offset at the band, so what is drawn next is collected there until
// EndBand.
void ToxCustomDocumentEngine::BeginBand(ToxBandType band) {
  if (!isDocumentStarted_) return;
  SetBandType(band);
  ToxBandItem& holder = *Band(band);
  currentDocumentItems_ = &holder.DocumentItems;
  currentTextItems_ = &holder.TextItems;
  currentOffsetY_ = holder.OffsetY;
}

void ToxCustomDocumentEngine::EndBand(ToxBandType band) {
  if (!isDocumentStarted_) return;
  // The offset goes back to the band named here, so it must be the one given to BeginBand. Drawing
  // then returns to the page content, whichever band was active before.
  Band(band)->OffsetY = currentOffsetY_;
  SetBandType(btContent);
  if (ToxPageItem* page = CurrentPageItem()) SelectPageLists(*page);
}

void ToxCustomDocumentEngine::ClearBand(ToxBandType band) {
  if (!isDocumentStarted_) return;
  ToxBandItem& holder = *Band(band);
  // The lists are emptied, not replaced, so the pointers BeginBand took to them stay valid.
  holder.DocumentItems.clear();
  holder.TextItems.clear();
  holder.OffsetY = 0;
}

}  // namespace ox
