// The scroll hint: while the vertical bar is dragged, a box beside it names the page reached and
// shows the start of that page's first line.
#include <algorithm>
#include <string>

#include "foundation/device_units.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/rtl/sysutils.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

bool IsBlank(const std::u16string& s) {
  return std::all_of(s.begin(), s.end(), [](char16_t c) { return c <= u' '; });
}

// The longest prefix of at least 11 characters that still fits with "..." after it (the first
// 11 when none does); the text itself when it fits.
std::u16string FitToWidth(TCanvas& canvas, const std::u16string& text, Integer width) {
  if (canvas.TextExtent(text).cx <= width) return text;
  constexpr std::size_t kShortest = 11;
  std::size_t n = text.size();
  while (n > kShortest && canvas.TextExtent(text.substr(0, n) + u"...").cx > width) --n;
  return text.substr(0, std::min(n, text.size())) + u"...";
}

}  // namespace

// The start of the page's first line: its text items up to the next line start or non-text
// item, after any leading items holding only blanks.
static std::u16string FirstLineText(TZentrovaEdit& e, const TNMBPageRecords& pages, Integer pageNo) {
  const Integer count = e.ItemCount();
  const auto i = static_cast<std::size_t>(pageNo - 1);
  if (i >= pages.PageStartItemNo.size()) return {};
  Integer item = pages.PageStartItemNo[i];
  if (item < 0) return {};
  // A paragraph running on from the previous page starts the next line at its next item.
  if (pageNo > 1 && pages.PageEndItemNo[i - 1] == item) ++item;
  while (item < count && !e.IsFromNewLine(item)) ++item;
  while (item < count && e.GetItemStyle(item) >= 0 && IsBlank(e.GetItemTextW(item))) ++item;
  std::u16string text;
  for (Integer k = item; k < count; ++k) {
    if (k > item && e.IsFromNewLine(k)) break;
    if (e.GetItemStyle(k) < 0) break;
    text += e.GetItemTextW(k);
  }
  return text;
}

void TNimbaraEdit::DrawScrollHint(TCanvas& canvas) {
  if (!fHintScroll || !FViewProperty->ShowScrollHint() || !FZentrovaEdit || !bClientRect) return;
  canvas.Font().Assign(FViewProperty->HintFont());
  if (canvas.Font().Height() < 0)
    canvas.Font().SetHeight(
        MulDiv(canvas.Font().Height(), 96, std::max(FViewProperty->HintFont().PixelsPerInch(), 1)));
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetColor(static_cast<TColor>(0xC0C0C0));
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(clInfoBk);
  const Integer width = MulDiv(fHintScrollWidth, GetScreenPixelsPerInch(), 96);
  // The box stands beside the vertical bar: on the left for a right-to-left document.
  const bool rightToLeft = FZentrovaEdit->BiDiMode() == ztbdRightToLeft;
  const Integer right = rightToLeft ? fHintScrollOffset + width : bClientRect->Width() - fHintScrollOffset;
  const Integer lineHeight = canvas.TextExtent(u"GYgy").cy;
  const TRect box{right - width, fHintScrollPos, right, fHintScrollPos + 2 * lineHeight + 10};
  canvas.RoundRect(box.left, box.top, box.right, box.bottom, 5, 5);
  canvas.Brush().SetStyle(bsClear);
  const Integer shownNo = fHintScrollPageNo + FPageProperty->PageNoFromNumber() - 1;
  const std::string digits = std::to_string(shownNo);
  canvas.TextOut(box.left + 10, box.top + 5,
                 FViewProperty->HintPrefixText() + std::u16string(digits.begin(), digits.end()));
  if (fHintScrollPageNo < 1 || fHintScrollPageNo > FPageCount) return;
  const TRect lineRect{box.left + 10, (box.top + box.bottom) / 2, box.right - 10, box.bottom - 5};
  const std::u16string line = FitToWidth(canvas, FirstLineText(*FZentrovaEdit, FPages, fHintScrollPageNo),
                                         lineRect.Width());
  if (!line.empty()) canvas.TextRect(lineRect, lineRect.left, lineRect.top, line);
}

}  // namespace nmb
