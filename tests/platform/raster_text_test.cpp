// Pixel tests of text output on raster device contexts: glyph positions against the measuring
// functions, alignment, backgrounds, clipping, decorations, transforms and bidi order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/font_object.h"
#include "platform/gdi/font_text.h"
#include "platform/gdi/raster_dc.h"
#include "platform/gdi/raster_glyph_cache.h"
#include "platform/gdi/text_placement.h"
#include "tests/platform/font_test_support.h"
#include "tests/platform/pure_colours.h"
#include "tests/support/symbol_font_shapes.h"

namespace platform {
namespace {

using font_test::MakeLogFont;

using test::kWhite;

// A white 32-bit surface with a font selected; pixels read straight from the surface.
class TTextSurface {
 public:
  TTextSurface(int width, int height, const LOGFONTW& lf) : dc_(CreateSurfaceDC(width, height)), font_(CreateFontIndirectW(lf)) {
    Clear();
    SelectObject(dc_, font_);
    SetBkMode(dc_, TRANSPARENT);
  }
  ~TTextSurface() {
    DeleteDC(dc_);
    DeleteObject(font_);
  }
  TTextSurface(const TTextSurface&) = delete;
  TTextSurface& operator=(const TTextSurface&) = delete;
  HDC dc() const { return dc_; }
  const TRasterTarget& Target() const { return *static_cast<TRasterDC*>(dc_)->Target(); }
  int Width() const { return Target().width; }
  int Height() const { return Target().height; }
  // Device pixel as a COLORREF.
  COLORREF At(int x, int y) const { return PixelToColorRef(Target().Load(x, y)); }
  void Clear() {
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) Target().Store(x, y, 0xFFFFFF);
  }
  // Bounding box of the pixels that are not white (all zero when there are none).
  TRect Ink(const TRect& within) const {
    TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int y = within.top; y < within.bottom; ++y)
      for (int x = within.left; x < within.right; ++x)
        if (At(x, y) != kWhite) {
          box.left = std::min(box.left, x);
          box.top = std::min(box.top, y);
          box.right = std::max(box.right, x + 1);
          box.bottom = std::max(box.bottom, y + 1);
        }
    return box.left == INT32_MAX ? TRect{} : box;
  }
  TRect Ink() const { return Ink({0, 0, Width(), Height()}); }
  int InkCount() const {
    int n = 0;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) n += At(x, y) != kWhite;
    return n;
  }
  std::vector<std::uint32_t> Pixels() const {
    std::vector<std::uint32_t> p;
    for (int y = 0; y < Height(); ++y)
      for (int x = 0; x < Width(); ++x) p.push_back(Target().Load(x, y));
    return p;
  }
  bool Text(int x, int y, std::u16string_view text, const int* dx = nullptr, std::uint32_t options = 0,
            const TRect* rect = nullptr) {
    return ExtTextOutW(dc_, x, y, options, rect, text.data(), static_cast<int>(text.size()), dx);
  }

 private:
  HDC dc_;
  HFONT font_;
};

void ExpectSameBox(const TRect& a, const TRect& b, int tolerance, const char* what) {
  EXPECT_NEAR(a.left, b.left, tolerance) << what;
  EXPECT_NEAR(a.top, b.top, tolerance) << what;
  EXPECT_NEAR(a.right, b.right, tolerance) << what;
  EXPECT_NEAR(a.bottom, b.bottom, tolerance) << what;
}

// Whole-string output lands each character where the extents say: the same pixels as drawing
// the characters one by one at those extents, with and without character extra, and with a
// caller's dx array.
TEST(RasterText, CharactersLandOnTheMeasuredExtents) {
  const std::u16string text = u"Wave, fly AV|l:office";
  const int n = static_cast<int>(text.size());
  std::vector<int> given(text.size());
  for (int i = 0; i < n; ++i) given[static_cast<std::size_t>(i)] = 9 + (i * 5) % 7;
  struct Case {
    const char16_t* face;
    int extra;
    bool withDx;
  };
  for (const Case& c : {Case{u"Liberation Sans", 0, false}, Case{u"Liberation Serif", 3, false},
                        Case{u"Liberation Mono", -1, false}, Case{u"Liberation Sans", 4, true}}) {
    TTextSurface whole(400, 40, MakeLogFont(c.face, -19)), pieces(400, 40, MakeLogFont(c.face, -19));
    SetTextCharacterExtra(whole.dc(), c.extra);
    SetTextCharacterExtra(pieces.dc(), c.extra);
    std::vector<int> extents(text.size());
    TSize size;
    ASSERT_TRUE(GetTextExtentExPointW(whole.dc(), text.data(), n, MaxExtentUnlimited, nullptr, extents.data(), &size));
    ASSERT_TRUE(whole.Text(5, 8, text, c.withDx ? given.data() : nullptr));
    int x = 5;
    for (int i = 0; i < n; ++i) {
      pieces.Text(x, 8, text.substr(static_cast<std::size_t>(i), 1));
      x = c.withDx ? x + given[static_cast<std::size_t>(i)] : 5 + extents[static_cast<std::size_t>(i)];
    }
    EXPECT_GT(whole.InkCount(), 200);
    EXPECT_TRUE(whole.Pixels() == pieces.Pixels()) << "extra " << c.extra << " dx " << c.withDx;
  }
}

