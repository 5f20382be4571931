// Metafiles written by independent producers become the page items their records draw:
// libEMF (libemf_gen.cpp) and LibreOffice (a flat ODF drawing converted to EMF). Our own
// recorder's page metafiles are checked in the export core's tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "export/core/metafile/metafile_processor.h"
#include "export/core/support/font_services.h"
#include "platform/metafile/emf_reader.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/metafile_fixture.h"
#include "tests/peer/emf_playback_support.h"
#include "tests/peer/tool_runner.h"
#include "tests/support/source_paths.h"

namespace ox_test {
namespace {

using platform::Byte;

// The items of one metafile played at the page origin, EOF included.
std::vector<std::string> Items(const std::vector<Byte>& bytes, TItemEngine& engine, ox::ToxMetafileWarnings* warnings = nullptr) {
  // The caller owns the engine, and the items stay in it after the return, so a test can look at
  // the items themselves as well as at the dumped lines.
  engine.BeginDoc();
  ox::ToxMetafileProcessor processor(engine);
  // Has to be set before Execute reads the records. The tests below expect a whole string such as
  // 'libEMF text' in a single item.
  processor.CombineCharsToSentence = true;
  processor.Execute(bytes, 0, 0);
  // The processor is gone when this function returns, so its warnings are copied out for callers
  // that ask for them.
  if (warnings) *warnings = processor.Warnings();
  return DumpPage(engine);
}

// Puts one item on a line, to make a failed comparison of whole lists readable.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Runs the generator anew for each test into that test's own directory, from which File reads the
// metafiles by name. The engine is a member too, so that a test can reach the items after Items
// has returned.
class LibemfItemsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string& generator = zt::source_paths::LibemfGen();
    // A missing generator fails the test instead of skipping it, unlike a missing LibreOffice
    // below. A fatal failure in SetUp also keeps the test body from running, so no test reads
    // files that were not written.
    ASSERT_FALSE(generator.empty()) << "libemf_gen was not built; scripts/setup installs libemf-dev";
    const peer::ToolResult r = peer::RunTool({generator, dir_.Path()});
    ASSERT_TRUE(r.started);
    ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  }
  std::vector<Byte> File(const char* name) const { return platform::emf_peer::FileBytes(dir_.File(name)); }

  peer::TempDir dir_;
  TItemEngine engine_;
};

// Compares the full list, so an extra, missing or reordered item fails as well. Colours are dumped
// with blue in the high byte: 0000FF is red and FF0000 blue. Lines show the brush current at that
// point although they fill nothing, as the PolyLine does with the FF00FF of the PolyPolygon before
// it. The path has three drawn sides; CloseFigure stands for the fourth, from 250,180 back to
// 280,150, and FillPath then fills the diamond. "8:4,4" means eight points in two polygons of
// four.
TEST_F(LibemfItemsPeer, ShapesBecomeTheirItems) {
  ox::ToxMetafileWarnings warnings;
  const auto items = Items(File("shapes.emf"), engine_, &warnings);
  const std::string black3 = "pen=3/000000/solid", blue7 = "pen=7/FF0000/solid";
  const std::vector<std::string> expected = {
      "Rectangle 0,0 321,241 pen=1/000000/clear brush=FFFFFF/solid",
      "Rectangle 20,20 120,100 " + black3 + " brush=0000FF/solid",
      "Ellipse 140,20 240,100 " + black3 + " brush=FF0000/solid",
      "Polygon 20,200 120,200 70,130 " + black3 + " brush=00A000/solid",
      "PolyPolygon 8:4,4 140,130 180,130 180,170 140,170 200,130 240,130 240,170 200,170 " + black3 +
          " brush=FF00FF/solid",
      "PolyLine 260,20 300,120 " + blue7 + " brush=FF00FF/solid",
      "Path BeginPath",
      "Line 280,150 310,180 " + blue7 + " brush=C8C800/solid",
      "Line 310,180 280,210 " + blue7 + " brush=C8C800/solid",
      "Line 280,210 250,180 " + blue7 + " brush=C8C800/solid",
      "Path CloseFigure",
      "Path EndPath",
      "Path FillPath " + blue7 + " brush=C8C800/solid",
      "EOF"};
  EXPECT_EQ(items, expected) << Joined(items);
  EXPECT_TRUE(warnings.Empty());
}

