// Value types, handles and constants of the device layer. Records keep the public Windows
// layouts byte for byte, since metafiles, bitmaps and the native format store them.
#pragma once

#include <cstdint>

#include "platform/rtl/types.h"

namespace platform {

// Handles of device-layer objects: 32-bit values, 0 for none.
using HGDIOBJ = std::uint32_t;
using HFONT = HGDIOBJ;
using HPEN = HGDIOBJ;
using HBRUSH = HGDIOBJ;
using HRGN = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HPALETTE = HGDIOBJ;
using HENHMETAFILE = HGDIOBJ;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

// Declared but not defined, which is enough for a pointer; code that calls methods through an HDC
// must include device_context.h.
class TDeviceContext;
using HDC = TDeviceContext*;

// Maps x to eM11 * x + eM21 * y + eDx and y to eM12 * x + eM22 * y + eDy. The defaults are the
// identity; with eM11 = 2 and eDx = 10, x = 5 becomes 20.
struct XFORM {
  float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};
static_assert(sizeof(XFORM) == 24);

// Counts UTF-16 units including the terminating zero, so a face name has at most 31.
constexpr int LF_FACESIZE = 32;

// Five 32-bit fields, eight bytes and 64 bytes of name make 92 without padding. A positive
// lfHeight asks for a cell height, a negative one for a character height; angles are in tenths of
// a degree.
struct LOGFONTW {
  std::int32_t lfHeight = 0;
  std::int32_t lfWidth = 0;
  std::int32_t lfEscapement = 0;
  std::int32_t lfOrientation = 0;
  std::int32_t lfWeight = 0;
  Byte lfItalic = 0;
  Byte lfUnderline = 0;
  Byte lfStrikeOut = 0;
  Byte lfCharSet = 0;
  Byte lfOutPrecision = 0;
  Byte lfClipPrecision = 0;
  Byte lfQuality = 0;
  Byte lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};
};
static_assert(sizeof(LOGFONTW) == 92);

// The fields take 57 bytes and alignment adds 3. Nothing is initialised by default, so whoever
// fills the record must set every field.
struct TEXTMETRICW {
  std::int32_t tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading;
  std::int32_t tmAveCharWidth, tmMaxCharWidth, tmWeight, tmOverhang;
  std::int32_t tmDigitizedAspectX, tmDigitizedAspectY;
  char16_t tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar;
  Byte tmItalic, tmUnderlined, tmStruckOut, tmPitchAndFamily, tmCharSet;
};
static_assert(sizeof(TEXTMETRICW) == 60);

struct PANOSE {
  Byte bFamilyType, bSerifStyle, bWeight, bProportion, bContrast, bStrokeVariation, bArmStyle, bLetterform,
      bMidline, bXHeight;
};

// The fixed part is 216 bytes; the four name fields are byte offsets from the start of the
// record to UTF-16 strings stored after it.
struct OUTLINETEXTMETRICW {
  std::uint32_t otmSize;
  TEXTMETRICW otmTextMetrics;
  // Together with PANOSE this fixes the offsets: filler at 64, PANOSE at 65 to 74, one byte of
  // padding, then otmfsSelection at 76.
  Byte otmFiller;
  PANOSE otmPanoseNumber;
  std::uint32_t otmfsSelection;
  std::uint32_t otmfsType;
  std::int32_t otmsCharSlopeRise;
  std::int32_t otmsCharSlopeRun;
  std::int32_t otmItalicAngle;  // tenths of a degree, negative for a forward slant
  std::uint32_t otmEMSquare;
  std::int32_t otmAscent;
  std::int32_t otmDescent;
  std::uint32_t otmLineGap;
  std::uint32_t otmsCapEmHeight;
  std::uint32_t otmsXHeight;
  TRect otmrcFontBox;
  std::int32_t otmMacAscent;
  std::int32_t otmMacDescent;
  std::uint32_t otmMacLineGap;
  std::uint32_t otmusMinimumPPEM;
  TPoint otmptSubscriptSize;
  TPoint otmptSubscriptOffset;
  TPoint otmptSuperscriptSize;
  TPoint otmptSuperscriptOffset;
  std::uint32_t otmsStrikeoutSize;
  std::int32_t otmsStrikeoutPosition;
  std::int32_t otmsUnderscoreSize;
  std::int32_t otmsUnderscorePosition;
  std::uint32_t otmpFamilyName;
  std::uint32_t otmpFaceName;
  std::uint32_t otmpStyleName;
  std::uint32_t otmpFullName;
};
// Holds for 32- and 64-bit builds alike because the name fields are 32-bit offsets, not pointers.
static_assert(sizeof(OUTLINETEXTMETRICW) == 216);

