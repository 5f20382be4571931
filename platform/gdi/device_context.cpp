// Device context: objects, saved states, attributes and the logical-to-device mapping.
#include "platform/gdi/device_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform {
namespace {

// Bounds the memory that unbalanced SaveDC calls can take; at the limit SaveDC returns 0.
constexpr std::size_t kMaxSavedStates = 65536;

// Logical units per inch of the fixed map modes.
int UnitsPerInch(int mode) {
  // An inch is 25.4 mm, so tenths of a millimetre give 254. The 0 for other modes tells SetMapMode
  // that the mode has no fixed scale.
  switch (mode) {
    case MM_LOMETRIC: return 254;
    case MM_HIMETRIC: return 2540;
    case MM_LOENGLISH: return 100;
    case MM_HIENGLISH: return 1000;
    case MM_TWIPS: return 1440;
    default: return 0;
  }
}

// Zero counts as positive, so multiplying by the result never wipes out an extent.
int Sign(int v) { return v < 0 ? -1 : 1; }

// Multiplies in 64 bits before dividing, and the division drops the fraction: 3 * 1 / 2 gives 1,
// and 1 * 1 / 2 gives 0, which the callers refuse. denom must not be zero. The clamp leaves out
// the lowest int, so the result can be negated.
int ScaledExtent(int value, int num, int denom) {
  long long v = static_cast<long long>(value) * num / denom;
  return static_cast<int>(std::clamp<long long>(v, -0x7FFFFFFF, 0x7FFFFFFF));
}

}  // namespace

// Handle and object are stored side by side so that drawing code need not look the handle up
// again. Only the font object is left for CurrentFont to fetch. UpdateMapping runs last because
// toDevice_ must match the state from the start.
TDeviceContext::TDeviceContext() {
  state_.penHandle = GetStockObject(BLACK_PEN);
  state_.pen = FindPen(state_.penHandle);
  state_.brushHandle = GetStockObject(WHITE_BRUSH);
  state_.brush = FindBrush(state_.brushHandle);
  state_.fontHandle = GetStockObject(SYSTEM_FONT);
  state_.paletteHandle = GetStockObject(DEFAULT_PALETTE);
  state_.palette = FindPalette(state_.paletteHandle);
  UpdateMapping();
}

TDeviceContext::~TDeviceContext() = default;

// The reference points into state_, so a later SelectObject or RestoreDC changes what it refers
// to. If the lookup finds nothing, it is tried again on the next call.
const std::shared_ptr<TGdiObject>& TDeviceContext::CurrentFont() const {
  // The stock font is made on first use.
  if (!state_.font && state_.fontHandle) state_.font = FindGdiObject(state_.fontHandle);
  return state_.font;
}

int TDeviceContext::GetDeviceCaps(int index) const {
  switch (index) {
    case DRIVERVERSION: return 0x4000;
    case TECHNOLOGY: return caps_.technology;
    // Size in millimetres from pixels and resolution: 1920 pixels at 96 per inch give 1920 * 25.4
    // / 96 = 508. The lower bound of 1 prevents a division by zero.
    case HORZSIZE: return static_cast<int>(std::lround(caps_.horzRes * 25.4 / std::max(1, caps_.logPixelsX)));
    case VERTSIZE: return static_cast<int>(std::lround(caps_.vertRes * 25.4 / std::max(1, caps_.logPixelsY)));
    case HORZRES: return caps_.horzRes;
    case VERTRES: return caps_.vertRes;
    case BITSPIXEL: return caps_.bitsPixel;
    case PLANES: return caps_.planes;
    // 8 bits per pixel give 256 colors; deeper devices report -1 instead of a count.
    case NUMCOLORS: return caps_.bitsPixel > 8 ? -1 : 1 << caps_.bitsPixel;
    case RASTERCAPS: return caps_.rasterCaps;
    case LOGPIXELSX: return caps_.logPixelsX;
    case LOGPIXELSY: return caps_.logPixelsY;
    case SIZEPALETTE: return (caps_.rasterCaps & RC_PALETTE) ? 256 : 0;
    case PHYSICALWIDTH: return caps_.physicalWidth;
    case PHYSICALHEIGHT: return caps_.physicalHeight;
    case PHYSICALOFFSETX: return caps_.physicalOffsetX;
    case PHYSICALOFFSETY: return caps_.physicalOffsetY;
    default: return 0;
  }
}

TRect TDeviceContext::DeviceBounds() const { return {0, 0, caps_.horzRes, caps_.vertRes}; }

// ---- saved states ----

