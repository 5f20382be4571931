// The SVG engine's pages read by outside programs: xmllint finds every page well-formed, and
// rsvg-convert renders each page like our own page rendering (the PNG engine's page of the same
// document), compared by Pillow at sample points and in blocks, with a small tolerance.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "export/core/interface/export_interface.h"
#include "export/formats/graphics/png_engine.h"
#include "export/formats/svg/svg_engine.h"
#include "tests/export/core/viewer_pages.h"
#include "tests/peer/html_peer_support.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using namespace ox;

using peer::kPython;

// Prints, for two pictures of one size: the share of 8 x 8 blocks whose mean grey levels differ
// by at most 24, then "R,G,B/R,G,B" at every point given as x,y.
const char* const kCompare = R"(
import sys
from PIL import Image
a = Image.open(sys.argv[1]).convert('RGBA')
b = Image.open(sys.argv[2]).convert('RGBA')
assert a.size == b.size, (a.size, b.size)
def flat(im):
    back = Image.new('RGBA', im.size, (255, 255, 255, 255))
    back.alpha_composite(im)
    return back.convert('RGB')
a, b = flat(a), flat(b)
w, h = a.size[0] // 8, a.size[1] // 8
ga = a.convert('L').resize((w, h), Image.BOX)
gb = b.convert('L').resize((w, h), Image.BOX)
pa, pb = ga.load(), gb.load()
agree = sum(1 for y in range(h) for x in range(w) if abs(pa[x, y] - pb[x, y]) <= 24)
print('%.3f' % (agree / float(w * h)))
for p in sys.argv[3:]:
    x, y = (int(v) for v in p.split(','))
    print('%d,%d,%d/%d,%d,%d' % (a.getpixel((x, y)) + b.getpixel((x, y))))
)";

struct Comparison {
  double blocksAgreeing = 0;
  std::vector<std::string> samples;  // "ours/theirs" colours
};

Comparison Compare(const std::string& ours, const std::string& theirs, const std::vector<std::string>& points = {}) {
  std::vector<std::string> args = {kPython, "-c", kCompare, ours, theirs};
  args.insert(args.end(), points.begin(), points.end());
  const peer::ToolResult r = peer::RunTool(args);
  EXPECT_EQ(r.exitCode, 0) << r.errors;
  Comparison c;
  std::istringstream lines(r.output);
  std::string line;
  if (std::getline(lines, line)) c.blocksAgreeing = std::stod(line);
  while (std::getline(lines, line)) c.samples.push_back(line);
  return c;
}

// xmllint accepts the file and rsvg-convert renders it into `png`.
void CheckAndRender(const std::string& svg, const std::string& png) {
  const peer::ToolResult lint = peer::RunTool({"xmllint", "--noout", svg});
  EXPECT_EQ(lint.exitCode, 0) << svg << ": " << lint.errors;
  EXPECT_EQ(lint.errors, "") << svg;
  const peer::ToolResult render = peer::RunTool({"rsvg-convert", "-b", "white", "-o", png, svg});
  EXPECT_EQ(render.exitCode, 0) << svg << ": " << render.errors;
}

void Prepare(ToxCustomDocumentEngine& engine, const std::string& fileName) {
  engine.Preferences().SetShowSetupDialog(false);
  engine.Preferences().SetOpenAfterCreate(false);
  engine.SetFileName(fileName);
}

class SvgExportPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (peer::FindTool("rsvg-convert").empty() || peer::FindTool("xmllint").empty())
      GTEST_SKIP() << "rsvg-convert or xmllint is missing; scripts/setup installs librsvg2-bin and libxml2-utils";
  }
  peer::TempDir dir;
};

// Starts a document of pages `width` x `height` pixels, drawn in pixels from the page's corner.
void BeginPixelDocument(ToxCustomDocumentEngine& e, Integer width, Integer height) {
  e.SetMeasurementUnit(muPixels);
  e.SetReferencePoint(rpPage);
  e.Page().SetPaperSize(ToxPaperSize::Custom);
  e.Page().SetWidth(width);
  e.Page().SetHeight(height);
  e.BeginDoc();
}

// Figures on a page of 300 x 200 pixels through both engines.
void DrawFigures(ToxCustomDocumentEngine& e) {
  BeginPixelDocument(e, 300, 200);
  e.Pen().SetStyle(platform::psClear);
  e.Brush().SetColor(platform::clRed);
  e.Rectangle(10, 10, 60, 50, true);
  e.Pen().SetStyle(platform::psSolid);
  e.Brush().SetColor(platform::clBlue);
  e.Ellipse(80, 10, 140, 50, true);
  e.Brush().SetColor(platform::clLime);
  e.Pie(160, 10, 220, 70, 220, 40, 190, 10, true);  // the upper right quarter
  e.Brush().SetColor(platform::clYellow);
  e.Chord(230, 10, 290, 70, 290, 40, 230, 40, true);  // the upper half
  e.Brush().SetColor(platform::clNavy);
  e.Brush().SetStyle(platform::bsCross);
  e.Rectangle(10, 80, 60, 130, true);
  e.Brush().SetStyle(platform::bsSolid);
  e.Pen().SetWidth(3);
  e.Line(80, 100, 280, 100);
  e.Pen().SetStyle(platform::psDash);
  e.Pen().SetWidth(2);
  e.Line(80, 120, 280, 120);
  e.Pen().SetStyle(platform::psSolid);
  e.Arc(80, 140, 140, 190, 140, 165, 80, 165);  // the upper half of an ellipse
  e.PolyBezier(ToxPoints{{160, 190}, {180, 140}, {220, 140}, {240, 190}});
  e.Brush().SetColor(platform::clFuchsia);
  e.Polygon(ToxPoints{{250, 190}, {290, 190}, {270, 150}}, true);
  e.EndDoc();
}