TEST_F(LibemfItemsPeer, ScaledTextAndShapes) {
  const auto items = Items(File("text.emf"), engine_);
  // Window 640 x 480 on a 320 x 240 viewport: every logical unit is half a pixel, and the
  // 48-unit font 24 pixels.
  ASSERT_EQ(items.size(), 5u) << Joined(items);
  // Half a pixel per unit makes fractions possible, and they must not be rounded away: 320.5 and
  // 240.5 are 641 and 481 units halved.
  EXPECT_EQ(items[0], "Rectangle 0,0 320.5,240.5 pen=1/000000/clear brush=FFFFFF/solid");
  EXPECT_EQ(items[1], "Text 'libEMF text' @20,20 Liberation Sans/-24/B color=FF0000 bk=FFFFFF/clear");
  // The first 55 characters end right after the text colour, so the background that follows in the
  // dump is not compared; a failure prints the whole line.
  EXPECT_EQ(items[2].substr(0, 55), "Text 'Opaque' @30,85 Liberation Sans/-24/B color=000000") << items[2];
  EXPECT_EQ(items[3], "Rectangle 20,150 300,220 pen=1/000000/clear brush=0080FF/solid");
}

// Reads the items themselves instead of their dump, to compare positions as numbers and the
// character advances directly.
TEST_F(LibemfItemsPeer, TextPositionsForEveryAlignment) {
  Items(File("align.emf"), engine_);
  const ox::ToxItemList& list = engine_.Band(ox::btContent)->DocumentItems;
  ASSERT_EQ(list.size(), 10u);
  // The same font as the metafile's text, measured here because the line height depends on the
  // installed font. A negative height gives the em size without the leading: 20 pixels are 15
  // points at 96 per inch.
  platform::TFont font;
  font.SetName("Liberation Sans");
  font.SetHeight(-20);
  const double o = ox::GetTextExtent(u"Ab", font).cy;
  // The reference point moved to the top-left corner: "Ab" advances 22 pixels and its 15-point
  // font puts the baseline 20 pixels below the top.
  const double expected[9][2] = {{50, 40},       {139, 40},       {228, 40},       {50, 80},      {139, 80},
                                 {228, 80},      {50, 160 - o},   {139, 160 - o},  {228, 160 - o}};
  // The table goes row by row, three columns to a row. Across, 139 is 150 less half of the
  // 22-pixel advance and 228 is 250 less all of it. Down, 80 is 100 less the 20 pixels to the
  // baseline, and the last row lies a full line height above 160.
  for (std::size_t i = 0; i < 9; ++i) {
    // The cast to a reference throws if the item is not a text, so a wrong item fails the test
    // here instead of being misread.
    const auto& text = dynamic_cast<const ox::ToxTextItem&>(*list[i]);
    EXPECT_EQ(platform::UTF16ToUTF8(text.Lines.Get(0)), "Ab");
    EXPECT_NEAR(text.X, expected[i][0], 1e-6) << i << ": " << DumpItem(text);
    EXPECT_NEAR(text.Y, expected[i][1], 1e-6) << i << ": " << DumpItem(text);
    // The advances of "A" and "b" add up to the 22 pixels used above, and alignment must not
    // change them.
    EXPECT_EQ(text.CharSpaceArray, (std::vector<double>{12, 10}));
  }
}