TEST(RasterText, AlignmentPlacesTheCell) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Sans", -24);
  TTextSurface s(300, 120, lf);
  const std::u16string text = u"Align|";
  TSize size;
  ASSERT_TRUE(GetTextExtentPoint32W(s.dc(), text.data(), static_cast<int>(text.size()), &size));
  TEXTMETRICW tm;
  ASSERT_TRUE(GetTextMetricsW(s.dc(), &tm));
  ASSERT_EQ(size.cy, tm.tmAscent + tm.tmDescent);
  s.Text(40, 30, text);
  const TRect reference = s.Ink();
  ASSERT_GT(reference.bottom, reference.top);
  struct Case {
    std::uint32_t align;
    int x, y;
  };
  const Case cases[] = {
      {TA_RIGHT | TA_TOP, 40 + size.cx, 30},
      {TA_CENTER | TA_TOP, 40 + size.cx / 2, 30},
      {TA_LEFT | TA_BASELINE, 40, 30 + tm.tmAscent},
      {TA_LEFT | TA_BOTTOM, 40, 30 + tm.tmAscent + tm.tmDescent},
      {TA_RIGHT | TA_BOTTOM, 40 + size.cx, 30 + size.cy},
  };
  for (const Case& c : cases) {
    s.Clear();
    SetTextAlign(s.dc(), c.align);
    s.Text(c.x, c.y, text);
    ExpectSameBox(s.Ink(), reference, 0, "alignment");
  }
}

TEST(RasterText, UpdateCurrentPosition) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Serif", -20);
  TTextSurface once(300, 60, lf), twice(300, 60, lf);
  TSize whole, head;
  GetTextExtentPoint32W(once.dc(), u"Current", 7, &whole);
  GetTextExtentPoint32W(once.dc(), u"Cur", 3, &head);
  once.Text(20, 10, u"Current");

  // Left aligned: each call starts at the position and moves it to the text's end.
  MoveToEx(twice.dc(), 20, 10, nullptr);
  SetTextAlign(twice.dc(), TA_UPDATECP);
  twice.Text(999, 999, u"Cur");
  TPoint p;
  GetCurrentPositionEx(twice.dc(), &p);
  EXPECT_EQ(p.x, 20 + head.cx);
  EXPECT_EQ(p.y, 10);
  twice.Text(-5, -5, u"rent");
  GetCurrentPositionEx(twice.dc(), &p);
  EXPECT_EQ(p.x, 20 + whole.cx);
  EXPECT_TRUE(once.Pixels() == twice.Pixels());

  // Right aligned: the text ends at the position, which moves back to the text's start.
  twice.Clear();
  MoveToEx(twice.dc(), 20 + whole.cx, 10, nullptr);
  SetTextAlign(twice.dc(), TA_UPDATECP | TA_RIGHT);
  twice.Text(0, 0, u"rent");
  twice.Text(0, 0, u"Cur");
  GetCurrentPositionEx(twice.dc(), &p);
  EXPECT_EQ(p.x, 20);
  EXPECT_TRUE(once.Pixels() == twice.Pixels());

  // Without a surface to draw on the position still moves.
  HDC memory = CreateCompatibleDC(nullptr);
  HFONT font = CreateFontIndirectW(lf);
  SelectObject(memory, font);
  SetTextAlign(memory, TA_UPDATECP);
  MoveToEx(memory, 3, 4, nullptr);
  EXPECT_TRUE(ExtTextOutW(memory, 0, 0, 0, nullptr, u"Cur", 3, nullptr));
  GetCurrentPositionEx(memory, &p);
  EXPECT_EQ(p.x, 3 + head.cx);
  DeleteDC(memory);
  DeleteObject(font);
}

