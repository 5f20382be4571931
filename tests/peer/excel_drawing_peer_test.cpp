// The drawing objects of Excel workbooks read by outside programs: xlrd still reads the cells
// around the objects, and LibreOffice keeps the pictures (with their pixels), the text box and
// the shapes when it converts the workbook to xlsx.
#include <gtest/gtest.h>

#include <string>

#include "export/core/support/export_utils.h"
#include "export/formats/sheets/excel_objects.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/picture.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/export/formats/sheet_fixture.h"
#include "tests/peer/python_script.h"
#include "tests/peer/tool_runner.h"

namespace ox_test {
namespace {

using peer::kPython;
using peer::Python;

// Cells in A1 .. B2, a green background picture, a red bitmap, a metafile picture, a text box,
// a rectangle, a triangle, a rising line and an ellipse.
void WriteDrawingWorkbook(const std::string& name) {
  ToxExcelEngine engine;
  PrepareSheetEngine(engine);
  engine.SetItemsToRender(ToxItemsToRender{irText, irImage, irShape});
  engine.SetFileName(name);
  platform::TBitmap green(30, 20, platform::pf24bit);
  green.Canvas()->Brush().SetColor(0x00FF00);
  green.Canvas()->FillRect(platform::TRect{0, 0, 30, 20});
  platform::TPicture background;
  background.SetGraphic(&green);
  engine.SetBackgroundImage(background);
  platform::TBitmap bitmap(60, 40, platform::pf24bit);
  bitmap.Canvas()->Brush().SetColor(0x0000FF);
  bitmap.Canvas()->FillRect(platform::TRect{0, 0, 60, 40});
  bitmap.Canvas()->Brush().SetColor(0xFF0000);  // a blue bottom row
  bitmap.Canvas()->FillRect(platform::TRect{0, 39, 60, 40});
  platform::TMetafile metafile;
  metafile.SetSize(120, 80);
  {
    platform::TMetafileCanvas canvas(metafile);
    canvas.Brush().SetColor(0x00FF00);
    canvas.Rectangle(10, 10, 100, 70);
  }
  RunPages(engine, 1, [&](Integer) {
    engine.TextOut(0, 0, u"Item", haLeft, ctString);
    engine.TextOut(0, 1, u"12.5", haLeft, ctDouble);
    const double x = engine.XFactor(), y = engine.YFactor();
    engine.ImageSettings().SetOutputImageFormat(ifBMP);
    engine.DrawImage(MakeRect(3 * x, 4 * y, 3 * x + 60, 4 * y + 40), bitmap);
    engine.ImageSettings().SetOutputImageFormat(ifMetafile);
    engine.DrawImage(MakeRect(0, 10 * y, 120, 10 * y + 80), metafile);
    engine.Font().SetName("Courier New");
    engine.TextBox(MakeRect(5 * x, 12 * y, 5 * x + 150, 12 * y + 60), u"Note text", haLeft, vaTop);
    engine.Brush().SetColor(0x00FFFF);
    engine.Rectangle(x, 20 * y, 2 * x, 22 * y, true);
    engine.Polygon({{3 * x, 20 * y}, {4 * x, 20 * y}, {3.5 * x, 24 * y}}, true);
    engine.Line(6 * x, 30 * y, 8 * x, 26 * y);  // rising
    engine.Ellipse(x, 30 * y, 2 * x, 33 * y, true);
  });
  ASSERT_EQ(engine.EngineStatus(), esFinished);
}

TEST(ExcelDrawingPeer, XlrdReadsTheCellsAroundTheObjects) {
  if (peer::RunTool({kPython, "-c", "import xlrd"}).exitCode != 0) GTEST_SKIP() << "python3-xlrd is not installed";
  peer::TempDir dir;
  WriteDrawingWorkbook(dir.File("drawing"));
  const std::string out = Python(
      "import xlrd, sys\n"
      "s = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)\n"
      "print(s.nrows, s.cell_value(1, 0), s.cell_value(1, 1))\n",
      dir.File("drawing.xls"));
  EXPECT_EQ(out, "2 Item 12.5\n");
}

// LibreOffice converts the workbook to xlsx: the drawing holds the background and two pictures
// (the bitmap's pixels red with a blue bottom row, the background's green), the text box with
// its text in its own font, a polygon as wide as its column, a line that rises and an ellipse,
// each anchored at the cell the engine chose (rows from 0 in xlsx, the page's rows from row 1).
TEST(ExcelDrawingPeer, LibreOfficeKeepsPicturesTextBoxAndShapes) {
  const std::string soffice = peer::FindTool("soffice");
  if (soffice.empty()) GTEST_SKIP() << "LibreOffice is not installed";
  peer::TempDir dir;
  WriteDrawingWorkbook(dir.File("drawing"));
  const peer::ToolResult result =
      peer::RunTool({soffice, "-env:UserInstallation=file://" + dir.File("lo-profile"), "--headless", "--convert-to", "xlsx",
                     "--outdir", dir.File("lo"), dir.File("drawing.xls")});
  ASSERT_EQ(result.exitCode, 0) << result.errors;
  const std::string out = Python(
      "import sys, zipfile, re, io\n"
      "from PIL import Image\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "d = z.read('xl/drawings/drawing1.xml').decode()\n"
      "anchors = re.findall(r'<xdr:twoCellAnchor.*?</xdr:twoCellAnchor>', d, re.S)\n"
      "for a in anchors:\n"
      "  kind = 'pic' if '<xdr:pic>' in a else 'sp'\n"
      "  fr = re.search(r'<xdr:from><xdr:col>(\\d+)</xdr:col>.*?<xdr:row>(\\d+)</xdr:row>', a, re.S)\n"
      "  text = ''.join(re.findall(r'<a:t>([^<]*)</a:t>', a))\n"
      "  font = ''.join(re.findall(r'<a:rPr[^>]*>(?:<a:solidFill>.*?</a:solidFill>)?<a:latin typeface=\"([^\"]*)\"', a))\n"
      "  ext = re.search(r'<a:ext cx=\"(\\d+)\" cy=\"(\\d+)\"', a)\n"
      "  shape = ''.join(re.findall(r'prst=\"(line|ellipse)\"', a)) + (' flipV' if 'flipV=\"1\"' in a else '')\n"
      "  print(kind, fr.group(1), fr.group(2), text, font, 'wide' if int(ext.group(1)) > 400000 else 'narrow', shape)\n"
      "media = sorted(n for n in z.namelist() if n.startswith('xl/media/'))\n"
      "print(len(media))\n"
      "for n in media:\n"
      "  im = Image.open(io.BytesIO(z.read(n)))\n"
      "  if im.size in ((60, 40), (30, 20)):\n"
      "    im = im.convert('RGB'); print(im.size, im.getpixel((0, 0)), im.getpixel((im.size[0] - 1, im.size[1] - 1)))\n",
      dir.File("lo/drawing.xlsx"));
  EXPECT_EQ(out,
            "pic 0 0   wide \n"  // LibreOffice keeps the background picture as a picture
            "pic 3 5   wide \n"
            "pic 0 11   wide \n"
            "sp 5 13 Note text Courier New wide \n"
            "sp 1 21   wide \n"
            "sp 3 21   wide \n"
            "sp 6 27   wide line flipV\n"
            "sp 1 31   wide ellipse\n"
            "3\n"
            "(30, 20) (0, 255, 0) (0, 255, 0)\n"
            "(60, 40) (255, 0, 0) (0, 0, 255)\n");
}

}  // namespace
}  // namespace ox_test
