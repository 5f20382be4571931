/*
 * Keeps a scroll range and position in step with the window's scroll bars and moves the content
 * and embedded controls when the position changes. Scroll messages, keys, the wheel and direct
 * calls converge on SetVPos and SetHPos, which settle the new position, call BeforeScroll, move
 * the content and then fire the scrolled hook. UpdateScrollBars takes the document's size, which
 * ApplyScrollBars turns into ranges, pages and clamped positions, repeating while the client area
 * changes. The vertical arithmetic divides by FSmallStep, so that must stay positive. Theme
 * handle, palette and the chosen sub-document with its editor are further state kept here.
 */
#include "viewer/scroller.h"

#include <algorithm>

#include "foundation/graphics/theme_functions.h"
#include "layout/formatted_data.h"
#include "model/zt_item.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/palette.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/forms.h"
#include "platform/ui/input_state.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/themes.h"
#include "platform/ui/ui_backend.h"

namespace zt {

using platform::SCROLLINFO;
using platform::TMessage;
using platform::Int64;

// ---- Scroll units ----

Integer ZTHeightToUnits(Integer height, Integer step) {
  if (step <= 0 || height <= 0) return 0;
  // Adding step - 1 before dividing rounds up: 25 pixels at step 10 give 34 / 10 = 3 units. The
  // sum is made in 64 bits because a height near the Integer limit would overflow.
  return static_cast<Integer>((static_cast<Int64>(height) + step - 1) / step);
}

bool ZTVSmallStepFits(Integer documentHeight, Integer step, bool vScrollVisible) {
  if (step <= 0) return false;
  return !vScrollVisible || documentHeight / step <= ZTMaxScrollUnits;
}

// Worked example: 1000000 pixels at step 10 would need 100000 units. The first guess is 1000000 /
// 32000 = 31, which still gives 32258 units, so it is raised to 32, giving 31250.
Integer ZTAdjustedVSmallStep(Integer documentHeight, Integer step, bool vScrollVisible) {
  if (!vScrollVisible || step <= 0) return step;
  if (documentHeight / step > ZTMaxScrollUnits) {
    Integer s = documentHeight / ZTMaxScrollUnits;
    // The division above rounds down, so the guess can be one too small. One increment is enough,
    // and s is at least 1 here because the height exceeds ZTMaxScrollUnits times a positive step.
    if (documentHeight / s > ZTMaxScrollUnits) ++s;
    return s;
  }
  // Falls back to the finer default once the document has shrunk enough: at step 32, 200000 pixels
  // need only 20000 units of 10. A step already below the default is left alone.
  if (step > ZTDefSmallStep && documentHeight / ZTDefSmallStep <= ZTMaxScrollUnits) return ZTDefSmallStep;
  return step;
}

// ---- Embedded child controls ----

Integer GetChildControlTop(const platform::TControl& control) {
  return std::clamp<Integer>(control.Tag(), -ZTChildTopLimit, ZTChildTopLimit);
}

// The Tag stays unclamped, so no distance is lost while a child is far outside the view: Tag 25000
// shows as Top 10000, and after scrolling by -20000 both are 5000.
void UpdateChildControlTop(platform::TControl& control) { control.SetTop(GetChildControlTop(control)); }

// ---- Scroll-bar functions ----

namespace {
void FillPlatformFunctions(TZTScrollBarFunctions& f) {
  f.ShowScrollBar = [](HWND w, int bar, bool show) { return platform::ShowScrollBar(w, bar, show); };
  f.GetScrollInfo = [](HWND w, int bar, SCROLLINFO& si) { return platform::GetScrollInfo(w, bar, si); };
  f.GetScrollPos = [](HWND w, int bar) { return platform::GetScrollPos(w, bar); };
  f.SetScrollPos = [](HWND w, int bar, Integer pos, bool redraw) {
    return platform::SetScrollPos(w, bar, pos, redraw);
  };
  f.SetScrollInfo = [](HWND w, int bar, const SCROLLINFO& si, bool redraw) {
    return platform::SetScrollInfo(w, bar, si, redraw);
  };
  f.EnableScrollBar = [](HWND w, int bar, UINT arrows) { return platform::EnableScrollBar(w, bar, arrows); };
}
}  // namespace

// One table shared by all scrollers, filled on first use. Callers get a reference, so a replaced
// entry takes effect on the next call.
TZTScrollBarFunctions& ZTScrollBarFunctions() {
  static TZTScrollBarFunctions functions = [] {
    TZTScrollBarFunctions f;
    FillPlatformFunctions(f);
    return f;
  }();
  return functions;
}

// Overwrites the entries in place, so references to the table obtained earlier remain valid.
void ResetZTScrollBarFunctions() { FillPlatformFunctions(ZTScrollBarFunctions()); }

namespace {
TZTScrollBarFunctions& SB() { return ZTScrollBarFunctions(); }

// The theme's edit frame over the scroller's frame, on the context of its window's rectangle.
void PaintThemedBorder(TZTScroller& scroller, platform::HDC dc) {
  if (!scroller.Theme() || scroller.BorderStyle() != platform::bsSingle || !dc) return;
  const TZTThemeFunctions& t = ZTThemeFunctions();
  if (!t.DrawThemeBackground) return;
  platform::TCanvas canvas;
  canvas.SetHandle(dc);
  const int saved = platform::SaveDC(dc);
  // The client area and the scroll bars keep what they show.
  const Integer b = scroller.BorderWidth();
  platform::ExcludeClipRect(dc, b, b, scroller.Width() - b, scroller.Height() - b);
  const platform::TRect window{0, 0, scroller.Width(), scroller.Height()};
  t.DrawThemeBackground(scroller.Theme(), &canvas, platform::epEditControl, platform::esEditNormal, &window, nullptr);
  // Undoes the clip exclusion, which would otherwise keep later drawing on this context out of the
  // interior.
  platform::RestoreDC(dc, saved);
  // The context belongs to the caller, so the local canvas lets go of it before leaving scope.
  canvas.SetHandle(nullptr);
}
}  // namespace

// ---- Construction ----

TZTScroller::TZTScroller(platform::TComponent* owner) : platform::TCustomControl(owner) {
  SetTabStop(true);
  ControlStyle().Include(platform::csReplicatable);
  ControlStyle().Include(platform::csPannable);
}

TZTScroller::~TZTScroller() {
  // The window goes while this class's overrides can still be reached by virtual calls. In the
  // base destructor they no longer could, and the theme is closed in DestroyWnd.
  DestroyHandle();
  FreePalette();
}

// Looks at this control and at those ancestors that are scrollers; other parents are stepped over.
// An in-place editor nested in a dying scroller therefore counts as being destroyed too.
bool TZTScroller::BeingDestroyed() const {
  for (const platform::TControl* c = this; c; c = c->Parent()) {
    if (c != this && !dynamic_cast<const TZTScroller*>(c)) continue;
    if (c->ComponentState().Contains(platform::csDestroying)) return true;
  }
  return false;
}

// ---- Window ----

void TZTScroller::CreateParams(platform::TCreateParams& params) {
  platform::TCustomControl::CreateParams(params);
  // The platform draws new-style 3D controls: a single border is a client edge, flat a line.
  if (FBorderStyle == platform::bsSingle) {
    if (Ctl3D())
      params.ExStyle |= platform::WS_EX_CLIENTEDGE;
    else
      params.Style |= platform::WS_BORDER;
  }
  if (FBiDiMode == ztbdRightToLeft) params.ExStyle |= platform::WS_EX_LEFTSCROLLBAR;
  // Both bar styles are requested regardless of the visibility flags. A bar that should not be
  // seen is hidden later through its range, in HideBar.
  params.Style |= platform::WS_CLIPCHILDREN | platform::WS_VSCROLL | platform::WS_HSCROLL;
  // Reset for each new window, so a descendant that wants the disabled bar must set the flag again
  // after calling this method.
  FVDisableNoScroll = false;
}

void TZTScroller::CreateWnd() {
  platform::TCustomControl::CreateWnd();
  // The unit must be valid before UpdateScrollBarsToClient divides by it. A recreated window also
  // starts again with the default unit and at position 0.
  FSmallStep = std::max<Integer>(GetDefSmallStep(), 1);
  ResetScrollPositions();
  OpenTheme();
  UpdateScrollBarsToClient();
}

void TZTScroller::DestroyWnd() {
  platform::TCustomControl::DestroyWnd();
  CloseTheme();
}

void TZTScroller::SetBorderStyle(platform::TBorderStyle value) {
  if (value == FBorderStyle) return;
  FBorderStyle = value;
  // Border and bar side are window styles read in CreateParams, so a change needs a new window.
  RecreateWnd();
}

void TZTScroller::SetBiDiMode(TZTBiDiMode value) {
  if (value == FBiDiMode) return;
  FBiDiMode = value;
  RecreateWnd();
}

void TZTScroller::SetEnabled(bool enabled) {
  platform::TCustomControl::SetEnabled(enabled);
  Invalidate();
}

void TZTScroller::SetVSmallStep(Integer value) {
  // A step of 0 or below would divide by zero everywhere.
  if (value > 0) FSmallStep = value;
}

// ---- Scroll bars ----

void TZTScroller::HideBar(HWND wnd, int bar) {
  SCROLLINFO si;
  si.fMask = platform::SIF_ALL;
  if (SB().GetScrollInfo(wnd, bar, si) && si.nMin == 0 && si.nMax == 1 && si.nPage == 2 && si.nPos == 0) {
    // The range is already the hidden one, but a bar kept for a range that cannot scroll may
    // still be shown with it.
    SB().ShowScrollBar(wnd, bar, false);
    return;
  }
  // A page that covers the whole range makes the platform hide the bar: the range 0..1 has two
  // positions and the page is 2.
  si = SCROLLINFO{};
  si.fMask = platform::SIF_RANGE | platform::SIF_PAGE | platform::SIF_POS;
  si.nMin = 0;
  si.nMax = 1;
  si.nPage = 2;
  si.nPos = 0;
  SB().SetScrollInfo(wnd, bar, si, true);
}

// YS is in units, XS in pixels. Calls made while an update is running only leave their sizes
// behind and return, without firing DoOnResize themselves.
void TZTScroller::UpdateScrollBars(Integer XS, Integer YS, bool UpdateH, bool UseDNS) {
  if (!HandleAllocated()) return;
  if (FUpdatingScrollBars) {
    // Asked again while bars appear or vanish (the resize it causes): run once more afterwards
    // with the newer size, so the bars end up matching it.
    FPendingUpdate = true;
    if (UpdateH) FPendingXS = XS;
    FPendingYS = YS;
    FPendingUpdateH = FPendingUpdateH || UpdateH;
    return;
  }
  FUpdatingScrollBars = true;
  try {
    // A bar appearing or vanishing changes the client area the other bar's page came from:
    // apply again (a few rounds at most) until the client area stays.
    for (int round = 0; round < 4; ++round) {
      // Measured before applying, so that the comparison below can tell whether a bar came or went
      // and took client space with it.
      const Integer w = ClientWidth(), h = ClientHeight();
      ApplyScrollBars(XS, YS, UpdateH, UseDNS);
      if (FPendingUpdate) {
        FPendingUpdate = false;
        YS = FPendingYS;
        // A pending call that did not ask for a horizontal update left no width behind, so the
        // width last stored is used.
        XS = FPendingUpdateH ? FPendingXS : XSize;
        FPendingUpdateH = false;
      } else if (w != ClientWidth() || h != ClientHeight()) {
        XS = XSize;
        YS = YSize;
      } else {
        break;
      }
      // From the second round on the width is applied as well: a vertical bar that appears narrows
      // the client area, and the horizontal page depends on it.
      UpdateH = true;
    }
  } catch (...) {
    FUpdatingScrollBars = false;
    FPendingUpdate = FPendingUpdateH = false;
    throw;
  }
  FUpdatingScrollBars = false;
  FPendingUpdate = FPendingUpdateH = false;
  // Fired after the flags are cleared, so a handler that calls UpdateScrollBars starts a real
  // update instead of a pending one.
  DoOnResize();
}

// Stores the sizes and clamps the positions before handing them to the bars. Clamping here neither
// moves the children nor fires the scrolled hooks; that happens only in SetVPos and SetHPos.
void TZTScroller::ApplyScrollBars(Integer XS, Integer YS, bool UpdateH, bool UseDNS) {
  const HWND wnd = Handle();
  if (ComponentState().Contains(platform::csDesigning)) {
    SCROLLINFO si;
    si.fMask = platform::SIF_RANGE | platform::SIF_PAGE | platform::SIF_POS;
    SB().SetScrollInfo(wnd, platform::SB_HORZ, si, true);
    SB().SetScrollInfo(wnd, platform::SB_VERT, si, true);
    return;
  }
  if (UpdateH) {
    XSize = XS;
    FHScrollPage = ClientWidth();
    FHScrollMax = XSize - 1;
    if (FHScrollVisible) {
      HPos = std::max<Integer>(std::min<Integer>(HPos, XSize - ClientWidth()), 0);
      SCROLLINFO si;
      si.fMask = platform::SIF_RANGE | platform::SIF_PAGE | platform::SIF_POS;
      si.nMin = 0;
      si.nMax = std::max<Integer>(XSize - 1, 0);
      si.nPage = static_cast<UINT>(std::max<Integer>(ClientWidth(), 0));
      si.nPos = HPos;
      SB().SetScrollInfo(wnd, platform::SB_HORZ, si, true);
    } else {
      HideBar(wnd, platform::SB_HORZ);
    }
  }
  YSize = YS;
  // Rounded down, so a partly visible unit does not count. With 305 client pixels, step 10 and 100
  // units, the page is 30, the bar's maximum 99 and the largest position 70.
  FVScrollPage = ClientHeight() / FSmallStep;
  FVScrollMax = YSize - 1;
  VPos = std::max<Integer>(std::min<Integer>(VPos, YSize - FVScrollPage), 0);
  if (FVScrollVisible) {
    SCROLLINFO si;
    si.fMask = platform::SIF_RANGE | platform::SIF_PAGE | platform::SIF_POS;
    // Makes the platform grey out a bar that has nothing to scroll instead of removing it, so the
    // client width does not jump.
    if (UseDNS && FVDisableNoScroll) si.fMask |= platform::SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = std::max<Integer>(FVScrollMax, 0);
    si.nPage = static_cast<UINT>(std::max<Integer>(FVScrollPage, 0));
    si.nPos = VPos;
    SB().SetScrollInfo(wnd, platform::SB_VERT, si, true);
  } else {
    HideBar(wnd, platform::SB_VERT);
  }
}

// Reports a document exactly as large as the client area, which leaves nothing to scroll until
// real sizes arrive.
void TZTScroller::UpdateScrollBarsToClient() {
  UpdateScrollBars(ClientWidth(), ClientHeight() / FSmallStep, true, true);
}

void TZTScroller::ResetScrollPositions() {
  VPos = 0;
  HPos = 0;
}

void TZTScroller::SetVScrollVisible(bool value) {
  const bool switchedOn = value && !FVScrollVisible;
  FVScrollVisible = value;
  if (!HandleAllocated()) return;
  if (ComponentState().Contains(platform::csLoading)) {
    UpdateScrollBars(XSize, YSize, true, true);
    return;
  }
  // No horizontal update is requested here, but UpdateScrollBars still makes one if the client
  // area changes as the vertical bar comes or goes.
  UpdateScrollBars(XSize, YSize, false, true);
  if (switchedOn && FVDisableNoScroll) {
    UpdateScrollBars(XSize, YSize, true, true);
    // HideBar may have hidden the bar by an explicit call, so it is shown by one too.
    SB().ShowScrollBar(Handle(), platform::SB_VERT, true);
  }
}

void TZTScroller::SetHScrollVisible(bool value) {
  FHScrollVisible = value;
  // Without a window this call returns at once; the flag is kept and read when the window is
  // created.
  UpdateScrollBars(XSize, YSize, true, true);
}

// The bar's maximum is the last unit, not the last position, hence maximum - page + 1: 99 - 30 + 1
// = 70. A page larger than the range gives 0 rather than a negative value.
Integer TZTScroller::VScrollMax() {
  if (FVScrollVisible && HandleAllocated()) {
    SCROLLINFO si;
    si.fMask = platform::SIF_RANGE | platform::SIF_PAGE;
    if (SB().GetScrollInfo(Handle(), platform::SB_VERT, si))
      return std::max<Integer>(si.nMax - static_cast<Integer>(si.nPage) + 1, 0);
  }
  return std::max<Integer>(FVScrollMax - FVScrollPage + 1, 0);
}

Integer TZTScroller::HScrollMax() {
  if (FHScrollVisible && HandleAllocated()) {
    SCROLLINFO si;
    si.fMask = platform::SIF_RANGE | platform::SIF_PAGE;
    if (SB().GetScrollInfo(Handle(), platform::SB_HORZ, si))
      return std::max<Integer>(si.nMax - static_cast<Integer>(si.nPage) + 1, 0);
  }
  return std::max<Integer>(FHScrollMax - FHScrollPage + 1, 0);
}

// ---- Positions ----

void TZTScroller::ScrollChildren(Integer dx, Integer dy) {
  if (dx == 0 && dy == 0) return;
  // Alignment is held back so that moving children one by one does not rearrange them midway. Each
  // exit, including the exception path, must balance it with EnableAlign.
  DisableAlign();
  try {
    for (Integer i = 0; i < ControlCount(); ++i) {
      platform::TControl* c = Controls(i);
      if (dy != 0) {
        // The Tag is the child's true vertical position, so the distance is added there and Top is
        // derived from it. Horizontal moves have no such store and change Left directly.
        c->SetTag(c->Tag() + dy);
        UpdateChildControlTop(*c);
      }
      if (dx != 0) c->SetLeft(c->Left() + dx);
    }
  } catch (...) {
    EnableAlign();
    throw;
  }
  EnableAlign();
}

// Without redraw only the children move, and repainting is left to the caller. Otherwise the
// client is either refreshed whole or shifted, with Update then painting what that left invalid.
void TZTScroller::MoveContent(Integer dx, Integer dy, bool redraw) {
  if (!redraw) {
    ScrollChildren(dx, dy);
  } else if (FFullRedraw) {
    ScrollChildren(dx, dy);
    Refresh();
  } else {
    ScrollClient(dx, dy);
    ScrollChildren(dx, dy);
    Update();
  }
}

// Out-of-range values are allowed and get limited here, so callers such as the SB_BOTTOM case need
// not clamp. Does nothing without a window.
void TZTScroller::SetVPos(Integer p, bool Redraw) {
  if (!HandleAllocated()) return;
  if (FNoVScroll) p = 0;
  const Integer old = VPos;
  VPos = p;
  if (FVScrollVisible) {
    SB().SetScrollPos(Handle(), platform::SB_VERT, VPos, true);
    // Reading the position back lets the bar do the limiting, so VPos always agrees with what the
    // bar shows.
    VPos = SB().GetScrollPos(Handle(), platform::SB_VERT);
  } else {
    VPos = std::max<Integer>(std::min<Integer>(VPos, FVScrollMax - FVScrollPage + 1), 0);
  }
  if (VPos == old) return;
  // VPos already holds the new position at this point, while the content still stands at the old
  // one.
  BeforeScroll();
  // Content moves against the position: going from 5 to 8 at step 10 gives -30 pixels, that is,
  // upwards. The product is made in 64 bits and then limited to what an Integer can hold.
  const Int64 delta = (static_cast<Int64>(old) - VPos) * FSmallStep;
  MoveContent(0, static_cast<Integer>(std::clamp<Int64>(delta, INT32_MIN, INT32_MAX)), Redraw);
  DoOnVScrolled();
}

// Same sequence as SetVPos, but positions are already pixels, so the difference is the distance,
// and the move always redraws.
void TZTScroller::SetHPos(Integer p) {
  if (!HandleAllocated()) return;
  const Integer old = HPos;
  HPos = p;
  if (FHScrollVisible) {
    SB().SetScrollPos(Handle(), platform::SB_HORZ, HPos, true);
    HPos = SB().GetScrollPos(Handle(), platform::SB_HORZ);
  } else {
    HPos = std::max<Integer>(std::min<Integer>(HPos, FHScrollMax - FHScrollPage + 1), 0);
  }
  if (HPos == old) return;
  BeforeScroll();
  MoveContent(old - HPos, 0, true);
  DoOnHScrolled();
}

// The division drops the remainder: y = 57 at step 10 becomes unit 5, so the requested pixel lies
// 7 below the top edge.
void TZTScroller::ScrollTo(Integer y) { SetVPos(y / FSmallStep, true); }
void TZTScroller::ScrollToNoRedraw(Integer y) { SetVPos(y / FSmallStep, false); }

void TZTScroller::DoOnVScrolled() {
  if (OnVScrolled) OnVScrolled(this);
}
void TZTScroller::DoOnHScrolled() {
  if (OnHScrolled) OnHScrolled(this);
}
void TZTScroller::DoOnResize() {
  if (OnResize) OnResize(this);
}

// ---- Messages ----

Integer TZTScroller::ThumbPosition(int bar, const TMessage& m) {
  // The message carries 16 bits; the bar's track position has all of them.
  const Integer pos16 = static_cast<std::int16_t>(platform::HiWord(m.WParam));
  SCROLLINFO si;
  si.fMask = platform::SIF_TRACKPOS;
  // The bar's value is trusted only if its low 16 bits match the message. Position 70000 arrives
  // as 4464; a track position of 70000 matches and is returned whole, while a stale one is passed
  // over for the 16-bit value.
  if (HandleAllocated() && SB().GetScrollInfo(Handle(), bar, si) &&
      static_cast<std::int16_t>(si.nTrackPos & 0xFFFF) == pos16)
    return si.nTrackPos;
  return pos16;
}

void TZTScroller::WMScroll(int bar, TMessage& m) {
  const bool vert = bar == platform::SB_VERT;
  const Integer pos = vert ? VPos : HPos;
  // A vertical line is counted in units, a horizontal one in pixels, hence the factor FSmallStep
  // for the latter only.
  const Integer line = vert ? FScrollFactor : FSmallStep * FScrollFactor;
  const Integer page = vert ? ClientHeight() / FSmallStep : ClientWidth();
  Integer target = 0;
  switch (platform::LoWord(m.WParam)) {
    case platform::SB_LINEUP: target = pos - line; break;
    case platform::SB_LINEDOWN: target = pos + line; break;
    case platform::SB_PAGEUP: target = pos - page; break;
    case platform::SB_PAGEDOWN: target = pos + page; break;
    case platform::SB_THUMBTRACK:
      // With tracking off the content stays put during the drag and follows once, when
      // SB_THUMBPOSITION arrives.
      if (!FTracking) return;
      target = ThumbPosition(bar, m);
      break;
    case platform::SB_THUMBPOSITION: target = ThumbPosition(bar, m); break;
    case platform::SB_TOP: target = 0; break;
    // One full size lies beyond the largest position; the setters bring it back into range.
    case platform::SB_BOTTOM: target = vert ? YSize : XSize; break;
    default: return;
  }
  if (vert)
    SetVPos(target, true);
  else
    SetHPos(target);
}

// Hands the focus on to the in-place editor if there is one. An editor that is itself a scroller
// does the same, so focus travels to the innermost one. During destruction the editor is not
// touched.
void TZTScroller::WMSetFocus(TMessage& m) {
  if (!FSilentFocusing) platform::TCustomControl::WndProc(m);
  if (BeingDestroyed()) return;
  if (auto* editor = dynamic_cast<platform::TWinControl*>(InplaceEditor()); editor && editor->CanFocus())
    editor->SetFocus();
}

void TZTScroller::WndProc(TMessage& m) {
  switch (m.Msg) {
    case platform::WM_VSCROLL:
      WMScroll(platform::SB_VERT, m);
      m.Result = 0;
      return;
    case platform::WM_HSCROLL:
      WMScroll(platform::SB_HORZ, m);
      m.Result = 0;
      return;
    case platform::WM_GETDLGCODE:
      // Asks the dialog handling to leave the arrow keys to this control; otherwise they would
      // move the focus instead of reaching KeyDown.
      m.Result = platform::DLGC_WANTARROWS;
      return;
    case platform::WM_SETFOCUS:
      WMSetFocus(m);
      return;
    case platform::WM_NCPAINT:
      // The platform paints the frame and the corner between the bars itself.
      platform::TCustomControl::WndProc(m);
      // Must follow the base painting, since the themed frame covers the one just drawn.
      PaintThemedBorder(*this, reinterpret_cast<platform::HDC>(m.WParam));
      m.Result = 0;
      return;
    case platform::WM_THEMECHANGED:
      platform::TCustomControl::WndProc(m);
      ReopenTheme();
      m.Result = 1;
      return;
    case platform::WM_QUERYNEWPALETTE:
    case platform::WM_PALETTECHANGED:
      platform::TCustomControl::WndProc(m);
      Invalidate();
      return;
    case platform::CM_CTL3DCHANGED:
      // Only a single border depends on the 3D setting in CreateParams, so other styles need no
      // new window.
      if (FBorderStyle == platform::bsSingle) RecreateWnd();
      platform::TCustomControl::WndProc(m);
      return;
    default:
      platform::TCustomControl::WndProc(m);
  }
}

void TZTScroller::KeyDown(platform::Word& key, platform::TShiftState shift) {
  platform::TCustomControl::KeyDown(key, shift);
  if (!KeyboardScroll) return;
  // Keys are turned into scroll messages, so they take the same path through WndProc and WMScroll
  // as the bars themselves.
  auto scroll = [this](UINT msg, int code) { Perform(msg, static_cast<platform::WPARAM>(code), 0); };
  switch (key) {
    case platform::VK_PRIOR: scroll(platform::WM_VSCROLL, platform::SB_PAGEUP); break;
    case platform::VK_NEXT: scroll(platform::WM_VSCROLL, platform::SB_PAGEDOWN); break;
    case platform::VK_END: scroll(platform::WM_VSCROLL, platform::SB_BOTTOM); break;
    case platform::VK_HOME: scroll(platform::WM_VSCROLL, platform::SB_TOP); break;
    case platform::VK_UP: scroll(platform::WM_VSCROLL, platform::SB_LINEUP); break;
    case platform::VK_DOWN: scroll(platform::WM_VSCROLL, platform::SB_LINEDOWN); break;
    case platform::VK_LEFT: scroll(platform::WM_HSCROLL, platform::SB_LINEUP); break;
    case platform::VK_RIGHT: scroll(platform::WM_HSCROLL, platform::SB_LINEDOWN); break;
    default: break;
  }
}

// Returns false when wheel scrolling is switched off by a zero step or zero system lines, and true
// otherwise, even if the position is already at its end.
bool TZTScroller::WheelScroll(bool down) {
  if (FWheelStep == 0) return false;
  const Integer lines = platform::UiBackend().WheelScrollLines();
  if (lines == 0) return false;
  Integer step;
  // A negative line count stands for scrolling by a page.
  if (lines < 0) {
    step = ClientHeight() / FSmallStep;
  } else {
    // Nearest integer of WheelStep * lines / 3 (never a half).
    const Int64 n = static_cast<Int64>(FWheelStep) * lines;
    // Step 2 with 3 lines gives (12 + 3) / 6 = 2 units; with 5 lines, 10 / 3 is rounded to 23 / 6
    // = 3. The negative branch mirrors this, because integer division truncates towards zero.
    step = static_cast<Integer>(n >= 0 ? (2 * n + 3) / 6 : -((-2 * n + 3) / 6));
  }
  SetVPos(down ? VPos + step : VPos - step, true);
  return true;
}

bool TZTScroller::DoMouseWheelDown(platform::TShiftState shift, platform::TPoint mousePos) {
  platform::TCustomControl::DoMouseWheelDown(shift, mousePos);
  return WheelScroll(true);
}

bool TZTScroller::DoMouseWheelUp(platform::TShiftState shift, platform::TPoint mousePos) {
  platform::TCustomControl::DoMouseWheelUp(shift, mousePos);
  return WheelScroll(false);
}

// ---- Themes ----

void TZTScroller::OpenTheme() {
  // Every early return below leaves a null theme, which PaintThemedBorder takes as the sign to
  // keep the platform's frame.
  FTheme = nullptr;
  const TZTThemeFunctions& t = ZTThemeFunctions();
  if (!FUseXPThemes || !HandleAllocated() || !t.Loaded()) return;
  if (!t.IsThemeActive() || !t.IsAppThemed()) return;
  FTheme = t.OpenThemeData(reinterpret_cast<TThemeWindow>(Handle()), u"Edit");
}

void TZTScroller::CloseTheme() {
  if (FTheme && ZTThemeFunctions().CloseThemeData) ZTThemeFunctions().CloseThemeData(FTheme);
  FTheme = nullptr;
}

void TZTScroller::ReopenTheme() {
  CloseTheme();
  OpenTheme();
  // The frame may change with the theme.
  ClientAreaChanged();
  Invalidate();
}

void TZTScroller::SetUseXPThemes(bool value) {
  if (value == FUseXPThemes) return;
  FUseXPThemes = value;
  // Without a window there is nothing to reopen; CreateWnd calls OpenTheme, which reads the new
  // value.
  if (HandleAllocated()) ReopenTheme();
}

// ---- Palette ----

std::vector<platform::PALETTEENTRY> TZTScroller::CreateDefaultPalette() {
  std::vector<platform::PALETTEENTRY> entries(216);
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) {
        // Red varies fastest. For r = 5, g = 2, b = 1 the index is 36 + 12 + 5 = 53 and the colour
        // (255, 102, 51); six levels 51 apart span 0 to 255.
        platform::PALETTEENTRY& e = entries[static_cast<std::size_t>(36 * b + 6 * g + r)];
        e.peRed = static_cast<std::uint8_t>(51 * r);
        e.peGreen = static_cast<std::uint8_t>(51 * g);
        e.peBlue = static_cast<std::uint8_t>(51 * b);
        e.peFlags = 0;
      }
  return entries;
}