// A context that only measures (the screen) moves the current position as the raster one does:
// alignment, dx, ETO_PDY, escapement, right-to-left text, mapping and character extra.
TEST(RasterText, MeasuringContextMovesTheCurrentPositionAsRasterOutputDoes) {
  const int dx[] = {11, 7, 23, 5, 9, 13, 17, 3, 8, 6};  // also (x, y) pairs for ETO_PDY
  struct Case {
    const char* what;
    std::u16string text;
    std::uint32_t align;
    std::uint32_t options;
    bool withDx;
    int escapement, extra;
    bool flipped;
  };
  const Case cases[] = {
      {"left", u"Current", TA_UPDATECP, 0, false, 0, 0, false},
      {"left with dx", u"Cur", TA_UPDATECP, 0, true, 0, 0, false},
      {"character extra", u"Current", TA_UPDATECP, 0, false, 0, 4, false},
      {"right", u"Current", TA_UPDATECP | TA_RIGHT, 0, false, 0, 0, false},
      {"right with dx", u"Current", TA_UPDATECP | TA_RIGHT | TA_BASELINE, 0, true, 0, 0, false},
      {"centre stays", u"Current", TA_UPDATECP | TA_CENTER, 0, false, 0, 0, false},
      {"pdy", u"Curre", TA_UPDATECP, ETO_PDY, true, 0, 0, false},
      {"escapement", u"Current", TA_UPDATECP, 0, false, 900, 0, false},
      {"slanted with dx", u"Cur", TA_UPDATECP | TA_RIGHT, 0, true, 300, 0, false},
      {"hebrew and ligature", u"office \u05D0\u05D1\u0301", TA_UPDATECP | TA_RTLREADING, 0, false, 0, 2, false},
      {"flipped mapping", u"Current", TA_UPDATECP, 0, false, 0, 0, true},
      {"no text", u"", TA_UPDATECP, 0, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    LOGFONTW lf = MakeLogFont(u"DejaVu Sans", -20);
    lf.lfEscapement = c.escapement;
    HFONT font = CreateFontIndirectW(lf);
    HDC raster = CreateCompatibleDC(nullptr);
    HDC screen = GetDC(0);
    TPoint ends[2];
    for (int k = 0; k < 2; ++k) {
      HDC dc = k == 0 ? raster : screen;
      HGDIOBJ old = SelectObject(dc, font);
      SetTextAlign(dc, c.align);
      SetTextCharacterExtra(dc, c.extra);
      if (c.flipped) {
        SetMapMode(dc, MM_ANISOTROPIC);
        SetWindowExtEx(dc, 1, -1, nullptr);
        SetViewportExtEx(dc, 1, 1, nullptr);
      }
      MoveToEx(dc, 100, 200, nullptr);
      EXPECT_TRUE(ExtTextOutW(dc, -7, -9, c.options, nullptr, c.text.data(), static_cast<int>(c.text.size()),
                              c.withDx ? dx : nullptr));
      GetCurrentPositionEx(dc, &ends[k]);
      SetMapMode(dc, MM_TEXT);
      SetTextCharacterExtra(dc, 0);
      SetTextAlign(dc, 0);
      SelectObject(dc, old);
    }
    EXPECT_EQ(ends[1].x, ends[0].x) << c.what;
    EXPECT_EQ(ends[1].y, ends[0].y) << c.what;
    ReleaseDC(0, screen);
    DeleteDC(raster);
    DeleteObject(font);
  }
  // Spot checks of the shared rule: dx moves along the baseline, ETO_PDY also across it (y up).
  HDC screen = GetDC(0);
  SetTextAlign(screen, TA_UPDATECP);
  MoveToEx(screen, 10, 20, nullptr);
  ExtTextOutW(screen, 0, 0, 0, nullptr, u"abc", 3, dx);
  TPoint p;
  GetCurrentPositionEx(screen, &p);
  EXPECT_EQ(p.x, 10 + 11 + 7 + 23);
  EXPECT_EQ(p.y, 20);
  ExtTextOutW(screen, 0, 0, ETO_PDY, nullptr, u"ab", 2, dx);
  GetCurrentPositionEx(screen, &p);
  EXPECT_EQ(p.x, 10 + 11 + 7 + 23 + 11 + 23);
  EXPECT_EQ(p.y, 20 - 7 - 5);
  SetTextAlign(screen, 0);
  ReleaseDC(0, screen);
}

TEST(RasterText, OpaqueRectangleAndOpaqueBackground) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Sans", -16);
  TTextSurface s(200, 60, lf);
  SetBkColor(s.dc(), 0x0000FF);
  // ETO_OPAQUE fills the rectangle (right and bottom excluded), then the text goes on top.
  TRect r{10, 5, 150, 40};
  ASSERT_TRUE(s.Text(12, 10, u"Opaque", nullptr, ETO_OPAQUE, &r));
  int red = 0, black = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      const COLORREF c = s.At(x, y);
      if (!inside) {
        EXPECT_EQ(c, kWhite) << x << "," << y;
      }
      red += c == 0x0000FF;
      black += c == 0;
    }
  EXPECT_GT(red, 140 * 35 / 2);
  EXPECT_GT(black, 20);

  // The OPAQUE background mode fills the text's cell: advance width by cell height.
  s.Clear();
  SetBkMode(s.dc(), OPAQUE);
  TSize size;
  GetTextExtentPoint32W(s.dc(), u"Opaque", 6, &size);
  s.Text(20, 15, u"Opaque");
  const TRect cell{20, 15, 20 + size.cx, 15 + size.cy};
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) {
      const bool inside = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
      if (inside) {
        ASSERT_NE(s.At(x, y), kWhite) << x << "," << y;
      } else {
        ASSERT_NE(s.At(x, y), 0x0000FFu) << x << "," << y;  // only descenders' anti-aliasing may leave the cell
      }
    }

  // Transparent: only the glyphs.
  s.Clear();
  SetBkMode(s.dc(), TRANSPARENT);
  s.Text(20, 15, u"Opaque");
  EXPECT_EQ(s.InkCount() > 0, true);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 200; ++x) ASSERT_NE(s.At(x, y), 0x0000FFu);
}