// Character placement results: the caller points the arrays at storage of the text's length
// (lpGlyphs: nGlyphs entries, nGlyphs set by the caller to the room and by the call to the count).
struct GCP_RESULTSW {
  // The size varies with the pointer width (36 bytes with 4-byte pointers, 64 with 8-byte ones),
  // so this record is for calls in memory and not for storage.
  std::uint32_t lStructSize = sizeof(GCP_RESULTSW);
  char16_t* lpOutString = nullptr;
  std::uint32_t* lpOrder = nullptr;  // logical index -> visual position
  std::int32_t* lpDx = nullptr;      // advances in visual order
  std::int32_t* lpCaretPos = nullptr;
  char* lpClass = nullptr;           // GCPCLASS_* per character
  char16_t* lpGlyphs = nullptr;
  std::uint32_t nGlyphs = 0;
  std::int32_t nMaxFit = 0;
};

constexpr char GCPCLASS_LATIN = 1;
constexpr char GCPCLASS_HEBREW = 2;
// Same value as GCPCLASS_HEBREW: both mean right-to-left text, and a switch cannot have a case for
// each.
constexpr char GCPCLASS_ARABIC = 2;
constexpr char GCPCLASS_NEUTRAL = 3;
constexpr char GCPCLASS_LOCALNUMBER = 4;
constexpr char GCPCLASS_LATINNUMBER = 5;
constexpr char GCPCLASS_LATINNUMERICTERMINATOR = 6;
constexpr char GCPCLASS_LATINNUMERICSEPARATOR = 7;
constexpr char GCPCLASS_NUMERICSEPARATOR = 8;

constexpr std::uint32_t GCP_DBCS = 0x0001;
constexpr std::uint32_t GCP_REORDER = 0x0002;
constexpr std::uint32_t GCP_USEKERNING = 0x0008;
constexpr std::uint32_t GCP_GLYPHSHAPE = 0x0010;
constexpr std::uint32_t GCP_LIGATE = 0x0020;
constexpr std::uint32_t GCP_DIACRITIC = 0x0100;
constexpr std::uint32_t GCP_KASHIDA = 0x0400;

#pragma pack(push, 2)
// Packing to 2 bytes puts bfSize at offset 2. With natural alignment it would move to 4 and the
// record would grow to 16 bytes, no longer matching the file.
struct BITMAPFILEHEADER {
  Word bfType;  // "BM"
  std::uint32_t bfSize;
  Word bfReserved1;
  Word bfReserved2;
  std::uint32_t bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);

// The older header, told apart from BITMAPINFOHEADER by the size in its first field. Its width and
// height are unsigned 16-bit values, so it cannot express top-down rows.
struct BITMAPCOREHEADER {
  std::uint32_t bcSize;
  Word bcWidth;
  Word bcHeight;
  Word bcPlanes;
  Word bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12);

struct BITMAPINFOHEADER {
  // Readers use this size to tell header kinds apart; GetDIBits refuses a value below 40.
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // negative: rows top-down
  Word biPlanes = 1;
  Word biBitCount = 0;
  std::uint32_t biCompression = 0;
  // May be 0 for BI_RGB, where the size follows from width, depth and height.
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

// Blue comes first, the reverse of PALETTEENTRY and of the bytes of a COLORREF in little-endian
// memory; copying between them must swap red and blue.
struct RGBQUAD {
  Byte rgbBlue, rgbGreen, rgbRed, rgbReserved;
};

// BITMAPINFO: the header followed by the colour table.
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Stands for a table of variable length, so sizeof(BITMAPINFO) is not the real size: 256 colours
  // need 40 + 256 * 4 = 1064 bytes.
  RGBQUAD bmiColors[1];
};

