// The header and footer bands of a page: where they stand and how much of the page they take.
#include <algorithm>
#include <optional>

#include "pageeditor/nimbara_edit.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// The height of a band's lines.
Integer BandContentHeight(const TZentrovaEdit& band) {
  return band.DocumentHeight() - band.TopMargin() - band.BottomMargin();
}

}  // namespace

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

Integer TNimbaraEdit::BandWanted(TZentrovaEdit* band, bool visible, Integer bandY, Integer margin) const {
  const bool bandsActive = FActiveEditor && (FActiveEditor == FZTHeader || FActiveEditor == FZTFooter);
  if (!visible || !band || (IsEmpty(band) && !bandsActive)) return margin;
  return std::max(BandContentHeight(*band) + bandY, margin);
}

// In the page view the body keeps an eighth of the page at least: a band gets all it asks for
// while the two leave the body that much, else the smaller one keeps what it asks for up to half
// of the rest, and the other is cut to what remains.
Integer TNimbaraEdit::BandOffset(Integer wanted, Integer otherWanted) const {
  if (!FPageProperty->PageViewMode()) return wanted;
  const Integer room = FPageHeight100Pix - FPageHeight100Pix / 8;
  return std::max(std::min(wanted, std::max(room / 2, room - otherWanted)), 0);
}

Integer TNimbaraEdit::GetHeaderOffs() const {
  return BandOffset(BandWanted(FZTHeader, FPageProperty->HeaderVisible(), GetHeaderY100Pix(), FTopMargin100Pix),
                    BandWanted(FZTFooter, FPageProperty->FooterVisible(), GetFooterY100Pix(), FBottomMargin100Pix));
}

Integer TNimbaraEdit::GetFooterOffs() const {
  return BandOffset(BandWanted(FZTFooter, FPageProperty->FooterVisible(), GetFooterY100Pix(), FBottomMargin100Pix),
                    BandWanted(FZTHeader, FPageProperty->HeaderVisible(), GetHeaderY100Pix(), FTopMargin100Pix));
}

Integer TNimbaraEdit::FooterVisibleHeight() const {
  if (!FZTFooter) return GetFooterOffs();
  return std::min(BandContentHeight(*FZTFooter) + GetFooterY100Pix(), GetFooterOffs());
}

std::optional<TRect> TNimbaraEdit::HeaderLines() const {
  if (!FPageProperty->HeaderVisible() || !FZTHeader || IsEmpty(FZTHeader)) return std::nullopt;
  const Integer top = GetHeaderY100Pix();
  return TRect{0, top, FPageWidth100Pix, std::max(std::min(top + BandContentHeight(*FZTHeader), GetHeaderOffs()), top)};
}

// The footer's lines end at its position above the page's foot: a footer cut by its room loses
// its first lines' tops.
std::optional<TRect> TNimbaraEdit::FooterLines() const {
  if (!FPageProperty->FooterVisible() || !FZTFooter || IsEmpty(FZTFooter)) return std::nullopt;
  const Integer top = FPageHeight100Pix - FooterVisibleHeight();
  return TRect{0, top, FPageWidth100Pix, std::max(FPageHeight100Pix - GetFooterY100Pix(), top)};
}

}  // namespace nmb
