// Windows metafiles we write, read by outside programs: libwmf's wmf2svg (the SVG must hold the
// text and the shapes where we drew them) and LibreOffice (the rendered picture must show the
// colours where we drew them).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/pen_brush.h"
#include "platform/graphics/png_image.h"
#include "platform/metafile/emf_views.h"
#include "platform/metafile/metafile.h"
#include "platform/metafile/wmf_from_emf.h"
#include "platform/rtl/streams.h"
#include "tests/peer/tool_runner.h"
#include "tests/platform/font_test_support.h"
#include "tests/platform/wmf_test_support.h"

namespace platform {
namespace {

// A 400 x 200 pixel picture: a red square, a blue ellipse, a green line and black text.
std::vector<Byte> PeerScene() {
  return wmf_test::Record(400, 200, [](HDC dc) {
    const HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    const HPEN green = CreatePen(PS_SOLID, 4, RGB(0, 160, 0));
    SelectObject(dc, GetStockObject(NULL_PEN));
    SelectObject(dc, red);
    Rectangle(dc, 20, 20, 180, 180);
    SelectObject(dc, blue);
    Ellipse(dc, 220, 20, 380, 120);
    SelectObject(dc, green);
    const TPoint line[] = {{220, 190}, {380, 190}};
    Polyline(dc, line, 2);
    const HFONT font = CreateFontIndirectW(font_test::MakeLogFont(u"Liberation Sans", -32, FW_NORMAL, false, ANSI_CHARSET));
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    ExtTextOutW(dc, 220, 140, 0, nullptr, u"Zentrova", 8, nullptr);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    DeleteObject(red);
    DeleteObject(blue);
    DeleteObject(green);
    DeleteObject(font);
  });
}

std::string WriteWmf(const peer::TempDir& dir, Word inch) {
  const auto wmf = EmfToPlaceableWmf(PeerScene(), inch);
  EXPECT_TRUE(wmf);
  const std::string path = dir.File("scene.wmf");
  if (wmf) peer::WriteWholeFile(path, std::string(wmf->begin(), wmf->end()));
  return path;
}

// The number after `key` (as in `x="` or `font-size:`), or a value no check accepts.
double Number(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key);
  return at == std::string::npos ? -1e9 : std::strtod(text.c_str() + at + key.size(), nullptr);
}

// The first element of a kind, from "<kind" to its end.
std::string Element(const std::string& svg, const std::string& kind) {
  const std::size_t at = svg.find("<" + kind + " ");
  if (at == std::string::npos) return {};
  return svg.substr(at, svg.find("/>", at) - at);
}

// wmf2svg fits what was drawn into the picture's size, so positions are checked relative to the
// red square: every shape must lie where it was drawn, in the square's scale.
TEST(WmfPeer, Wmf2SvgShowsTheTextAndShapes) {
  for (Word inch : {Word(96), Word(1440)}) {
    SCOPED_TRACE(inch);
    peer::TempDir dir;
    const std::string wmf = WriteWmf(dir, inch);
    peer::ToolResult r = peer::RunTool({"wmf2svg", "-o", dir.File("scene.svg"), wmf});
    ASSERT_TRUE(r.started) << "wmf2svg did not run; scripts/setup installs libwmf-bin";
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
    const std::string svg = peer::ReadWholeFile(dir.File("scene.svg"));
    // The picture's proportions (wmf2svg sizes it in units, up to 768 wide).
    EXPECT_EQ(Number(svg, "<svg width=\""), 2 * Number(svg, "height=\"")) << svg;

    const std::string rect = Element(svg, "rect");
    ASSERT_NE(rect.find("fill:red"), std::string::npos) << svg;
    const double x = Number(rect, "x=\""), y = Number(rect, "y=\"");
    const double sx = Number(rect, "width=\"") / 160, sy = Number(rect, "height=\"") / 160;
    ASSERT_GT(sx, 0.5);
    ASSERT_GT(sy, 0.5);
    const std::string ellipse = Element(svg, "ellipse");
    EXPECT_NE(ellipse.find("fill:blue"), std::string::npos) << svg;
    EXPECT_NEAR(Number(ellipse, "cx=\""), x + 280 * sx, 1);
    EXPECT_NEAR(Number(ellipse, "cy=\""), y + 50 * sy, 1);
    EXPECT_NEAR(Number(ellipse, "rx=\""), 80 * sx, 1);
    EXPECT_NEAR(Number(ellipse, "ry=\""), 50 * sy, 1);
    const std::string line = Element(svg, "polyline");
    EXPECT_NE(line.find("stroke:green"), std::string::npos) << svg;
    const double lineX = Number(line, "points=\"");
    const std::size_t comma = line.find(',', line.find("points=\""));
    ASSERT_NE(comma, std::string::npos);
    EXPECT_NEAR(lineX, x + 200 * sx, 1);
    EXPECT_NEAR(std::strtod(line.c_str() + comma + 1, nullptr), y + 170 * sy, 1);

    // The text, one character per element at the advances we wrote, 32 pixels high.
    std::string text;
    std::vector<double> lefts;
    const std::string matrix = "transform=\"matrix(";
    for (std::size_t at = svg.find(matrix); at != std::string::npos; at = svg.find(matrix, at + 1)) {
      double m[6];
      if (std::sscanf(svg.c_str() + at + matrix.size(), "%lf %lf %lf %lf %lf %lf", &m[0], &m[1], &m[2], &m[3], &m[4],
                      &m[5]) != 6)
        continue;
      lefts.push_back(m[4]);
      const std::size_t open = svg.find('>', at), close = svg.find("</text>", at);
      if (open != std::string::npos && close != std::string::npos && open < close)
        text += svg.substr(open + 1, close - open - 1);
    }
    EXPECT_EQ(text, "Zentrova") << svg;
    ASSERT_EQ(lefts.size(), 8u);
    EXPECT_NEAR(lefts.front(), x + 200 * sx, 1);
    // Each letter where the recorded advances put it.
    const auto records = wmf_test::EmfRecords(PeerScene());
    auto recorded = EmfExtTextOut(wmf_test::First(records, EMR_EXTTEXTOUTW).View());
    ASSERT_TRUE(recorded);
    double advance = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_NEAR(lefts[i] - lefts[0], advance * sx, 1) << i;
      advance += recorded->text.dx[i];
    }
    EXPECT_NEAR(Number(svg, "font-size:"), 32 * sy, 0.5);
  }
}

