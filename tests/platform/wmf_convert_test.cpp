// EMF to placeable WMF and WMF to EMF: the headers, what each EMF record becomes, round trips
// through both conversions, and malformed input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "platform/gdi/pen_brush.h"
#include "platform/gdi/region.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/metafile_hooks.h"
#include "platform/metafile/wmf_from_emf.h"
#include "platform/metafile/wmf_player.h"
#include "platform/metafile/wmf_writer.h"
#include "platform/rtl/streams.h"
#include "tests/platform/font_test_support.h"
#include "tests/platform/wmf_test_support.h"

namespace platform {
namespace {

using wmf_test::EmfOf;
using wmf_test::EmfRecords;
using wmf_test::First;
using wmf_test::ParseWmf;
using wmf_test::Record;
using wmf_test::TParsedWmf;

std::vector<Byte> TinyDib(std::vector<Byte>& bits) {
  BITMAPINFOHEADER h{};
  h.biWidth = 2;
  h.biHeight = 2;
  h.biBitCount = 24;
  bits = {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0};
  std::vector<Byte> info(sizeof h);
  std::memcpy(info.data(), &h, sizeof h);
  return info;
}

// A red-pen blue-brush rectangle and ellipse, a polyline, green "Hello" in Liberation Sans and a
// 2x2 bitmap on a 200 x 100 pixel frame.
std::vector<Byte> Scene() {
  return Record(200, 100, [](HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    const HPEN pen = CreatePen(PS_SOLID, 3, RGB(255, 0, 0));
    const HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);
    Rectangle(dc, 10, 10, 90, 60);
    Ellipse(dc, 100, 10, 190, 60);
    const TPoint line[] = {{10, 70}, {50, 90}, {90, 70}};
    Polyline(dc, line, 3);
    const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -16, FW_BOLD, false, ANSI_CHARSET));
    SelectObject(dc, font);
    SetTextColor(dc, RGB(0, 128, 0));
    ExtTextOutW(dc, 100, 70, 0, nullptr, u"Hello", 5, nullptr);
    std::vector<Byte> bits;
    const std::vector<Byte> info = TinyDib(bits);
    StretchDIBits(dc, 150, 80, 20, 16, 0, 0, 2, 2, bits.data(), reinterpret_cast<const BITMAPINFO*>(info.data()),
                  DIB_RGB_COLORS, SRCCOPY);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(pen);
    DeleteObject(brush);
    DeleteObject(font);
  });
}

TParsedWmf ToWmf(const std::vector<Byte>& emf, Word inch) {
  const auto wmf = EmfToPlaceableWmf(emf, inch);
  EXPECT_TRUE(wmf.has_value());
  return wmf ? ParseWmf(*wmf) : TParsedWmf{};
}

std::vector<int> Words(const wmf_test::TWmfRec& r, std::size_t from, std::size_t count) {
  std::vector<int> out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(r.S(from + i));
  return out;
}

// Unit values within one of those expected.
void ExpectNear(const std::vector<int>& actual, const std::vector<int>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1) << "word " << i;
}

// ---- EMF to WMF ----

TEST(EmfToWmf, HeadersDescribeTheFile) {
  const std::vector<Byte> emf = Scene();
  for (Word inch : {Word(0), Word(96), Word(2540)}) {
    SCOPED_TRACE(inch);
    const auto bytes = EmfToPlaceableWmf(emf, inch);
    ASSERT_TRUE(bytes);
    const TParsedWmf wmf = ParseWmf(*bytes);
    const wmf_test::TPlaceable& p = wmf.placeable;
    EXPECT_EQ(p.key, WMF_PLACEABLE_KEY);
    // The checksum is the XOR of the ten words before it.
    Word sum = 0;
    for (int i = 0; i < 10; ++i) sum ^= Word((*bytes)[2 * i] | ((*bytes)[2 * i + 1] << 8));
    EXPECT_EQ(p.checksum, sum);
    const int units = inch ? inch : 1440;
    EXPECT_EQ(p.inch, units);
    // The frame is 200 x 100 pixels at 96 per inch.
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.top, 0);
    EXPECT_NEAR(p.right, 200 * units / 96, 1);
    EXPECT_NEAR(p.bottom, 100 * units / 96, 1);
    EXPECT_EQ(wmf.header.headerSize, 9);
    EXPECT_EQ(wmf.header.version, 0x300);
    EXPECT_EQ(std::size_t(wmf.header.size) * 2, bytes->size() - sizeof(WMFPLACEABLEHEADER));
    std::size_t largest = 3;
    for (const auto& r : wmf.records) largest = std::max(largest, 3 + r.params.size() / 2);
    EXPECT_EQ(wmf.header.maxRecord, largest);
    // Pen, brush and font, then the stock ones selected at the end while those still live.
    EXPECT_EQ(wmf.header.noObjects, 6);
    // The mapping: anisotropic, window on the bounding box.
    ASSERT_GE(wmf.records.size(), 3u);
    EXPECT_EQ(wmf.records[0].function, META_SETMAPMODE);
    EXPECT_EQ(wmf.records[0].S(0), MM_ANISOTROPIC);
    EXPECT_EQ(wmf.records[1].function, META_SETWINDOWORG);
    EXPECT_EQ(Words(wmf.records[1], 0, 2), (std::vector<int>{p.top, p.left}));
    EXPECT_EQ(wmf.records[2].function, META_SETWINDOWEXT);
    EXPECT_EQ(Words(wmf.records[2], 0, 2), (std::vector<int>{p.bottom - p.top, p.right - p.left}));
  }
}