constexpr std::uint32_t BI_RGB = 0;
constexpr std::uint32_t BI_RLE8 = 1;
constexpr std::uint32_t BI_RLE4 = 2;
// Colour masks, 32 bits each, say which bits of a pixel hold red, green and blue.
constexpr std::uint32_t BI_BITFIELDS = 3;
constexpr std::uint32_t BI_JPEG = 4;
constexpr std::uint32_t BI_PNG = 5;
constexpr std::uint32_t DIB_RGB_COLORS = 0;
// The table holds 16-bit palette indexes instead of RGBQUADs, so 256 entries take 512 bytes, not
// 1024.
constexpr std::uint32_t DIB_PAL_COLORS = 1;

struct PALETTEENTRY {
  Byte peRed, peGreen, peBlue, peFlags;
};

// The pen width is in lopnWidth.x; y is not used.
struct LOGPEN {
  std::uint32_t lopnStyle;
  TPoint lopnWidth;
  COLORREF lopnColor;
};

// lbStyle decides how the rest is read: lbHatch is an HS_ value for BS_HATCHED and has no meaning
// for BS_SOLID.
struct LOGBRUSH {
  std::uint32_t lbStyle;
  COLORREF lbColor;
  std::uint32_t lbHatch;
};

// Map modes.
constexpr int MM_TEXT = 1;
constexpr int MM_LOMETRIC = 2;
constexpr int MM_HIMETRIC = 3;
constexpr int MM_LOENGLISH = 4;
constexpr int MM_HIENGLISH = 5;
constexpr int MM_TWIPS = 6;
// This mode and the next scale by the window and viewport extents; this one keeps x and y units
// equal, while MM_ANISOTROPIC lets them differ.
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Graphics modes and world-transform modification.
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
constexpr int MWT_IDENTITY = 1;
// The given matrix acts before the current one, with MWT_RIGHTMULTIPLY after it. Scaling by 2 over
// a current shift of 10 takes 5 to 5 * 2 + 10 = 20 on the left, but to (5 + 10) * 2 = 30 on the
// right.
constexpr int MWT_LEFTMULTIPLY = 2;
constexpr int MWT_RIGHTMULTIPLY = 3;

// Background modes, polygon fill modes, stretch modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr int ALTERNATE = 1;
// Fills where the edges' directions do not cancel out; ALTERNATE fills where a ray crosses an odd
// number of edges, leaving the middle of a five-pointed star empty.
constexpr int WINDING = 2;
constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// Text alignment.
constexpr std::uint32_t TA_NOUPDATECP = 0;
constexpr std::uint32_t TA_UPDATECP = 1;
constexpr std::uint32_t TA_LEFT = 0;
constexpr std::uint32_t TA_RIGHT = 2;
// Contains the TA_RIGHT bit, so testing align & TA_RIGHT also catches centred text. Mask with
// TA_CENTER and compare; TA_BASELINE contains TA_BOTTOM in the same way.
constexpr std::uint32_t TA_CENTER = 6;
constexpr std::uint32_t TA_TOP = 0;
constexpr std::uint32_t TA_BOTTOM = 8;
constexpr std::uint32_t TA_BASELINE = 24;
constexpr std::uint32_t TA_RTLREADING = 256;

// ExtTextOut options.
constexpr std::uint32_t ETO_OPAQUE = 0x0002;
constexpr std::uint32_t ETO_CLIPPED = 0x0004;
constexpr std::uint32_t ETO_GLYPH_INDEX = 0x0010;
constexpr std::uint32_t ETO_RTLREADING = 0x0080;
constexpr std::uint32_t ETO_IGNORELANGUAGE = 0x1000;
// The distance array holds x and y pairs, so it needs twice as many entries as the text.
constexpr std::uint32_t ETO_PDY = 0x2000;