int TDeviceContext::SaveDC() {
  if (saved_.size() >= kMaxSavedStates) return 0;
  saved_.push_back(state_);
  // The new depth is also the id of this state for RestoreDC, so ids start at 1 and 0 is free to
  // mean failure.
  return static_cast<int>(saved_.size());
}

bool TDeviceContext::RestoreDC(int savedDC) {
  // A negative value counts back from the latest state: with three saved, -1 gives 3 + 1 - 1 = 3
  // and -3 gives 1. Widening to 64 bits keeps the sum from overflowing.
  long long id = savedDC < 0 ? static_cast<long long>(saved_.size()) + 1 + savedDC : savedDC;
  if (savedDC == 0 || id < 1 || id > static_cast<long long>(saved_.size())) return false;
  // The state is moved out before the resize destroys its slot. The resize drops the restored
  // state and those saved after it, so their ids become invalid.
  state_ = std::move(saved_[static_cast<std::size_t>(id - 1)]);
  saved_.resize(static_cast<std::size_t>(id - 1));
  // toDevice_ is not part of the saved state and must be worked out again from the restored
  // fields.
  UpdateMapping();
  return true;
}

// ---- objects ----

HGDIOBJ TDeviceContext::SelectObject(HGDIOBJ handle) {
  // For pens, brushes, fonts and palettes the result is the handle that was selected before, which
  // the caller can select again to undo the change. The state shares ownership of the new object.
  // An unknown handle changes nothing and gives 0.
  std::shared_ptr<TGdiObject> object = FindGdiObject(handle);
  if (!object) return 0;
  HGDIOBJ previous = 0;
  switch (object->Kind()) {
    case TGdiObjectKind::Pen:
    case TGdiObjectKind::ExtPen:
      previous = state_.penHandle;
      state_.penHandle = handle;
      state_.pen = std::static_pointer_cast<TPenObject>(object);
      return previous;
    case TGdiObjectKind::Brush:
      previous = state_.brushHandle;
      state_.brushHandle = handle;
      state_.brush = std::static_pointer_cast<TBrushObject>(object);
      return previous;
    case TGdiObjectKind::Font:
      previous = state_.fontHandle;
      state_.fontHandle = handle;
      state_.font = std::move(object);
      return previous;
    case TGdiObjectKind::Palette:
      previous = state_.paletteHandle;
      state_.paletteHandle = handle;
      state_.palette = std::static_pointer_cast<TPaletteObject>(object);
      return previous;
    case TGdiObjectKind::Region: {
      auto region = std::static_pointer_cast<TRegionObject>(object);
      // The clip gets a TRegion of its own, and the region's handle is not remembered. The result
      // is therefore the kind of clip, not a previous handle.
      if (!SetClip(std::make_shared<TRegion>(region->region))) return RGN_ERROR;
      return static_cast<HGDIOBJ>(ClipResult());
    }
    case TGdiObjectKind::Bitmap:
      return SelectBitmap(handle, std::static_pointer_cast<TBitmapObject>(object));
    default:
      return 0;
  }
}

// This implementation takes no bitmap: the state stays as it is and the caller gets 0.
HBITMAP TDeviceContext::SelectBitmap(HBITMAP, std::shared_ptr<TBitmapObject>) { return 0; }

HGDIOBJ TDeviceContext::CurrentObject(int objectType) const {
  switch (objectType) {
    // Plain and extended pens share one slot, so either type gives the same handle.
    case OBJ_PEN:
    case OBJ_EXTPEN: return state_.penHandle;
    case OBJ_BRUSH: return state_.brushHandle;
    case OBJ_FONT: return state_.fontHandle;
    case OBJ_PAL: return state_.paletteHandle;
    case OBJ_BITMAP: return state_.bitmapHandle;
    default: return 0;
  }
}

// The unnamed flag has no effect here. The device mapping and the colors already drawn are not
// touched by a new palette.
HPALETTE TDeviceContext::SelectPalette(HPALETTE palette, bool) {
  std::shared_ptr<TPaletteObject> p = FindPalette(palette);
  if (!p) return 0;
  HPALETTE previous = state_.paletteHandle;
  state_.paletteHandle = palette;
  state_.palette = std::move(p);
  return previous;
}

std::uint32_t TDeviceContext::RealizePalette() { return 0; }

// ---- mapping ----