// A 100 x 75 mm drawing: a red rectangle (5, 5)-(35, 25) mm without outline, a blue one at
// (45, 5)-(75, 25) mm outlined 1 mm black, a purple line from (80, 5) to (95, 30) mm and
// "Draw" in 20-point Liberation Sans with its box at (10, 40) mm.
constexpr char kDrawing[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.graphics">
 <office:styles/>
 <office:automatic-styles>
  <style:page-layout style:name="PM1"><style:page-layout-properties fo:margin-top="0cm" fo:margin-bottom="0cm"
   fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="10cm" fo:page-height="7.5cm"
   style:print-orientation="landscape"/></style:page-layout>
  <style:style style:name="red" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="solid" draw:fill-color="#ff0000"/></style:style>
  <style:style style:name="blue" style:family="graphic"><style:graphic-properties draw:stroke="solid"
   svg:stroke-color="#000000" svg:stroke-width="1mm" draw:fill="solid" draw:fill-color="#0000ff"/></style:style>
  <style:style style:name="line" style:family="graphic"><style:graphic-properties draw:stroke="solid"
   svg:stroke-color="#800080" svg:stroke-width="0mm"/></style:style>
  <style:style style:name="label" style:family="graphic"><style:graphic-properties draw:stroke="none"
   draw:fill="none" draw:textarea-vertical-align="top" draw:textarea-horizontal-align="left"
   fo:padding-top="0cm" fo:padding-bottom="0cm" fo:padding-left="0cm" fo:padding-right="0cm"
   draw:auto-grow-height="false" draw:auto-grow-width="false"/></style:style>
  <style:style style:name="P1" style:family="paragraph"><style:text-properties
   fo:font-family="'Liberation Sans'" fo:font-size="20pt" fo:color="#000000"/></style:style>
 </office:automatic-styles>
 <office:master-styles><style:master-page style:name="Plain" style:page-layout-name="PM1"/></office:master-styles>
 <office:body><office:drawing><draw:page draw:name="page1" draw:master-page-name="Plain">
  <draw:rect draw:style-name="red" svg:x="5mm" svg:y="5mm" svg:width="30mm" svg:height="20mm"/>
  <draw:rect draw:style-name="blue" svg:x="45mm" svg:y="5mm" svg:width="30mm" svg:height="20mm"/>
  <draw:line draw:style-name="line" svg:x1="80mm" svg:y1="5mm" svg:x2="95mm" svg:y2="30mm"/>
  <draw:frame draw:style-name="label" svg:x="10mm" svg:y="40mm" svg:width="40mm" svg:height="15mm">
   <draw:text-box><text:p text:style-name="P1">Draw</text:p></draw:text-box></draw:frame>
 </draw:page></office:drawing></office:body></office:document>
)";

