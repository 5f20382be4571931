// The scroll bar's painting: each part offers itself to its owner-draw event first, then paints
// from the current skin's scheme, through the desktop's theme, or in the classic look (raised
// arrow buttons and thumb, areas in the scroll-bar colour or the dotted button-face pattern).
#include <algorithm>

#include "foundation/graphics/drawing_helpers.h"
#include "pageeditor/nmb_scroll_bar.h"
#include "pageeditor/rect_utils.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/std_draw.h"

namespace nmb {

using namespace platform;

namespace {

// ColorToRGB resolves system colours before the bits are flipped, and the mask drops the top byte,
// which flipping would fill with ones. 0xC0C0C0 becomes 0x3F3F3F.
TColor Inverse(TColor c) { return static_cast<TColor>(~ColorToRGB(c) & 0xFFFFFF); }

// The classic arrow button: raised, flat (a one-pixel shadow frame; raised thin edge when hot)
// or pushed flat (the glyph one pixel down and right).
void DrawScrollArrow(TCanvas& c, const TRect& r, TArrowDirection dir, bool pushed, bool hot, bool flat,
                     bool inactive) {
  if (IsRectEmpty(r)) return;
  TRect glyph = r;
  // A pushed button takes this branch even when the bar is not flat, so the raised face is drawn
  // for unpushed buttons alone. Being pushed also wins over being hot when the frame is chosen.
  if (pushed || flat) {
    FillSolid(c, r, clBtnFace);
    TRect edge = r;
    if (pushed)
      Frame3D(c, edge, clBtnShadow, clBtnShadow);
    else if (hot)
      DrawEdge3D(c, edge, TEdge3D::RaisedInner);
    else
      Frame3D(c, edge, clBtnFace, clBtnShadow);
    if (pushed) OffsetRect(glyph, 1, 1);
  } else {
    glyph = DrawButtonFace(c, r, false, false);
  }
  DrawArrowGlyph(c, glyph, dir, !inactive);
}

// A picture may exist without a graphic or with an empty one; neither can be stretched over a
// part, so callers treat both as missing.
bool Drawable(const TPicture* p) { return p && p->Graphic() && p->Width() >= 1 && p->Height() >= 1; }

}  // namespace

bool TNMBScrollBar::AnyHot() const {
  return FIsHotButtonLeft || FIsHotButtonRight || FIsHotButtonThumb || FIsHotAreaLeft || FIsHotAreaRight;
}

bool TNMBScrollBar::AnyDown() const {
  return FIsDownButtonLeft || FIsDownButtonRight || FIsDownButtonThumb || FIsDownAreaLeft || FIsDownAreaRight;
}

// Works out the state that the draw events and the skin pictures use. Buttons and areas light up
// together: with the pointer on the thumb and nothing pressed, both buttons, both areas, the thumb
// and the border are all hot. Down is kept to the part that was pressed.
TNMBDrawStates TNMBScrollBar::PartState(TPart part) const {
  const bool buttonOrAreaDown = FIsDownButtonLeft || FIsDownButtonRight || FIsDownAreaLeft || FIsDownAreaRight;
  bool hot = false, down = false;
  switch (part) {
    case ptDecButton:
    case ptIncButton:
      hot = AnyHot() || AnyDown();
      down = part == ptDecButton ? FIsDownButtonLeft : FIsDownButtonRight;
      break;
    case ptDecArea:
    case ptIncArea:
      // Dragging the thumb does not by itself keep the areas hot, unlike the buttons above: once
      // the pointer is off all the parts, the buttons stay hot and the areas do not.
      hot = AnyHot() || (buttonOrAreaDown && !FIsDownButtonThumb);
      down = part == ptDecArea ? FIsDownAreaLeft : FIsDownAreaRight;
      break;
    case ptThumb:
      // While a button or an area is held, the thumb does not light up, even when it slides under
      // the pointer.
      hot = FIsHotButtonThumb && !buttonOrAreaDown;
      down = FIsDownButtonThumb;
      break;
    case ptNone:  // the border
      hot = AnyHot();
      down = FIsMouseDown;
      break;
  }
  return NMBDrawState(hot, down, IsFocus, Enabled());
}

void TNMBScrollBar::DrawParts(TCanvas& c, const TRect& whole) {
  // In skin mode the order decides what lies on top: the thumb goes over the areas, the buttons
  // over the thumb and the border over everything. The thumb is left out when the bar is disabled
  // or FMax is not above 0. The other looks have no border step and call DrawThumb in either case.
  if (TNMBSkinManager::IsSkinMode(FSkinManager)) {
    DrawArea(c, whole, ptDecArea);
    DrawArea(c, whole, ptIncArea);
    if (Enabled() && FMax > 0) DrawThumb(c, whole);
    DrawButton(c, whole, ptDecButton);
    DrawButton(c, whole, ptIncButton);
    DrawBorder(c, whole);
  } else {
    DrawButton(c, whole, ptDecButton);
    DrawButton(c, whole, ptIncButton);
    DrawArea(c, whole, ptDecArea);
    DrawArea(c, whole, ptIncArea);
    DrawThumb(c, whole);
  }
}

namespace {

// Moves a part's rectangle to where the whole bar is painted.
TRect At(const TRect& part, const TRect& whole) {
  TRect r = part;
  OffsetRect(r, whole.left, whole.top);
  return r;
}

}  // namespace

void TNMBScrollBar::DrawButton(TCanvas& c, const TRect& whole, TPart part) {
  const TRect r = At(part == ptDecButton ? DecButtonRect() : IncButtonRect(), whole);
  const TNMBDrawStates state = PartState(part);
  bool doDefault = true;
  const TNMBDrawScrollBarEvent& event = part == ptDecButton ? OnDrawDecButton : OnDrawIncButton;
  // The handler can paint the part itself and clear doDefault to stop the default painting. It is
  // called for an empty rectangle too, which DrawArea avoids for its own event.
  if (event) event(this, &c, whole, r, state, doDefault);
  if (!doDefault) return;
  if (TNMBSkinManager::IsSkinMode(FSkinManager)) {
    const int slot = part == ptDecButton ? TNMBScrollBarSkinScheme::ImgDecButton : TNMBScrollBarSkinScheme::ImgIncButton;
    DrawElement(c, Element(Scheme(), slot), r, state.Contains(nmbdsHot), state.Contains(nmbdsDown));
  } else if (Themed(c)) {
    PaintThemedButton(c, r, part);
  } else {
    PaintClassicButton(c, r, part);
  }
}

void TNMBScrollBar::DrawArea(TCanvas& c, const TRect& whole, TPart part) {
  const TRect r = At(part == ptDecArea ? DecAreaRect() : IncAreaRect(), whole);
  const TNMBDrawStates state = PartState(part);
  bool doDefault = true;
  // One event serves both areas, so the extra argument tells the handler whether it is the
  // decreasing one. An area without size, as when the thumb is against a button, raises no event.
  if (OnDrawArea && !IsRectEmpty(r)) OnDrawArea(this, &c, whole, r, part == ptDecArea, state, doDefault);
  if (!doDefault || IsRectEmpty(r)) return;
  if (TNMBSkinManager::IsSkinMode(FSkinManager))
    DrawElement(c, Element(Scheme(), TNMBScrollBarSkinScheme::ImgBackground), r, state.Contains(nmbdsHot),
                state.Contains(nmbdsDown));
  else if (Themed(c))
    PaintThemedArea(c, r, part);
  else
    PaintClassicArea(c, r, part);
}

void TNMBScrollBar::DrawThumb(TCanvas& c, const TRect& whole) {
  const TRect r = At(ThumbRect(), whole);
  const TNMBDrawStates state = PartState(ptThumb);
  bool doDefault = true;
  if (OnDrawThumbTab) OnDrawThumbTab(this, &c, whole, r, state, doDefault);
  if (!doDefault || IsRectEmpty(r)) return;
  if (!TNMBSkinManager::IsSkinMode(FSkinManager)) {
    if (Themed(c))
      PaintThemedThumb(c, r);
    else
      PaintClassicThumb(c, r);
    return;
  }
  TNMBScrollBarSkinScheme* scheme = Scheme();
  const bool hot = state.Contains(nmbdsHot), down = state.Contains(nmbdsDown);
  // DrawThreePiece returns the length left between the two end pictures, which decides below
  // whether the centre picture fits.
  const Integer inner = DrawThreePiece(c, r, Element(scheme, TNMBScrollBarSkinScheme::ImgThumbBegin),
                                       Element(scheme, TNMBScrollBarSkinScheme::ImgThumbBackground),
                                       Element(scheme, TNMBScrollBarSkinScheme::ImgThumbEnd), hot, down);
  if (TNMBSkinElement* center = Element(scheme, TNMBScrollBarSkinScheme::ImgThumbCenter)) {
    const TPicture* p = StatePicture(*center, hot, down);
    // The centre picture is dropped, not squeezed. In a thumb 40 long with ends of 6 each, inner
    // is 28: a centre picture 20 long is drawn and one 30 long is not.
    if (!p || inner < (FKind == sbHorizontal ? p->Width() : p->Height())) return;
    // Centres the picture at its own size in both directions: with r from 10 to 50 and a picture
    // 20 wide, x = (10 + 50 - 20) / 2 = 20, so it covers 20 to 40.
    const Integer x = (r.left + r.right - p->Width()) / 2, y = (r.top + r.bottom - p->Height()) / 2;
    DrawElement(c, center, TRect{x, y, x + p->Width(), y + p->Height()}, hot, down);
  }
}

Integer TNMBScrollBar::DrawThreePiece(TCanvas& c, const TRect& r, TNMBSkinElement* begin, TNMBSkinElement* middle,
                                      TNMBSkinElement* finish, bool hot, bool down) {
  const bool horizontal = FKind == sbHorizontal;
  // Begin and end pictures keep their own length along the bar.
  auto lengthOf = [&](TNMBSkinElement* e) {
    // An end element without a drawable picture counts as length 0, so it is skipped below and the
    // middle takes its room; its colour is not used.
    const TPicture* p = e ? StatePicture(*e, hot, down) : nullptr;
    return p ? (horizontal ? p->Width() : p->Height()) : 0;
  };
  auto span = [&](Integer from, Integer to) {
    return horizontal ? TRect{from, r.top, to, r.bottom} : TRect{r.left, from, r.right, to};
  };
  const Integer start = horizontal ? r.left : r.top, end = horizontal ? r.right : r.bottom;
  // The beginning has first claim on the room and the end gets what is left. In a bar 50 long with
  // two end pictures of 30, beginLen is 30, endLen is 20, the middle is empty and 0 is returned.
  const Integer beginLen = std::min(lengthOf(begin), end - start);
  const Integer endLen = std::min(lengthOf(finish), end - start - beginLen);
  DrawElement(c, middle, span(start + beginLen, end - endLen), hot, down);
  if (beginLen > 0) DrawElement(c, begin, span(start, start + beginLen), hot, down);
  if (endLen > 0) DrawElement(c, finish, span(end - endLen, end), hot, down);
  return end - start - beginLen - endLen;
}

void TNMBScrollBar::DrawBorder(TCanvas& c, const TRect& whole) {
  const TNMBDrawStates state = PartState(ptNone);
  bool doDefault = true;
  // The border has no rectangle of its own, so the handler gets the whole bar as the part as well.
  if (OnDrawBorder) OnDrawBorder(this, &c, whole, whole, state, doDefault);
  if (!doDefault) return;
  TNMBScrollBarSkinScheme* scheme = Scheme();
  // The border lies over the other parts: with a clear brush only its pictures show; the
  // pressed pictures while the bar has the focus.
  c.Brush().SetStyle(bsClear);
  DrawThreePiece(c, whole, Element(scheme, TNMBScrollBarSkinScheme::ImgBorderBegin),
                 Element(scheme, TNMBScrollBarSkinScheme::ImgBorderBackground),
                 Element(scheme, TNMBScrollBarSkinScheme::ImgBorderEnd), state.Contains(nmbdsHot), IsFocus);
  // DrawElement skips its colour fill under a clear brush, so the brush must go back to solid for
  // parts painted later on this canvas.
  c.Brush().SetStyle(bsSolid);
}

// ---- Classic look.

void TNMBScrollBar::PaintClassicButton(TCanvas& c, const TRect& r, TPart part) {
  const bool vertical = FKind == sbVertical;
  const bool dec = part == ptDecButton;
  const TArrowDirection dir = vertical ? (dec ? TArrowDirection::Up : TArrowDirection::Down)
                                       : (dec ? TArrowDirection::Left : TArrowDirection::Right);
  // The part's own flags are read here, not PartState, so a flat button gets its raised edge just
  // when the pointer is on that button.
  const bool pushed = dec ? FIsDownButtonLeft : FIsDownButtonRight;
  const bool hot = dec ? FIsHotButtonLeft : FIsHotButtonRight;
  DrawScrollArrow(c, r, dir, pushed, FFlat && hot, FFlat, !Enabled());
}

void TNMBScrollBar::PaintClassicArea(TCanvas& c, const TRect& r, TPart part) {
  // The decreasing area decides whether both areas get the dotted overlay.
  TColor decColor = FColor;
  bool dotted = false;
  // clNone stands for the system colours. Dots in the highlight colour are used if that colour
  // differs from the scroll-bar colour; if both are the same, a plain fill is enough.
  if (FColor == clNone) {
    if (StdColor(clBtnHighlight) == StdColor(clScrollBar)) {
      decColor = clScrollBar;
    } else {
      decColor = clBtnFace;
      dotted = true;
    }
  }
  TColor color = part == ptDecArea ? decColor : (FColor == clNone ? clScrollBar : FColor);
  TColor dots = clBtnHighlight;
  const bool pressed = part == ptDecArea ? FIsDownAreaLeft : FIsDownAreaRight;
  if (pressed) {
    // Both areas invert decColor, so a pressed area looks the same on either side of the thumb.
    // The dots are inverted with it to keep the pattern visible.
    color = Inverse(StdColor(decColor));
    dots = Inverse(StdColor(clBtnHighlight));
  }
  // The pen takes the fill colour so that Rectangle shows no outline. The dots have to come after
  // the fill, which would cover them.
  c.Pen().SetColor(color);
  c.Brush().SetStyle(bsSolid);
  c.Brush().SetColor(color);
  c.Rectangle(r);
  if (dotted) zt::ShadeRectangle(&c, r, dots);
}

void TNMBScrollBar::PaintClassicThumb(TCanvas& c, const TRect& r) {
  // The flat thumb shows pressed before hot; the raised thumb below is drawn alike in both states.
  if (FFlat) {
    FillSolid(c, r, clBtnFace);
    TRect edge = r;
    if (FIsDownButtonThumb)
      Frame3D(c, edge, clBtnShadow, clBtnShadow);
    else if (FIsHotButtonThumb)
      DrawEdge3D(c, edge, TEdge3D::RaisedInner);
    else
      Frame3D(c, edge, clBtnFace, clBtnShadow);
    return;
  }
  DrawButtonFace(c, r, false, false);
}

// ---- Themed look.

bool TNMBScrollBar::Themed(TCanvas& c) const { return FTheme && GetGraphicsMode(c.Handle()) == GM_COMPATIBLE; }

// A part's own hot and pressed flags; the hover state while the pointer is elsewhere on the bar.
TScrollBarThemeState TNMBScrollBar::ThemeState(bool hot, bool down) const {
  // The first match wins: disabled, pressed, hot, then hover. With the pointer on the thumb, the
  // thumb is hot and the other parts get the hover state if the theme has one, and the normal
  // state if not.
  if (!Enabled()) return sbsDisabled;
  if (down) return sbsPressed;
  if (hot) return sbsHot;
  if (FInMouse && ThemeService().HasHoverStates(FTheme)) return sbsHover;
  return sbsNormal;
}

void TNMBScrollBar::PaintThemedButton(TCanvas& c, const TRect& r, TPart part) {
  if (IsRectEmpty(r)) return;
  const bool vertical = FKind == sbVertical, dec = part == ptDecButton;
  const TThemeArrow arrow =
      vertical ? (dec ? TThemeArrow::Up : TThemeArrow::Down) : (dec ? TThemeArrow::Left : TThemeArrow::Right);
  const TScrollBarThemeState state =
      dec ? ThemeState(FIsHotButtonLeft, FIsDownButtonLeft) : ThemeState(FIsHotButtonRight, FIsDownButtonRight);
  ThemeService().DrawThemeBackground(FTheme, c, sbpArrowButton, ArrowButtonThemeState(arrow, state), r);
}

// The decreasing area is the upper track, the increasing one the lower track.
void TNMBScrollBar::PaintThemedArea(TCanvas& c, const TRect& r, TPart part) {
  const bool vertical = FKind == sbVertical, dec = part == ptDecArea;
  // DrawArea has already returned for an empty rectangle, so none is tested here.
  const int themePart = dec ? (vertical ? sbpUpperTrackVert : sbpUpperTrackHorz)
                            : (vertical ? sbpLowerTrackVert : sbpLowerTrackHorz);
  const TScrollBarThemeState state =
      dec ? ThemeState(FIsHotAreaLeft, FIsDownAreaLeft) : ThemeState(FIsHotAreaRight, FIsDownAreaRight);
  ThemeService().DrawThemeBackground(FTheme, c, themePart, state, r);
}

// The thumb, with the theme's gripper over it when the thumb is 8 pixels longer than the
// gripper (a theme without a gripper draws none).
void TNMBScrollBar::PaintThemedThumb(TCanvas& c, const TRect& r) {
  const bool vertical = FKind == sbVertical;
  const TScrollBarThemeState state = ThemeState(FIsHotButtonThumb, FIsDownButtonThumb);
  TThemeService& themes = ThemeService();
  themes.DrawThemeBackground(FTheme, c, vertical ? sbpThumbVert : sbpThumbHorz, state, r);
  const int gripper = vertical ? sbpGripperVert : sbpGripperHorz;
  const std::optional<TSize> size = themes.GetThemePartSize(FTheme, gripper, state);
  if (!size) return;
  // With a gripper 10 long, a thumb of 18 gets it and a thumb of 17 does not. Length is measured
  // along the bar: height when vertical, width when horizontal.
  if ((vertical ? r.Height() : r.Width()) >= (vertical ? size->cy : size->cx) + 8)
    themes.DrawThemeBackground(FTheme, c, gripper, state, r);
}

// ---- Skin look.

TNMBScrollBarSkinScheme* TNMBScrollBar::Scheme() const {
  // Null without a manager, a current skin or a scheme at that index; Element accepts the null, so
  // callers pass the result straight on.
  return FSkinManager ? FSkinManager->GetScrollVar(FSkinSchemeIndex, FKind == sbHorizontal) : nullptr;
}

// The lookup has two steps: the scheme's slot holds an index, and that index picks the element
// from the current skin. Null at any step ends in DrawElement painting nothing.
TNMBSkinElement* TNMBScrollBar::Element(TNMBScrollBarSkinScheme* scheme, int slot) const {
  if (!scheme || !FSkinManager) return nullptr;
  TNMBSkin* skin = FSkinManager->GetCurrentSkin();
  return skin ? skin->Elements().Find(scheme->Slot(static_cast<std::size_t>(slot))) : nullptr;
}

// Later choices replace earlier ones: normal, focused, then down or hot, then disabled. A state
// without a drawable picture leaves the previous choice, so a hot part with no hot picture keeps
// its focused or normal one. Null means that none of the states that apply has a picture.
const TPicture* TNMBScrollBar::StatePicture(TNMBSkinElement& e, bool hot, bool down) const {
  const TPicture* chosen = Drawable(e.PictureOrNull(nmbssNormal)) ? e.PictureOrNull(nmbssNormal) : nullptr;
  auto take = [&](bool when, TNMBSkinState state) {
    if (when && Drawable(e.PictureOrNull(state))) chosen = e.PictureOrNull(state);
  };
  // The focused picture counts in blink frame 1 only; TimerTick flips FocusFrame, which makes the
  // focus blink.
  take(IsFocus && FocusFrame == 1, nmbssFocused);
  if (down)
    take(true, nmbssDown);
  else
    take(hot, nmbssHot);
  take(!Enabled(), nmbssDisabled);
  return chosen;
}

void TNMBScrollBar::DrawElement(TCanvas& c, TNMBSkinElement* e, const TRect& r, bool hot, bool down) {
  if (!e || IsRectEmpty(r)) return;
  const TPicture* p = StatePicture(*e, hot, down);
  if (!p) {
    // Under the clear brush set by DrawBorder a fill would hide the parts already painted, so an
    // element without a picture draws nothing there.
    if (c.Brush().Style() == bsClear) return;
    FillSolid(c, r, e->Color());
    return;
  }
  TGraphic* g = p->Graphic();
  // The transparent colour is applied to bitmaps alone; other kinds of graphic are stretched as
  // they are.
  if (e->TranparentColor() != clNone && dynamic_cast<TBitmap*>(g)) {
    // A copy: the skin's own picture keeps its settings.
    TBitmap copy;
    copy.Assign(*static_cast<TBitmap*>(g));
    copy.SetTransparentMode(tmFixed);
    copy.SetTransparentColor(e->TranparentColor());
    copy.SetTransparent(true);
    c.StretchDraw(r, &copy);
    return;
  }
  c.StretchDraw(r, g);
}

}  // namespace nmb