TEST(RasterText, ClippedToTheRectangleAndTheClipRegion) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Serif", -30);
  TTextSurface free(300, 60, lf), clipped(300, 60, lf), regioned(300, 60, lf);
  const std::u16string text = u"Clipping text";
  free.Text(5, 10, text);
  TRect r{40, 18, 170, 60};
  clipped.Text(5, 10, text, nullptr, ETO_CLIPPED, &r);
  HRGN region = CreateRectRgn(0, 0, 60, 60);
  HRGN second = CreateRectRgn(100, 0, 140, 30);
  CombineRgn(region, region, second, RGN_OR);
  SelectClipRgn(regioned.dc(), region);
  regioned.Text(5, 10, text);
  auto inRegion = [](int x, int y) { return x < 60 || (x >= 100 && x < 140 && y < 30); };
  int insideInk = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 300; ++x) {
      const bool inRect = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      EXPECT_EQ(clipped.At(x, y), inRect ? free.At(x, y) : kWhite) << x << "," << y;
      EXPECT_EQ(regioned.At(x, y), inRegion(x, y) ? free.At(x, y) : kWhite) << x << "," << y;
      insideInk += inRect && free.At(x, y) != kWhite;
    }
  EXPECT_GT(insideInk, 100);
  DeleteObject(region);
  DeleteObject(second);
}

TEST(RasterText, UnderlineAndStrikeOutRows) {
  LOGFONTW lf = MakeLogFont(u"Liberation Sans", -40);
  lf.lfUnderline = 1;
  TTextSurface under(200, 80, lf);
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 1;
  TTextSurface strike(200, 80, lf);
  OUTLINETEXTMETRICW otm;
  ASSERT_GT(GetOutlineTextMetricsW(under.dc(), sizeof otm, &otm), 0u);
  // Spaces draw no ink: only the lines, across the advance width.
  TSize size;
  GetTextExtentPoint32W(under.dc(), u"    ", 4, &size);
  SetTextAlign(under.dc(), TA_BASELINE);
  SetTextAlign(strike.dc(), TA_BASELINE);
  under.Text(10, 50, u"    ");
  strike.Text(10, 50, u"    ");
  const int underTop = 50 - otm.otmsUnderscorePosition;  // the position is negative: below the baseline
  ExpectSameBox(under.Ink(), {10, underTop, 10 + size.cx, underTop + static_cast<int>(otm.otmsUnderscoreSize)}, 0,
                "underline");
  const int strikeTop = 50 - otm.otmsStrikeoutPosition;
  ExpectSameBox(strike.Ink(), {10, strikeTop, 10 + size.cx, strikeTop + static_cast<int>(otm.otmsStrikeoutSize)}, 0,
                "strike-out");
  for (int x = 10; x < 10 + size.cx; ++x) EXPECT_EQ(under.At(x, underTop), 0u);
}

