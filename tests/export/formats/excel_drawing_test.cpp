// The drawing objects of the Excel workbook: anchors, shapes, text boxes, pictures with their
// IMDATA and CONTINUE records, the background picture and metafiles as one picture.
#include <gtest/gtest.h>

#include "export/core/support/export_utils.h"
#include "platform/metafile/metafile_canvas.h"
#include "tests/export/formats/excel_fixture.h"

namespace ox_test {
namespace {

constexpr unsigned kObj = 0x005D, kImData = 0x007F, kContinue = 0x003C, kCoordList = 0x00A9;

unsigned Byte(const std::string& s, std::size_t at) { return static_cast<std::uint8_t>(s.at(at)); }

// One line per anchor: "type cL/dL rT/dT - cR/dR rB/dB".
std::string AnchorOf(const SheetRecord& obj) {
  const std::string& b = obj.body;
  return std::to_string(Word(b, 4)) + " " + std::to_string(Word(b, 10)) + "/" + std::to_string(Word(b, 12)) + " " +
         std::to_string(Word(b, 14)) + "/" + std::to_string(Word(b, 16)) + " - " + std::to_string(Word(b, 18)) + "/" +
         std::to_string(Word(b, 20)) + " " + std::to_string(Word(b, 22)) + "/" + std::to_string(Word(b, 24));
}

// The records that follow the first picture OBJ: its IMDATA and CONTINUE records, joined.
struct PictureData {
  unsigned format = 0;
  std::uint32_t declared = 0;
  std::string data;
  std::size_t recordBytes = 0;  // the bodies of IMDATA and the CONTINUE records
  std::size_t continues = 0;
};

PictureData PictureAfter(const std::vector<SheetRecord>& records, std::size_t objIndex) {
  PictureData p;
  std::size_t i = objIndex + 1;
  EXPECT_EQ(records.at(i).opcode, kImData);
  const std::string& first = records.at(i).body;
  p.format = Word(first, 0);
  EXPECT_EQ(Word(first, 2), 1u);
  p.declared = Long(first, 4);
  p.data = first.substr(8);
  p.recordBytes = first.size();
  for (++i; i < records.size() && records[i].opcode == kContinue; ++i) {
    p.data += records[i].body;
    p.recordBytes += records[i].body.size();
    ++p.continues;
  }
  return p;
}

std::size_t IndexOf(const std::vector<SheetRecord>& records, unsigned opcode, std::size_t from = 0) {
  for (std::size_t i = from; i < records.size(); ++i)
    if (records[i].opcode == opcode) return i;
  return records.size();
}

std::unique_ptr<platform::TBitmap> Picture(Integer width, Integer height, TColor color) {
  auto bitmap = std::make_unique<platform::TBitmap>(width, height, platform::pf24bit);
  bitmap->Canvas()->Brush().SetColor(color);
  bitmap->Canvas()->FillRect(platform::TRect{0, 0, width, height});
  return bitmap;
}

void TakeShapes(ToxExcelEngine& e) { e.SetItemsToRender(ToxItemsToRender{irText, irImage, irShape}); }

// A bitmap of 100 x 50 pixels: 12 header bytes and 50 rows of 300 bytes go into IMDATA and
// CONTINUE records of at most 2068 data bytes; the rows are stored bottom row first.
TEST(ExcelDrawing, ABitmapPictureIsSplitIntoImdataAndContinueRecords) {
  const auto bitmap = Picture(100, 50, 0x0000FF);  // red
  bitmap->Canvas()->Brush().SetColor(0xFF0000);   // a blue bottom row
  bitmap->Canvas()->FillRect(platform::TRect{0, 49, 100, 50});
  const Workbook w = Export(
      1, [&](ToxExcelEngine& e, Integer) { e.DrawImage(MakeRect(0, 0, 100, 50), *bitmap); },
      [](ToxExcelEngine& e) { e.ImageSettings().SetOutputImageFormat(ifBMP); });
  const std::size_t obj = IndexOf(w.records, kObj);
  ASSERT_LT(obj, w.records.size());
  EXPECT_EQ(w.records[obj].body.size(), 60u + 10u);  // its fields, then "Picture 1"
  EXPECT_EQ(Word(w.records[obj].body, 4), 8u);
  EXPECT_EQ(Byte(w.records[obj].body, 44), 9u);
  const PictureData p = PictureAfter(w.records, obj);
  EXPECT_EQ(p.format, 9u);
  EXPECT_EQ(p.declared, 12u + 50u * 300u);
  // gnumeric reads a bitmap only from records that hold more than it: one zero byte follows.
  EXPECT_EQ(p.data.size(), p.declared + 1);
  EXPECT_EQ(p.data.back(), '\0');
  EXPECT_EQ(p.recordBytes, p.declared + 1 + 8);
  EXPECT_EQ(p.continues, 7u);  // 15013 bytes: 2068 in IMDATA, six full CONTINUEs and the rest
  EXPECT_EQ(Long(p.data, 0), 12u);
  EXPECT_EQ(Word(p.data, 4), 100u);
  EXPECT_EQ(Word(p.data, 6), 50u);
  EXPECT_EQ(Word(p.data, 8), 1u);
  EXPECT_EQ(Word(p.data, 10), 24u);
  EXPECT_EQ(p.data.substr(12, 3), std::string("\xFF\x00\x00", 3));             // blue, green, red: the bottom row
  EXPECT_EQ(p.data.substr(12 + 49 * 300, 3), std::string("\x00\x00\xFF", 3));  // the top row is red
}

// A picture in the metafile format: the 8-byte header (anisotropic, the frame's right and
// bottom edges), then a Windows metafile.
TEST(ExcelDrawing, AMetafilePictureCarriesAWindowsMetafile) {
  platform::TMetafile metafile;
  metafile.SetSize(120, 80);
  {
    platform::TMetafileCanvas canvas(metafile);
    canvas.Rectangle(10, 10, 100, 70);
  }
  const Workbook w = Export(1, [&](ToxExcelEngine& e, Integer) { e.DrawImage(MakeRect(0, 0, 120, 80), metafile); });
  const std::size_t obj = IndexOf(w.records, kObj);
  ASSERT_LT(obj, w.records.size());
  EXPECT_EQ(Byte(w.records[obj].body, 44), 2u);
  const PictureData p = PictureAfter(w.records, obj);
  EXPECT_EQ(p.format, 2u);
  EXPECT_EQ(p.data.size(), p.declared);
  EXPECT_EQ(Word(p.data, 0), 8u);
  EXPECT_NEAR(Word(p.data, 2), 3175, 30);  // 120 pixels at 96 ppi in 0.01 mm
  EXPECT_NEAR(Word(p.data, 4), 2117, 30);
  EXPECT_EQ(Word(p.data, 8), 1u);   // a WMF in memory
  EXPECT_EQ(Word(p.data, 10), 9u);  // header words
}

// Anchors count whole columns and rows from the page's top-left cell; offsets are 1/1024 of
// the column width and 1/256 of the row height; rows carry the page's row offset (1 on the
// first page).
TEST(ExcelDrawing, ShapesAreAnchoredToTheCellsUnderThem) {
  double x = 0, y = 0;
  const Workbook w = Export(
      1,
      [&](ToxExcelEngine& e, Integer) {
        x = e.XFactor();
        y = e.YFactor();
        e.Rectangle(1.5 * x, 2.5 * y, 3.25 * x, 4.5 * y, false);
        e.Ellipse(0, 0, 0.5 * x, 0.5 * y, true);
      },
      TakeShapes);
  const auto objects = w.Of(kObj);
  ASSERT_EQ(objects.size(), 2u);
  const std::string& rect = objects[0].body;
  EXPECT_EQ(Word(rect, 4), 2u);
  EXPECT_EQ(Word(rect, 10), 1u);
  EXPECT_NEAR(Word(rect, 12), 512, 8);
  EXPECT_EQ(Word(rect, 14), 3u);
  EXPECT_NEAR(Word(rect, 16), 128, 2);
  EXPECT_EQ(Word(rect, 18), 3u);
  EXPECT_NEAR(Word(rect, 20), 256, 8);
  EXPECT_EQ(Word(rect, 22), 5u);
  EXPECT_NEAR(Word(rect, 24), 128, 2);
  EXPECT_EQ(Byte(rect, 36), 0u);  // no brush: no fill pattern
  EXPECT_EQ(AnchorOf(objects[1]).substr(0, 4), "3 0/");
  EXPECT_EQ(Byte(objects[1].body, 36), 1u);  // solid fill
  // Each object its own identifier.
  EXPECT_EQ(Word(rect, 6), 1u);
  EXPECT_EQ(Word(objects[1].body, 6), 2u);
}

TEST(ExcelDrawing, ARisingLineStartsAtItsBottomLeftCorner) {
  const Workbook w = Export(
      1, [&](ToxExcelEngine& e, Integer) { e.Line(10, 200, 300, 40); }, TakeShapes);
  const auto objects = w.Of(kObj);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(objects[0].body.size(), 44u);
  EXPECT_EQ(Word(objects[0].body, 4), 1u);
  EXPECT_LT(Word(objects[0].body, 14), Word(objects[0].body, 22));  // top row above the bottom row
  EXPECT_EQ(Byte(objects[0].body, 40), 3u);
}

TEST(ExcelDrawing, AClosedPolygonRepeatsItsFirstPoint) {
  const Workbook w = Export(
      1, [&](ToxExcelEngine& e, Integer) { e.Polygon({{110, 20}, {150, 20}, {130, 60}}, true); }, TakeShapes);
  const std::size_t obj = IndexOf(w.records, kObj);
  ASSERT_LT(obj + 1, w.records.size());
  const std::string& b = w.records[obj].body;
  EXPECT_EQ(b.size(), 66u + 10u);  // its fields, then "Drawing 1"
  EXPECT_EQ(Word(b, 4), 9u);
  EXPECT_EQ(Word(b, 44), 1u);
  EXPECT_EQ(Word(b, 56), 4u);
  ASSERT_EQ(w.records[obj + 1].opcode, kCoordList);
  const std::string& c = w.records[obj + 1].body;
  ASSERT_EQ(c.size(), 16u);
  // Each point's share of the 40 x 40 box in 1/16384: (0, 0), (1, 0), (1/2, 1).
  EXPECT_EQ(c.substr(0, 12), std::string("\x00\x00\x00\x00\x00\x40\x00\x00\x00\x20\x00\x40", 12));
  EXPECT_EQ(c.substr(12, 4), c.substr(0, 4));
}

TEST(ExcelDrawing, ATextBoxJoinsItsLinesAndCarriesTwoFormattingRuns) {
  const Workbook w = Export(1, [&](ToxExcelEngine& e, Integer) {
    e.TextBox(MakeRect(20, 20, 200, 200), u"ab\r\ncd", haCenter, vaBottom);
  });
  const auto objects = w.Of(kObj);
  ASSERT_EQ(objects.size(), 1u);
  const std::string& b = objects[0].body;
  EXPECT_EQ(Word(b, 4), 6u);
  const unsigned k = Word(b, 44);
  ASSERT_EQ(b.size(), k + 86u);
  EXPECT_EQ(b.substr(70, k), "abcd");
  EXPECT_EQ(Word(b, 48), 16u);
  EXPECT_EQ(Word(b, 54), 4u + 48u);
  EXPECT_EQ(Word(b, 70 + k), 0u);
  EXPECT_GE(Word(b, 72 + k), 5u);  // the box's font, after the four default fonts
  EXPECT_EQ(Word(b, 78 + k), k);
  EXPECT_EQ(Word(b, 80 + k), 0u);
}

// Text of odd length is followed by a zero byte: the runs start on a word boundary.
TEST(ExcelDrawing, TheRunsOfATextBoxStartOnAWordBoundary) {
  const Workbook w = Export(1, [&](ToxExcelEngine& e, Integer) { e.TextBox(MakeRect(20, 20, 200, 200), u"abc", haLeft, vaTop); });
  const auto objects = w.Of(kObj);
  ASSERT_EQ(objects.size(), 1u);
  const std::string& b = objects[0].body;
  ASSERT_EQ(Word(b, 44), 3u);
  ASSERT_EQ(b.size(), 3u + 1u + 86u);
  EXPECT_EQ(b.substr(70, 4), std::string("abc\0", 4));
  EXPECT_GE(Word(b, 76), 5u);
  EXPECT_EQ(Word(b, 82), 3u);
}

// A text box of more text than a record holds keeps to one record.
TEST(ExcelDrawing, ALongTextBoxIsCutToOneRecord) {
  const Workbook w = Export(1, [&](ToxExcelEngine& e, Integer) {
    e.TextBox(MakeRect(0, 0, 600, 500), std::u16string(3000, u'x'), haLeft, vaTop);
  });
  const auto objects = w.Of(kObj);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_LE(objects[0].body.size(), 2080u);
  EXPECT_EQ(objects[0].body.size(), (Word(objects[0].body, 44) + 1u) / 2u * 2u + 86u);
}

// On the second page, a row of large text is taller than the default: an object one default
// row high that starts at its top ends inside it.
TEST(ExcelDrawing, RowsOfLargeTextAnchorObjectsByTheirOwnHeight) {
  const Workbook w = Export(
      2,
      [&](ToxExcelEngine& e, Integer page) {
        if (page == 1) {
          e.TextOut(0, 0, u"small", haLeft, ctString);
          return;
        }
        const double y = e.YFactor();
        e.Font().SetSize(30);
        SheetTextAt(e, 0, 2 * y, u"Large");
        e.Rectangle(100, 2 * y, 140, 3 * y, false);
      },
      TakeShapes);
  const auto objects = w.Of(kObj);
  ASSERT_EQ(objects.size(), 1u);
  EXPECT_EQ(Word(objects[0].body, 14), Word(objects[0].body, 22));  // one row
  EXPECT_LT(Word(objects[0].body, 24), 160u);
}

// An object below the page's last text row raises the page's rows: the next page starts
// below the object.
TEST(ExcelDrawing, AnObjectBelowTheTextMovesTheNextPageDown) {
  const auto secondPageRow = [](bool tall) {
    const Workbook w = Export(
        2,
        [&](ToxExcelEngine& e, Integer page) {
          e.TextOut(0, 0, u"page", haLeft, ctString);
          if (page == 1 && tall) e.Rectangle(0, 0, 50, 100 * e.YFactor(), false);
        },
        [](ToxExcelEngine& e) {
          TakeShapes(e);
          e.Preferences().ContinuousMode = true;
        });
    const auto labels = w.Of(0x0204);
    EXPECT_EQ(labels.size(), 2u);
    return labels.size() == 2 ? Word(labels[1].body, 0) : 0u;
  };
  EXPECT_EQ(secondPageRow(false), 3u);
  EXPECT_EQ(secondPageRow(true), 1u + 101u + 1u);
}

TEST(ExcelDrawing, OnlyBitmapsAndMetafilesAreAccepted) {
  ToxExcelEngine engine;
  std::string message;
  EXPECT_TRUE(engine.IsImageFormatSupported(ifBMP, message));
  EXPECT_TRUE(engine.IsImageFormatSupported(ifMetafile, message));
  EXPECT_FALSE(engine.IsImageFormatSupported(ifJPEG, message));
  EXPECT_EQ(message, "The Excel Engine supports only  BMP and Metafile image formats");
  EXPECT_THROW(engine.ImageSettings().SetOutputImageFormat(ifJPEG), ExInvalidImageFormat);
  EXPECT_EQ(engine.ImageSettings().OutputImageFormat(), ifMetafile);
}

// Pictures and closed shapes end with their name, as Excel names them: the name's length at
// byte 30 and again before the name, which is padded to a word boundary and ends the record
// (readers take a record that ends where its name would begin as cut short). The picture's
// reserved bytes 46 .. 49 are zero.
TEST(ExcelDrawing, PicturesAndClosedShapesEndWithTheirNames) {
  platform::TMetafile metafile;
  metafile.SetSize(40, 30);
  { platform::TMetafileCanvas(metafile).Rectangle(5, 5, 30, 20); }
  const Workbook w = Export(
      1,
      [&](ToxExcelEngine& e, Integer) {
        e.DrawImage(MakeRect(0, 0, 40, 30), metafile);
        e.Rectangle(10, 40, 50, 60, true);
        e.Ellipse(10, 70, 50, 90, true);
        e.Polygon({{110, 20}, {150, 20}, {130, 60}}, true);
        for (Integer i = 0; i < 6; ++i) e.Rectangle(10, 100, 20, 110, false);  // up to object 10
      },
      TakeShapes);
  struct Named {
    std::size_t object;
    std::size_t nameAt;  // where the object's own fields end
    std::string name;
  };
  const Named named[] = {{0, 60, "Picture 1"}, {1, 44, "Rectangle 2"}, {2, 44, "Oval 3"},
                         {3, 66, "Drawing 4"}, {9, 44, "Rectangle 10"}};
  const auto objects = w.Of(kObj);
  ASSERT_EQ(objects.size(), 10u);
  for (const Named& n : named) {
    SCOPED_TRACE(n.name);
    const std::string& b = objects[n.object].body;
    EXPECT_EQ(Word(b, 30), n.name.size());
    // The length byte and an even-length name leave the record at an odd length: one zero byte.
    const std::string padding(n.name.size() % 2 == 0 ? 1 : 0, '\0');
    const std::string expected = static_cast<char>(n.name.size()) + n.name + padding;
    EXPECT_EQ(b.size(), n.nameAt + expected.size());
    EXPECT_EQ(b.substr(std::min(n.nameAt, b.size())), expected);
  }
  EXPECT_EQ(objects[0].body.substr(46, 4), std::string(4, '\0'));
}

// The background picture comes before the cells, named "__BkgndObj", at the worksheet's top
// left on every worksheet.
TEST(ExcelDrawing, TheBackgroundPictureOpensEveryWorksheet) {
  const auto background = Picture(20, 10, 0x00FF00);
  const Workbook w = Export(
      2, [&](ToxExcelEngine& e, Integer) { e.TextOut(0, 0, u"cell", haLeft, ctString); },
      [&](ToxExcelEngine& e) {
        platform::TPicture picture;
        picture.SetGraphic(background.get());
        e.SetBackgroundImage(picture);
        e.Preferences().PagesPerWorksheet = 1;
      });
  std::size_t found = 0;
  for (std::size_t at = IndexOf(w.records, kObj); at < w.records.size(); at = IndexOf(w.records, kObj, at + 1)) {
    const std::string& b = w.records[at].body;
    ASSERT_EQ(b.size(), 72u);
    EXPECT_EQ(Byte(b, 30), 10u);
    EXPECT_EQ(b.substr(60), std::string("\x0A__BkgndObj\0", 12));
    EXPECT_EQ(Word(b, 14), 0u);  // the top row
    EXPECT_EQ(w.records.at(at - 1).opcode, 0x0200u);  // right after DIMENSIONS, before the cells
    const PictureData p = PictureAfter(w.records, at);
    EXPECT_EQ(p.format, 9u);
    EXPECT_EQ(Word(p.data, 4), 20u);
    EXPECT_EQ(p.data.substr(12, 3), std::string("\x00\xFF\x00", 3));
    ++found;
  }
  EXPECT_EQ(found, 2u);
}

TEST(ExcelDrawing, AMetafileCanBeOnePictureInsteadOfCells) {
  platform::TMetafile metafile;
  metafile.SetSize(120, 80);
  {
    platform::TMetafileCanvas canvas(metafile);
    canvas.TextOut(10, 10, u"inside");
  }
  const auto run = [&](bool asImage) {
    return Export(
        1, [&](ToxExcelEngine& e, Integer) { e.PlayMetafile(0, 0, metafile); },
        [&](ToxExcelEngine& e) { e.Preferences().MetafileAsImage = asImage; });
  };
  const Workbook picture = run(true);
  ASSERT_EQ(picture.Of(kObj).size(), 1u);
  EXPECT_EQ(Word(picture.Of(kObj)[0].body, 4), 8u);
  EXPECT_EQ(Word(picture.Of(kImData)[0].body, 0), 2u);
  EXPECT_TRUE(picture.Of(0x0204).empty());
  const Workbook cells = run(false);
  EXPECT_TRUE(cells.Of(kObj).empty());
  ASSERT_EQ(cells.Of(0x0204).size(), 1u);
  EXPECT_EQ(cells.Of(0x0204)[0].body.substr(8), "inside");
}

}  // namespace
}  // namespace ox_test
