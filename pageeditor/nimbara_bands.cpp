// The header and footer bands of a page: where they stand and how much of the page they take.
#include <algorithm>

#include "pageeditor/nimbara_edit.h"

namespace nmb {

using namespace platform;
using namespace zt;

bool TNimbaraEdit::IsEmpty(const TCustomZentrovaEdit* rve) {
  if (!rve) return false;
  TCustomZTData& data = *rve->ZTData;
  if (data.ItemCount() == 0) return true;
  return data.ItemCount() == 1 && data.GetItemStyle(0) >= 0 && data.GetItemTextW(0).empty();
}

Integer TNimbaraEdit::GetHeaderY100Pix() const {
  if (!FPageProperty->PageViewMode()) return FHeaderY100Pix;
  return std::min(FHeaderY100Pix, FPageHeight100Pix / 3 - FPageHeight100Pix / 12);
}

Integer TNimbaraEdit::GetFooterY100Pix() const {
  if (!FPageProperty->PageViewMode()) return FFooterY100Pix;
  return std::min(FFooterY100Pix, FPageHeight100Pix / 3 - FPageHeight100Pix / 12);
}

Integer TNimbaraEdit::BandOffset(TZentrovaEdit* band, bool visible, Integer bandY, Integer margin) const {
  const bool bandsActive = FActiveEditor && (FActiveEditor == FZTHeader || FActiveEditor == FZTFooter);
  if (!visible || !band || (IsEmpty(band) && !bandsActive)) return margin;
  const Integer h = band->DocumentHeight() + bandY - band->TopMargin() - band->BottomMargin();
  Integer result = std::max(h, margin);
  if (FPageProperty->PageViewMode()) result = std::min(result, FPageHeight100Pix / 3);
  return result;
}

Integer TNimbaraEdit::GetHeaderOffs() const {
  return BandOffset(FZTHeader, FPageProperty->HeaderVisible(), GetHeaderY100Pix(), FTopMargin100Pix);
}

Integer TNimbaraEdit::GetFooterOffs() const {
  return BandOffset(FZTFooter, FPageProperty->FooterVisible(), GetFooterY100Pix(), FBottomMargin100Pix);
}

}  // namespace nmb