// The positions in the drawing are known in millimetres, but how LibreOffice splits it into
// records is not fixed here. The test therefore finds the figures by colour, in whichever item
// type they arrive, and compares their boxes with the drawing's measures turned into pixels.
TEST(LibreOfficeItemsPeer, ADrawingBecomesItsItems) {
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed; scripts/setup installs it";
  peer::TempDir dir;
  peer::WriteWholeFile(dir.File("drawing.fodg"), kDrawing);
  // The profile in the temporary directory keeps the run apart from the user's own settings and
  // from a LibreOffice that is already open. The converted file takes the input's name with the
  // new extension, out/drawing.emf.
  const peer::ToolResult r =
      peer::RunTool({soffice, "--headless", "--norestore", "-env:UserInstallation=file://" + dir.File("profile"),
                     "--convert-to", "emf", "--outdir", dir.File("out"), dir.File("drawing.fodg")});
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << r.output << r.errors;
  const std::vector<Byte> bytes = platform::emf_peer::FileBytes(dir.File("out/drawing.emf"));
  ASSERT_FALSE(bytes.empty());
  TItemEngine engine;
  ox::ToxMetafileWarnings warnings;
  const auto items = Items(bytes, engine, &warnings);
  // Reports each warning as a failure of its own and lets the test go on to the items.
  for (const std::string& e : warnings.Errors) ADD_FAILURE() << e;
  // Page pixels of LibreOffice's reference device.
  const platform::TEmfReader reader(bytes);
  // The scale comes from the metafile's own header, one value per axis, so the test does not
  // depend on the resolution LibreOffice picked. At 0.25 mm per pixel, 5 mm would become pixel 20.
  double mmX = 0, mmY = 0;
  platform::EmfMillimetresPerPixel(reader.Header(), mmX, mmY);
  const auto px = [&](double mm) { return mm / mmX; };
  const auto py = [&](double mm) { return mm / mmY; };

  // The figures by colour: each filled shape's box, the line's end points, the text's corner.
  const ox::ToxItemList& list = engine.Band(ox::btContent)->DocumentItems;
  // The smallest upright box around the points, in whatever order they come. It starts from the
  // first point, so the list must not be empty.
  const auto box = [](const ox::ToxPoints& p) {
    ox::ToxRect r{p[0].X, p[0].Y, p[0].X, p[0].Y};
    for (const ox::ToxPoint& q : p) {
      r.Left = std::min(r.Left, q.X), r.Right = std::max(r.Right, q.X);
      r.Top = std::min(r.Top, q.Y), r.Bottom = std::max(r.Bottom, q.Y);
    }
    return r;
  };
  // Counts of the figures found. Without them the test would pass on an empty page, as the
  // position checks run only for items that turn up.
  int red = 0, blue = 0, purple = 0, texts = 0;
  for (const auto& item : list) {
    if (const auto* shape = dynamic_cast<const ox::ToxShapeItem*>(item.get())) {
      const ox::ToxRect b = box(shape->GetPoints());
      // A shape may have no brush at all, so the pointer is tested before its style.
      const bool filled = shape->Brush && shape->Brush->Style() != platform::bsClear;
      // Lines are left out because they carry the current brush without being filled, as the list
      // of shapes above shows; a line drawn while the red brush is selected would otherwise be
      // measured as the rectangle. 0x0000FF is red here, its low byte.
      if (filled && shape->Brush->Color() == 0x0000FF && shape->ShapeType != ox::stLine) {
        ++red;
        EXPECT_NEAR(b.Left, px(5), 1.5) << DumpItem(*shape);
        EXPECT_NEAR(b.Top, py(5), 1.5) << DumpItem(*shape);
        EXPECT_NEAR(b.Right, px(35), 1.5) << DumpItem(*shape);
        EXPECT_NEAR(b.Bottom, py(25), 1.5) << DumpItem(*shape);
      } else if (filled && shape->Brush->Color() == 0xFF0000 && shape->ShapeType != ox::stLine) {
        ++blue;
        // The blue rectangle has a 1 mm outline, half of which lies outside its edge, and its
        // margin is 2.5 pixels against 1.5 for the red one.
        EXPECT_NEAR(b.Left, px(45), 2.5) << DumpItem(*shape);
        EXPECT_NEAR(b.Bottom, py(25), 2.5) << DumpItem(*shape);
      } else if (shape->Pen.Color() == 0x800080) {
        // Recognised by its pen, since a line has no fill of its own. Each purple shape must span
        // the line from end to end, so one broken into pieces would fail.
        ++purple;
        EXPECT_NEAR(b.Left, px(80), 1.5) << DumpItem(*shape);
        EXPECT_NEAR(b.Top, py(5), 1.5) << DumpItem(*shape);
        EXPECT_NEAR(b.Right, px(95), 1.5) << DumpItem(*shape);
        EXPECT_NEAR(b.Bottom, py(30), 1.5) << DumpItem(*shape);
      }
    } else if (const auto* poly = dynamic_cast<const ox::ToxPolyPolygonItem*>(item.get())) {
      // Here the brush is a member, not a pointer, and needs no null test. These items count by
      // colour alone; their position is not checked.
      if (poly->Brush.Color() == 0x0000FF) ++red;
      if (poly->Brush.Color() == 0xFF0000) ++blue;
    } else if (const auto* text = dynamic_cast<const ox::ToxTextItem*>(item.get())) {
      ++texts;
      EXPECT_EQ(platform::UTF16ToUTF8(text->Lines.Get(0)), "Draw");
      EXPECT_EQ(text->Font.Name(), "Liberation Sans");
      // The text's top left inside its box, within the line's leading.
      EXPECT_NEAR(text->X, px(10), 3) << DumpItem(*text);
      EXPECT_NEAR(text->Y, py(40), 8) << DumpItem(*text);
      // The font height can be negative, which marks an em size, so its absolute value is
      // compared. 20 points are 20 * 25.4 / 72 = 7.06 mm, turned into pixels with the vertical
      // scale.
      EXPECT_NEAR(std::abs(text->Font.Height()), py(20 * 25.4 / 72), 2) << DumpItem(*text);
    }
  }
  // A filled figure may arrive as more than one item, so one or more will do for the shapes, while
  // the word must come as exactly one text.
  EXPECT_GE(red, 1) << Joined(items);
  EXPECT_GE(blue, 1) << Joined(items);
  EXPECT_GE(purple, 1) << Joined(items);
  EXPECT_EQ(texts, 1) << Joined(items);
}

}  // namespace
}  // namespace ox_test