TEST(RasterText, EscapementRotatesTheBaselineUpwards) {
  LOGFONTW lf = MakeLogFont(u"Liberation Sans", -30);
  TTextSurface upright(300, 300, lf);
  lf.lfEscapement = 900;
  TTextSurface rotated(300, 300, lf);
  const std::u16string text = u"HHHH";
  TSize size;
  GetTextExtentPoint32W(upright.dc(), text.data(), 4, &size);
  SetTextAlign(upright.dc(), TA_BASELINE);
  SetTextAlign(rotated.dc(), TA_BASELINE | TA_UPDATECP);
  upright.Text(100, 200, text);
  MoveToEx(rotated.dc(), 100, 200, nullptr);
  rotated.Text(0, 0, text);
  const TRect a = upright.Ink(), b = rotated.Ink();
  // The text runs up from the reference point, the letters' tops to the left.
  EXPECT_NEAR(b.bottom - b.top, a.right - a.left, 1);
  EXPECT_NEAR(b.right - b.left, a.bottom - a.top, 1);
  EXPECT_NEAR(b.right, 100, 1);
  EXPECT_NEAR(b.bottom, 200 - (a.left - 100), 1);
  EXPECT_NEAR(b.top, 200 - (a.right - 100), 1);
  EXPECT_NEAR(rotated.InkCount(), upright.InkCount(), upright.InkCount() / 20);
  TPoint p;
  GetCurrentPositionEx(rotated.dc(), &p);
  EXPECT_EQ(p.x, 100);
  EXPECT_EQ(p.y, 200 - size.cx);
}

// A mapping with y upwards moves the reference point but does not turn the text over.
TEST(RasterText, FlippedMappingKeepsTextUpright) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Sans", -20);
  TTextSurface plain(200, 60, lf), flipped(200, 60, lf);
  plain.Text(10, 10, u"Upright");
  SetMapMode(flipped.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(flipped.dc(), 1, -1, nullptr);
  SetViewportExtEx(flipped.dc(), 1, 1, nullptr);
  SetViewportOrgEx(flipped.dc(), 0, 60, nullptr);
  flipped.Text(10, 50, u"Upright");
  EXPECT_GT(plain.InkCount(), 100);
  EXPECT_TRUE(plain.Pixels() == flipped.Pixels());
}

// The layout code measures with fonts 100 times too large and draws them through a window
// extent of 100: the text must come out as with the plain font, rendered at the device size.
TEST(RasterText, HundredfoldFontThroughHundredfoldExtentMatchesPlainText) {
  TTextSurface plain(300, 60, MakeLogFont(u"Liberation Serif", -20));
  TTextSurface scaled(300, 60, MakeLogFont(u"Liberation Serif", -2000));
  const std::u16string text = u"Print Hg";
  plain.Text(10, 10, text);
  SetMapMode(scaled.dc(), MM_ANISOTROPIC);
  SetWindowExtEx(scaled.dc(), 100, 100, nullptr);
  SetViewportExtEx(scaled.dc(), 1, 1, nullptr);
  scaled.Text(1000, 1000, text);
  ExpectSameBox(scaled.Ink(), plain.Ink(), 1, "x100");
  EXPECT_NEAR(scaled.InkCount(), plain.InkCount(), plain.InkCount() / 10);

  // The same with the scale in the world transform.
  TTextSurface world(300, 60, MakeLogFont(u"Liberation Serif", -2000));
  SetGraphicsMode(world.dc(), GM_ADVANCED);
  const XFORM shrink{0.01f, 0, 0, 0.01f, 0, 0};
  SetWorldTransform(world.dc(), &shrink);
  world.Text(1000, 1000, text);
  ExpectSameBox(world.Ink(), plain.Ink(), 1, "world x100");
}

TEST(RasterText, HebrewRunsRightToLeft) {
  const LOGFONTW lf = MakeLogFont(u"DejaVu Sans", -24);
  TTextSurface whole(200, 50, lf), pieces(200, 50, lf);
  const std::u16string text = u"\u05D0\u05D1\u05D2";  // alef bet gimel
  whole.Text(20, 10, text);
  // Visual order gimel, bet, alef from the left: the first logical character is rightmost.
  TSize gimel, bet;
  GetTextExtentPoint32W(pieces.dc(), u"\u05D2", 1, &gimel);
  GetTextExtentPoint32W(pieces.dc(), u"\u05D1", 1, &bet);
  pieces.Text(20, 10, u"\u05D2");
  pieces.Text(20 + gimel.cx, 10, u"\u05D1");
  pieces.Text(20 + gimel.cx + bet.cx, 10, u"\u05D0");
  EXPECT_GT(whole.InkCount(), 50);
  EXPECT_TRUE(whole.Pixels() == pieces.Pixels());

  // With dx in logical order: each visual cell takes the advance of its logical character.
  whole.Clear();
  pieces.Clear();
  const int dx[3] = {30, 40, 50};
  whole.Text(20, 10, text, dx);
  pieces.Text(20, 10, u"\u05D2");
  pieces.Text(20 + 50, 10, u"\u05D1");
  pieces.Text(20 + 50 + 40, 10, u"\u05D0");
  EXPECT_TRUE(whole.Pixels() == pieces.Pixels());

  // A right-to-left paragraph puts the leading Latin word after (right of) the Hebrew one.
  whole.Clear();
  pieces.Clear();
  SetTextAlign(whole.dc(), TA_RTLREADING);
  whole.Text(20, 10, u"ab \u05D0\u05D1");
  TSize alef, space;
  GetTextExtentPoint32W(pieces.dc(), u"\u05D0", 1, &alef);
  GetTextExtentPoint32W(pieces.dc(), u" ", 1, &space);
  pieces.Text(20, 10, u"\u05D1");
  pieces.Text(20 + bet.cx, 10, u"\u05D0");
  pieces.Text(20 + bet.cx + alef.cx + space.cx, 10, u"ab");
  EXPECT_TRUE(whole.Pixels() == pieces.Pixels());
}

