// The page-layout editor's scroll bar: a self-painting bar with Min, Max, a clamped Position,
// a PageSize that sizes the thumb, and buttons of a settable width.
//
// What holds: Position always lies in Min .. Max - PageSize + 1 (Min when that range is empty);
// PageSize lies in Min .. Max. The parts are laid out along the bar as decreasing button,
// decreasing area, thumb, increasing area, increasing button.
#pragma once

#include <functional>

#include "platform/ui/win_control.h"

namespace nmb {

using platform::Integer;
using platform::TRect;

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = std::function<void(platform::TObject* Sender, TScrollCode ScrollCode, Integer& ScrollPos)>;

class TNMBScrollBar : public platform::TCustomControl {
 public:
  explicit TNMBScrollBar(platform::TComponent* owner = nullptr);

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind v);
  Integer Min() const { return FMin; }
  Integer Max() const { return FMax; }
  void SetMin(Integer v);
  void SetMax(Integer v);
  // Clamped into Min .. Max - PageSize + 1 on reading.
  Integer Position() const;
  // OnScroll (scTrack) may change the value first, while the bar is enabled and visible.
  void SetPosition(Integer v);
  Integer PageSize() const { return FPageSize; }
  void SetPageSize(Integer v);
  Integer SmallChange() const { return FSmallChange; }
  void SetSmallChange(Integer v) { FSmallChange = v; }
  Integer LargeChange() const { return FLargeChange; }
  void SetLargeChange(Integer v) { FLargeChange = v; }
  // clNone: the system's scroll-bar colouring.
  platform::TColor BarColor() const { return FColor; }
  void SetBarColor(platform::TColor v);
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  // 0: the system's arrow size.
  Integer DecButtonWidth() const { return FDecButtonWidth; }
  void SetDecButtonWidth(Integer v);
  Integer IncButtonWidth() const { return FIncButtonWidth; }
  void SetIncButtonWidth(Integer v);
  Integer SkinSchemeIndex() const { return FSkinSchemeIndex; }
  void SetSkinSchemeIndex(Integer v);

  // Part geometry in client coordinates.
  Integer DecButtonSize() const;
  Integer IncButtonSize() const;
  Integer ThumbSize() const;
  Integer ThumbOffs() const { return FThumbOffs; }
  TRect DecButtonRect() const;
  TRect IncButtonRect() const;
  TRect ThumbRect() const;
  TRect DecAreaRect() const;
  TRect IncAreaRect() const;

  TScrollEvent OnScroll;
  platform::TNotifyEvent OnChange;

  void SetEnabled(bool enabled) override;

 protected:
  void Paint() override;
  void Resize() override;
  // Recomputes the thumb's offset and fires OnChange.
  void Change();

 private:
  Integer Length() const { return FKind == sbHorizontal ? Width() : Height(); }
  Integer ButtonSize(Integer set) const;
  // A rectangle along the bar from `from` to `to`, across its whole breadth.
  TRect Span(Integer from, Integer to) const;

  TScrollBarKind FKind = sbHorizontal;
  Integer FMin = 0, FMax = 100, FPosition = 0, FPageSize = 0;
  Integer FSmallChange = 1, FLargeChange = 1;
  platform::TColor FColor = platform::clNone;
  bool FFlat = false;
  Integer FDecButtonWidth = 0, FIncButtonWidth = 0;
  Integer FSkinSchemeIndex = 0;
  Integer FThumbOffs = 0;
};

}  // namespace nmb
