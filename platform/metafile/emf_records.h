// Enhanced-metafile records laid out byte for byte as the EMF format stores them: little-endian,
// every record 4-byte aligned, starting with its type and its size in bytes.
//
// Each struct holds a record's fixed part. Variable parts (points, strings, bitmaps, region
// data, palette entries) follow inside the same record, either right after the fixed part or at
// the byte offsets (from the record start) that the fixed part gives. Read them through the
// checked views of emf_views.h, never by indexing past a struct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/gdi/gdi_types.h"
#include "platform/gdi/region.h"

namespace platform {

// Geometry as stored in records: 32-bit rectangles (inclusive on every side for bounds and
// frames), points and sizes; 16-bit points for the *16 records.
using RECTL = TRect;
using POINTL = TPoint;
using SIZEL = TSize;
struct POINTS {
  std::int16_t x = 0;
  std::int16_t y = 0;
};
static_assert(sizeof(RECTL) == 16 && sizeof(POINTL) == 8 && sizeof(SIZEL) == 8 && sizeof(POINTS) == 4);

// ---- record types ----

constexpr std::uint32_t EMR_HEADER = 1;
constexpr std::uint32_t EMR_POLYBEZIER = 2;
constexpr std::uint32_t EMR_POLYGON = 3;
constexpr std::uint32_t EMR_POLYLINE = 4;
constexpr std::uint32_t EMR_POLYBEZIERTO = 5;
constexpr std::uint32_t EMR_POLYLINETO = 6;
constexpr std::uint32_t EMR_POLYPOLYLINE = 7;
constexpr std::uint32_t EMR_POLYPOLYGON = 8;
constexpr std::uint32_t EMR_SETWINDOWEXTEX = 9;
constexpr std::uint32_t EMR_SETWINDOWORGEX = 10;
constexpr std::uint32_t EMR_SETVIEWPORTEXTEX = 11;
constexpr std::uint32_t EMR_SETVIEWPORTORGEX = 12;
constexpr std::uint32_t EMR_SETBRUSHORGEX = 13;
constexpr std::uint32_t EMR_EOF = 14;
constexpr std::uint32_t EMR_SETPIXELV = 15;
constexpr std::uint32_t EMR_SETMAPPERFLAGS = 16;
constexpr std::uint32_t EMR_SETMAPMODE = 17;
constexpr std::uint32_t EMR_SETBKMODE = 18;
constexpr std::uint32_t EMR_SETPOLYFILLMODE = 19;
constexpr std::uint32_t EMR_SETROP2 = 20;
constexpr std::uint32_t EMR_SETSTRETCHBLTMODE = 21;
constexpr std::uint32_t EMR_SETTEXTALIGN = 22;
constexpr std::uint32_t EMR_SETCOLORADJUSTMENT = 23;
constexpr std::uint32_t EMR_SETTEXTCOLOR = 24;
constexpr std::uint32_t EMR_SETBKCOLOR = 25;
constexpr std::uint32_t EMR_OFFSETCLIPRGN = 26;
constexpr std::uint32_t EMR_MOVETOEX = 27;
constexpr std::uint32_t EMR_SETMETARGN = 28;
constexpr std::uint32_t EMR_EXCLUDECLIPRECT = 29;
constexpr std::uint32_t EMR_INTERSECTCLIPRECT = 30;
constexpr std::uint32_t EMR_SCALEVIEWPORTEXTEX = 31;
constexpr std::uint32_t EMR_SCALEWINDOWEXTEX = 32;
constexpr std::uint32_t EMR_SAVEDC = 33;
constexpr std::uint32_t EMR_RESTOREDC = 34;
constexpr std::uint32_t EMR_SETWORLDTRANSFORM = 35;
constexpr std::uint32_t EMR_MODIFYWORLDTRANSFORM = 36;
constexpr std::uint32_t EMR_SELECTOBJECT = 37;
constexpr std::uint32_t EMR_CREATEPEN = 38;
constexpr std::uint32_t EMR_CREATEBRUSHINDIRECT = 39;
constexpr std::uint32_t EMR_DELETEOBJECT = 40;
constexpr std::uint32_t EMR_ANGLEARC = 41;
constexpr std::uint32_t EMR_ELLIPSE = 42;
constexpr std::uint32_t EMR_RECTANGLE = 43;
constexpr std::uint32_t EMR_ROUNDRECT = 44;
constexpr std::uint32_t EMR_ARC = 45;
constexpr std::uint32_t EMR_CHORD = 46;
constexpr std::uint32_t EMR_PIE = 47;
constexpr std::uint32_t EMR_SELECTPALETTE = 48;
constexpr std::uint32_t EMR_CREATEPALETTE = 49;
constexpr std::uint32_t EMR_SETPALETTEENTRIES = 50;
constexpr std::uint32_t EMR_RESIZEPALETTE = 51;
constexpr std::uint32_t EMR_REALIZEPALETTE = 52;
constexpr std::uint32_t EMR_EXTFLOODFILL = 53;
constexpr std::uint32_t EMR_LINETO = 54;
constexpr std::uint32_t EMR_ARCTO = 55;
constexpr std::uint32_t EMR_POLYDRAW = 56;
constexpr std::uint32_t EMR_SETARCDIRECTION = 57;
constexpr std::uint32_t EMR_SETMITERLIMIT = 58;
constexpr std::uint32_t EMR_BEGINPATH = 59;
constexpr std::uint32_t EMR_ENDPATH = 60;
constexpr std::uint32_t EMR_CLOSEFIGURE = 61;
constexpr std::uint32_t EMR_FILLPATH = 62;
constexpr std::uint32_t EMR_STROKEANDFILLPATH = 63;
constexpr std::uint32_t EMR_STROKEPATH = 64;
constexpr std::uint32_t EMR_FLATTENPATH = 65;
constexpr std::uint32_t EMR_WIDENPATH = 66;
constexpr std::uint32_t EMR_SELECTCLIPPATH = 67;
constexpr std::uint32_t EMR_ABORTPATH = 68;
constexpr std::uint32_t EMR_RESERVED_69 = 69;  // no record has this number
constexpr std::uint32_t EMR_GDICOMMENT = 70;
constexpr std::uint32_t EMR_FILLRGN = 71;
constexpr std::uint32_t EMR_FRAMERGN = 72;
constexpr std::uint32_t EMR_INVERTRGN = 73;
constexpr std::uint32_t EMR_PAINTRGN = 74;
constexpr std::uint32_t EMR_EXTSELECTCLIPRGN = 75;
constexpr std::uint32_t EMR_BITBLT = 76;
constexpr std::uint32_t EMR_STRETCHBLT = 77;
constexpr std::uint32_t EMR_MASKBLT = 78;
constexpr std::uint32_t EMR_PLGBLT = 79;
constexpr std::uint32_t EMR_SETDIBITSTODEVICE = 80;
constexpr std::uint32_t EMR_STRETCHDIBITS = 81;
constexpr std::uint32_t EMR_EXTCREATEFONTINDIRECTW = 82;
constexpr std::uint32_t EMR_EXTTEXTOUTA = 83;
constexpr std::uint32_t EMR_EXTTEXTOUTW = 84;
constexpr std::uint32_t EMR_POLYBEZIER16 = 85;
constexpr std::uint32_t EMR_POLYGON16 = 86;
constexpr std::uint32_t EMR_POLYLINE16 = 87;
constexpr std::uint32_t EMR_POLYBEZIERTO16 = 88;
constexpr std::uint32_t EMR_POLYLINETO16 = 89;
constexpr std::uint32_t EMR_POLYPOLYLINE16 = 90;
constexpr std::uint32_t EMR_POLYPOLYGON16 = 91;
constexpr std::uint32_t EMR_POLYDRAW16 = 92;
constexpr std::uint32_t EMR_CREATEMONOBRUSH = 93;
constexpr std::uint32_t EMR_CREATEDIBPATTERNBRUSHPT = 94;
constexpr std::uint32_t EMR_EXTCREATEPEN = 95;
constexpr std::uint32_t EMR_POLYTEXTOUTA = 96;
constexpr std::uint32_t EMR_POLYTEXTOUTW = 97;
constexpr std::uint32_t EMR_SETICMMODE = 98;
constexpr std::uint32_t EMR_CREATECOLORSPACE = 99;
constexpr std::uint32_t EMR_SETCOLORSPACE = 100;
constexpr std::uint32_t EMR_DELETECOLORSPACE = 101;
constexpr std::uint32_t EMR_GLSRECORD = 102;
constexpr std::uint32_t EMR_GLSBOUNDEDRECORD = 103;
constexpr std::uint32_t EMR_PIXELFORMAT = 104;
constexpr std::uint32_t EMR_DRAWESCAPE = 105;
constexpr std::uint32_t EMR_EXTESCAPE = 106;
constexpr std::uint32_t EMR_RESERVED_107 = 107;  // no record has this number
constexpr std::uint32_t EMR_SMALLTEXTOUT = 108;
constexpr std::uint32_t EMR_FORCEUFIMAPPING = 109;
constexpr std::uint32_t EMR_NAMEDESCAPE = 110;
constexpr std::uint32_t EMR_COLORCORRECTPALETTE = 111;
constexpr std::uint32_t EMR_SETICMPROFILEA = 112;
constexpr std::uint32_t EMR_SETICMPROFILEW = 113;
constexpr std::uint32_t EMR_ALPHABLEND = 114;
constexpr std::uint32_t EMR_SETLAYOUT = 115;
constexpr std::uint32_t EMR_TRANSPARENTBLT = 116;
constexpr std::uint32_t EMR_RESERVED_117 = 117;  // no record has this number
constexpr std::uint32_t EMR_GRADIENTFILL = 118;
constexpr std::uint32_t EMR_SETLINKEDUFIS = 119;
constexpr std::uint32_t EMR_SETTEXTJUSTIFICATION = 120;
constexpr std::uint32_t EMR_COLORMATCHTOTARGETW = 121;
constexpr std::uint32_t EMR_CREATECOLORSPACEW = 122;
constexpr std::uint32_t EMR_MAX = 122;

// "EMR_RECTANGLE" for 43, "EMR_UNKNOWN" for numbers outside 1..122 and the reserved ones.
std::string_view EmfRecordName(std::uint32_t type);

// ---- header ----

constexpr std::uint32_t ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
constexpr std::uint32_t ENHMETA_VERSION = 0x10000;

// Object indices in SELECTOBJECT/DELETEOBJECT with the top bit set name stock objects
// (WHITE_BRUSH 0 ... DC_PEN 19); index 0 stands for the metafile itself.
constexpr std::uint32_t ENHMETA_STOCK_OBJECT = 0x80000000u;
constexpr bool IsEmfStockObject(std::uint32_t ih) { return (ih & ENHMETA_STOCK_OBJECT) != 0; }
constexpr std::uint32_t EmfStockObject(int stockIndex) {
  return ENHMETA_STOCK_OBJECT | static_cast<std::uint32_t>(stockIndex);
}

struct EMR {
  std::uint32_t iType = 0;
  std::uint32_t nSize = 0;  // bytes of the whole record, a multiple of 4
};
static_assert(sizeof(EMR) == 8);

// The header record. The first 88 bytes are always there; cbPixelFormat..bOpenGL are present
// when the header is at least 100 bytes, szlMicrometers when at least 108 (a description that
// starts earlier cuts the header short).
struct ENHMETAHEADER {
  EMR emr;
  RECTL rclBounds;       // device pixels drawn, inclusive; 0,0,-1,-1 when nothing was drawn
  RECTL rclFrame;        // picture frame in 0.01 mm, inclusive
  std::uint32_t dSignature = ENHMETA_SIGNATURE;
  std::uint32_t nVersion = ENHMETA_VERSION;
  std::uint32_t nBytes = 0;    // size of the whole metafile
  std::uint32_t nRecords = 0;  // records including header and EOF
  Word nHandles = 0;           // highest object index + 1 (index 0 is the metafile)
  Word sReserved = 0;
  std::uint32_t nDescription = 0;    // UTF-16 units of the description, 0 for none
  std::uint32_t offDescription = 0;  // from the record start
  std::uint32_t nPalEntries = 0;     // entries of the palette in the EOF record
  SIZEL szlDevice;                   // reference device in pixels
  SIZEL szlMillimeters;              // reference device in millimetres
  std::uint32_t cbPixelFormat = 0;
  std::uint32_t offPixelFormat = 0;
  std::uint32_t bOpenGL = 0;
  SIZEL szlMicrometers;  // reference device in micrometres
};
constexpr std::uint32_t kEmfHeaderBaseSize = 88;
constexpr std::uint32_t kEmfHeaderExtension1Size = 100;
static_assert(sizeof(ENHMETAHEADER) == 108);
static_assert(offsetof(ENHMETAHEADER, dSignature) == 40 && offsetof(ENHMETAHEADER, nHandles) == 56 &&
              offsetof(ENHMETAHEADER, szlDevice) == 72 && offsetof(ENHMETAHEADER, cbPixelFormat) == 88 &&
              offsetof(ENHMETAHEADER, szlMicrometers) == 100);

// ---- records of the fixed-size kinds ----

// Records that are only the type and size: SAVEDC, REALIZEPALETTE, SETMETARGN, BEGINPATH,
// ENDPATH, CLOSEFIGURE, FLATTENPATH, WIDENPATH, ABORTPATH.
struct EMRABORTPATH {
  EMR emr;
};
using EMRSAVEDC = EMRABORTPATH;
using EMRREALIZEPALETTE = EMRABORTPATH;
using EMRSETMETARGN = EMRABORTPATH;
using EMRBEGINPATH = EMRABORTPATH;
using EMRENDPATH = EMRABORTPATH;
using EMRCLOSEFIGURE = EMRABORTPATH;
using EMRFLATTENPATH = EMRABORTPATH;
using EMRWIDENPATH = EMRABORTPATH;
static_assert(sizeof(EMRABORTPATH) == 8);

// Records of one mode value: SETMAPMODE, SETBKMODE, SETPOLYFILLMODE, SETROP2,
// SETSTRETCHBLTMODE, SETTEXTALIGN, SETICMMODE, SETLAYOUT, SELECTCLIPPATH.
struct EMRSELECTCLIPPATH {
  EMR emr;
  std::uint32_t iMode = 0;
};
using EMRSETMAPMODE = EMRSELECTCLIPPATH;
using EMRSETBKMODE = EMRSELECTCLIPPATH;
using EMRSETPOLYFILLMODE = EMRSELECTCLIPPATH;
using EMRSETROP2 = EMRSELECTCLIPPATH;
using EMRSETSTRETCHBLTMODE = EMRSELECTCLIPPATH;
using EMRSETTEXTALIGN = EMRSELECTCLIPPATH;
using EMRSETICMMODE = EMRSELECTCLIPPATH;
using EMRSETLAYOUT = EMRSELECTCLIPPATH;
static_assert(sizeof(EMRSELECTCLIPPATH) == 12);

struct EMRSETTEXTCOLOR {
  EMR emr;
  COLORREF crColor = 0;
};
using EMRSETBKCOLOR = EMRSETTEXTCOLOR;
static_assert(sizeof(EMRSETTEXTCOLOR) == 12);

struct EMRSETMAPPERFLAGS {
  EMR emr;
  std::uint32_t dwFlags = 0;
};
static_assert(sizeof(EMRSETMAPPERFLAGS) == 12);

struct EMRSETARCDIRECTION {
  EMR emr;
  std::uint32_t iArcDirection = 0;
};
static_assert(sizeof(EMRSETARCDIRECTION) == 12);

// The format stores the miter limit as an unsigned integer; some producers write a float.
struct EMRSETMITERLIMIT {
  EMR emr;
  std::uint32_t eMiterLimit = 0;
};
static_assert(sizeof(EMRSETMITERLIMIT) == 12);

// SELECTOBJECT and DELETEOBJECT: an object index (or a stock object with the top bit).
struct EMRSELECTOBJECT {
  EMR emr;
  std::uint32_t ihObject = 0;
};
using EMRDELETEOBJECT = EMRSELECTOBJECT;
static_assert(sizeof(EMRSELECTOBJECT) == 12);

struct EMRSELECTPALETTE {
  EMR emr;
  std::uint32_t ihPal = 0;
};
static_assert(sizeof(EMRSELECTPALETTE) == 12);

struct EMRRESIZEPALETTE {
  EMR emr;
  std::uint32_t ihPal = 0;
  std::uint32_t cEntries = 0;
};
static_assert(sizeof(EMRRESIZEPALETTE) == 16);

struct EMRSETWINDOWEXTEX {
  EMR emr;
  SIZEL szlExtent;
};
using EMRSETVIEWPORTEXTEX = EMRSETWINDOWEXTEX;
static_assert(sizeof(EMRSETWINDOWEXTEX) == 16);

struct EMRSETWINDOWORGEX {
  EMR emr;
  POINTL ptlOrigin;
};
using EMRSETVIEWPORTORGEX = EMRSETWINDOWORGEX;
using EMRSETBRUSHORGEX = EMRSETWINDOWORGEX;
static_assert(sizeof(EMRSETWINDOWORGEX) == 16);

struct EMRSCALEVIEWPORTEXTEX {
  EMR emr;
  std::int32_t xNum = 0;
  std::int32_t xDenom = 0;
  std::int32_t yNum = 0;
  std::int32_t yDenom = 0;
};
using EMRSCALEWINDOWEXTEX = EMRSCALEVIEWPORTEXTEX;
static_assert(sizeof(EMRSCALEVIEWPORTEXTEX) == 24);

struct EMRMOVETOEX {
  EMR emr;
  POINTL ptl;
};
using EMRLINETO = EMRMOVETOEX;
static_assert(sizeof(EMRMOVETOEX) == 16);

struct EMROFFSETCLIPRGN {
  EMR emr;
  POINTL ptlOffset;
};
static_assert(sizeof(EMROFFSETCLIPRGN) == 16);

struct EMRINTERSECTCLIPRECT {
  EMR emr;
  RECTL rclClip;
};
using EMREXCLUDECLIPRECT = EMRINTERSECTCLIPRECT;
static_assert(sizeof(EMRINTERSECTCLIPRECT) == 24);

// RESTOREDC: negative, relative to the current state (-1 is the last saved one).
struct EMRRESTOREDC {
  EMR emr;
  std::int32_t iRelative = 0;
};
static_assert(sizeof(EMRRESTOREDC) == 12);

struct EMRSETWORLDTRANSFORM {
  EMR emr;
  XFORM xform;
};
static_assert(sizeof(EMRSETWORLDTRANSFORM) == 32);

struct EMRMODIFYWORLDTRANSFORM {
  EMR emr;
  XFORM xform;
  std::uint32_t iMode = 0;  // MWT_IDENTITY, MWT_LEFTMULTIPLY, MWT_RIGHTMULTIPLY
};
static_assert(sizeof(EMRMODIFYWORLDTRANSFORM) == 36);

struct EMRSETPIXELV {
  EMR emr;
  POINTL ptlPixel;
  COLORREF crColor = 0;
};
static_assert(sizeof(EMRSETPIXELV) == 20);

struct COLORADJUSTMENT {
  Word caSize = 24;
  Word caFlags = 0;
  Word caIlluminantIndex = 0;
  Word caRedGamma = 0;
  Word caGreenGamma = 0;
  Word caBlueGamma = 0;
  Word caReferenceBlack = 0;
  Word caReferenceWhite = 0;
  std::int16_t caContrast = 0;
  std::int16_t caBrightness = 0;
  std::int16_t caColorfulness = 0;
  std::int16_t caRedGreenTint = 0;
};
static_assert(sizeof(COLORADJUSTMENT) == 24);

struct EMRSETCOLORADJUSTMENT {
  EMR emr;
  COLORADJUSTMENT ColorAdjustment;
};
static_assert(sizeof(EMRSETCOLORADJUSTMENT) == 32);

struct EMREXTFLOODFILL {
  EMR emr;
  POINTL ptlStart;
  COLORREF crColor = 0;
  std::uint32_t iMode = 0;
};
static_assert(sizeof(EMREXTFLOODFILL) == 24);

// ---- shapes ----

struct EMRELLIPSE {
  EMR emr;
  RECTL rclBox;  // the box as given to the drawing call, logical units
};
using EMRRECTANGLE = EMRELLIPSE;
static_assert(sizeof(EMRELLIPSE) == 24);

struct EMRROUNDRECT {
  EMR emr;
  RECTL rclBox;
  SIZEL szlCorner;
};
static_assert(sizeof(EMRROUNDRECT) == 32);

struct EMRARC {
  EMR emr;
  RECTL rclBox;
  POINTL ptlStart;
  POINTL ptlEnd;
};
using EMRARCTO = EMRARC;
using EMRCHORD = EMRARC;
using EMRPIE = EMRARC;
static_assert(sizeof(EMRARC) == 40);

struct EMRANGLEARC {
  EMR emr;
  POINTL ptlCenter;
  std::uint32_t nRadius = 0;
  float eStartAngle = 0;
  float eSweepAngle = 0;
};
static_assert(sizeof(EMRANGLEARC) == 28);

// Paths that paint: FILLPATH, STROKEANDFILLPATH, STROKEPATH.
struct EMRFILLPATH {
  EMR emr;
  RECTL rclBounds;
};
using EMRSTROKEANDFILLPATH = EMRFILLPATH;
using EMRSTROKEPATH = EMRFILLPATH;
static_assert(sizeof(EMRFILLPATH) == 24);

// POLYBEZIER, POLYGON, POLYLINE, POLYBEZIERTO, POLYLINETO: cptl POINTL follow.
struct EMRPOLYLINE {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t cptl = 0;
};
static_assert(sizeof(EMRPOLYLINE) == 28);

// The 16-bit forms (85-89): cpts POINTS follow.
struct EMRPOLYLINE16 {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t cpts = 0;
};
static_assert(sizeof(EMRPOLYLINE16) == 28);

// POLYPOLYLINE, POLYPOLYGON (and the 16-bit forms): nPolys counts, then the points (POINTL,
// or POINTS for the 16-bit forms) whose total is cptl.
struct EMRPOLYPOLYLINE {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t nPolys = 0;
  std::uint32_t cptl = 0;
};
using EMRPOLYPOLYLINE16 = EMRPOLYPOLYLINE;  // cptl is named cpts there
static_assert(sizeof(EMRPOLYPOLYLINE) == 32);

// POLYDRAW: cptl POINTL then cptl point-type bytes (PT_*, padded to 4); POLYDRAW16 likewise
// with POINTS.
struct EMRPOLYDRAW {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t cptl = 0;
};
using EMRPOLYDRAW16 = EMRPOLYDRAW;
static_assert(sizeof(EMRPOLYDRAW) == 28);

// The point types (PT_MOVETO, PT_LINETO, ...) are those of platform/gdi/device_context.h.

// ---- objects ----

struct EMRCREATEPEN {
  EMR emr;
  std::uint32_t ihPen = 0;
  LOGPEN lopn{};
};
static_assert(sizeof(LOGPEN) == 16 && sizeof(EMRCREATEPEN) == 28);

// The pen of EXTCREATEPEN as stored (32-bit hatch); elpNumEntries style DWORDs follow it.
struct EXTLOGPEN32 {
  std::uint32_t elpPenStyle = 0;
  std::uint32_t elpWidth = 0;
  std::uint32_t elpBrushStyle = 0;
  COLORREF elpColor = 0;
  std::uint32_t elpHatch = 0;
  std::uint32_t elpNumEntries = 0;
};
static_assert(sizeof(EXTLOGPEN32) == 24);

// EXTCREATEPEN: style entries right after the fixed part; a pattern brush's DIB at offBmi/offBits.
struct EMREXTCREATEPEN {
  EMR emr;
  std::uint32_t ihPen = 0;
  std::uint32_t offBmi = 0;
  std::uint32_t cbBmi = 0;
  std::uint32_t offBits = 0;
  std::uint32_t cbBits = 0;
  EXTLOGPEN32 elp;
};
static_assert(sizeof(EMREXTCREATEPEN) == 52);

struct EMRCREATEBRUSHINDIRECT {
  EMR emr;
  std::uint32_t ihBrush = 0;
  LOGBRUSH lb{};  // lbHatch is 32 bits here
};
static_assert(sizeof(LOGBRUSH) == 12 && sizeof(EMRCREATEBRUSHINDIRECT) == 24);

// CREATEMONOBRUSH and CREATEDIBPATTERNBRUSHPT: the pattern's DIB at offBmi/offBits.
struct EMRCREATEDIBPATTERNBRUSHPT {
  EMR emr;
  std::uint32_t ihBrush = 0;
  std::uint32_t iUsage = 0;  // DIB_RGB_COLORS or DIB_PAL_COLORS
  std::uint32_t offBmi = 0;
  std::uint32_t cbBmi = 0;
  std::uint32_t offBits = 0;
  std::uint32_t cbBits = 0;
};
using EMRCREATEMONOBRUSH = EMRCREATEDIBPATTERNBRUSHPT;
static_assert(sizeof(EMRCREATEDIBPATTERNBRUSHPT) == 32);

constexpr int LF_FULLFACESIZE = 64;
constexpr int ELF_VENDOR_SIZE = 4;

static_assert(sizeof(PANOSE) == 10);

// The longer font form: LOGFONTW with full name, style, version and PANOSE (320 bytes).
struct EXTLOGFONTW {
  LOGFONTW elfLogFont;
  char16_t elfFullName[LF_FULLFACESIZE] = {};
  char16_t elfStyle[LF_FACESIZE] = {};
  std::uint32_t elfVersion = 0;
  std::uint32_t elfStyleSize = 0;
  std::uint32_t elfMatch = 0;
  std::uint32_t elfReserved = 0;
  Byte elfVendorId[ELF_VENDOR_SIZE] = {};
  std::uint32_t elfCulture = 0;
  PANOSE elfPanose{};
  Word padding = 0;
};
static_assert(sizeof(EXTLOGFONTW) == 320 && offsetof(EXTLOGFONTW, elfPanose) == 308);

// The longest form: LOGFONTW, full name, style and script (348 bytes), then a design vector
// (signature, axis count, that many values).
struct ENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  char16_t elfFullName[LF_FULLFACESIZE] = {};
  char16_t elfStyle[LF_FACESIZE] = {};
  char16_t elfScript[LF_FACESIZE] = {};
};
static_assert(sizeof(ENUMLOGFONTEXW) == 348);
constexpr std::uint32_t DESIGNVECTOR_SIGNATURE = 0x08007664;
constexpr std::uint32_t MM_MAX_NUMAXES = 16;