// Right-to-left reading order moves the neutral full stop of Latin text to the left.
TEST(RasterText, RightToLeftReadingMovesTrailingNeutrals) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Sans", -20);
  TTextSurface whole(200, 50, lf), pieces(200, 50, lf);
  SetTextAlign(whole.dc(), TA_RTLREADING);
  whole.Text(20, 10, u"ab.");
  TSize stop;
  GetTextExtentPoint32W(pieces.dc(), u".", 1, &stop);
  pieces.Text(20, 10, u".");
  pieces.Text(20 + stop.cx, 10, u"ab");
  EXPECT_TRUE(whole.Pixels() == pieces.Pixels());
  // Strong left-to-right text alone keeps its order and the measured positions.
  whole.Clear();
  pieces.Clear();
  whole.Text(20, 10, u"abc");
  SetTextAlign(whole.dc(), 0);
  pieces.Text(20, 10, u"abc");
  EXPECT_TRUE(whole.Pixels() == pieces.Pixels());
}

TEST(RasterText, ArabicIsShaped) {
  const LOGFONTW lf = MakeLogFont(u"DejaVu Sans", -30);
  TTextSurface joined(300, 60, lf), isolated(300, 60, lf);
  const std::u16string text = u"\u0633\u0644\u0627\u0645";  // salam: seen, lam-alef, meem
  joined.Text(10, 10, text);
  GCP_RESULTSW results;
  const std::uint32_t placed = GetCharacterPlacementW(joined.dc(), text.data(), 4, 0, &results, 0x132);
  const int width = static_cast<int>(placed & 0xFFFF);
  const TRect ink = joined.Ink();
  EXPECT_GE(ink.left, 10 - 2);
  EXPECT_LE(ink.right, 10 + width + 2);
  EXPECT_GT(ink.right - ink.left, width * 3 / 4);
  // Drawn one by one, the letters take their isolated forms and look different.
  int x = 10 + width;
  for (char16_t c : text) {
    TSize size;
    GetTextExtentPoint32W(isolated.dc(), &c, 1, &size);
    x -= size.cx;
    isolated.Text(x, 10, std::u16string(1, c));
  }
  EXPECT_FALSE(joined.Pixels() == isolated.Pixels());
}