TEST(EmfToWmf, RecordsCarryTheDrawing) {
  const std::vector<Byte> emf = Scene();
  const TParsedWmf wmf = ToWmf(emf, 1440);  // 15 units per pixel
  const std::vector<Word> expected{
      META_SETMAPMODE,        META_SETWINDOWORG, META_SETWINDOWEXT,   META_SETBKMODE,           META_CREATEPENINDIRECT,
      META_SELECTOBJECT,      META_CREATEBRUSHINDIRECT, META_SELECTOBJECT, META_RECTANGLE,     META_ELLIPSE,
      META_POLYLINE,          META_CREATEFONTINDIRECT, META_SELECTOBJECT, META_SETTEXTCOLOR,   META_EXTTEXTOUT,
      META_STRETCHDIB,        META_CREATEPENINDIRECT, META_SELECTOBJECT, META_CREATEBRUSHINDIRECT, META_SELECTOBJECT,
      META_CREATEFONTINDIRECT, META_SELECTOBJECT};
  EXPECT_EQ(wmf.Functions(), expected);

  // The pen: style, width 3 pixels in units, red.
  const auto pens = wmf.Of(META_CREATEPENINDIRECT);
  ASSERT_EQ(pens.size(), 2u);
  EXPECT_EQ(Words(pens[0], 0, 3), (std::vector<int>{PS_SOLID, 45, 0}));
  EXPECT_EQ(pens[0].L(3), RGB(255, 0, 0));
  EXPECT_EQ(pens[1].S(1), 0);  // the stock black pen: one pixel wide
  const auto brush = wmf.Of(META_CREATEBRUSHINDIRECT)[0];
  EXPECT_EQ(brush.S(0), int(BS_SOLID));
  EXPECT_EQ(brush.L(1), RGB(0, 0, 255));
  // Boxes bottom, right, top, left. (The header's reference screen is 1920 x 1080 pixels on
  // 508 x 286 mm: its pixels are a little taller than wide, so y grows by 1.0009.)
  ExpectNear(Words(wmf.Of(META_RECTANGLE)[0], 0, 4), {900, 1350, 150, 150});
  ExpectNear(Words(wmf.Of(META_ELLIPSE)[0], 0, 4), {900, 2850, 150, 1500});
  ExpectNear(Words(wmf.Of(META_POLYLINE)[0], 0, 7), {3, 150, 1050, 750, 1350, 1350, 1050});

  const auto font = wmf.Of(META_CREATEFONTINDIRECT)[0];
  EXPECT_EQ(font.S(0), -240);
  EXPECT_EQ(font.S(4), FW_BOLD);
  EXPECT_EQ(font.params[13], ANSI_CHARSET);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(font.params.data() + 18)), "Liberation Sans");
  EXPECT_EQ(font.params.size(), 18u + 32u);

  // Text: y, x, count, options, the bytes, one advance per byte in units.
  const auto text = wmf.Of(META_EXTTEXTOUT)[0];
  ExpectNear(Words(text, 0, 4), {1050, 1500, 5, 0});
  EXPECT_EQ(std::string(text.params.begin() + 8, text.params.begin() + 13), "Hello");
  const auto emfRecords = EmfRecords(emf);
  auto emfText = EmfExtTextOut(First(emfRecords, EMR_EXTTEXTOUTW).View());
  ASSERT_TRUE(emfText);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(text.S(7 + i), emfText->text.dx[i] * 15) << i;

  // The bitmap: rop, usage, source 2 x 2 from 0,0, destination, then the DIB.
  const auto dib = wmf.Of(META_STRETCHDIB)[0];
  EXPECT_EQ(dib.L(0), SRCCOPY);
  ExpectNear(Words(dib, 2, 9), {DIB_RGB_COLORS, 2, 2, 0, 0, 240, 300, 1200, 2250});
  EXPECT_EQ(dib.params.size(), 22u + 40u + 16u);
}

// The EMF's mapping and world transform are taken into the units.
TEST(EmfToWmf, MappingAndTransformsBecomeUnits) {
  const std::vector<Byte> emf = Record(200, 100, [](HDC dc) {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 1000, 1000, nullptr);
    SetWindowExtEx(dc, 400, 200, nullptr);   // 400 logical units
    SetViewportExtEx(dc, 200, 100, nullptr);  // on 200 pixels
    Rectangle(dc, 1000, 1000, 1100, 1050);
    SetMapMode(dc, MM_TEXT);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    SetGraphicsMode(dc, GM_ADVANCED);
    const XFORM twice{2, 0, 0, 2, 10, 0};
    SetWorldTransform(dc, &twice);
    Rectangle(dc, 0, 0, 10, 10);
    const XFORM turn{0, 1, -1, 0, 100, 0};  // a quarter turn: boxes become polygons
    SetWorldTransform(dc, &turn);
    Rectangle(dc, 0, 0, 20, 10);
    Ellipse(dc, 0, 0, 20, 10);
  });
  const TParsedWmf wmf = ToWmf(emf, 96);
  const auto rects = wmf.Of(META_RECTANGLE);
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(Words(rects[0], 0, 4), (std::vector<int>{25, 50, 0, 0}));
  EXPECT_EQ(Words(rects[1], 0, 4), (std::vector<int>{20, 30, 0, 10}));
  const auto polygons = wmf.Of(META_POLYGON);
  ASSERT_EQ(polygons.size(), 2u);
  // (x, y) -> (100 - y, x)
  EXPECT_EQ(Words(polygons[0], 0, 9), (std::vector<int>{4, 100, 0, 100, 20, 90, 20, 90, 0}));
  EXPECT_GE(polygons[1].S(0), 12);
  for (int i = 0; i < polygons[1].S(0); ++i) {
    const int x = polygons[1].S(1 + 2 * i), y = polygons[1].S(2 + 2 * i);
    EXPECT_TRUE(x >= 90 && x <= 100 && y >= 0 && y <= 20) << x << "," << y;
  }
}