// EXTCREATEFONTINDIRECTW in its short form (LOGFONTW only). The record may instead carry an
// EXTLOGFONTW (record size 332) or an ENUMLOGFONTEXW plus design vector (368 and more); all
// start with the LOGFONTW.
struct EMREXTCREATEFONTINDIRECTW {
  EMR emr;
  std::uint32_t ihFont = 0;
  LOGFONTW elfw;
};
static_assert(sizeof(EMREXTCREATEFONTINDIRECTW) == 104);
constexpr std::uint32_t kEmfFontRecordExtLogFontSize = 12 + sizeof(EXTLOGFONTW);        // 332
constexpr std::uint32_t kEmfFontRecordEnumLogFontSize = 12 + sizeof(ENUMLOGFONTEXW) + 8;  // 368

// CREATEPALETTE: LOGPALETTE (version 0x300, count) then palNumEntries PALETTEENTRY.
struct EMRCREATEPALETTE {
  EMR emr;
  std::uint32_t ihPal = 0;
  Word palVersion = 0x300;
  Word palNumEntries = 0;
};
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(EMRCREATEPALETTE) == 16);

struct EMRSETPALETTEENTRIES {
  EMR emr;
  std::uint32_t ihPal = 0;
  std::uint32_t iStart = 0;
  std::uint32_t cEntries = 0;  // PALETTEENTRY follow
};
static_assert(sizeof(EMRSETPALETTEENTRIES) == 20);