void TDeviceContext::UpdateMapping() {
  // Must run after a change to the extents, origins, world transform or graphics mode, since the
  // conversions read only toDevice_. The page part scales by viewport extent over window extent
  // and puts the window origin on the viewport origin: window extent 200, viewport extent 100 and
  // window origin 10 map x = 30 to 10. Window extents must not be zero. The world transform is
  // applied before the page part, and only in GM_ADVANCED.
  const TDCState& s = state_;
  TAffine page;
  page.m11 = static_cast<double>(s.viewportExt.cx) / s.windowExt.cx;
  page.m22 = static_cast<double>(s.viewportExt.cy) / s.windowExt.cy;
  page.dx = s.viewportOrg.x - s.windowOrg.x * page.m11;
  page.dy = s.viewportOrg.y - s.windowOrg.y * page.m22;
  toDevice_ = s.graphicsMode == GM_ADVANCED ? TAffine::Then(s.world, page) : page;
}

void TDeviceContext::AdjustIsotropic() {
  TDCState& s = state_;
  long long wx = std::llabs(s.windowExt.cx), wy = std::llabs(s.windowExt.cy);
  long long vx = std::llabs(s.viewportExt.cx), vy = std::llabs(s.viewportExt.cy);
  // Both axes take the smaller scale; the viewport extent of the other axis shrinks.
  if (vx * wy < vy * wx) {
    long long n = (wy * vx + wx / 2) / wx;
    s.viewportExt.cy = Sign(s.viewportExt.cy) * static_cast<int>(std::max<long long>(1, n));
  } else if (vx * wy > vy * wx) {
    long long n = (wx * vy + wy / 2) / wy;
    s.viewportExt.cx = Sign(s.viewportExt.cx) * static_cast<int>(std::max<long long>(1, n));
  }
}

int TDeviceContext::SetMapMode(int mode) {
  // The range test relies on the map mode constants being consecutive; 0 is none of them and
  // signals failure.
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  int previous = state_.mapMode;
  state_.mapMode = mode;
  if (mode == MM_TEXT) {
    state_.windowExt = {1, 1};
    state_.viewportExt = {1, 1};
  } else if (int units = UnitsPerInch(mode)) {
    state_.windowExt = {units, units};
    // One inch of logical units covers one inch of device pixels. The minus sign makes logical y
    // grow upwards: at 96 pixels per inch in MM_LOMETRIC, y = 254 lands 96 pixels above the
    // origin.
    state_.viewportExt = {caps_.logPixelsX, -caps_.logPixelsY};
  } else if (mode == MM_ISOTROPIC) {
    // Works on the extents left by the previous mode. MM_ANISOTROPIC takes those over unchanged.
    AdjustIsotropic();
  }
  UpdateMapping();
  return previous;
}

bool TDeviceContext::SetWindowExtEx(int x, int y, TSize* old) {
  if (old) *old = state_.windowExt;
  // The other modes have fixed extents, so the call reports success without changing them. The old
  // extent has been handed out by then, even when the call goes on to fail.
  if (state_.mapMode != MM_ISOTROPIC && state_.mapMode != MM_ANISOTROPIC) return true;
  if (x == 0 || y == 0) return false;
  state_.windowExt = {x, y};
  // Changing the window extent can shrink the viewport extent here, so in this mode callers set
  // the window extent first and the viewport extent after it.
  if (state_.mapMode == MM_ISOTROPIC) AdjustIsotropic();
  UpdateMapping();
  return true;
}

bool TDeviceContext::SetViewportExtEx(int x, int y, TSize* old) {
  if (old) *old = state_.viewportExt;
  if (state_.mapMode != MM_ISOTROPIC && state_.mapMode != MM_ANISOTROPIC) return true;
  // A zero viewport extent would flatten an axis and leave DPtoLP without an inverse.
  if (x == 0 || y == 0) return false;
  state_.viewportExt = {x, y};
  if (state_.mapMode == MM_ISOTROPIC) AdjustIsotropic();
  UpdateMapping();
  return true;
}

bool TDeviceContext::SetWindowOrgEx(int x, int y, TPoint* old) {
  if (old) *old = state_.windowOrg;
  // Unlike the extents, the origins can be changed in any map mode.
  state_.windowOrg = {x, y};
  UpdateMapping();
  return true;
}

bool TDeviceContext::SetViewportOrgEx(int x, int y, TPoint* old) {
  if (old) *old = state_.viewportOrg;
  state_.viewportOrg = {x, y};
  UpdateMapping();
  return true;
}

bool TDeviceContext::OffsetWindowOrgEx(int dx, int dy, TPoint* old) {
  if (old) *old = state_.windowOrg;
  state_.windowOrg.x += dx;
  state_.windowOrg.y += dy;
  UpdateMapping();
  return true;
}