// DrawText formats.
constexpr std::uint32_t DT_LEFT = 0x0000;
constexpr std::uint32_t DT_CENTER = 0x0001;
constexpr std::uint32_t DT_RIGHT = 0x0002;
constexpr std::uint32_t DT_VCENTER = 0x0004;
constexpr std::uint32_t DT_BOTTOM = 0x0008;
constexpr std::uint32_t DT_WORDBREAK = 0x0010;
constexpr std::uint32_t DT_SINGLELINE = 0x0020;
constexpr std::uint32_t DT_EXPANDTABS = 0x0040;
constexpr std::uint32_t DT_NOCLIP = 0x0100;
// Measures the text and adjusts the rectangle instead of drawing.
constexpr std::uint32_t DT_CALCRECT = 0x0400;
constexpr std::uint32_t DT_NOPREFIX = 0x0800;
constexpr std::uint32_t DT_EDITCONTROL = 0x2000;
constexpr std::uint32_t DT_END_ELLIPSIS = 0x8000;

// Binary raster operations (pen modes).
constexpr int R2_BLACK = 1;
// A code minus 1 is a truth table whose bits 0 to 3 give the result for pen and destination 00,
// 01, 10 and 11. R2_XORPEN: 7 - 1 = 0110, set where the two differ.
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_MASKNOTPEN = 3;
constexpr int R2_NOTCOPYPEN = 4;
constexpr int R2_MASKPENNOT = 5;
constexpr int R2_NOT = 6;
constexpr int R2_XORPEN = 7;
constexpr int R2_NOTMASKPEN = 8;
constexpr int R2_MASKPEN = 9;
constexpr int R2_NOTXORPEN = 10;
constexpr int R2_NOP = 11;
constexpr int R2_MERGENOTPEN = 12;
constexpr int R2_COPYPEN = 13;
constexpr int R2_MERGEPENNOT = 14;
constexpr int R2_MERGEPEN = 15;
constexpr int R2_WHITE = 16;

// Ternary raster operations used by name.
constexpr std::uint32_t SRCCOPY = 0x00CC0020;
// Bits 16 to 23 are a truth table built from pattern 0xF0, source 0xCC and destination 0xAA. Here
// 0xCC | 0xAA = 0xEE; PATINVERT has 0xF0 ^ 0xAA = 0x5A.
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;
constexpr std::uint32_t SRCERASE = 0x00440328;
constexpr std::uint32_t NOTSRCCOPY = 0x00330008;
constexpr std::uint32_t NOTSRCERASE = 0x001100A6;
constexpr std::uint32_t MERGECOPY = 0x00C000CA;
constexpr std::uint32_t MERGEPAINT = 0x00BB0226;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t PATPAINT = 0x00FB0A09;
constexpr std::uint32_t PATINVERT = 0x005A0049;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;

// Pen styles.
constexpr std::uint32_t PS_SOLID = 0;
constexpr std::uint32_t PS_DASH = 1;
constexpr std::uint32_t PS_DOT = 2;
constexpr std::uint32_t PS_DASHDOT = 3;
constexpr std::uint32_t PS_DASHDOTDOT = 4;
constexpr std::uint32_t PS_NULL = 5;
constexpr std::uint32_t PS_INSIDEFRAME = 6;
constexpr std::uint32_t PS_USERSTYLE = 7;
constexpr std::uint32_t PS_ALTERNATE = 8;
// A style combines one value from each group. The groups' zero values cannot be tested with a
// plain &, so mask first and compare: 0x00010201 is geometric, flat-capped and dashed.
constexpr std::uint32_t PS_STYLE_MASK = 0x0000000F;
constexpr std::uint32_t PS_ENDCAP_ROUND = 0x00000000;
constexpr std::uint32_t PS_ENDCAP_SQUARE = 0x00000100;
constexpr std::uint32_t PS_ENDCAP_FLAT = 0x00000200;
constexpr std::uint32_t PS_ENDCAP_MASK = 0x00000F00;
constexpr std::uint32_t PS_JOIN_ROUND = 0x00000000;
constexpr std::uint32_t PS_JOIN_BEVEL = 0x00001000;
constexpr std::uint32_t PS_JOIN_MITER = 0x00002000;
constexpr std::uint32_t PS_JOIN_MASK = 0x0000F000;
constexpr std::uint32_t PS_COSMETIC = 0x00000000;
constexpr std::uint32_t PS_GEOMETRIC = 0x00010000;
constexpr std::uint32_t PS_TYPE_MASK = 0x000F0000;