// ---- regions ----

// RGNDATAHEADER and RDH_RECTANGLES are those of platform/gdi/region.h.

// Region data (RGNDATAHEADER + rectangles, cbRgnData bytes) follows each fixed part.
struct EMRFILLRGN {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t cbRgnData = 0;
  std::uint32_t ihBrush = 0;
};
static_assert(sizeof(EMRFILLRGN) == 32);

struct EMRFRAMERGN {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t cbRgnData = 0;
  std::uint32_t ihBrush = 0;
  SIZEL szlStroke;
};
static_assert(sizeof(EMRFRAMERGN) == 40);

struct EMRINVERTRGN {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t cbRgnData = 0;
};
using EMRPAINTRGN = EMRINVERTRGN;
static_assert(sizeof(EMRINVERTRGN) == 28);

// cbRgnData 0 with RGN_COPY resets the clipping.
struct EMREXTSELECTCLIPRGN {
  EMR emr;
  std::uint32_t cbRgnData = 0;
  std::uint32_t iMode = 0;  // RGN_AND ... RGN_COPY
};
static_assert(sizeof(EMREXTSELECTCLIPRGN) == 16);

// ---- bitmaps ----
// Each source bitmap is a BITMAPINFO (cbBmi bytes at offBmi) and its bits (cbBits at offBits);
// cbBmi 0 means no source (BITBLT with a pattern-only ROP).

