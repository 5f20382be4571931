// Pictures as side images (shared when they match, named for what they hold, referenced by
// relative names) and tables split over pages.
#include <filesystem>

#include "export/formats/html/html_markup.h"
#include "platform/graphics/bitmap.h"
#include "tests/export/formats/html_fixture.h"

namespace ox_test {
namespace {

using HtmlPicturesTest = HtmlFixture<ToxHTMLEngine>;

// A plain blue picture of 20 x 10 pixels, owned by the caller. The widths, heights and the name
// handler's "20x10" in the tests below follow from this size.
std::unique_ptr<platform::TBitmap> Picture() {
  auto bitmap = std::make_unique<platform::TBitmap>();
  bitmap->SetPixelFormat(platform::pf24bit);
  bitmap->SetSize(20, 10);
  bitmap->Canvas()->Brush().SetColor(platform::clBlue);
  bitmap->Canvas()->FillRect(platform::TRect{0, 0, 20, 10});
  return bitmap;
}

TEST_F(HtmlPicturesTest, APictureDrawnTwiceAtOneSizeSharesItsFile) {
  const auto picture = Picture();
  const std::vector<std::string> body = Body(RunOne([&] {
    // The picture is registered once and the draws refer to it by index. What is left to compare
    // is the size and the settings of each draw.
    const Integer index = engine.AddImageAsResource(*picture);
    engine.DrawImage(ToxRect{10, 10, 30, 20}, index);
    engine.DrawImage(ToxRect{50, 60, 70, 70}, index);
    engine.ImageSettings().Stretch = true;
    engine.DrawImage(ToxRect{0, 100, 40, 120}, index);  // the browser stretches the same file
    // The quality changes the bytes of the file, so the earlier one cannot be used again, although
    // the picture and its rectangle size are the same as in the draw before.
    engine.ImageSettings().SetJPEGQuality(50);
    engine.DrawImage(ToxRect{0, 150, 40, 170}, index);  // another quality: another file
  }));
  // Four draws leave two pictures beside the page: the first three share one, and the last has its
  // own.
  EXPECT_EQ(folder.Files(), (std::vector<std::string>{"out.htm", "out_1_I.jpg", "out_2_I.jpg"}));
  ASSERT_EQ(body.size(), 4u);
  // In a single file the page starts 2 pixels down, so a top of 10 becomes 12, while left stays
  // 10. The clipping box is 22 x 12, 2 pixels more each way than the picture inside it.
  EXPECT_EQ(body[0],
            "<div style=\"position: absolute; top: 12px; left: 10px; width: 22px; height: 12px; overflow: hidden;\">"
            "<img style=\"position: absolute; top: 0px; left: 0px; width: 20px; height: 10px;\" src=\"out_1_I.jpg\" "
            "alt=\"\"></div>");
  EXPECT_NE(body[1].find("src=\"out_1_I.jpg\""), std::string::npos);
  // Stretching shows only in the width and height of the img element, 40 x 20, and not in the file
  // it names.
  EXPECT_NE(body[2].find("width: 40px; height: 20px;\" src=\"out_1_I.jpg\""), std::string::npos) << body[2];
  EXPECT_NE(body[3].find("src=\"out_2_I.jpg\""), std::string::npos) << body[3];
}

TEST_F(HtmlPicturesTest, SideFilesHoldWhatTheirNamesSay) {
  const auto picture = Picture();
  struct Case {
    ToxOutputImageFormat format;
    const char* name;
    const char* magic;
  };
  // Each format is recognised by the first bytes of the written file, so a file with the right
  // extension but other contents fails.
  const Case cases[] = {{ifBMP, "out_1_I.bmp", "BM"},
                        {ifPNG, "out_1_I.png", "\x89PNG"},
                        {ifJPEG, "out_1_I.jpg", "\xFF\xD8"},
                        {ifGIF, "out_1_I.gif", "GIF87a"}};
  for (const Case& c : cases) {
    engine.ImageSettings().SetOutputImageFormat(c.format);
    // The number in the name starts again with each document, so every round writes out_1_I with
    // its own extension.
    RunOne([&] { engine.DrawImage(ToxRect{0, 0, 20, 10}, *picture); });
    const std::string data = ReadFile(folder.File(c.name));
    EXPECT_EQ(data.substr(0, std::string(c.magic).size()), c.magic) << c.name;
    std::filesystem::remove(folder.File(c.name));
  }
}

TEST_F(HtmlPicturesTest, ANamedExistingFileIsReferencedNotWritten) {
  const auto picture = Picture();
  std::vector<std::string> asked;
  engine.OnNeedImageFileName = [&](platform::TObject*, Integer w, Integer h, ToxOutputImageFormat, std::string& name,
                                   bool& create) {
    // The handler is given a full path without an extension. Only the part after the last slash is
    // recorded, because the test folder differs between runs.
    asked.push_back(std::to_string(w) + "x" + std::to_string(h) + " " + name.substr(name.rfind('/') + 1));
    name = folder.File("logo");
    // With create set to false the engine writes no picture, but still adds the extension to the
    // name given here and lists the file as related.
    create = false;
  };
  const std::string page = RunOne([&] { engine.DrawImage(ToxRect{0, 0, 20, 10}, *picture); });
  EXPECT_EQ(asked, std::vector<std::string>{"20x10 out_1_I"});
  // There is no logo.jpg in the folder either, so the reference is made without the file having to
  // be there.
  EXPECT_EQ(folder.Files(), std::vector<std::string>{"out.htm"});
  EXPECT_EQ(engine.RelatedFileNames(), std::vector<std::string>{folder.File("logo.jpg")});
  EXPECT_NE(page.find("src=\"logo.jpg\""), std::string::npos);
  EXPECT_EQ(page.find("file:"), std::string::npos);
}

TEST_F(HtmlPicturesTest, AFramedPictureGetsItsBordersInOrder) {
  const auto picture = Picture();
  const std::string page = RunOne([&] {
    engine.ImageSettings().IsFrame = true;
    engine.Pen().SetWidth(2);
    engine.DrawImage(ToxRect{10, 10, 30, 20}, *picture);
  });
  // The box grows by the pen width on both sides: 20 + 2 * 2 = 24 and 10 + 2 * 2 = 14.
  EXPECT_NE(page.find("width: 24px; height: 14px; overflow: hidden; border-left: 2px solid #000000; border-top: 2px "
                      "solid #000000; border-right: 2px solid #000000; border-bottom: 2px solid #000000;\">"),
            std::string::npos);
}

// A table of `rows` rows 20 pixels high in two columns, each row's first cell a text.
std::shared_ptr<ToxTableItem> Table(ToxCustomDocumentEngine& engine, Integer rows, bool title) {
  auto table = std::make_shared<ToxTableItem>(2, &engine);
  table->X = 10;
  table->Y = 40;
  table->Settings.EnableTitle = title;
  table->Settings.SetTitleHeight(20);
  table->Columns[0]->SetWidth(100);
  table->Columns[0]->Title = u"Name & <b>";
  table->Columns[1]->SetWidth(60);
  table->Columns[1]->Alignment = haRight;
  // Every row needs an entry in both RowHeights and RowItemsList, which are filled side by side
  // here.
  for (Integer r = 0; r < rows; ++r) {
    table->RowHeights.push_back(20);
    table->RowItemsList.emplace_back();
    auto text = std::make_shared<ToxTextItem>();
    // X and Y are the column and the row of the cell, not pixels. Column 1 gets no item, which the
    // test of the empty cell relies on.
    text->X = 0;
    text->Y = r;
    text->Lines.Add(u"row " + Ascii(std::to_string(r)));
    table->RowItemsList.back().push_back(text);
  }
  // RowCount is given the index of the last row, not the number of rows: 25 rows set it to 24, and
  // row 24 is still written in the two-page test.
  table->RowCount = rows - 1;
  return table;
}

// Counts every place where the part begins. The search goes on one character further each time, so
// overlapping matches count as well.
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(HtmlPicturesTest, ATableOverTwoPagesWritesEachRowOnceAndTheTitleFirst) {
  engine.Preferences().SingleFile = false;
  // The rest of the table starts on page 2 at 15 + 5 = 20 pixels, not at the table's own Y of 40.
  engine.Page().SetTopMargin(15);
  engine.Page().SetHeaderHeight(5);
  const auto table = Table(engine, 25, true);
  // The same table object is added on both pages, and the second call goes on after the last row
  // written. The table must therefore keep its progress between the pages.
  Run([&](Integer) { engine.AddDocumentItem(table); }, 2);
  const std::string one = ReadFile(folder.File("out1.htm"));
  const std::string two = ReadFile(folder.File("out2.htm"));
  // Page 1 (300 pixels): the title from 40, then 12 rows up to 300; page 2 the other 13 from
  // the top margin plus the header down.
  EXPECT_NE(one.find("<table summary=\"\" style=\"border-collapse: collapse; position: absolute; top: 40px; left: "
                     "10px; width: 160px; border: 1px solid #000000\">"),
            std::string::npos);
  EXPECT_EQ(Occurrences(one, "<th"), 2u);
  EXPECT_NE(one.find(">Name&nbsp;&amp;&nbsp;&lt;b&gt;<br></th>"), std::string::npos);
  // Page 1 has the title row and 12 rows, 13 in all: 60 + 12 * 20 = 300 fills the page exactly.
  // Page 2 also has 13, but all of them are data rows, since the title is not repeated.
  EXPECT_EQ(Occurrences(one, "<tr>"), 13u);
  EXPECT_NE(one.find(">row&nbsp;11<br></td>"), std::string::npos);
  EXPECT_EQ(one.find(">row&nbsp;12<br></td>"), std::string::npos);
  EXPECT_EQ(Occurrences(two, "<th"), 0u);
  EXPECT_NE(two.find("top: 20px; left: 10px; width: 160px;"), std::string::npos);
  EXPECT_EQ(Occurrences(two, "<tr>"), 13u);
  EXPECT_NE(two.find(">row&nbsp;12<br></td>"), std::string::npos);
  EXPECT_NE(two.find(">row&nbsp;24<br></td>"), std::string::npos);
}

TEST_F(HtmlPicturesTest, ACellWithoutAnItemHasItsStyleOnly) {
  const auto table = Table(engine, 1, false);
  table->Brush.SetStyle(platform::bsSolid);
  table->Brush.SetColor(platform::clYellow);
  const std::string one = RunOne([&] { engine.AddDocumentItem(table); });
  // The empty cell still takes the alignment and width of its column, the row's height and the
  // table's brush.
  EXPECT_NE(one.find("<td bgcolor=\"#FFFF00\" style=\"text-align: right; border: 1px solid #000000; width: 60px; "
                     "height: 20px; padding: 0px 0px 0px 0px; font:"),
            std::string::npos);
  // The cell closes right after its style, without the line break that ends a text.
  EXPECT_NE(one.find("\"></td>"), std::string::npos);
}

TEST_F(HtmlPicturesTest, CellsTakeThePenBrushAndFontTheCellHandlerGives) {
  const auto table = Table(engine, 2, false);
  engine.OnCellDraw = [](platform::TObject*, Integer row, Integer column, platform::TPen& pen,
                         platform::TBrush& brush, platform::TFont& font, ToxFrame&, ToxHAlignment&) {
    // The handler is called for the other cells too and must leave them as they are.
    if (row != 1 || column != 0) return;
    pen.SetStyle(platform::psDot);
    brush.SetStyle(platform::bsSolid);
    brush.SetColor(platform::clYellow);
    font.SetColor(platform::clRed);
  };
  const std::string one = RunOne([&] { engine.AddDocumentItem(table); });
  // One match in four cells shows that what the handler sets for one cell does not stay for the
  // cells drawn after it.
  EXPECT_EQ(Occurrences(one, "bgcolor=\"#FFFF00\""), 1u);
  EXPECT_NE(one.find("<td bgcolor=\"#FFFF00\" style=\"text-align: left; border: 1px dotted #000000;"), std::string::npos)
      << one;
  EXPECT_EQ(Occurrences(one, "color: #FF0000"), 1u);
  EXPECT_NE(one.find("color: #FF0000\">row&nbsp;1<br></td>"), std::string::npos);
}

TEST_F(HtmlPicturesTest, APictureInACellIsFramedWithTheCellsPen) {
  const auto picture = Picture();
  // The picture is drawn with a thin red pen; its cell's handler gives a 3-pixel blue one.
  engine.OnCellDraw = [](platform::TObject*, Integer, Integer column, platform::TPen& pen, platform::TBrush&,
                         platform::TFont&, ToxFrame&, ToxHAlignment&) {
    if (column != 1) return;
    pen.SetWidth(3);
    pen.SetColor(platform::clBlue);
  };
  const std::string page = RunOne([&] {
    engine.ImageSettings().IsFrame = true;
    auto* columns = engine.BeginTable(10, 40, 2);
    // A failed assertion leaves only this lambda, not the test, but it does keep the null pointer
    // from being used below.
    ASSERT_NE(columns, nullptr);
    (*columns)[0]->SetWidth(100);
    (*columns)[1]->SetWidth(60);
    engine.NewRow(30);
    engine.TextOut(0, u"name");
    // The red pen is set before the picture is put in its cell, so it is the pen the frame would
    // have without the handler.
    engine.Pen().SetColor(platform::clRed);
    engine.DrawImage(1, 20, 10, *picture);
    engine.EndTable();
  });
  // The frame follows the cell's pen of 3 pixels: 20 + 2 * 3 = 26 and 10 + 2 * 3 = 16.
  EXPECT_NE(page.find("<div style=\"width: 26px; height: 16px; overflow: hidden; border-left: 3px solid #0000FF; border-top: "
                      "3px solid #0000FF; border-right: 3px solid #0000FF; border-bottom: 3px solid #0000FF;\">"),
            std::string::npos)
      << page;
  EXPECT_EQ(page.find("#FF0000"), std::string::npos) << page;
}

}  // namespace
}  // namespace ox_test