// Characters go into the font's code page; a double-byte character takes two bytes with the
// advance on the first; a character no code page holds is one "?" with its whole advance. A
// symbol-only face's codes are its own bytes; a font made with the symbol set in any other face
// holds ordinary characters (OpenSymbol's bullets), which go into the system's code page.
TEST(EmfToWmf, TextInTheFontsCodePage) {
  struct Case {
    Byte charset;
    std::u16string text;
    std::string bytes;
    std::vector<int> byteDx = {};  // when not one advance per UTF-16 unit
    const char16_t* face = u"Liberation Sans";
  };
  const Case cases[] = {
      {ANSI_CHARSET, u"Gr\u00fc\u00dfe \u20ac", "Gr\xfc\xdf" "e \x80"},
      {RUSSIAN_CHARSET, u"\u041f\u0440\u0438", "\xcf\xf0\xe8"},
      {SHIFTJIS_CHARSET, u"A\u65e5\u672c", "A\x93\xfa\x96\x7b"},
      {ANSI_CHARSET, u"\u2603x", "?x"},                   // a snowman: in no code page
      {ANSI_CHARSET, u"\U0001F600x", "?x", {5 + 6, 7}},  // a face outside the BMP: two units, one character
      {SYMBOL_CHARSET, u"\uf061b", "ab", {}, u"Symbol"},
      {SYMBOL_CHARSET, u"\u2022x", "\x95x"},  // a bullet, in Windows-1252
      // What draws nothing is left out, its advance added to the byte before it (or after it).
      {ANSI_CHARSET, u"a\u200Bb\uFEFFc\u2019", "abc\x92", {5 + 6, 7 + 8, 9, 10}},
      {ANSI_CHARSET, u"\u2060x", "x", {5 + 6}},
      {ANSI_CHARSET, u"\U000E0041x", "x", {5 + 6 + 7}},  // a tag, outside the BMP
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.charset));
    std::vector<int> dx(c.text.size());
    std::iota(dx.begin(), dx.end(), 5);
    const std::vector<Byte> emf = Record(200, 100, [&](HDC dc) {
      const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(c.face, -16, FW_NORMAL, false, c.charset));
      SelectObject(dc, font);
      ExtTextOutW(dc, 10, 20, 0, nullptr, c.text.data(), int(c.text.size()), dx.data());
      SelectObject(dc, GetStockObject(SYSTEM_FONT));
      DeleteObject(font);
    });
    const TParsedWmf wmf = ToWmf(emf, 96);
    const auto texts = wmf.Of(META_EXTTEXTOUT);
    ASSERT_EQ(texts.size(), 1u);
    const std::size_t n = std::size_t(texts[0].S(2));
    ASSERT_EQ(n, c.bytes.size());
    EXPECT_EQ(std::string(texts[0].params.begin() + 8, texts[0].params.begin() + 8 + n), c.bytes);
    const std::size_t dxAt = 4 + (n + 1) / 2;
    std::vector<int> expected = c.byteDx;
    if (expected.empty())
      for (std::size_t i = 0; i < c.text.size(); ++i) {
        expected.push_back(dx[i]);
        if (c.charset == SHIFTJIS_CHARSET && i > 0) expected.push_back(0);
      }
    EXPECT_EQ(Words(texts[0], dxAt, n), expected);
  }
}

// Right-to-left text in a font of the default set stays one text record in the code page that
// holds all of it, reading right to left: pieces placed side by side in the order of the
// characters would stand in the wrong order on the page.
TEST(EmfToWmf, RightToLeftTextStaysOneRecord) {
  const std::u16string text = u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD 2024.";
  std::vector<int> dx(text.size(), 7);
  for (const bool byAlignment : {false, true}) {
    SCOPED_TRACE(byAlignment);
    const std::vector<Byte> emf = Record(300, 100, [&](HDC dc) {
      const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -16, FW_NORMAL, false, DEFAULT_CHARSET));
      SelectObject(dc, font);
      if (byAlignment) SetTextAlign(dc, TA_RTLREADING);
      ExtTextOutW(dc, 10, 20, byAlignment ? 0 : ETO_RTLREADING, nullptr, text.data(), int(text.size()), dx.data());
      SelectObject(dc, GetStockObject(SYSTEM_FONT));
      DeleteObject(font);
    });
    const TParsedWmf wmf = ToWmf(emf, 96);
    const auto texts = wmf.Of(META_EXTTEXTOUT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].S(1), 10);  // x
    // The record says it reads right to left, with a rectangle that clips nothing (readers
    // take any option as announcing one).
    EXPECT_EQ(Word(texts[0].S(3)), ETO_RTLREADING | ETO_CLIPPED);
    EXPECT_EQ(Words(texts[0], 4, 4), (std::vector<int>{-32768, -32768, 32767, 32767}));
    const std::size_t n = std::size_t(texts[0].S(2));
    EXPECT_EQ(std::string(texts[0].params.begin() + 16, texts[0].params.begin() + 16 + n),
              "\xf9\xec\xe5\xed \xf2\xe5\xec\xed 2024.");
  }
}