// Can be called repeatedly: the handle is zeroed after deletion, and the entries are cleared with
// it so that both describe the same state.
void TZTScroller::FreePalette() {
  if (ZTPalette) platform::DeleteObject(ZTPalette);
  ZTPalette = 0;
  PZTLogPalette.clear();
}

void TZTScroller::UpdatePaletteInfo() {
  bool paletteDevice = false;
  if (HDC dc = platform::GetDC(0)) {
    paletteDevice = (platform::GetDeviceCaps(dc, platform::RASTERCAPS) & platform::RC_PALETTE) != 0;
    platform::ReleaseDC(0, dc);
  }
  if (ComponentState().Contains(platform::csDesigning) || FDoInPaletteMode == ztpaDoNothing || !paletteDevice) {
    FreePalette();
    return;
  }
  // An existing palette is kept, so switching between two modes that both use one does not rebuild
  // it.
  if (ZTPalette) return;
  PZTLogPalette = CreateDefaultPalette();
  const std::vector<std::uint8_t> logPalette = platform::MakeLogPalette(PZTLogPalette);
  ZTPalette = platform::CreatePalette(reinterpret_cast<const platform::LOGPALETTE*>(logPalette.data()));
}

void TZTScroller::SetDoInPaletteMode(TZTPaletteAction value) {
  if (value == FDoInPaletteMode) return;
  FDoInPaletteMode = value;
  UpdatePaletteInfo();
}

