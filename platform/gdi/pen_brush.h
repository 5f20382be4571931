// Pens and brushes: the objects behind HPEN and HBRUSH, their creation functions and the stock
// pens and brushes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/gdi_types.h"

namespace platform {

class TBitmapObject;

// EXTLOGPEN as metafiles store it (32-bit hatch field), followed by elpNumEntries style entries.
struct EXTLOGPEN {
  std::uint32_t elpPenStyle;
  std::uint32_t elpWidth;
  std::uint32_t elpBrushStyle;
  COLORREF elpColor;
  std::uint32_t elpHatch;
  std::uint32_t elpNumEntries;
  std::uint32_t elpStyleEntry[1];
};

class TPenObject : public TGdiObject {
 public:
  TGdiObjectKind Kind() const override { return extended ? TGdiObjectKind::ExtPen : TGdiObjectKind::Pen; }

  // PS_* style; for extended pens also the type (PS_GEOMETRIC), end cap and join bits.
  std::uint32_t style = PS_SOLID;
  // Width in logical units; 0 draws one pixel wide.
  int width = 0;
  COLORREF color = 0;
  // Made by ExtCreatePen (reports EXTLOGPEN, keeps caps, joins and user styles).
  bool extended = false;
  // Dash and gap lengths of PS_USERSTYLE pens (pixels for cosmetic pens, logical units else).
  std::vector<std::uint32_t> userStyle;
  // Brush style and hatch of extended pens (only solid colours are drawn).
  std::uint32_t brushStyle = BS_SOLID;
  std::uint32_t hatch = 0;

  std::uint32_t StyleKind() const { return style & PS_STYLE_MASK; }
  bool Geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
  bool Null() const { return StyleKind() == PS_NULL; }
  std::uint32_t EndCap() const { return extended ? style & PS_ENDCAP_MASK : PS_ENDCAP_ROUND; }
  std::uint32_t Join() const { return extended ? style & PS_JOIN_MASK : PS_JOIN_ROUND; }
  LOGPEN ToLogPen() const;
};

// The pixels of a pattern brush. Monochrome patterns hold 0 or 1 per pixel (0 is drawn in the
// text colour, 1 in the background colour); colour patterns hold 0x00BBGGRR values.
struct TBrushPattern {
  int width = 0;
  int height = 0;
  bool monochrome = false;
  std::vector<std::uint32_t> pixels;  // row by row, top row first
};

class TBrushObject : public TGdiObject {
 public:
  TGdiObjectKind Kind() const override { return TGdiObjectKind::Brush; }

  std::uint32_t style = BS_SOLID;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN
  COLORREF color = 0;
  std::uint32_t hatch = 0;  // HS_* for BS_HATCHED
  std::shared_ptr<const TBrushPattern> pattern;

  LOGBRUSH ToLogBrush() const;
};

// The pen or brush behind a handle, or null.
std::shared_ptr<TPenObject> FindPen(HGDIOBJ handle);
std::shared_ptr<TBrushObject> FindBrush(HGDIOBJ handle);

// PS_SOLID .. PS_INSIDEFRAME; other styles give a solid pen. A negative width counts as positive.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
// Cosmetic pens must be 1 wide with a solid brush; PS_USERSTYLE needs 1..16 entries, the other
// styles none; PS_ALTERNATE is cosmetic only. 0 when the arguments are invalid.
HPEN ExtCreatePen(std::uint32_t style, std::uint32_t width, const LOGBRUSH* brush, std::uint32_t styleCount,
                  const std::uint32_t* styles);
HBRUSH CreateSolidBrush(COLORREF color);
// HS_HORIZONTAL .. HS_DIAGCROSS; 0 for other values.
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// BS_SOLID, BS_NULL (BS_HOLLOW), BS_HATCHED; 0 for others (patterns need pixels).
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
// A pattern brush from pixels (at most 256 x 256, copied); 0 for an empty or malformed pattern.
HBRUSH CreatePatternBrush(const TBrushPattern& pattern);
// A monochrome 8x8 pattern from eight rows of bits, most significant bit left (the form of
// CreateBitmap(8, 8, 1, 1, ...) bits used for shading).
HBRUSH CreateMonoPatternBrush(const std::uint8_t rows[8]);
// A pattern brush from a bitmap's pixels (1-bit bitmaps give monochrome patterns).
HBRUSH CreatePatternBrush(HBITMAP bitmap);

// The 8x8 hatch pattern: true where the hatch line is drawn (x, y taken modulo 8).
bool HatchPixel(std::uint32_t hatch, int x, int y);

}  // namespace platform