// Clipping: rectangles inside a saved state the converter opens; a reset restores it and selects
// again what was selected since; a region becomes its box minus the gaps.
TEST(EmfToWmf, ClippingAndItsReset) {
  const std::vector<Byte> emf = Record(200, 100, [](HDC dc) {
    IntersectClipRect(dc, 10, 10, 100, 50);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SelectObject(dc, brush);
    SetTextColor(dc, RGB(9, 9, 9));
    Rectangle(dc, 0, 0, 20, 20);
    SelectClipRgn(dc, 0);
    Rectangle(dc, 0, 0, 30, 30);
    const HRGN two = CreateRectRgn(0, 0, 10, 10);
    const HRGN other = CreateRectRgn(20, 0, 30, 10);
    CombineRgn(two, two, other, RGN_OR);
    SelectClipRgn(dc, two);
    Rectangle(dc, 0, 0, 40, 40);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(two);
    DeleteObject(other);
    DeleteObject(brush);
  });
  const TParsedWmf wmf = ToWmf(emf, 96);
  const std::vector<Word> expected{
      META_SETMAPMODE, META_SETWINDOWORG, META_SETWINDOWEXT,
      META_SAVEDC,     META_INTERSECTCLIPRECT,
      META_CREATEBRUSHINDIRECT, META_SELECTOBJECT, META_SETTEXTCOLOR, META_RECTANGLE,
      META_RESTOREDC,  META_SELECTOBJECT, META_SETTEXTCOLOR,  // the reset, and what it undid
      META_RECTANGLE,
      META_SAVEDC,     META_INTERSECTCLIPRECT, META_EXCLUDECLIPRECT, META_RECTANGLE,
      META_CREATEBRUSHINDIRECT, META_SELECTOBJECT};
  EXPECT_EQ(wmf.Functions(), expected);
  const auto intersections = wmf.Of(META_INTERSECTCLIPRECT);
  EXPECT_EQ(Words(intersections[0], 0, 4), (std::vector<int>{50, 100, 10, 10}));
  EXPECT_EQ(Words(intersections[1], 0, 4), (std::vector<int>{10, 30, 0, 0}));
  EXPECT_EQ(Words(wmf.Of(META_EXCLUDECLIPRECT)[0], 0, 4), (std::vector<int>{10, 20, 0, 10}));
  EXPECT_EQ(wmf.Of(META_RESTOREDC)[0].S(0), -1);
  EXPECT_EQ(wmf.Of(META_SETTEXTCOLOR)[1].L(0), RGB(9, 9, 9));
}

// Saved states of the EMF are restored across the converter's own clip levels.
TEST(EmfToWmf, RestoreCountsTheClipLevelsInside) {
  const std::vector<Byte> emf = Record(200, 100, [](HDC dc) {
    SaveDC(dc);
    IntersectClipRect(dc, 10, 10, 100, 50);
    SaveDC(dc);
    ExcludeClipRect(dc, 20, 20, 30, 30);
    RestoreDC(dc, -2);
    Rectangle(dc, 0, 0, 5, 5);
  });
  const TParsedWmf wmf = ToWmf(emf, 96);
  const std::vector<Word> expected{META_SETMAPMODE, META_SETWINDOWORG,      META_SETWINDOWEXT,
                                   META_SAVEDC,     META_SAVEDC,            META_INTERSECTCLIPRECT,
                                   META_SAVEDC,     META_SAVEDC,            META_EXCLUDECLIPRECT,
                                   META_RESTOREDC,  META_RECTANGLE};
  EXPECT_EQ(wmf.Functions(), expected);
  EXPECT_EQ(wmf.Of(META_RESTOREDC)[0].S(0), -4);
}

// Paths and curves: filled with a null pen as a polypolygon, Beziers as polylines, the *TO
// records as a polyline and a move.
TEST(EmfToWmf, PathsAndCurves) {
  const std::vector<Byte> emf = Record(200, 100, [](HDC dc) {
    BeginPath(dc);
    MoveToEx(dc, 10, 10, nullptr);
    LineTo(dc, 50, 10);
    LineTo(dc, 50, 50);
    CloseFigure(dc);
    Rectangle(dc, 60, 60, 80, 80);
    EndPath(dc);
    FillPath(dc);
    const TPoint curve[] = {{0, 0}, {0, 40}, {40, 40}, {40, 0}};
    PolyBezier(dc, curve, 4);
    MoveToEx(dc, 100, 100, nullptr);
    const TPoint to[] = {{110, 100}, {110, 110}};
    PolylineTo(dc, to, 2);
    LineTo(dc, 120, 120);
  });
  const TParsedWmf wmf = ToWmf(emf, 96);
  // The path's moves are part of the path.
  const std::vector<Word> expected{META_SETMAPMODE,        META_SETWINDOWORG, META_SETWINDOWEXT,
                                   META_CREATEPENINDIRECT, META_SELECTOBJECT, META_POLYPOLYGON,
                                   META_CREATEPENINDIRECT, META_SELECTOBJECT, META_POLYLINE, META_MOVETO,
                                   META_POLYLINE,          META_MOVETO,       META_LINETO};
  EXPECT_EQ(wmf.Functions(), expected);
  const auto pens = wmf.Of(META_CREATEPENINDIRECT);
  EXPECT_EQ(pens[0].S(0), int(PS_NULL));
  EXPECT_EQ(pens[1].S(0), int(PS_SOLID));  // the black pen selected back
  // Two closed figures: the triangle and the rectangle.
  const auto poly = wmf.Of(META_POLYPOLYGON)[0];
  EXPECT_EQ(Words(poly, 0, 3), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(Words(poly, 3, 6), (std::vector<int>{10, 10, 50, 10, 50, 50}));
  const auto lines = wmf.Of(META_POLYLINE);
  const int n = lines[0].S(0);
  EXPECT_GT(n, 4);
  EXPECT_EQ(Words(lines[0], 1, 2), (std::vector<int>{0, 0}));
  EXPECT_EQ(Words(lines[0], 1 + 2 * (n - 1), 2), (std::vector<int>{40, 0}));
  EXPECT_EQ(Words(lines[1], 0, 7), (std::vector<int>{3, 100, 100, 110, 100, 110, 110}));
  EXPECT_EQ(Words(wmf.Of(META_MOVETO)[1], 0, 2), (std::vector<int>{110, 110}));
  EXPECT_EQ(Words(wmf.Of(META_LINETO)[0], 0, 2), (std::vector<int>{120, 120}));
}

// WMF arcs always run counterclockwise: a clockwise arc swaps its ends.
TEST(EmfToWmf, ClockwiseArcsSwapTheirEnds) {
  const std::vector<Byte> emf = Record(200, 100, [](HDC dc) {
    Arc(dc, 0, 0, 40, 40, 40, 20, 20, 0);
    SetArcDirection(dc, AD_CLOCKWISE);
    Pie(dc, 0, 0, 40, 40, 40, 20, 20, 0);
  });
  const TParsedWmf wmf = ToWmf(emf, 96);
  EXPECT_EQ(Words(wmf.Of(META_ARC)[0], 0, 8), (std::vector<int>{0, 20, 20, 40, 40, 40, 0, 0}));
  EXPECT_EQ(Words(wmf.Of(META_PIE)[0], 0, 8), (std::vector<int>{20, 40, 0, 20, 40, 40, 0, 0}));
}

// Objects are created per scale: a font selected again under another mapping is a new object;
// deleted objects free their slots for the next ones.
TEST(EmfToWmf, ObjectSlotsAndScales) {
  const std::vector<Byte> emf = Record(200, 100, [](HDC dc) {
    for (int i = 0; i < 50; ++i) {
      const HBRUSH brush = CreateSolidBrush(RGB(i, 0, 0));
      const HGDIOBJ old = SelectObject(dc, brush);
      Rectangle(dc, i, 0, i + 5, 5);
      SelectObject(dc, old);
      DeleteObject(brush);
    }
    const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -10));
    SelectObject(dc, font);
    ExtTextOutW(dc, 0, 0, 0, nullptr, u"a", 1, nullptr);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, 3, 3, nullptr);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SelectObject(dc, font);
    ExtTextOutW(dc, 0, 0, 0, nullptr, u"a", 1, nullptr);
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(font);
  });
  const TParsedWmf wmf = ToWmf(emf, 96);
  // 50 brushes and the stock white one, in a few slots used again and again.
  EXPECT_EQ(wmf.Of(META_CREATEBRUSHINDIRECT).size(), 51u);
  EXPECT_LE(wmf.header.noObjects, 12);
  const auto fonts = wmf.Of(META_CREATEFONTINDIRECT);
  std::vector<int> heights;
  for (const auto& f : fonts) heights.push_back(f.S(0));
  EXPECT_NE(std::find(heights.begin(), heights.end(), -10), heights.end());
  EXPECT_NE(std::find(heights.begin(), heights.end(), -30), heights.end());
}

