// Scrolling the page view through the bars, and the scroll hint that names the page reached.
#include <algorithm>
#include <cmath>

#include "pageeditor/flag_scope.h"
#include "pageeditor/nimbara_edit.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/input_state.h"

namespace nmb {

using namespace platform;
using namespace zt;

namespace {

// About a second and a half of caret ticks.
constexpr Integer kScrollHintMilliseconds = 1500;

}  // namespace

bool TNimbaraEdit::DoMouseWheel(TShiftState shift, Integer wheelDelta, TPoint mousePos) {
  MainEditorWheel(shift, wheelDelta);
  bool handled = false;
  if (OnMouseWheel) OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  return true;
}

void TNimbaraEdit::ScrollHTo(Integer pos) {
  if (IsNotReady() || fBusy || !FScrollBarH) return;
  pos = std::min(pos, FScrollBarH->Max());
  const TFlagScope busy(fBusy, true);
  const Integer old = FScrollBarH->Position();
  FScrollBarH->SetPosition(pos);
  // An object being dragged keeps its place on the page: its client point moves with the view.
  FObjectScaledCoord.x += old - FScrollBarH->Position();
  FHScrollPos = FScrollBarH->Position();
  FOffsetDocX = static_cast<float>(FHScrollPos);
  fPosCaret = false;
  if (NMBRHHScrolled) NMBRHHScrolled(this);
  if (NMBVTHScrolled) NMBVTHScrolled(this);
  if (PSHScrolled) PSHScrolled(this);
  if (OnHScrolled) OnHScrolled(this);
  MoveSmartPopupWithView();
}

void TNimbaraEdit::ScrollVTo(Integer pos) {
  if (fBusy || !FScrollBarV) return;
  if (IsNotReady()) {
    FVScrollPos = 0;
    return;
  }
  const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
  pos = std::min(pos, FScrollBarV->Max());
  const TFlagScope busy(fBusy, true);
  const Integer old = FScrollBarV->Position();
  FScrollBarV->SetPosition(pos);
  FObjectScaledCoord.y += step * (old - FScrollBarV->Position());
  FVScrollPos = FScrollBarV->Position();
  FOffsetDocY = static_cast<float>(FVScrollPos) * step;
  const Integer page = FollowViewWithMainEditor();
  const bool pageChanged = page != FScrolledPage;
  FScrolledPage = page;
  if (NMBRHVScrolled) NMBRHVScrolled(this);
  if (NMBVTVScrolled) NMBVTVScrolled(this);
  if (PSVScrolled) PSVScrolled(this);
  if (OnVScrolled) OnVScrolled(this);
  if (pageChanged) {
    if (PSPageScrolled) PSPageScrolled(this);
    if (OnPageScrolled) OnPageScrolled(this);
  }
  MoveSmartPopupWithView();
}

Integer TNimbaraEdit::FollowViewWithMainEditor() {
  if (IsNotReady()) return FScrolledPage;
  // Free page positioning has no page column to look the page up in: the page under the
  // mouse stands for it.
  const Integer page = FViewProperty->FreePosPage()
                           ? FPageNoMouseMove
                           : std::min(GetClosestPageAt(TPoint{0, static_cast<Integer>(std::lround(FOffsetDocY))}),
                                      FPageCount);
  FollowWithMainEditor(page, std::max(FZentrovaEdit->VSmallStep(), 1));
  return page;
}

// The main editor is a window of bounded height over a long column: its own vertical position
// follows the view, so the shown part of the document lies in its client area (mouse points and
// caret places are handed to it in client coordinates).
void TNimbaraEdit::FollowWithMainEditor(Integer pageNo, Integer step) {
  Integer y = 0;
  if (FPageProperty->PageViewMode() || FPageProperty->ShowPageBreaks()) {
    if (pageNo < 1 || pageNo > FPageCount) return;
    y = FPages.FZTPageRectArray[static_cast<std::size_t>(pageNo - 1)].top - FZentrovaEdit->TopMargin();
  } else {
    bool inText = false, inLeft = false, onPage = false;
    const TRect client = GetClientRect();
    const TPoint p = ConvertNMBtoZT(TPoint{client.left, client.top}, inText, inLeft, onPage);
    y = p.y + FZentrovaEdit->VScrollPos() * FZentrovaEdit->VSmallStep() - Height() - FZentrovaEdit->TopMargin();
  }
  const Integer v = std::max(y / step, Integer{0});
  if (v != FZentrovaEdit->VScrollPos()) FZentrovaEdit->SetVScrollPos(v);
}

void TNimbaraEdit::SetHScrollPos(Integer value) {
  if (!FScrollBarH || value == FScrollBarH->Position()) return;
  ScrollHTo(value);
  CalculateCaretPos();
  fPosCaret = false;
  UpdateBuffer();
}

void TNimbaraEdit::SetVScrollPos(Integer value) {
  if (!FScrollBarV || value == FScrollBarV->Position()) return;
  ScrollVTo(value);
  CalculateCaretPos();
  fPosCaret = false;
  isRefresh = false;
  UpdateBuffer();
}

void TNimbaraEdit::ScrollMessage(bool vertical, int code) {
  TNMBScrollBar* bar = vertical ? FScrollBarV : FScrollBarH;
  if (!bar || IsNotReady()) return;
  const Integer line = vertical ? 1 : std::max(FZentrovaEdit->VSmallStep(), 1);
  Integer delta = 0;
  switch (code) {
    case SB_LINEUP: delta = -line; break;
    case SB_LINEDOWN: delta = line; break;
    case SB_PAGEUP: delta = -bar->LargeChange(); break;
    case SB_PAGEDOWN: delta = bar->LargeChange(); break;
    default: return;
  }
  const Integer pos = std::clamp(bar->Position() + delta, Integer{0}, std::max(bar->Max(), Integer{0}));
  // As the wheel scrolls: no scroll hint.
  if (vertical)
    SetVScrollPos(pos);
  else
    SetHScrollPos(pos);
}

void TNimbaraEdit::ScrollBarHScroll(Integer pos) {
  if (fBusyScroll || IsNotReady()) return;
  const Integer old = FHScrollPos;
  {
    const TFlagScope busy(fBusyScroll, true);
    SetHScrollPos(pos);
  }
  DropTableIcon();
  if (FHScrollPos == old) return;
  if (NMBRHHScrolled) NMBRHHScrolled(FScrollBarH);
  if (NMBVTHScrolled) NMBVTHScrolled(FScrollBarH);
  if (PSHScrolled) PSHScrolled(FScrollBarH);
  if (OnHScrolled) OnHScrolled(this);
}

void TNimbaraEdit::ScrollBarVScroll(Integer pos) {
  if (fBusyScroll || IsNotReady()) return;
  const Integer old = FVScrollPos;
  {
    const TFlagScope busy(fBusyScroll, true);
    SetVScrollPos(pos);
    const Integer step = std::max(FZentrovaEdit->VSmallStep(), 1);
    const Integer y = pos * step;
    Integer page = 1;
    if (FViewProperty->FreePosPage()) {
      for (Integer p = 0; p < FPageCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const Extended z = FPages.PageZoomPercent[i];
        const Integer top = FPages.PagePos[i].y;
        if (top <= y && y < top + static_cast<Integer>(platform::Round(FPageHeight100Pix * z / 100))) {
          page = p + 1;
          break;
        }
      }
    } else {
      const Integer pitch = std::max(static_cast<Integer>(platform::Round(FPageHeightPix + PageGap())), 1);
      page = static_cast<Integer>(std::floor(static_cast<Extended>(y + FPageHeightPix / 4) / pitch)) + 1;
    }
    fHintScrollPageNo = std::clamp(page, 1, std::max(FPageCount, 1));
    if (!fHintScroll)
      fHintScrollPos =
          std::clamp(FScrollBarV->ScreenToClient(GetCursorPos()).y, 10, std::max(FScrollBarV->Height() - 60, 10));
    // Caret ticks count the hint down; without a caret timer nothing would end it, so none shows.
    fHintTime = FCaretBlinkTime == 0
                    ? 0
                    : std::max(static_cast<Integer>(kScrollHintMilliseconds / FCaretBlinkTime), Integer{1});
    fHintScroll = fHintTime > 0;
  }
  DropTableIcon();
  if (FVScrollPos == old) return;
  CheckpointVisibleAfterScroll();
  if (NMBRHVScrolled) NMBRHVScrolled(FScrollBarV);
  if (NMBVTVScrolled) NMBVTVScrolled(FScrollBarV);
  if (PSVScrolled) PSVScrolled(FScrollBarV);
  if (OnVScrolled) OnVScrolled(this);
}

bool TNimbaraEdit::ScrollHintTick() {
  if (fHintTime == 1) {
    fHintTime = 0;
    fHintScroll = false;
    UpdateBuffer();
    return true;
  }
  fHintTime = fHintTime >= 2 ? fHintTime - 1 : 0;
  fHintScroll = fHintTime != 0;
  return false;
}

}  // namespace nmb