struct EMRBITBLT {
  EMR emr;
  RECTL rclBounds;
  std::int32_t xDest = 0;
  std::int32_t yDest = 0;
  std::int32_t cxDest = 0;
  std::int32_t cyDest = 0;
  std::uint32_t dwRop = 0;
  std::int32_t xSrc = 0;
  std::int32_t ySrc = 0;
  XFORM xformSrc;
  COLORREF crBkColorSrc = 0;
  std::uint32_t iUsageSrc = 0;
  std::uint32_t offBmiSrc = 0;
  std::uint32_t cbBmiSrc = 0;
  std::uint32_t offBitsSrc = 0;
  std::uint32_t cbBitsSrc = 0;
};
static_assert(sizeof(EMRBITBLT) == 100 && offsetof(EMRBITBLT, offBmiSrc) == 84);

// STRETCHBLT; ALPHABLEND and TRANSPARENTBLT share the layout (dwRop holds the blend function
// or the transparent colour).
struct EMRSTRETCHBLT {
  EMR emr;
  RECTL rclBounds;
  std::int32_t xDest = 0;
  std::int32_t yDest = 0;
  std::int32_t cxDest = 0;
  std::int32_t cyDest = 0;
  std::uint32_t dwRop = 0;
  std::int32_t xSrc = 0;
  std::int32_t ySrc = 0;
  XFORM xformSrc;
  COLORREF crBkColorSrc = 0;
  std::uint32_t iUsageSrc = 0;
  std::uint32_t offBmiSrc = 0;
  std::uint32_t cbBmiSrc = 0;
  std::uint32_t offBitsSrc = 0;
  std::uint32_t cbBitsSrc = 0;
  std::int32_t cxSrc = 0;
  std::int32_t cySrc = 0;
};
using EMRALPHABLEND = EMRSTRETCHBLT;
// An ALPHABLEND record's dwRop holds its BLENDFUNCTION, one byte each from the lowest:
// BlendOp, BlendFlags, SourceConstantAlpha, AlphaFormat.
constexpr std::uint32_t AC_SRC_OVER = 0, AC_SRC_ALPHA = 1;
// Source over by the pixels' own (premultiplied) alpha at full constant alpha.
constexpr std::uint32_t kSourceOverWithAlpha = AC_SRC_OVER | 255u << 16 | AC_SRC_ALPHA << 24;
using EMRTRANSPARENTBLT = EMRSTRETCHBLT;
static_assert(sizeof(EMRSTRETCHBLT) == 108);