// A frame too large for 16-bit units at the asked resolution gets a smaller one.
TEST(EmfToWmf, LargeFramesLowerTheResolution) {
  const std::vector<Byte> emf = Record(4000, 3000, [](HDC dc) { Rectangle(dc, 0, 0, 4000, 3000); });
  const TParsedWmf wmf = ToWmf(emf, 1440);
  EXPECT_LT(wmf.placeable.inch, 1440);
  EXPECT_GT(wmf.placeable.inch, 700);
  EXPECT_NEAR(double(wmf.placeable.right) / wmf.placeable.inch, 4000 / 96.0, 0.01);
  EXPECT_LE(wmf.placeable.right, 32767);
  const auto rect = wmf.Of(META_RECTANGLE)[0];
  EXPECT_EQ(rect.S(1), wmf.placeable.right);
}

TEST(EmfToWmf, MalformedMetafilesGiveNothing) {
  std::vector<Byte> good = Scene();
  auto patched = [&](std::size_t at, std::uint32_t value) {
    std::vector<Byte> b = good;
    std::memcpy(b.data() + at, &value, 4);
    return b;
  };
  // The offset of the first EXTTEXTOUTW record.
  std::size_t text = 0;
  for (std::size_t at = 0; at < good.size();) {
    std::uint32_t type, size;
    std::memcpy(&type, good.data() + at, 4);
    std::memcpy(&size, good.data() + at + 4, 4);
    if (type == EMR_EXTTEXTOUTW) {
      text = at;
      break;
    }
    at += size;
  }
  ASSERT_NE(text, 0u);
  std::uint32_t headerSize;
  std::memcpy(&headerSize, good.data() + offsetof(EMR, nSize), 4);
  const std::vector<std::pair<const char*, std::vector<Byte>>> cases = {
      {"empty", {}},
      {"cut", std::vector<Byte>(good.begin(), good.begin() + 100)},
      {"signature", patched(offsetof(ENHMETAHEADER, dSignature), 0x12345678)},
      {"record size past the end", patched(headerSize + offsetof(EMR, nSize), 0x7FFFFFF0)},
      {"text count past its record", patched(text + offsetof(EMREXTTEXTOUTW, emrtext.nChars), 100000)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(EmfToPlaceableWmf(bytes, 96).has_value());
  }
  // An empty recording is fine: header, mapping, EOF.
  const auto empty = EmfToPlaceableWmf(Record(10, 10, [](HDC) {}), 96);
  ASSERT_TRUE(empty);
  EXPECT_EQ(ParseWmf(*empty).records.size(), 3u);
}

// ---- WMF to EMF ----

// A small WMF written record by record.
struct TWmfBuilder {
  TWmfWriter w;
  TWmfBuilder& Rec(Word function, std::initializer_list<int> words, std::span<const Byte> tail = {}) {
    TWmfParams p;
    for (int v : words) p.Add(v);
    if (!tail.empty()) p.Bytes(tail);
    w.Record(function, p);
    return *this;
  }
  // The metafile without its placeable header.
  std::vector<Byte> Bytes() {
    std::vector<Byte> all = w.Finish(WMFPLACEABLEHEADER{});
    return std::vector<Byte>(all.begin() + sizeof(WMFPLACEABLEHEADER), all.end());
  }
};

TEST(WmfToEmf, MappingFollowsTheMetafilePicture) {
  TWmfBuilder b;
  b.Rec(META_SETWINDOWORG, {0, 0}).Rec(META_SETWINDOWEXT, {500, 1000}).Rec(META_RECTANGLE, {500, 1000, 0, 0});
  const std::vector<Byte> wmf = b.Bytes();
  struct Case {
    METAFILEPICT pict;
    RECTL frame;
    int mode;
    SIZEL viewport;
  };
  const Case cases[] = {
      {{MM_ANISOTROPIC, 2540, 1270, 0}, {0, 0, 2540, 1270}, MM_ANISOTROPIC, {96, 48}},
      {{MM_ISOTROPIC, -5080, -1270, 0}, {0, 0, 5080, 1270}, MM_ISOTROPIC, {192, 48}},  // suggested size
      {{MM_ANISOTROPIC, 0, 0, 0}, {0, 0, EmfPixelsToHimetric(1000), EmfPixelsToHimetric(500)}, MM_ANISOTROPIC, {1000, 500}},
      {{MM_TEXT, 300, 200, 0}, {0, 0, EmfPixelsToHimetric(300), EmfPixelsToHimetric(200)}, MM_TEXT, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pict.mm);
    const auto emf = WmfToEmf(wmf, c.pict);
    ASSERT_TRUE(emf);
    TEmfReader reader(*emf);
    ASSERT_TRUE(reader.Validate().Ok());
    EXPECT_EQ(reader.Header().rclFrame, c.frame);
    const auto records = EmfRecords(*emf);
    EXPECT_EQ(EmfOf(records, EMR_SETMAPMODE)[0].As<EMRSETMAPMODE>().iMode, std::uint32_t(c.mode));
    const auto viewports = EmfOf(records, EMR_SETVIEWPORTEXTEX);
    if (c.mode == MM_TEXT) {
      EXPECT_TRUE(viewports.empty());
    } else {
      ASSERT_FALSE(viewports.empty());
      EXPECT_EQ(viewports.back().As<EMRSETVIEWPORTEXTEX>().szlExtent, c.viewport);
    }
    const auto windows = EmfOf(records, EMR_SETWINDOWEXTEX);
    if (c.mode != MM_TEXT) {
      EXPECT_EQ(windows.back().As<EMRSETWINDOWEXTEX>().szlExtent, (SIZEL{1000, 500}));
    }
    const auto rects = EmfOf(records, EMR_RECTANGLE);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].As<EMRRECTANGLE>().rclBox, (RECTL{0, 0, 1000, 500}));
  }
}