bool HaveLibreOffice() { return std::system("command -v soffice > /dev/null 2>&1") == 0; }

// LibreOffice renders the picture at its size (400 x 200 pixels at 96 per inch) on a page: the
// red square is found, and every other colour is checked where it was drawn from there.
TEST(WmfPeer, LibreOfficeRendersTheColours) {
  if (!HaveLibreOffice()) GTEST_SKIP() << "soffice is missing; scripts/setup installs libreoffice-draw-nogui";
  peer::TempDir dir;
  const std::string wmf = WriteWmf(dir, 1440);
  peer::ToolResult r = peer::RunTool({"soffice", "-env:UserInstallation=file://" + dir.File("profile"), "--headless",
                                      "--convert-to", "png", "--outdir", dir.File("out"), wmf});
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  TFileStream file(dir.File("out/scene.png"), fmOpenRead);
  TPngImage png;
  png.LoadFromStream(file);
  const TPixelSurface& s = png.Surface();
  // The red square's box.
  int left = s.Width(), top = s.Height(), right = -1, bottom = -1;
  for (int yy = 0; yy < s.Height(); ++yy) {
    for (int xx = 0; xx < s.Width(); ++xx) {
      if (s.GetPixel(xx, yy) != RGB(255, 0, 0)) continue;
      left = std::min(left, xx);
      top = std::min(top, yy);
      right = std::max(right, xx);
      bottom = std::max(bottom, yy);
    }
  }
  ASSERT_GE(right, 0) << "no red pixel";
  EXPECT_NEAR(right - left + 1, 160, 2);
  EXPECT_NEAR(bottom - top + 1, 160, 2);
  auto at = [&](int px, int py) { return s.GetPixel(left + px - 20, top + py - 20); };
  EXPECT_EQ(at(100, 100), RGB(255, 0, 0));
  EXPECT_EQ(at(300, 70), RGB(0, 0, 255));   // the ellipse's centre
  EXPECT_EQ(at(225, 25), RGB(255, 255, 255));  // outside the ellipse, inside its box
  EXPECT_EQ(at(300, 190), RGB(0, 160, 0));  // the line
  EXPECT_EQ(at(200, 100), RGB(255, 255, 255));
  // Dark pixels of the text inside its line.
  int dark = 0;
  for (int yy = 140; yy < 180; ++yy)
    for (int xx = 220; xx < 360; ++xx) {
      const std::uint32_t c = at(xx, yy);
      if (GetRValue(c) < 80 && GetGValue(c) < 80 && GetBValue(c) < 80) ++dark;
    }
  EXPECT_GT(dark, 300);
}