// ---- Chosen sub-document and in-place editor ----

platform::TControl* TZTScroller::InplaceEditor() const {
  return FChosenZTData ? FChosenZTData->GetInplaceEditor() : nullptr;
}

TCustomZTData* TZTScroller::ChosenZTData() const { return FChosenZTData ? FChosenZTData->GetZTData() : nullptr; }

void TZTScroller::DestroyInplace() {
  if (FChosenZTData) FChosenZTData->DestroyInplaceEditor();
}

// The old editor has to go first, because it is reached through FChosenZTData. Choosing the same
// data again keeps the stored item.
void TZTScroller::AssignChosenZTData(TCustomZTFormattedData* data, TCustomZTItemInfo* item) {
  if (data != FChosenZTData) {
    DestroyInplace();
    if (FChosenZTData) UnassignChosenZTData(FChosenZTData);
    FChosenZTData = data;
    FChosenItem = item;
  }
  // ScrollChildren computes Top from the Tag, so the Tag must start at the editor's present
  // position or the first scroll would make it jump.
  if (platform::TControl* editor = InplaceEditor()) editor->SetTag(editor->Top());
}

// Swaps the pointer without destroying the editor, deselecting or informing the item. The item is
// dropped only together with the data.
void TZTScroller::SilentReplaceChosenZTData(TCustomZTFormattedData* data) {
  FChosenZTData = data;
  if (!data) FChosenItem = nullptr;
}

