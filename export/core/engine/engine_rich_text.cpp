// Formatted text drawn into a rectangle of the pages through the rich-edit stand-in, page
// after page until the range is drawn.
#include <algorithm>

#include "export/core/engine/document_engine.h"
#include "export/core/richtext/rich_edit.h"
#include "export/core/support/screen_values.h"
#include "platform/rtl/sysutils.h"

namespace ox {

void ToxCustomDocumentEngine::DrawRichText(ToxRichEdit& RichEdit, double ALeft, double ATop, double ARight,
                                           double ABottom, Integer StartPos, Integer EndPos, TColor BackgroundColor) {
  if (!isDocumentStarted_ || !canvas_) return;
  // The rectangle is the page's, whatever the reference point, limited to the band: what the
  // canvas draws lands at the band origin, and nothing outside the band becomes an item.
  const double left = std::max(UnitToPixelsX(ALeft), bandRect_.Left) - bandRect_.Left;
  const double right = std::min(UnitToPixelsX(ARight), bandRect_.Right) - bandRect_.Left;
  const double top = std::max(UnitToPixelsY(ATop), bandRect_.Top) - bandRect_.Top;
  const double bottom = std::min(UnitToPixelsY(ABottom), bandRect_.Bottom) - bandRect_.Top;
  const long long ppi = ScreenPixelsPerInch;
  const auto twips = [ppi](double pixels) { return static_cast<Integer>(platform::Round(pixels) * 1440 / ppi); };
  platform::TRect rect;
  rect.left = twips(left);
  rect.top = twips(top);
  rect.right = rect.left + twips(right - left);
  rect.bottom = rect.top + twips(bottom - top);
  const auto pixels = [ppi](Integer value) { return static_cast<Integer>(platform::Round(value * static_cast<double>(ppi) / 1440)); };
  const Integer length = RichEdit.TextLength();
  const Integer end = EndPos < 0 ? length : std::min(EndPos, length);
  Integer from = StartPos;
  for (;;) {
    if (BackgroundColor != platform::clWhite) {
      canvas_->Brush().SetStyle(platform::bsSolid);
      canvas_->Brush().SetColor(BackgroundColor);
      canvas_->FillRect(platform::TRect{pixels(rect.left), pixels(rect.top), pixels(rect.right), pixels(rect.bottom)});
    }
    RichEdit.SetBackgroundColor(BackgroundColor);
    const Integer next = RichEdit.FormatRange(*canvas_, rect, from, EndPos);
    // Done when the range is drawn, and also when a call makes no progress (nothing would
    // ever fit: no pages for ever).
    if (next < 0 || next <= from || next >= end) break;
    RichEdit.ReleaseFormatting();
    NewPage();
    if (!isDocumentStarted_ || !canvas_) return;
    from = next;
  }
  RichEdit.ReleaseFormatting();
}

void ToxCustomDocumentEngine::ExportRichText(const std::string& FilePath, double ALeft, double ATop, double ARight,
                                             double ABottom, Integer StartPos, Integer EndPos, TColor BackgroundColor) {
  ToxRichEdit richEdit;
  richEdit.LoadFromFile(FilePath);
  DrawRichText(richEdit, ALeft, ATop, ARight, ABottom, StartPos, EndPos, BackgroundColor);
}

void ToxCustomDocumentEngine::ExportRichText(platform::TStream& FileStream, double ALeft, double ATop, double ARight,
                                             double ABottom, Integer StartPos, Integer EndPos, TColor BackgroundColor) {
  ToxRichEdit richEdit;
  richEdit.LoadFromStream(FileStream);
  DrawRichText(richEdit, ALeft, ATop, ARight, ABottom, StartPos, EndPos, BackgroundColor);
}

}  // namespace ox
