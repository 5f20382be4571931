/*
 * Creates pens and brushes, turns them back into LOGPEN and LOGBRUSH, and finds them by handle.
 * The creation functions check their arguments first, fill an object through MakePen or MakeBrush,
 * and register it last, so a refused call returns 0 and leaves nothing registered. Pattern brushes
 * made from bit rows or from a bitmap are first converted to a TBrushPattern and then pass through
 * the same size checks. MakeStockObject differs in returning the object itself rather than a
 * handle.
 */
#include "platform/gdi/pen_brush.h"

#include <algorithm>
#include <cstdlib>

#include "platform/gdi/palette.h"
#include "platform/gdi/raster_target.h"

namespace platform {

// Made by the font module.
std::shared_ptr<TGdiObject> MakeStockFont(int index);

namespace {

std::shared_ptr<TPenObject> MakePen(std::uint32_t style, int width, COLORREF color) {
  auto pen = std::make_shared<TPenObject>();
  pen->style = style;
  pen->width = width;
  pen->color = color;
  return pen;
}

std::shared_ptr<TBrushObject> MakeBrush(std::uint32_t style, COLORREF color, std::uint32_t hatch = 0) {
  auto brush = std::make_shared<TBrushObject>();
  brush->style = style;
  brush->color = color;
  brush->hatch = hatch;
  return brush;
}

}  // namespace

std::shared_ptr<TGdiObject> MakeStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH: return MakeBrush(BS_SOLID, 0xFFFFFF);
    case LTGRAY_BRUSH: return MakeBrush(BS_SOLID, 0xC0C0C0);
    case GRAY_BRUSH: return MakeBrush(BS_SOLID, 0x808080);
    case DKGRAY_BRUSH: return MakeBrush(BS_SOLID, 0x404040);
    case BLACK_BRUSH: return MakeBrush(BS_SOLID, 0x000000);
    case NULL_BRUSH: return MakeBrush(BS_NULL, 0);
    case WHITE_PEN: return MakePen(PS_SOLID, 0, 0xFFFFFF);
    case BLACK_PEN: return MakePen(PS_SOLID, 0, 0x000000);
    case NULL_PEN: return MakePen(PS_NULL, 0, 0);
    case DEFAULT_PALETTE: return MakeDefaultPalette();
    case DC_BRUSH: return MakeBrush(BS_SOLID, 0xFFFFFF);
    case DC_PEN: return MakePen(PS_SOLID, 0, 0x000000);
    case kStockDefaultBitmap: return std::make_shared<TMonoBitmap>(1, 1);
    case OEM_FIXED_FONT:
    case ANSI_FIXED_FONT:
    case ANSI_VAR_FONT:
    case SYSTEM_FONT:
    case DEVICE_DEFAULT_FONT:
    case SYSTEM_FIXED_FONT:
    case DEFAULT_GUI_FONT:
      return MakeStockFont(index);
    default: return nullptr;
  }
}

LOGPEN TPenObject::ToLogPen() const {
  LOGPEN lp{};
  // Extended pens keep type, cap and join bits in the same field; the mask leaves only the PS_*
  // line style. The width travels in x, and y stays 0.
  lp.lopnStyle = style & PS_STYLE_MASK;
  lp.lopnWidth = {width, 0};
  lp.lopnColor = color;
  return lp;
}

LOGBRUSH TBrushObject::ToLogBrush() const {
  LOGBRUSH lb{};
  lb.lbStyle = style;
  lb.lbColor = color;
  lb.lbHatch = style == BS_HATCHED ? hatch : 0;
  return lb;
}

std::shared_ptr<TPenObject> FindPen(HGDIOBJ handle) {
  std::shared_ptr<TGdiObject> o = FindGdiObject(handle);
  // Both kinds are TPenObject, whose Kind() depends on `extended`, so either must be accepted.
  // This test is also what makes the static cast below valid.
  if (!o || (o->Kind() != TGdiObjectKind::Pen && o->Kind() != TGdiObjectKind::ExtPen)) return nullptr;
  return std::static_pointer_cast<TPenObject>(o);
}

std::shared_ptr<TBrushObject> FindBrush(HGDIOBJ handle) {
  return FindGdiObjectAs<TBrushObject>(handle, TGdiObjectKind::Brush);
}