void TZTScroller::UnassignChosenZTData(TCustomZTData* data) {
  if (!FChosenZTData || !data) return;
  TCustomZTData* edited = FChosenZTData->GetZTData();
  // Accepts either the chosen data or the document it edits; a request for anything else is
  // ignored.
  if (data != FChosenZTData && data != edited) return;
  if (!ComponentState().Contains(platform::csDestroying))
    if (auto* fd = dynamic_cast<TCustomZTFormattedData*>(edited)) fd->Deselect(nullptr, false);
  TCustomZTItemInfo* item = FChosenItem;
  // Both fields are cleared before CleanUpChosen runs, so a call back into this method finds
  // nothing left to do.
  FChosenZTData = nullptr;
  FChosenItem = nullptr;
  if (item) item->CleanUpChosen();
}

// ---- Focus and state ----

bool TZTScroller::FocusedEx() {
  platform::TControl* c = this;
  // Follows the editors downwards, going on only where an editor is itself a scroller. The depth
  // limit ends the walk should the links ever form a circle.
  for (int depth = 0; c && depth < 64; ++depth) {
    auto* win = dynamic_cast<platform::TWinControl*>(c);
    if (!win) return false;
    if (win->Focused()) return true;
    auto* scroller = dynamic_cast<TZTScroller*>(win);
    c = scroller ? scroller->InplaceEditor() : nullptr;
  }
  return false;
}