struct EMRMASKBLT {
  EMR emr;
  RECTL rclBounds;
  std::int32_t xDest = 0;
  std::int32_t yDest = 0;
  std::int32_t cxDest = 0;
  std::int32_t cyDest = 0;
  std::uint32_t dwRop = 0;
  std::int32_t xSrc = 0;
  std::int32_t ySrc = 0;
  XFORM xformSrc;
  COLORREF crBkColorSrc = 0;
  std::uint32_t iUsageSrc = 0;
  std::uint32_t offBmiSrc = 0;
  std::uint32_t cbBmiSrc = 0;
  std::uint32_t offBitsSrc = 0;
  std::uint32_t cbBitsSrc = 0;
  std::int32_t xMask = 0;
  std::int32_t yMask = 0;
  std::uint32_t iUsageMask = 0;
  std::uint32_t offBmiMask = 0;
  std::uint32_t cbBmiMask = 0;
  std::uint32_t offBitsMask = 0;
  std::uint32_t cbBitsMask = 0;
};
static_assert(sizeof(EMRMASKBLT) == 128);

struct EMRPLGBLT {
  EMR emr;
  RECTL rclBounds;
  POINTL aptlDest[3];
  std::int32_t xSrc = 0;
  std::int32_t ySrc = 0;
  std::int32_t cxSrc = 0;
  std::int32_t cySrc = 0;
  XFORM xformSrc;
  COLORREF crBkColorSrc = 0;
  std::uint32_t iUsageSrc = 0;
  std::uint32_t offBmiSrc = 0;
  std::uint32_t cbBmiSrc = 0;
  std::uint32_t offBitsSrc = 0;
  std::uint32_t cbBitsSrc = 0;
  std::int32_t xMask = 0;
  std::int32_t yMask = 0;
  std::uint32_t iUsageMask = 0;
  std::uint32_t offBmiMask = 0;
  std::uint32_t cbBmiMask = 0;
  std::uint32_t offBitsMask = 0;
  std::uint32_t cbBitsMask = 0;
};
static_assert(sizeof(EMRPLGBLT) == 140);