TEST(WmfToEmf, ObjectsTextAndRegions) {
  TWmfBuilder b;
  const Byte face[32] = {'L', 'i', 'b', 'e', 'r', 'a', 't', 'i', 'o', 'n', ' ', 'S', 'a', 'n', 's'};
  b.Rec(META_CREATEPENINDIRECT, {PS_DASH, 2, 0, 0x00FF, 0x0000});          // slot 0
  b.Rec(META_CREATEBRUSHINDIRECT, {BS_HATCHED, 0xFF00, 0x0000, HS_CROSS});  // slot 1
  b.Rec(META_DELETEOBJECT, {0});
  b.Rec(META_CREATEFONTINDIRECT, {-20, 0, 0, 0, 700, 0x0100, 0xCC00, 0, 0}, face);  // slot 0: underline, Russian
  b.Rec(META_SELECTOBJECT, {1}).Rec(META_SELECTOBJECT, {0});
  // "Пр" in code page 1251 with advances 11 and 12.
  const Byte text[] = {0xCF, 0xF0};
  TWmfParams p;
  p.Add(40).Add(30).Add(2).Add(0).Bytes(text).Add(11).Add(12);
  b.w.Record(META_EXTTEXTOUT, p);
  // A region of two rectangles in one scan, filled with the brush.
  b.Rec(META_CREATEREGION, {0, 6, 0, 0, 0, 1, 4, 0, 0, 30, 10, 4, 0, 10, 0, 10, 20, 30, 4});  // slot 2
  b.Rec(META_FILLREGION, {2, 1});
  const auto emf = WmfToEmf(b.Bytes(), METAFILEPICT{MM_TEXT, 0, 0, 0});
  ASSERT_TRUE(emf);
  const auto records = EmfRecords(*emf);
  const auto brushes = EmfOf(records, EMR_CREATEBRUSHINDIRECT);
  ASSERT_EQ(brushes.size(), 1u);
  EXPECT_EQ(brushes[0].As<EMRCREATEBRUSHINDIRECT>().lb.lbStyle, BS_HATCHED);
  EXPECT_EQ(brushes[0].As<EMRCREATEBRUSHINDIRECT>().lb.lbHatch, std::uint32_t(HS_CROSS));
  EXPECT_EQ(brushes[0].As<EMRCREATEBRUSHINDIRECT>().lb.lbColor, 0xFF00u);
  EXPECT_TRUE(EmfOf(records, EMR_CREATEPEN).empty());  // deleted before use
  auto font = EmfExtCreateFont(First(records, EMR_EXTCREATEFONTINDIRECTW).View());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->logFont.lfHeight, -20);
  EXPECT_EQ(font->logFont.lfWeight, 700);
  EXPECT_EQ(font->logFont.lfUnderline, 1);
  EXPECT_EQ(font->logFont.lfCharSet, RUSSIAN_CHARSET);
  EXPECT_EQ(font->FaceName(), u"Liberation Sans");
  auto t = EmfExtTextOut(First(records, EMR_EXTTEXTOUTW).View());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text.Text(), u"\u041f\u0440");
  EXPECT_EQ(t->text.reference, (POINTL{30, 40}));
  EXPECT_EQ(t->text.dx.ToVector(), (std::vector<std::int32_t>{11, 12}));
  auto fill = EmfRegion(First(records, EMR_FILLRGN).View());
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->rects.ToVector(), (std::vector<RECTL>{{0, 0, 10, 10}, {20, 0, 30, 10}}));
}