// The other way: a WMF LibreOffice wrote from an SVG drawing, loaded by the metafile picture
// (placeable header, then WMF to EMF). The EMF must hold both fills in their colours at the
// drawn proportions, and the text.
TEST(WmfPeer, LibreOfficeWmfLoadsAsMetafile) {
  if (!HaveLibreOffice()) GTEST_SKIP() << "soffice is missing; scripts/setup installs libreoffice-draw-nogui";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("drawing.svg"),
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" viewBox=\"0 0 400 200\">"
                       "<rect x=\"20\" y=\"20\" width=\"160\" height=\"160\" fill=\"#ff0000\"/>"
                       "<ellipse cx=\"300\" cy=\"70\" rx=\"80\" ry=\"50\" fill=\"#0000ff\"/>"
                       "<text x=\"220\" y=\"170\" font-family=\"Liberation Sans\" font-size=\"32\">Zentrova</text></svg>");
  peer::ToolResult r = peer::RunTool({"soffice", "-env:UserInstallation=file://" + dir.File("profile"), "--headless",
                                      "--convert-to", "wmf", "--outdir", dir.File("out"), dir.File("drawing.svg")});
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  TFileStream file(dir.File("out/drawing.wmf"), fmOpenRead);
  TMetafile picture;
  picture.LoadFromStream(file);
  ASSERT_NE(picture.EnhMetaFile(), nullptr) << "the WMF did not convert";
  const auto records = wmf_test::EmfRecords(picture.EnhMetaFile()->Bytes());
  // The brush selected before each polypolygon gives the fill's colour; its points the extent.
  COLORREF brush = 0;
  std::map<COLORREF, TRect> fills;
  std::map<std::uint32_t, COLORREF> brushes;
  std::u16string text;
  for (const auto& rec : records) {
    if (rec.type == EMR_CREATEBRUSHINDIRECT) {
      const auto b = rec.As<EMRCREATEBRUSHINDIRECT>();
      brushes[b.ihBrush] = b.lb.lbColor;
    } else if (rec.type == EMR_SELECTOBJECT && brushes.count(rec.As<EMRSELECTOBJECT>().ihObject)) {
      brush = brushes[rec.As<EMRSELECTOBJECT>().ihObject];
    } else if (rec.type == EMR_POLYPOLYGON16 || rec.type == EMR_POLYGON16) {
      auto poly = EmfPoly(rec.View());
      ASSERT_TRUE(poly);
      TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      for (std::size_t i = 0; i < poly->PointCount(); ++i) {
        const TPoint p = poly->Point(i);
        box = {std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x), std::max(box.bottom, p.y)};
      }
      fills[brush] = box;
    } else if (rec.type == EMR_EXTTEXTOUTW) {
      auto t = EmfExtTextOut(rec.View());
      ASSERT_TRUE(t);
      text += t->text.Text();
    }
  }
  EXPECT_EQ(text, u"Zentrova");
  ASSERT_TRUE(fills.count(RGB(255, 0, 0)) && fills.count(RGB(0, 0, 255)));
  const TRect red = fills[RGB(255, 0, 0)], blue = fills[RGB(0, 0, 255)];
  // The square is as wide as the ellipse and 1.6 times as tall, 120 pixels left of it.
  EXPECT_NEAR(double(red.right - red.left) / (red.bottom - red.top), 1.0, 0.02);
  EXPECT_NEAR(double(red.right - red.left) / (blue.right - blue.left), 1.0, 0.02);
  EXPECT_NEAR(double(red.bottom - red.top) / (blue.bottom - blue.top), 1.6, 0.04);
  EXPECT_NEAR(double(blue.left - red.left) / (red.right - red.left), 200.0 / 160, 0.02);
  EXPECT_EQ(red.top, blue.top);
}

}  // namespace
}  // namespace platform