bool TDeviceContext::OffsetViewportOrgEx(int dx, int dy, TPoint* old) {
  if (old) *old = state_.viewportOrg;
  state_.viewportOrg.x += dx;
  state_.viewportOrg.y += dy;
  UpdateMapping();
  return true;
}

bool TDeviceContext::ScaleWindowExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old) {
  if (old) *old = state_.windowExt;
  if (state_.mapMode != MM_ISOTROPIC && state_.mapMode != MM_ANISOTROPIC) return true;
  if (xDenom == 0 || yDenom == 0) return false;
  TSize e{ScaledExtent(state_.windowExt.cx, xNum, xDenom), ScaledExtent(state_.windowExt.cy, yNum, yDenom)};
  // Integer division can reduce a small extent to zero. Refusing it keeps the divisors in
  // UpdateMapping non-zero.
  if (e.cx == 0 || e.cy == 0) return false;
  state_.windowExt = e;
  if (state_.mapMode == MM_ISOTROPIC) AdjustIsotropic();
  UpdateMapping();
  return true;
}

bool TDeviceContext::ScaleViewportExtEx(int xNum, int xDenom, int yNum, int yDenom, TSize* old) {
  if (old) *old = state_.viewportExt;
  if (state_.mapMode != MM_ISOTROPIC && state_.mapMode != MM_ANISOTROPIC) return true;
  if (xDenom == 0 || yDenom == 0) return false;
  TSize e{ScaledExtent(state_.viewportExt.cx, xNum, xDenom), ScaledExtent(state_.viewportExt.cy, yNum, yDenom)};
  // Checked before the state is touched, so a refused scale leaves the old mapping in force.
  if (e.cx == 0 || e.cy == 0) return false;
  state_.viewportExt = e;
  if (state_.mapMode == MM_ISOTROPIC) AdjustIsotropic();
  UpdateMapping();
  return true;
}

int TDeviceContext::SetGraphicsMode(int mode) {
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return 0;
  int previous = state_.graphicsMode;
  state_.graphicsMode = mode;
  // Switching the graphics mode also resets the box mode, so a differing SetBoxMode call has to
  // come afterwards. The world transform is kept in GM_COMPATIBLE but ignored by UpdateMapping.
  state_.boxMode = mode;
  UpdateMapping();
  return previous;
}

bool TDeviceContext::SetBoxMode(int mode) {
  if (mode != GM_COMPATIBLE && mode != GM_ADVANCED) return false;
  state_.boxMode = mode;
  return true;
}

bool TDeviceContext::SetWorldTransform(const XFORM& xform) {
  if (state_.graphicsMode != GM_ADVANCED) return false;
  // Invert changes its object, so it is tried on a copy. A transform without an inverse is refused
  // because DPtoLP needs to map back.
  TAffine m = TAffine::FromXform(xform), check = m;
  if (!check.Invert()) return false;
  state_.world = m;
  UpdateMapping();
  return true;
}

bool TDeviceContext::ModifyWorldTransform(const XFORM* xform, int mode) {
  if (state_.graphicsMode != GM_ADVANCED) return false;
  // A default TAffine serves as the identity, so MWT_IDENTITY needs no xform and ignores one that
  // is given.
  TAffine result;
  switch (mode) {
    case MWT_IDENTITY: break;
    case MWT_LEFTMULTIPLY:
      if (!xform) return false;
      // Left multiplication puts the new transform ahead of the current world transform, right
      // multiplication behind it. The order matters: scaling by 2 and then moving by 10 takes 1 to
      // 12, the reverse takes it to 22.
      result = TAffine::Then(TAffine::FromXform(*xform), state_.world);
      break;
    case MWT_RIGHTMULTIPLY:
      if (!xform) return false;
      result = TAffine::Then(state_.world, TAffine::FromXform(*xform));
      break;
    default: return false;
  }
  TAffine check = result;
  if (!check.Invert()) return false;
  state_.world = result;
  UpdateMapping();
  return true;
}

TPoint TDeviceContext::LogicalToDevice(int x, int y) const {
  TDPoint p = toDevice_.Apply(x, y);
  return {ToDeviceInt(p.x), ToDeviceInt(p.y)};
}

// Gives the same whole device positions as LogicalToDevice, but as doubles for code that goes on
// calculating with them.
TDPoint TDeviceContext::MapRounded(int x, int y) const {
  TDPoint p = toDevice_.Apply(x, y);
  return {static_cast<double>(ToDeviceInt(p.x)), static_cast<double>(ToDeviceInt(p.y))};
}

bool TDeviceContext::LPtoDP(TPoint* points, int count) const {
  if (!points || count < 0) return false;
  for (int i = 0; i < count; ++i) points[i] = LogicalToDevice(points[i].x, points[i].y);
  return true;
}