HPEN CreatePen(int style, int width, COLORREF color) {
  std::uint32_t s = static_cast<std::uint32_t>(style);
  // The unsigned conversion lets one comparison catch both ends: -1 becomes 0xFFFFFFFF and turns
  // solid, as do PS_USERSTYLE and PS_ALTERNATE, which lie above PS_INSIDEFRAME.
  if (s > PS_INSIDEFRAME) s = PS_SOLID;
  return RegisterGdiObject(MakePen(s, std::abs(width), color));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return 0;
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(std::uint32_t style, std::uint32_t width, const LOGBRUSH* brush, std::uint32_t styleCount,
                  const std::uint32_t* styles) {
  if (!brush) return 0;
  std::uint32_t kind = style & PS_STYLE_MASK;
  bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // Each mask isolates one field of `style`, and the PS_* constants of a field are numbered
  // upwards in place, so comparing with the largest one rejects undefined values.
  if ((style & PS_TYPE_MASK) > PS_GEOMETRIC || kind > PS_ALTERNATE) return 0;
  if ((style & PS_ENDCAP_MASK) > PS_ENDCAP_FLAT || (style & PS_JOIN_MASK) > PS_JOIN_MITER) return 0;
  if (!geometric && (width != 1 || brush->lbStyle != BS_SOLID)) return 0;
  if (geometric && kind == PS_ALTERNATE) return 0;
  if (kind == PS_USERSTYLE) {
    if (styleCount == 0 || styleCount > 16 || !styles) return 0;
  } else if (styleCount != 0) {
    return 0;
  }
  // The pen stores its width as an int, so anything above the largest int is refused before the
  // cast.
  if (width > 0x7FFFFFFF) return 0;
  // The complete style is stored, not just `kind`, because Geometric(), EndCap() and Join() read
  // their bits from it later.
  auto pen = MakePen(style, static_cast<int>(width), brush->lbColor);
  // EndCap() and Join() report round for pens without this flag, and Kind() uses it to tell ExtPen
  // from Pen.
  pen->extended = true;
  pen->brushStyle = brush->lbStyle;
  pen->hatch = brush->lbHatch;
  if (kind == PS_USERSTYLE) pen->userStyle.assign(styles, styles + styleCount);
  return RegisterGdiObject(pen);
}

HBRUSH CreateSolidBrush(COLORREF color) { return RegisterGdiObject(MakeBrush(BS_SOLID, color)); }

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (hatch < static_cast<int>(HS_HORIZONTAL) || hatch > static_cast<int>(HS_DIAGCROSS)) return 0;
  return RegisterGdiObject(MakeBrush(BS_HATCHED, color, static_cast<std::uint32_t>(hatch)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return 0;
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_NULL: return RegisterGdiObject(MakeBrush(BS_NULL, brush->lbColor));
    case BS_HATCHED: return CreateHatchBrush(static_cast<int>(brush->lbHatch), brush->lbColor);
    default: return 0;
  }
}

HBRUSH CreatePatternBrush(const TBrushPattern& pattern) {
  if (pattern.width <= 0 || pattern.height <= 0 || pattern.width > 256 || pattern.height > 256) return 0;
  // Readers can rely on exactly width * height pixels, so y * width + x stays inside the vector
  // for any pixel of the pattern.
  if (pattern.pixels.size() != static_cast<std::size_t>(pattern.width) * static_cast<std::size_t>(pattern.height)) {
    return 0;
  }
  auto brush = MakeBrush(BS_PATTERN, 0);
  brush->pattern = std::make_shared<TBrushPattern>(pattern);
  return RegisterGdiObject(brush);
}

HBRUSH CreateMonoPatternBrush(const std::uint8_t rows[8]) {
  TBrushPattern p;
  p.width = p.height = 8;
  p.monochrome = true;
  for (int y = 0; y < 8; ++y) {
    // Bit 7 is the leftmost pixel: a row of 0x80 becomes 1, 0, 0, 0, 0, 0, 0, 0.
    for (int x = 0; x < 8; ++x) p.pixels.push_back((rows[y] >> (7 - x)) & 1u);
  }
  return CreatePatternBrush(p);
}

HBRUSH CreatePatternBrush(HBITMAP handle) {
  std::shared_ptr<TBitmapObject> bitmap = FindBitmap(handle);
  if (!bitmap) return 0;
  TBrushPattern p;
  // Larger bitmaps are cut to their top left 256 x 256 pixels, since the pattern overload would
  // refuse them whole.
  p.width = std::min(bitmap->Width(), 256);
  p.height = std::min(bitmap->Height(), 256);
  p.monochrome = bitmap->Monochrome();
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      std::uint32_t v = bitmap->PixelValue(x, y);
      // Any nonzero value of a 1-bit bitmap becomes 1; colour values are converted to the
      // 0x00BBGGRR order that patterns hold.
      p.pixels.push_back(p.monochrome ? (v != 0 ? 1u : 0u) : PixelToColorRef(v));
    }
  }
  return CreatePatternBrush(p);
}

bool HatchPixel(std::uint32_t hatch, int x, int y) {
  // Masking also wraps negative coordinates correctly: -1 & 7 is 7, where -1 % 8 would be -1 and
  // break the pattern left of the origin.
  x &= 7;
  y &= 7;
  switch (hatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    // y grows downwards, so x == y falls from left to right and x + y == 7 rises.
    case HS_FDIAGONAL: return x == y;
    case HS_BDIAGONAL: return x + y == 7;
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
  }
}

}  // namespace platform