// Text that drawing shapes is measured as it is drawn: the extent is how far output moves the
// pen, and drawing at the cumulative extents gives the same pixels as drawing without them.
// (Arabic letters take their joined forms, narrower than the isolated ones; marks sit on
// their base.) Latin text keeps the advance table.
TEST(RasterText, ShapedTextIsMeasuredAsItIsDrawn) {
  struct Case {
    const char* what;
    std::u16string text;
    int extra;
  };
  const Case cases[] = {
      {"arabic", u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 \u0633\u0644\u0627\u0645", 0},
      {"arabic with character extra", u"\u0627\u0644\u0639\u0631\u0628\u064A\u0629", 3},
      {"pointed hebrew", u"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD", 0},
      {"latin with combining marks", u"re\u0301sume\u0301 nai\u0308ve", 2},
      {"mixed", u"Zentrova \u0645\u0631\u062D\u0628\u0627 2026.", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LOGFONTW lf = MakeLogFont(u"DejaVu Sans", -24);
    TTextSurface plain(500, 50, lf), placed(500, 50, lf);
    const int n = static_cast<int>(c.text.size());
    for (HDC dc : {plain.dc(), placed.dc()}) SetTextCharacterExtra(dc, c.extra);
    std::vector<int> extents(c.text.size());
    int fit = 0;
    TSize size;
    ASSERT_TRUE(GetTextExtentExPointW(plain.dc(), c.text.data(), n, MaxExtentUnlimited, &fit, extents.data(), &size));
    EXPECT_EQ(fit, n);
    EXPECT_EQ(extents.back(), size.cx);
    // The pen moves by the measured width.
    SetTextAlign(plain.dc(), TA_UPDATECP);
    MoveToEx(plain.dc(), 10, 10, nullptr);
    ASSERT_TRUE(plain.Text(0, 0, c.text));
    TPoint pen;
    GetCurrentPositionEx(plain.dc(), &pen);
    EXPECT_EQ(pen.x - 10, size.cx);
    // Each character at its measured place: the same picture.
    std::vector<int> dx(c.text.size());
    for (int i = 0; i < n; ++i) dx[static_cast<std::size_t>(i)] = extents[static_cast<std::size_t>(i)] - (i ? extents[static_cast<std::size_t>(i - 1)] : 0);
    ASSERT_TRUE(placed.Text(10, 10, c.text, dx.data()));
    EXPECT_GT(plain.InkCount(), 100);
    EXPECT_TRUE(plain.Pixels() == placed.Pixels());
    // The fit count follows the extents.
    const int half = extents[static_cast<std::size_t>(n / 2)];
    GetTextExtentExPointW(plain.dc(), c.text.data(), n, half, &fit, nullptr, &size);
    EXPECT_GE(fit, n / 2 + 1);
    EXPECT_TRUE(fit == n || extents[static_cast<std::size_t>(fit)] > half);
  }
}

TEST(RasterText, GlyphIndexOutputMatchesCharacters) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Sans", -22);
  TTextSurface chars(250, 50, lf), glyphs(250, 50, lf);
  const std::u16string text = u"Glyph ids";
  std::vector<char16_t> ids(text.size());
  GCP_RESULTSW results;
  results.lpGlyphs = ids.data();
  results.nGlyphs = static_cast<std::uint32_t>(ids.size());
  ASSERT_NE(GetCharacterPlacementW(chars.dc(), text.data(), static_cast<int>(text.size()), 0, &results, 0), 0u);
  ASSERT_EQ(results.nGlyphs, text.size());
  chars.Text(10, 10, text);
  glyphs.Text(10, 10, std::u16string_view(ids.data(), ids.size()), nullptr, ETO_GLYPH_INDEX);
  EXPECT_GT(chars.InkCount(), 100);
  EXPECT_TRUE(chars.Pixels() == glyphs.Pixels());
}

// The installed Symbol face keeps its glyphs at the Symbol codes (its Unicode map is a recoding
// of them): each code, as a byte code or at U+F0xx, draws the Symbol glyph it names, from the
// Symbol face itself, by characters and by the glyph ids that placement gives.
TEST(RasterText, SymbolFontCodesDrawTheirOwnGlyphs) {
  constexpr int kEm = 200;
  const LOGFONTW lf = MakeLogFont(u"Symbol", -kEm, FW_NORMAL, false, SYMBOL_CHARSET);
  for (const zt_test::TSymbolShape& shape : zt_test::kSymbolShapes) {
    for (const char16_t code : {shape.code, static_cast<char16_t>(0xF000 | shape.code)}) {
      SCOPED_TRACE(testing::Message() << shape.name << " at " << std::hex << static_cast<int>(code));
      TTextSurface s(400, 300, lf);
      ASSERT_TRUE(s.Text(20, 20, std::u16string(1, code)));
      const TRect ink = s.Ink();
      EXPECT_EQ(zt_test::SymbolShapeMisses(shape, ink.Width(), ink.Height(), kEm), "");
      EXPECT_EQ(SelectedFontObject(s.dc())->Instance()->Glyph(code).slot, 0);
      // Placement (shaping) reaches the same glyph.
      char16_t glyph = 0;
      GCP_RESULTSW results;
      results.lpGlyphs = &glyph;
      results.nGlyphs = 1;
      ASSERT_NE(GetCharacterPlacementW(s.dc(), &code, 1, 0, &results, 0), 0u);
      TTextSurface byGlyph(400, 300, lf);
      byGlyph.Text(20, 20, std::u16string_view(&glyph, 1), nullptr, ETO_GLYPH_INDEX);
      EXPECT_TRUE(byGlyph.Pixels() == s.Pixels());
    }
  }
  // Another face keeps its own characters at those codes.
  const LOGFONTW arial = MakeLogFont(u"Arial", -28);
  TTextSurface middleDot(120, 60, arial), bullet(120, 60, arial);
  middleDot.Text(10, 10, u"\u00B7");
  bullet.Text(10, 10, u"\u2022");
  EXPECT_FALSE(middleDot.Pixels() == bullet.Pixels());
}

TEST(RasterText, TextColourBlendsOverTheBackground) {
  TTextSurface s(200, 50, MakeLogFont(u"Liberation Sans", -24));
  SetTextColor(s.dc(), 0x0000FF);
  SetROP2(s.dc(), R2_XORPEN);  // text ignores the mix mode
  s.Text(10, 10, u"Colour");
  int solid = 0, partial = 0;
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 200; ++x) {
      const COLORREF c = s.At(x, y);
      if (c == kWhite) continue;
      const int r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF;
      EXPECT_EQ(r, 255);  // between white and red: red stays full, green and blue fall together
      EXPECT_EQ(g, b);
      ++(c == 0x0000FF ? solid : partial);
    }
  EXPECT_GT(solid, 50);
  EXPECT_GT(partial, 20);
}