// Double-byte text: two bytes make one character whose advance is the sum of theirs.
TEST(WmfToEmf, DoubleByteTextKeepsItsAdvances) {
  TWmfBuilder b;
  b.Rec(META_CREATEFONTINDIRECT, {-20, 0, 0, 0, 400, 0, SHIFTJIS_CHARSET << 8, 0, 0});
  b.Rec(META_SELECTOBJECT, {0});
  const Byte text[] = {'A', 0x93, 0xFA, 0x96, 0x7B};
  TWmfParams p;
  p.Add(0).Add(0).Add(5).Add(0).Bytes(text).Add(7).Add(10).Add(0).Add(9).Add(1);
  b.w.Record(META_EXTTEXTOUT, p);
  const auto emf = WmfToEmf(b.Bytes(), METAFILEPICT{MM_TEXT, 0, 0, 0});
  ASSERT_TRUE(emf);
  const auto records = EmfRecords(*emf);
  auto t = EmfExtTextOut(First(records, EMR_EXTTEXTOUTW).View());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text.Text(), u"A\u65e5\u672c");
  EXPECT_EQ(t->text.dx.ToVector(), (std::vector<std::int32_t>{7, 10, 10}));
}

// Every record's parameters are checked against its size: a lying count gives nothing.
TEST(WmfToEmf, MalformedMetafilesGiveNothing) {
  auto with = [](std::function<void(TWmfBuilder&)> add) {
    TWmfBuilder b;
    add(b);
    return b.Bytes();
  };
  auto patch16 = [](std::vector<Byte> bytes, std::size_t at, Word v) {
    std::memcpy(bytes.data() + at, &v, 2);
    return bytes;
  };
  const std::vector<Byte> fine = with([](TWmfBuilder& b) { b.Rec(META_RECTANGLE, {1, 2, 3, 4}); });
  static const Byte fourBytes[] = {1, 2, 3, 4};
  const std::vector<std::pair<const char*, std::vector<Byte>>> cases = {
      {"empty", {}},
      {"short header", std::vector<Byte>(fine.begin(), fine.begin() + 10)},
      {"bad type", patch16(fine, 0, 7)},
      {"bad header size", patch16(fine, 2, 8)},
      {"size beyond the bytes", patch16(fine, 6, 0x7FFF)},
      {"size below the header", patch16(fine, 6, 4)},
      {"record beyond the metafile", patch16(fine, 18, 0x400)},
      {"record below three words", patch16(fine, 18, 2)},
      {"box without its words", with([](TWmfBuilder& b) { b.Rec(META_RECTANGLE, {1, 2}); })},
      {"polygon count too large", with([](TWmfBuilder& b) { b.Rec(META_POLYGON, {3, 0, 0, 1, 1}); })},
      {"negative polygon count", with([](TWmfBuilder& b) { b.Rec(META_POLYLINE, {-1}); })},
      {"polypolygon counts too large", with([](TWmfBuilder& b) { b.Rec(META_POLYPOLYGON, {1, 100, 0, 0}); })},
      {"text count too large", with([](TWmfBuilder& b) { b.Rec(META_TEXTOUT, {40}, fourBytes); })},
      {"text without a position", with([](TWmfBuilder& b) { b.Rec(META_TEXTOUT, {4}, fourBytes); })},
      {"ext text rectangle missing", with([](TWmfBuilder& b) { b.Rec(META_EXTTEXTOUT, {0, 0, 0, ETO_OPAQUE}); })},
      {"font too short", with([](TWmfBuilder& b) { b.Rec(META_CREATEFONTINDIRECT, {-12, 0, 0}); })},
      {"palette entries missing", with([](TWmfBuilder& b) { b.Rec(META_CREATEPALETTE, {0x300, 16, 0, 0}); })},
      {"region scan past the record", with([](TWmfBuilder& b) {
         b.Rec(META_CREATEREGION, {0, 6, 0, 0, 0, 1, 4, 0, 0, 30, 10, 20, 0, 10});
       })},
      {"odd region scan", with([](TWmfBuilder& b) {
         b.Rec(META_CREATEREGION, {0, 6, 0, 0, 0, 1, 4, 0, 0, 30, 10, 1, 0, 10, 5, 1});
       })},
      {"bitmap header past the record", with([](TWmfBuilder& b) {
         b.Rec(META_STRETCHDIB, {0x20, 0xCC, 0, 1, 1, 0, 0, 1, 1, 0, 0, 40, 0, 2, 0});
       })},
      {"pattern without its bitmap", with([](TWmfBuilder& b) { b.Rec(META_DIBCREATEPATTERNBRUSH, {BS_DIBPATTERN}); })},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(WmfToEmf(bytes, METAFILEPICT{MM_ANISOTROPIC, 1000, 1000, 0}).has_value());
  }
  // Unknown records, bad object numbers and restores past the first state are passed over.
  const auto lenient = with([](TWmfBuilder& b) {
    b.Rec(0x0999, {1, 2, 3}).Rec(META_SELECTOBJECT, {77}).Rec(META_DELETEOBJECT, {5}).Rec(META_RESTOREDC, {-3});
    b.Rec(META_SAVEDC, {}).Rec(META_RESTOREDC, {-1}).Rec(META_RECTANGLE, {1, 2, 3, 4});
  });
  const auto emf = WmfToEmf(lenient, METAFILEPICT{MM_ANISOTROPIC, 1000, 1000, 0});
  ASSERT_TRUE(emf);
  EXPECT_EQ(EmfOf(EmfRecords(*emf), EMR_RECTANGLE).size(), 1u);
}