bool TZTScroller::EnabledEx() const { return EnabledChain(); }

void TZTScroller::SetFocusSilent() {
  if (!CanFocus()) return;
  platform::TCustomForm* form = platform::GetParentForm(this);
  if (!form) return;
  // While set, WMSetFocus skips the inherited handling. It has to be cleared on the exception path
  // too, or later ordinary focus changes would be silent.
  FSilentFocusing = true;
  try {
    form->SetActiveControl(this);
  } catch (...) {
    FSilentFocusing = false;
    throw;
  }
  FSilentFocusing = false;
}

// ---- Painting a copy ----

void TZTScroller::PaintTo_(HDC dc, Integer x, Integer y) {
  ControlState().Include(platform::csPaintCopy);
  const int saved = platform::SaveDC(dc);
  try {
    // Shifts the origin so that the control's own (0, 0) lands at (x, y). Offsets add up for
    // children: one at Left 40 in a control painted at x = 100 appears at 140.
    platform::OffsetWindowOrgEx(dc, -x, -y, nullptr);
    platform::IntersectClipRect(dc, 0, 0, Width(), Height());
    Perform(platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc), 0);
    Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc), 0);
    for (Integer i = 0; i < ControlCount(); ++i) {
      auto* child = dynamic_cast<platform::TWinControl*>(Controls(i));
      if (!child || !child->Visible()) continue;
      if (auto* scroller = dynamic_cast<TZTScroller*>(child)) {
        // Nested scrollers paint their own windowed children this way; other controls get just the
        // two messages below.
        scroller->PaintTo_(dc, child->Left(), child->Top());
        continue;
      }
      const int childSaved = platform::SaveDC(dc);
      platform::OffsetWindowOrgEx(dc, -child->Left(), -child->Top(), nullptr);
      platform::IntersectClipRect(dc, 0, 0, child->Width(), child->Height());
      child->Perform(platform::WM_ERASEBKGND, reinterpret_cast<platform::WPARAM>(dc), 0);
      child->Perform(platform::WM_PAINT, reinterpret_cast<platform::WPARAM>(dc), 0);
      platform::RestoreDC(dc, childSaved);
    }
  } catch (...) {
    // Restoring the outer state also discards a child's state saved after it, so an exception
    // inside the loop needs no separate cleanup.
    platform::RestoreDC(dc, saved);
    ControlState().Exclude(platform::csPaintCopy);
    throw;
  }
  platform::RestoreDC(dc, saved);
  ControlState().Exclude(platform::csPaintCopy);
}

}  // namespace zt