TEST(RasterText, TwentyFourBitSurfaceMatchesThirtyTwo) {
  const LOGFONTW lf = MakeLogFont(u"Liberation Mono", -18);
  TTextSurface reference(160, 40, lf);
  reference.Text(4, 6, u"24-bit text");
  TRasterTarget target;
  HBITMAP bitmap = CreateSurfaceBitmap(160, 40, 24, true, &target);
  HDC dc = CreateCompatibleDC(nullptr);
  SelectObject(dc, bitmap);
  HFONT font = CreateFontIndirectW(lf);
  SelectObject(dc, font);
  TRect all{0, 0, 160, 40};
  FillRect(dc, &all, GetStockObject(WHITE_BRUSH));
  SetBkMode(dc, TRANSPARENT);
  ExtTextOutW(dc, 4, 6, 0, nullptr, u"24-bit text", 11, nullptr);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 160; ++x) ASSERT_EQ(target.Load(x, y), reference.Target().Load(x, y)) << x << "," << y;
  DeleteDC(dc);
  DeleteObject(bitmap);
  DeleteObject(font);
}

TEST(RasterText, GlyphCacheIsABoundedLeastRecentlyUsedList) {
  TFontObject font(MakeLogFont(u"Liberation Sans", -30));
  const std::shared_ptr<TFontInstance>& instance = font.InstancePtr();
  TGlyphCache cache(1 << 20, 4);
  const TGlyphTransform upright;
  std::vector<std::shared_ptr<const TGlyphBitmap>> first;
  for (char16_t c : std::u16string(u"ABCDEF")) first.push_back(cache.Get(instance, 0, instance->Glyph(c).glyph, upright, 0, 0));
  EXPECT_EQ(cache.Count(), 4u);
  // F and E are kept; A was pushed out; a lookup makes C the newest.
  EXPECT_EQ(cache.Get(instance, 0, instance->Glyph(U'F').glyph, upright, 0, 0), first[5]);
  EXPECT_EQ(cache.Get(instance, 0, instance->Glyph(U'C').glyph, upright, 0, 0), first[2]);
  EXPECT_NE(cache.Get(instance, 0, instance->Glyph(U'A').glyph, upright, 0, 0), first[0]);
  EXPECT_EQ(cache.Get(instance, 0, instance->Glyph(U'C').glyph, upright, 0, 0), first[2]);
  // Phases and transforms are part of the key; bad phases give nothing.
  EXPECT_NE(cache.Get(instance, 0, instance->Glyph(U'C').glyph, upright, 2, 0), first[2]);
  EXPECT_EQ(cache.Get(instance, 0, instance->Glyph(U'C').glyph, upright, kGlyphPhases, 0), nullptr);
  EXPECT_EQ(cache.Get(instance, 0, instance->Glyph(U' ').glyph, upright, 0, 0), nullptr);  // no ink
  EXPECT_LE(cache.Count(), 4u);
  cache.Clear();
  EXPECT_EQ(cache.Count(), 0u);
  EXPECT_EQ(cache.Bytes(), 0u);
}

// bench/platform/raster_text_bench.cpp measures the speed of this page.
TEST(RasterText, RepeatedTextComesFromTheGlyphCache) {
  TTextSurface s(800, 1100, MakeLogFont(u"Liberation Serif", -16));
  const std::u16string line = u"The quick brown fox jumps over the lazy dog, again.";
  auto page = [&] {
    for (int row = 0; row < 60; ++row) s.Text(10, 10 + row * 18, line);
  };
  page();  // fills the glyph cache
  const auto cached = TGlyphCache::Shared().Count();
  EXPECT_GT(cached, 20u);
  page();  // 3000 glyphs, none new
  EXPECT_EQ(TGlyphCache::Shared().Count(), cached);
}

}  // namespace
}  // namespace platform