struct EMRSETDIBITSTODEVICE {
  EMR emr;
  RECTL rclBounds;
  std::int32_t xDest = 0;
  std::int32_t yDest = 0;
  std::int32_t xSrc = 0;
  std::int32_t ySrc = 0;
  std::int32_t cxSrc = 0;
  std::int32_t cySrc = 0;
  std::uint32_t offBmiSrc = 0;
  std::uint32_t cbBmiSrc = 0;
  std::uint32_t offBitsSrc = 0;
  std::uint32_t cbBitsSrc = 0;
  std::uint32_t iUsageSrc = 0;
  std::uint32_t iStartScan = 0;
  std::uint32_t cScans = 0;
};
static_assert(sizeof(EMRSETDIBITSTODEVICE) == 76);

struct EMRSTRETCHDIBITS {
  EMR emr;
  RECTL rclBounds;
  std::int32_t xDest = 0;
  std::int32_t yDest = 0;
  std::int32_t xSrc = 0;
  std::int32_t ySrc = 0;
  std::int32_t cxSrc = 0;
  std::int32_t cySrc = 0;
  std::uint32_t offBmiSrc = 0;
  std::uint32_t cbBmiSrc = 0;
  std::uint32_t offBitsSrc = 0;
  std::uint32_t cbBitsSrc = 0;
  std::uint32_t iUsageSrc = 0;
  std::uint32_t dwRop = 0;
  std::int32_t cxDest = 0;
  std::int32_t cyDest = 0;
};
static_assert(sizeof(EMRSTRETCHDIBITS) == 80);