// ---- round trips ----

// EMF -> WMF -> EMF keeps the drawing: at 96 units per inch the coordinates come back as they
// were, with the objects, the text and its advances, and the bitmap.
TEST(WmfRoundTrip, TheDrawingComesBack) {
  const std::vector<Byte> emf = Scene();
  const auto wmfBytes = EmfToPlaceableWmf(emf, 96);
  ASSERT_TRUE(wmfBytes);
  const TParsedWmf wmf = ParseWmf(*wmfBytes);
  const METAFILEPICT pict{MM_ANISOTROPIC, (wmf.placeable.right - wmf.placeable.left) * 2540 / 96,
                          (wmf.placeable.bottom - wmf.placeable.top) * 2540 / 96, 0};
  const auto back = WmfToEmf(std::span<const Byte>(*wmfBytes).subspan(sizeof(WMFPLACEABLEHEADER)), pict);
  ASSERT_TRUE(back);
  ASSERT_TRUE(ValidateEnhMetaFile(*back).Ok());
  const auto before = EmfRecords(emf), after = EmfRecords(*back);
  // Same kinds of drawing records, in the same order.
  auto drawing = [](const std::vector<wmf_test::TEmfRec>& records) {
    std::vector<std::uint32_t> out;
    for (const auto& r : records)
      if (r.type == EMR_RECTANGLE || r.type == EMR_ELLIPSE || r.type == EMR_POLYLINE16 || r.type == EMR_EXTTEXTOUTW ||
          r.type == EMR_STRETCHDIBITS)
        out.push_back(r.type);
    return out;
  };
  EXPECT_EQ(drawing(after), drawing(before));
  EXPECT_EQ(EmfOf(after, EMR_RECTANGLE)[0].As<EMRRECTANGLE>().rclBox, (RECTL{10, 10, 90, 60}));
  EXPECT_EQ(EmfOf(after, EMR_ELLIPSE)[0].As<EMRELLIPSE>().rclBox, (RECTL{100, 10, 190, 60}));
  auto pen = EmfOf(after, EMR_CREATEPEN)[0].As<EMRCREATEPEN>();
  EXPECT_EQ(pen.lopn.lopnWidth.x, 3);
  EXPECT_EQ(pen.lopn.lopnColor, RGB(255, 0, 0));
  auto font = EmfExtCreateFont(First(after, EMR_EXTCREATEFONTINDIRECTW).View());
  ASSERT_TRUE(font);
  EXPECT_EQ(font->logFont.lfHeight, -16);
  EXPECT_EQ(font->FaceName(), u"Liberation Sans");
  auto t0 = EmfExtTextOut(First(before, EMR_EXTTEXTOUTW).View());
  auto t1 = EmfExtTextOut(First(after, EMR_EXTTEXTOUTW).View());
  ASSERT_TRUE(t0 && t1);
  EXPECT_EQ(t1->text.Text(), u"Hello");
  EXPECT_EQ(t1->text.reference, t0->text.reference);
  EXPECT_EQ(t1->text.dx.ToVector(), t0->text.dx.ToVector());
  auto d0 = EmfBlit(First(before, EMR_STRETCHDIBITS).View());
  auto d1 = EmfBlit(First(after, EMR_STRETCHDIBITS).View());
  ASSERT_TRUE(d0 && d1);
  EXPECT_TRUE(std::equal(d0->source.bits.begin(), d0->source.bits.end(), d1->source.bits.begin(), d1->source.bits.end()));
  const auto s1 = EmfOf(after, EMR_STRETCHDIBITS)[0].As<EMRSTRETCHDIBITS>();
  EXPECT_EQ((TRect{s1.xDest, s1.yDest, s1.cxDest, s1.cyDest}), (TRect{150, 80, 20, 16}));
  // The frame comes back, within the rounding of the bounding box.
  EXPECT_NEAR(TEmfReader(*back).Header().rclFrame.right, TEmfReader(emf).Header().rclFrame.right, 30);
}

// The picture class saves a placeable WMF when not enhanced and reads it back as a metafile.
TEST(WmfRoundTrip, MetafilePictureSavesAndLoadsWmf) {
  TMetafile picture;
  picture.SetHandle(CreateEnhMetaFileHandle(Scene()));
  picture.SetEnhanced(false);
  picture.SetInch(1440);
  TMemoryStream stream;
  picture.SaveToStream(stream);
  std::uint32_t key = 0;
  stream.SetPosition(0);
  stream.ReadBuffer(&key, 4);
  EXPECT_EQ(key, WMF_PLACEABLE_KEY);
  stream.SetPosition(0);
  TMetafile loaded;
  loaded.LoadFromStream(stream);
  EXPECT_EQ(stream.Position(), stream.Size());
  ASSERT_NE(loaded.EnhMetaFile(), nullptr);
  EXPECT_FALSE(loaded.Enhanced());  // it saves as a Windows metafile again
  EXPECT_EQ(loaded.Inch(), 1440);
  EXPECT_NEAR(loaded.Width(), 200, 1);
  EXPECT_NEAR(loaded.Height(), 100, 1);
  const auto records = EmfRecords(loaded.EnhMetaFile()->Bytes());
  const RECTL box = EmfOf(records, EMR_RECTANGLE)[0].As<EMRRECTANGLE>().rclBox;
  ExpectNear({box.left, box.top, box.right, box.bottom}, {150, 150, 1350, 900});
  TMemoryStream again;
  loaded.SaveToStream(again);
  again.SetPosition(0);
  again.ReadBuffer(&key, 4);
  EXPECT_EQ(key, WMF_PLACEABLE_KEY);
}

}  // namespace
}  // namespace platform
