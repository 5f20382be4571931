/*
 * Keeps a page's lengths in pixels and holds width and height in step with paper size and
 * orientation. When the settings belong to a shared component, each setter first visits the linked
 * engines, compares their value with the old shared one, and only then stores the new value here.
 * Storing first would lose the old value that decides which engines follow.
 */
#include "export/core/settings/page_settings.h"

#include <cmath>
#include <utility>

#include "export/core/engine/document_engine.h"
#include "export/core/settings/doc_settings.h"
#include "export/core/support/screen_values.h"

namespace ox {

// Indexed by the numeric value of ToxPaperSize, so the rows must stay in enumeration order. Custom
// comes last in the enumeration and has no row.
const std::array<ToxPaperDimensions, kPaperSizeCount - 1> PaperSizeInches = {{
    {8.5, 11},          {8.5, 11},          {11, 17},           {17, 11},           {8.5, 14},
    {5.5, 8.5},         {7.25, 10.5},       {11.6929, 16.5354}, {8.2677, 11.6929},  {8.2677, 11.6929},
    {5.8267, 8.2677},   {9.8425, 13.8976},  {6.9291, 9.8425},   {8.5, 13},          {8.4645, 10.8267},
    {10, 14},           {10, 17},           {8.5, 11},          {4.125, 9.5},       {4.5, 10.375},
    {4.75, 11},         {5, 11.5},          {17, 22},           {22, 34},           {34, 44},
    {4.3307, 8.6614},   {6.3779, 9.0157},   {12.7559, 18.0314}, {9.1057, 12.7559},  {4.4881, 6.3779},
    {4.4881, 9.0157},   {9.8425, 13.8976},  {6.9291, 9.8425},   {6.9291, 4.9212},   {4.3307, 9.0551},
    {3.875, 7.5},       {3.625, 6.5},       {14.875, 11},       {8.5, 12},          {9.8425, 13.8976},
}};

// Several papers share a size, and the earliest row wins: 8.5 x 11 portrait gives Letter, not
// LetterSmall or Note. For landscape each row is turned first, so 11 x 8.5 also gives Letter. A
// difference equal to the tolerance still matches.
ToxPaperSize PaperSizeOf(double WidthInches, double HeightInches, TPrinterOrientation Orientation,
                         double ToleranceInches) {
  for (std::size_t i = 0; i < PaperSizeInches.size(); ++i) {
    double width = PaperSizeInches[i].Width, height = PaperSizeInches[i].Height;
    if (Orientation == poLandscape) std::swap(width, height);
    if (std::abs(width - WidthInches) <= ToleranceInches && std::abs(height - HeightInches) <= ToleranceInches)
      return static_cast<ToxPaperSize>(i);
  }
  return ToxPaperSize::Custom;
}

// The pixel array starts at zero; loading the default A4 fills in width and height, while margins
// and header and footer heights stay zero.
ToxPageSettings::ToxPageSettings(ToxDocSettings* shared) : shared_(shared) { LoadPaperSize(); }

void ToxPageSettings::Assign(const ToxPageSettings& source) {
  paperSize_ = source.paperSize_;
  orientation_ = source.orientation_;
  pixels_ = source.pixels_;
  binNumber_ = source.binNumber_;
}

void ToxPageSettings::LoadPaperSize() {
  // Custom has no table row to read, so the present width and height remain as the starting point
  // for SetWidth and SetHeight.
  if (paperSize_ == ToxPaperSize::Custom) return;
  const ToxPaperDimensions& size = PaperSizeInches[static_cast<std::size_t>(paperSize_)];
  pixels_[kWidth] = size.Width * ScreenPixelsPerInch;
  pixels_[kHeight] = size.Height * ScreenPixelsPerInch;
  if (orientation_ == poLandscape) std::swap(pixels_[kWidth], pixels_[kHeight]);
}

void ToxPageSettings::SetPaperSize(ToxPaperSize value) {
  // Calling the engine's own setter makes it reload its lengths in its own orientation, which may
  // differ from the shared one.
  if (shared_)
    for (ToxCustomDocumentEngine* engine : shared_->Engines())
      if (engine->Page().paperSize_ == paperSize_) engine->Page().SetPaperSize(value);
  paperSize_ = value;
  LoadPaperSize();
}

void ToxPageSettings::SetOrientation(TPrinterOrientation value) {
  // Needed because the exchange below is relative: repeating it for an unchanged orientation would
  // turn the page back.
  if (value == orientation_) return;
  if (shared_)
    for (ToxCustomDocumentEngine* engine : shared_->Engines())
      if (engine->Page().orientation_ == orientation_) engine->Page().SetOrientation(value);
  std::swap(pixels_[kWidth], pixels_[kHeight]);
  orientation_ = value;
}

void ToxPageSettings::SetWidth(double value) {
  if (paperSize_ == ToxPaperSize::Custom) Set(kWidth, value);
}

void ToxPageSettings::SetHeight(double value) {
  if (paperSize_ == ToxPaperSize::Custom) Set(kHeight, value);
}

void ToxPageSettings::Set(Length length, double value) {
  // Converted once with this holder's factor, then handed to engines as pixels, so their units do
  // not matter: 0.5 at factor 96 stores 48, which an engine with factor 1 reports as 48.
  const double pixels = value * factor_;
  if (shared_) {
    const bool sizeOnly = length == kWidth || length == kHeight;
    for (ToxCustomDocumentEngine* engine : shared_->Engines()) {
      ToxPageSettings& page = engine->Page();
      // An engine on a named paper takes its width and height from the table, so a shared custom
      // size must not overwrite them.
      if (sizeOnly && page.paperSize_ != ToxPaperSize::Custom) continue;
      // Exact comparison suits values copied as pixels; a length that differs at all counts as the
      // engine's own.
      if (page.pixels_[length] == pixels_[length]) page.pixels_[length] = pixels;
    }
  }
  pixels_[length] = pixels;
}

void ToxPageSettings::SetBinNumber(Integer value) {
  if (shared_)
    for (ToxCustomDocumentEngine* engine : shared_->Engines())
      if (engine->Page().binNumber_ == binNumber_) engine->Page().binNumber_ = value;
  binNumber_ = value;
}

}  // namespace ox