// ---- text ----

// Without a rectangle (ETO_NO_RECT in fOptions) rcl is not stored and offDx takes its place.
constexpr std::uint32_t ETO_NO_RECT = 0x0100;

// One string: nChars characters (UTF-16 for the W records, bytes for A) at offString and,
// when offDx is not 0, nChars advances (2 * nChars with ETO_PDY) at offDx; both offsets count
// from the start of the record.
struct EMRTEXT {
  POINTL ptlReference;
  std::uint32_t nChars = 0;
  std::uint32_t offString = 0;
  std::uint32_t fOptions = 0;
  RECTL rcl;  // opaque/clip rectangle; 0,0,-1,-1 for none
  std::uint32_t offDx = 0;
};
static_assert(sizeof(EMRTEXT) == 40);

struct EMREXTTEXTOUTW {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t iGraphicsMode = 0;
  float exScale = 0;  // 0.01 mm per page unit (compatible mode)
  float eyScale = 0;
  EMRTEXT emrtext;
};
using EMREXTTEXTOUTA = EMREXTTEXTOUTW;
static_assert(sizeof(EMREXTTEXTOUTW) == 76 && offsetof(EMREXTTEXTOUTW, emrtext) == 36);

// POLYTEXTOUTA/W: cStrings EMRTEXT follow.
struct EMRPOLYTEXTOUTW {
  EMR emr;
  RECTL rclBounds;
  std::uint32_t iGraphicsMode = 0;
  float exScale = 0;
  float eyScale = 0;
  std::uint32_t cStrings = 0;
};
using EMRPOLYTEXTOUTA = EMRPOLYTEXTOUTW;
static_assert(sizeof(EMRPOLYTEXTOUTW) == 40);

// ---- others ----

// GDICOMMENT: cbData bytes follow.
struct EMRGDICOMMENT {
  EMR emr;
  std::uint32_t cbData = 0;
};
static_assert(sizeof(EMRGDICOMMENT) == 12);

// EOF: nPalEntries PALETTEENTRY at offPalEntries, and nSizeLast (= nSize) as the record's last
// DWORD. Without palette the record is exactly this struct (offPalEntries 16).
struct EMREOF {
  EMR emr;
  std::uint32_t nPalEntries = 0;
  std::uint32_t offPalEntries = 16;
  std::uint32_t nSizeLast = 20;
};
static_assert(sizeof(EMREOF) == 20);

// The smallest size a record of `type` can have: its fixed part (8 for types without one we
// know, including unknown types).
std::uint32_t EmfRecordMinSize(std::uint32_t type);

}  // namespace platform