TEST_F(SvgExportPeer, FiguresRenderLikeOurOwnPage) {
  ToxSVGEngine svg;
  Prepare(svg, dir.File("figures"));
  DrawFigures(svg);
  ASSERT_EQ(svg.EngineStatus(), esFinished);
  ToxPNGEngine png;
  Prepare(png, dir.File("ours"));
  DrawFigures(png);
  ASSERT_EQ(png.EngineStatus(), esFinished);
  CheckAndRender(dir.File("figures1.svg"), dir.File("theirs.png"));

  const Comparison c = Compare(dir.File("ours1.png"), dir.File("theirs.png"),
                               {"35,30", "110,30", "200,25", "175,55", "260,25", "260,60", "270,180", "150,60"});
  EXPECT_GE(c.blocksAgreeing, 0.95);
  ASSERT_EQ(c.samples.size(), 8u);
  EXPECT_EQ(c.samples[0], "255,0,0/255,0,0");        // rectangle
  EXPECT_EQ(c.samples[1], "0,0,255/0,0,255");        // ellipse
  EXPECT_EQ(c.samples[2], "0,255,0/0,255,0");        // inside the pie's quarter
  EXPECT_EQ(c.samples[3], "255,255,255/255,255,255");  // the pie's empty quarters
  EXPECT_EQ(c.samples[4], "255,255,0/255,255,0");    // inside the chord
  EXPECT_EQ(c.samples[5], "255,255,255/255,255,255");  // below the chord
  EXPECT_EQ(c.samples[6], "255,0,255/255,0,255");    // polygon
  EXPECT_EQ(c.samples[7], "255,255,255/255,255,255");  // blank page
}

// Prints how many pixels are mostly red, and how many are dark.
const char* const kInk = R"(
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert('RGB')
px = list(im.getdata())
print(sum(1 for r, g, b in px if r > 150 and g < 100 and b < 100), sum(1 for r, g, b in px if r + g + b < 200))
)";

TEST_F(SvgExportPeer, TextKeepsItsOwnStyleAndEveryCharacter) {
  ToxSVGEngine svg;
  Prepare(svg, dir.File("text"));
  BeginPixelDocument(svg, 300, 100);
  svg.Brush().SetStyle(platform::bsClear);
  // A name that tries to add a red fill, given by its character height (a negative size).
  svg.Font().SetName("Liberation Sans; fill: #FF0000");
  svg.Font().SetHeight(40);
  svg.TextOut(10, 10, u"a\u0081bW \u0416");
  svg.EndDoc();
  ASSERT_EQ(svg.EngineStatus(), esFinished);
  const std::string file = dir.File("text1.svg");
  CheckAndRender(file, dir.File("text.png"));
  EXPECT_EQ(XPath(file, "string(//*[local-name()='text'])", false), "a\xC2\x81" "bW \xD0\x96");
  EXPECT_EQ(XPath(file, "string(//*[local-name()='text']/@style)", false),
            "font-family: 'Liberation Sans\\3B  fill\\3A  \\23 FF0000', 'Liberation Sans', sans-serif; font-size: 30pt; "
            "fill: #000000");
  const peer::ToolResult ink = peer::RunTool({kPython, "-c", kInk, dir.File("text.png")});
  ASSERT_EQ(ink.exitCode, 0) << ink.errors;
  std::istringstream counts(ink.output);
  int red = -1, dark = -1;
  counts >> red >> dark;
  EXPECT_EQ(red, 0);
  EXPECT_GT(dark, 50);  // the text is drawn, in black
}

TEST_F(SvgExportPeer, EverySamplePageIsWellFormedAndRendersLikeOurOwn) {
  TSampleViewer sample(794, 1123);
  ASSERT_TRUE(sample.loaded);
  const Integer pages = sample.pages.PageCount();
  ASSERT_GE(pages, 2);
  ToxSVGEngine svg;
  Prepare(svg, dir.File("sample"));
  ToxNimbaraInterface intf;
  intf.SetEngine(&svg);
  intf.RenderDocument(sample.pages);
  ASSERT_EQ(svg.EngineStatus(), esFinished);
  ToxPNGEngine png;
  Prepare(png, dir.File("ours"));
  intf.SetEngine(&png);
  intf.RenderDocument(sample.pages);
  ASSERT_EQ(png.EngineStatus(), esFinished);

  for (Integer page = 1; page <= pages; ++page) {
    const std::string n = std::to_string(page);
    CheckAndRender(dir.File("sample" + n + ".svg"), dir.File("theirs" + n + ".png"));
    const Comparison c = Compare(dir.File("ours" + n + ".png"), dir.File("theirs" + n + ".png"));
    EXPECT_GE(c.blocksAgreeing, 0.97) << "page " << n;
  }
}

}  // namespace
}  // namespace ox_test