bool TDeviceContext::DPtoLP(TPoint* points, int count) const {
  if (!points || count < 0) return false;
  // Undoes the complete mapping, world transform included. The inverse is found before the loop,
  // so on failure the points are unchanged.
  TAffine inverse = toDevice_;
  if (!inverse.Invert()) return false;
  for (int i = 0; i < count; ++i) {
    TDPoint p = inverse.Apply(points[i].x, points[i].y);
    points[i] = {ToDeviceInt(p.x), ToDeviceInt(p.y)};
  }
  return true;
}

double TDeviceContext::LogicalLengthToDevice(double length) const {
  // Measures a horizontal logical length; a vector ignores the origins, and hypot removes sign and
  // rotation. With an x scale of -2, a length of 3 gives 6. A different y scale has no influence.
  TDPoint v = toDevice_.ApplyVector(length, 0);
  return std::hypot(v.x, v.y);
}

// ---- attributes ----

COLORREF TDeviceContext::SetTextColor(COLORREF color) {
  COLORREF previous = state_.textColor;
  state_.textColor = color;
  return previous;
}

COLORREF TDeviceContext::SetBkColor(COLORREF color) {
  COLORREF previous = state_.bkColor;
  state_.bkColor = color;
  return previous;
}

int TDeviceContext::SetBkMode(int mode) {
  // Both valid modes are non-zero, so 0 can only mean that the mode was refused and nothing
  // changed.
  if (mode != TRANSPARENT && mode != OPAQUE) return 0;
  int previous = state_.bkMode;
  state_.bkMode = mode;
  return previous;
}

std::uint32_t TDeviceContext::SetTextAlign(std::uint32_t align) {
  std::uint32_t previous = state_.textAlign;
  state_.textAlign = align;
  return previous;
}

int TDeviceContext::SetTextCharacterExtra(int extra) {
  int previous = state_.charExtra;
  state_.charExtra = extra;
  return previous;
}

int TDeviceContext::SetROP2(int rop2) {
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) return 0;
  int previous = state_.rop2;
  state_.rop2 = rop2;
  return previous;
}

int TDeviceContext::SetPolyFillMode(int mode) {
  if (mode != ALTERNATE && mode != WINDING) return 0;
  int previous = state_.polyFillMode;
  state_.polyFillMode = mode;
  return previous;
}

int TDeviceContext::SetStretchBltMode(int mode) {
  if (mode < BLACKONWHITE || mode > HALFTONE) return 0;
  int previous = state_.stretchMode;
  state_.stretchMode = mode;
  return previous;
}

int TDeviceContext::SetArcDirection(int direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  int previous = state_.arcDirection;
  state_.arcDirection = direction;
  return previous;
}

bool TDeviceContext::SetBrushOrgEx(int x, int y, TPoint* old) {
  if (old) *old = state_.brushOrg;
  state_.brushOrg = {x, y};
  return true;
}

bool TDeviceContext::SetMiterLimit(float limit, float* old) {
  // Written as a negated comparison so that NaN is refused too. Here old is left alone on failure.
  if (!(limit >= 1.0f)) return false;
  if (old) *old = state_.miterLimit;
  state_.miterLimit = limit;
  return true;
}

bool TDeviceContext::MoveToEx(int x, int y, TPoint* old) {
  if (old) *old = state_.currentPosition;
  state_.currentPosition = {x, y};
  // Ends the figure in progress, so that later path segments start a new one at this position.
  state_.path.figureOpen = false;
  return true;
}

// Turns a pen and destination operation into the 8-bit truth table of a ternary one. Bit i holds
// the result for P in bit 2, source in bit 1 and D in bit 0 of i; the source is skipped, so it has
// no influence. R2_COPYPEN is 13, so table is 12 (binary 1100): it is set where P is 1, which
// gives bits 4 to 7, or 0xF0. R2_XORPEN gives 0x5A in the same way.
std::uint8_t Rop2ToRop3Index(int rop2) {
  // An unknown operation is treated as a plain copy of the pen, since the result has no value left
  // to signal an error.
  if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
  unsigned table = static_cast<unsigned>(rop2 - 1);  // bit (P << 1 | D)
  std::uint8_t index = 0;
  for (unsigned i = 0; i < 8; ++i) {
    unsigned p = i >> 2, d = i & 1;
    if ((table >> ((p << 1) | d)) & 1) index |= static_cast<std::uint8_t>(1u << i);
  }
  return index;
}

}  // namespace platform