// Brush styles and hatches.
constexpr std::uint32_t BS_SOLID = 0;
constexpr std::uint32_t BS_NULL = 1;
constexpr std::uint32_t BS_HATCHED = 2;
constexpr std::uint32_t BS_PATTERN = 3;
constexpr std::uint32_t BS_DIBPATTERN = 5;
constexpr std::uint32_t BS_DIBPATTERNPT = 6;
constexpr std::uint32_t HS_HORIZONTAL = 0;
constexpr std::uint32_t HS_VERTICAL = 1;
constexpr std::uint32_t HS_FDIAGONAL = 2;
constexpr std::uint32_t HS_BDIAGONAL = 3;
constexpr std::uint32_t HS_CROSS = 4;
constexpr std::uint32_t HS_DIAGCROSS = 5;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
// Index 9 is unassigned, and GetStockObject returns 0 for it.
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int DEFAULT_PALETTE = 15;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;
constexpr int DC_BRUSH = 18;
// GetStockObject takes this as its upper bound, so a higher index also needs that check raised;
// stock handles leave room for indexes below 32.
constexpr int DC_PEN = 19;

// Region results and combine modes.
constexpr int RGN_ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;
// Combine modes reuse the numbers of the region results above: RGN_AND equals NULLREGION, so a
// result must not be passed on as a mode.
constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

// Device capabilities.
constexpr int DRIVERVERSION = 0;
constexpr int TECHNOLOGY = 2;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int PHYSICALOFFSETX = 112;
constexpr int PHYSICALOFFSETY = 113;
// A value of TECHNOLOGY, not a DrawText format despite the prefix; DT_RASPRINTER has the same
// number as DT_RIGHT.
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
constexpr int DT_METAFILE = 5;
// The RC_ values are bits of the RASTERCAPS answer and are tested with &.
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_DIBTODEV = 0x0200;
constexpr int RC_STRETCHBLT = 0x0800;
constexpr int RC_STRETCHDIB = 0x2000;

// Font weights, charsets are in platform/rtl/charset.h.
constexpr int FW_DONTCARE = 0;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr Byte DEFAULT_PITCH = 0;
constexpr Byte FIXED_PITCH = 1;
constexpr Byte VARIABLE_PITCH = 2;
constexpr Byte FF_DONTCARE = 0x00;
// The family sits in the high four bits and the pitch in the low ones, so FF_SWISS |
// VARIABLE_PITCH is 0x22.
constexpr Byte FF_ROMAN = 0x10;
constexpr Byte FF_SWISS = 0x20;
constexpr Byte FF_MODERN = 0x30;
constexpr Byte FF_SCRIPT = 0x40;
constexpr Byte FF_DECORATIVE = 0x50;
constexpr Byte OUT_DEFAULT_PRECIS = 0;
constexpr Byte OUT_TT_ONLY_PRECIS = 7;
constexpr Byte TMPF_FIXED_PITCH = 0x01;  // set for variable-pitch fonts
constexpr Byte TMPF_VECTOR = 0x02;
constexpr Byte TMPF_TRUETYPE = 0x04;
constexpr Byte TMPF_DEVICE = 0x08;

constexpr std::uint32_t GDI_ERROR = 0xFFFFFFFF;
// Cannot clash with a real colour in 0x00BBGGRR form, whose top byte is 0.
constexpr std::uint32_t CLR_INVALID = 0xFFFFFFFF;

// Drops the top byte without looking anything up: 0xFF000005 becomes 0x00000005.
constexpr COLORREF ColorRef(TColor color) { return static_cast<COLORREF>(color) & 0x00FFFFFFu; }

}  // namespace platform
