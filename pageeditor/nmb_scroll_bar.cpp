#include "pageeditor/nmb_scroll_bar.h"

#include <algorithm>

#include "pageeditor/rect_utils.h"
#include "platform/ui/input_state.h"
#include "platform/ui/std_draw.h"

namespace nmb {

using namespace platform;

TNMBScrollBar::TNMBScrollBar(TComponent* owner) : TCustomControl(owner) {
  ControlStyle().Include(csFramed);
  ControlStyle().Include(csOpaque);
  ControlStyle().Include(csReplicatable);
  SetBounds(0, 0, 121, GetSystemMetrics(SM_CYHSCROLL));
  FThumbOffs = DecButtonSize();
}

void TNMBScrollBar::SetKind(TScrollBarKind v) {
  if (FKind == v) return;
  FKind = v;
  SetBounds(Left(), Top(), Height(), Width());
  Change();
}

void TNMBScrollBar::SetMin(Integer v) {
  if (FMin == v) return;
  FMin = v;
  Change();
}

void TNMBScrollBar::SetMax(Integer v) {
  if (FMax == v) return;
  FMax = v;
  FPageSize = std::clamp(FPageSize, std::min(FMin, FMax), std::max(FMin, FMax));
  Change();
}

Integer TNMBScrollBar::Position() const {
  const Integer last = FMax - std::max(FPageSize - 1, 0);
  return last < FMin ? FMin : std::clamp(FPosition, FMin, last);
}

void TNMBScrollBar::SetPosition(Integer v) {
  if (Enabled() && Visible() && OnScroll) OnScroll(this, scTrack, v);
  const Integer last = FMax - std::max(FPageSize - 1, 0);
  v = last < FMin ? FMin : std::clamp(v, FMin, last);
  if (v == FPosition) return;
  FPosition = v;
  Change();
}

void TNMBScrollBar::SetPageSize(Integer v) {
  v = std::clamp(v, std::min(FMin, FMax), std::max(FMin, FMax));
  if (v == FPageSize) return;
  FPageSize = v;
  Change();
}

void TNMBScrollBar::SetBarColor(TColor v) {
  if (FColor == v) return;
  FColor = v;
  Invalidate();
}

void TNMBScrollBar::SetFlat(bool v) {
  if (FFlat == v) return;
  FFlat = v;
  if (v)
    ControlStyle().Exclude(csFramed);
  else
    ControlStyle().Include(csFramed);
  Invalidate();
}

void TNMBScrollBar::SetDecButtonWidth(Integer v) {
  if (FDecButtonWidth == v) return;
  FDecButtonWidth = v;
  Change();
}

void TNMBScrollBar::SetIncButtonWidth(Integer v) {
  if (FIncButtonWidth == v) return;
  FIncButtonWidth = v;
  Change();
}

void TNMBScrollBar::SetSkinSchemeIndex(Integer v) {
  if (FSkinSchemeIndex == v) return;
  FSkinSchemeIndex = v;
  Invalidate();
}

void TNMBScrollBar::SetEnabled(bool enabled) {
  TCustomControl::SetEnabled(enabled);
  Change();
}

Integer TNMBScrollBar::ButtonSize(Integer set) const {
  Integer size = set == 0 ? GetSystemMetrics(SM_CXHSCROLL) : std::min(std::max(set, 5), Width() / 2);
  size = std::min(size, (Length() + 1) / 2);
  return std::max(size, 0);
}

Integer TNMBScrollBar::DecButtonSize() const { return ButtonSize(FDecButtonWidth); }
Integer TNMBScrollBar::IncButtonSize() const { return ButtonSize(FIncButtonWidth); }

Integer TNMBScrollBar::ThumbSize() const {
  if (!Enabled() || FMax == 0) return 0;
  const Integer track = Length() - DecButtonSize() - IncButtonSize();
  const Integer system = GetSystemMetrics(FKind == sbVertical ? SM_CXVSCROLL : SM_CYHSCROLL);
  if (FPageSize <= 0) return std::clamp(system, 0, std::max(track, 0));
  const Integer range = FMax - FMin;
  const Integer size = range > 0 ? static_cast<Integer>(static_cast<Int64>(track) * FPageSize / range) : track;
  return std::max(std::min(std::max(size, system / 2), track), 0);
}

void TNMBScrollBar::Change() {
  const Integer dec = DecButtonSize(), thumb = ThumbSize();
  Integer d = FMax - FMin - (FPageSize > 0 ? FPageSize - 1 : 0);
  if (d < 2) d = 1;
  const Integer free = Length() - thumb - dec - IncButtonSize();
  FThumbOffs = dec + static_cast<Integer>(static_cast<Int64>(free) * (Position() - FMin) / d);
  if (OnChange) OnChange(this);
  Invalidate();
}

void TNMBScrollBar::Resize() {
  TCustomControl::Resize();
  Change();
}

TRect TNMBScrollBar::Span(Integer from, Integer to) const {
  return FKind == sbHorizontal ? TRect{from, 0, to, Height()} : TRect{0, from, Width(), to};
}

TRect TNMBScrollBar::DecButtonRect() const { return Span(0, DecButtonSize()); }
TRect TNMBScrollBar::IncButtonRect() const { return Span(Length() - IncButtonSize(), Length()); }
TRect TNMBScrollBar::ThumbRect() const { return Span(FThumbOffs, FThumbOffs + ThumbSize()); }
TRect TNMBScrollBar::DecAreaRect() const { return Span(DecButtonSize(), FThumbOffs); }
TRect TNMBScrollBar::IncAreaRect() const { return Span(FThumbOffs + ThumbSize(), Length() - IncButtonSize()); }

void TNMBScrollBar::Paint() {
  TCanvas& c = *Canvas();
  const bool enabled = Enabled();
  // The areas: the bar's colour, or the system look (face colour under a dotted highlight).
  const TColor area = FColor != clNone ? FColor : clScrollBar;
  for (const TRect& r : {DecAreaRect(), IncAreaRect()})
    if (!IsRectEmpty(r)) FillSolid(c, r, area);
  const bool vertical = FKind == sbVertical;
  const TRect dec = DecButtonRect(), inc = IncButtonRect();
  DrawArrowGlyph(c, DrawButtonFace(c, dec, false, false),
                 vertical ? TArrowDirection::Up : TArrowDirection::Left, enabled);
  DrawArrowGlyph(c, DrawButtonFace(c, inc, false, false),
                 vertical ? TArrowDirection::Down : TArrowDirection::Right, enabled);
  const TRect thumb = ThumbRect();
  if (!IsRectEmpty(thumb)) DrawButtonFace(c, thumb, false, false);
}

}  // namespace nmb
