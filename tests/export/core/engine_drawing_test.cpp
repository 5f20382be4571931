// The engine's drawing calls: the gate, the item each call adds, text with inline tags, text
// boxes, measuring and word wrapping, pictures and shapes.
#include "export/core/engine/document_engine.h"
#include "export/core/support/font_services.h"
#include "export/core/support/screen_values.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/codepage.h"
#include "tests/export/core/metafile_fixture.h"

namespace ox_test {
namespace {

using namespace ox;

// Opens a document before a test runs, issues drawing calls and then inspects the items they left
// in the content band, as dumped text through Page() or as typed objects through Item(). The font
// has a fixed name and height, so Width() can measure expected positions with an equal font of its
// own. Coordinates pass through the measurement unit, the input resolution and the reference
// point, so several tests choose rpPage or add the origin of BandRect() to what they expect. Tests
// that need other settings from the start of a document close this one and call BeginDoc again.
class EngineDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before BeginDoc, this font is part of the drawing state that EndDoc brings back, so a
    // test that reopens the document still draws with it.
    engine.Font().SetName("Liberation Sans");
    engine.Font().SetHeight(-16);
    engine.Font().SetColor(platform::clBlack);
    engine.BeginDoc();
  }
  std::vector<std::string> Page() { return DumpPage(engine); }
  ToxItemList& Items() { return engine.Band(btContent)->DocumentItems; }
  template <class T>
  T& Item(std::size_t i) {
    // A wrong index throws from at() and a wrong item type throws from the reference cast, so a
    // mismatch fails the test instead of reading a different object.
    return dynamic_cast<T&>(*Items().at(i));
  }
  // Measures with a separate font, so the engine's own font stays untouched. Name and height must
  // match SetUp, or the expected positions drift from the drawn ones.
  static double Width(std::u16string_view text, platform::TFontStyles styles = {}) {
    platform::TFont font;
    font.SetName("Liberation Sans");
    font.SetHeight(-16);
    font.SetStyle(styles);
    return GetTextExtent(text, font).cx;
  }

  TItemEngine engine;
};

TEST_F(EngineDrawing, TextItemsTakeTheEnginesTextState) {
  engine.SetMeasurementUnit(muInches);
  // Full turns are taken off: 725 - 2 * 360 = 5. A negative angle within one turn keeps its sign,
  // as -30 shows.
  engine.SetTextRotation(725);
  EXPECT_EQ(engine.TextRotation(), 5);
  engine.SetTextRotation(-30);
  EXPECT_EQ(engine.TextRotation(), -30);
  engine.SetTextAlignment(haCenter);
  engine.Brush().SetColor(0x00FFFF);
  engine.TextOut(1, 2, u"one");
  // At 96 pixels per inch the clip rectangle becomes 0.5 * 96 = 48, 96, 192 and 288, and the
  // position 1,2 becomes 96,192.
  engine.TextRect(ToxRect{0.5, 1, 2, 3}, 1, 2, u"two");
  // BandRect() is in pixels and the call takes inches, so the edge is divided by the pixels of one
  // inch. The expected list has no third entry: a text starting on the edge itself is dropped.
  const double right = engine.BandRect().Right / engine.UnitToPixelsX(1);
  engine.TextOut(right, 2, u"on the right edge");  // outside the band
  const std::vector<std::string> expected = {
      "Text 'one' @96,192 Liberation Sans/-16 color=000000 bk=00FFFF rot=-30",
      "Text 'two' @96,192 Liberation Sans/-16 color=000000 bk=00FFFF rot=-30 clip=48,96,192,288"};
  EXPECT_EQ(Page(), expected);
  EXPECT_EQ(Item<ToxTextItem>(0).Alignment, haCenter);
}

TEST_F(EngineDrawing, CallsOfAKindTheEngineDoesNotTakeAddNothing) {
  // The set names the kinds that are let through. Without irText both text calls are dropped; with
  // irText alone, further down, the line and the picture are.
  engine.SetItemsToRender({irImage, irShape});
  engine.TextOut(1, 1, u"x");
  engine.HTMLTextOut(1, 1, u"x");
  engine.SetItemsToRender({irText});
  engine.Line(0, 0, 5, 5);
  platform::TBitmap bitmap(2, 2);
  engine.DrawImage(ToxRect{0, 0, 4, 4}, bitmap);
  EXPECT_TRUE(Page().empty());
  engine.EndDoc();
  // Nothing is compared here: the test passes if the call returns without an exception once the
  // document is closed.
  engine.TextOut(1, 1, u"x");  // no document
}

TEST_F(EngineDrawing, TextOutVStacksTheCharacters) {
  engine.TextOutV(10, 10, u"abc", true);
  // The step between characters is the height of the text, so the three items stand at 10, 10 + h
  // and 10 + 2h with the same X.
  const double h = GetTextExtent(u"abc", engine.Font()).cy;
  ASSERT_EQ(Items().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Item<ToxTextItem>(i).X, 10);
    EXPECT_NEAR(Item<ToxTextItem>(i).Y, 10 + h * static_cast<double>(i), 1e-9);
  }
}

TEST_F(EngineDrawing, HTMLTextOutWritesARowOfStyledRuns) {
  // Tags match in either case, so </u> closes <U>. A slash escapes the character after it: "e//f"
  // gives "e/f" and "/<g/>" gives "<g>" as plain text.
  engine.HTMLTextOut(10, 20, u"ab<B><U>cd</u></b>e//f /<g/>");
  ASSERT_EQ(Items().size(), 3u) << ::testing::PrintToString(Page());
  EXPECT_EQ(Page()[0], "Text 'ab' @10,20 Liberation Sans/-16 color=000000 bk=FFFFFF");
  // The second run starts where the first one ends, at 10 plus the width of "ab" in the plain
  // font. The comparison stops after the styles, so the colours play no part in it.
  const std::string bold = "Text 'cd' @" + Dec(10 + Width(u"ab")) + ",20 Liberation Sans/-16/BU ";
  EXPECT_EQ(Page()[1].substr(0, bold.size()), bold);
  EXPECT_EQ(Item<ToxTextItem>(2).Lines.Get(0), u"e/f <g>");
  // "cd" has to be measured in bold and underlined, as it was drawn; its plain width would put the
  // third run in the wrong place.
  EXPECT_DOUBLE_EQ(Item<ToxTextItem>(2).X, 10 + Width(u"ab") + Width(u"cd", {platform::fsBold, platform::fsUnderline}));
  EXPECT_EQ(engine.Font().Style(), platform::TFontStyles{});
}

TEST_F(EngineDrawing, HTMLTextOutLeavesTheFontsStylesAsTheyWere) {
  // The call starts with a bold font, and the tags change the style run by run: "b" has none after
  // </B> and "c" is italic. Afterwards the font is bold again and the open <I> has left no trace.
  engine.Font().SetStyle({platform::fsBold});
  engine.HTMLTextOut(0, 0, u"a</B>b<I>c");  // bold closed by the text, italic left open
  EXPECT_EQ(engine.Font().Style(), platform::TFontStyles{platform::fsBold});
  ASSERT_EQ(Items().size(), 3u);
  EXPECT_EQ(Item<ToxTextItem>(1).Font.Style(), platform::TFontStyles{});
  EXPECT_EQ(Item<ToxTextItem>(2).Font.Style(), platform::TFontStyles{platform::fsItalic});
}

TEST_F(EngineDrawing, TextExtentMeasuresUTF16AsItIs) {
  platform::TSize size;
  engine.TextExtent(u"\u0416\u0436\u0416", engine.Font(), size);  // no character of the ANSI code page
  EXPECT_EQ(size.cx, Width(u"\u0416\u0436\u0416"));
  // Converted to an 8-bit code page without these letters, the text would turn into question
  // marks, so a width equal to theirs would reveal a conversion.
  EXPECT_NE(size.cx, Width(u"???"));
  // A trailing line break adds nothing to the width.
  engine.TextExtent(u"ab\r\n", engine.Font(), size);
  EXPECT_EQ(size.cx, Width(u"ab"));
  engine.TextExtent(u"", engine.Font(), size);
  // Empty text measures 1 and not 0, which callers have to expect when they add up widths.
  EXPECT_EQ(size.cx, 1);
  engine.TextExtent(std::string("caf\xE9"), engine.Font(), size);  // 8-bit text in code page 1252
  EXPECT_EQ(size.cx, Width(u"caf\u00E9"));
}

TEST_F(EngineDrawing, WordWrapKeepsEveryCharacter) {
  // The width of one space, taken as the difference between the two words with and without it.
  const double space = Width(u"one two") - Width(u"onetwo");
  // Wide enough for "one " with half a space to spare, but not for the second word.
  const double width = Width(u"one ") + space / 2;
  TWideStrings lines;
  engine.WordWrapWide(u"one two", lines, width, width, false, engine.Font());
  // The space at the break stays at the end of its line, so joining the lines gives back the
  // input.
  EXPECT_EQ(AllLines(lines), (std::vector<UnicodeString>{u"one ", u"two"}));

  lines.Clear();
  // With no space to break at, the word is cut where the next character no longer fits: eight
  // letters become lines of three, three and two.
  const double w3 = Width(u"abc") + 0.5;
  engine.WordWrapWide(u"abcdefgh", lines, w3, w3, false, engine.Font());
  EXPECT_EQ(AllLines(lines), (std::vector<UnicodeString>{u"abc", u"def", u"gh"}));

  // Not one character fits: each line still takes one, so nothing is lost.
  lines.Clear();
  engine.WordWrapWide(u"WM", lines, 2, 2, false, engine.Font());
  EXPECT_EQ(AllLines(lines), (std::vector<UnicodeString>{u"W", u"M"}));

  lines.Clear();
  // At a width of 1000 nothing needs wrapping, so the split comes from the line break alone, and
  // its two characters stay on the line they end.
  engine.WordWrapWide(u"a b\r\nc", lines, 1000, 1000, false, engine.Font());
  EXPECT_EQ(AllLines(lines), (std::vector<UnicodeString>{u"a b\r\n", u"c"}));

  // The overload for 8-bit strings has to break at the same place as the wide one.
  platform::TStringList bytes;
  engine.WordWrap("one two", bytes, width, width, false, engine.Font());
  ASSERT_EQ(bytes.Count(), 2);
  EXPECT_EQ(bytes.Get(0), "one ");
}

TEST_F(EngineDrawing, TextBoxesWrapToTheFramesInside) {
  engine.SetReferencePoint(rpPage);
  engine.Frame().SetInternalMargin(ToxRect{2, 0, 2, 0});
  // The margins take 2 on the left and 2 on the right, so the text has width - 4, one pixel less
  // than "one two" needs. Wrapping to the full box would keep both words on one line.
  const double width = Width(u"one two") - 1 + 4;  // just too narrow for both words
  engine.TextBox(ToxRect{10, 10, 10 + width, 60}, u"one two", haRight, vaBottom);
  auto& box = Item<ToxTextBoxItem>(0);
  EXPECT_EQ(AllLines(box.Lines), (std::vector<UnicodeString>{u"one ", u"two"}));
  EXPECT_EQ(box.BoxWidth, width);
  EXPECT_EQ(box.HAlign, haRight);
  EXPECT_EQ(box.VAlign, vaBottom);
}

TEST_F(EngineDrawing, PicturesAreStoredAndPlaced) {
  platform::TBitmap bitmap(40, 20);
  engine.SetInputXRes(192);  // pixel input at twice the screen's resolution
  engine.SetInputYRes(192);
  // Without a rectangle the picture keeps its own size in input pixels: 40 wide at 192 per inch is
  // 20 on the page, and the position 10 becomes 5.
  engine.DrawImage(10, 10, bitmap);
  engine.ImageSettings().KeepAspectRatio = true;
  engine.ImageSettings().Center = true;
  // The 2:1 picture fills the width of 20 and is 10 high. The 10 pixels left over are split
  // evenly, so it starts 5 below the top.
  engine.DrawImage(ToxRect{0, 0, 40, 40}, bitmap);  // 20 x 20 pixels: 20 x 10, centred
  engine.DrawImage(ToxRect{0, 0, 4, 4}, 7);         // no such picture
  const double left = engine.BandRect().Left, top = engine.BandRect().Top;
  ASSERT_EQ(Items().size(), 2u);
  EXPECT_EQ(Item<ToxImageItem>(0).Width, 20);
  EXPECT_EQ(Item<ToxImageItem>(0).X, 5 + left);
  EXPECT_EQ(Item<ToxImageItem>(1).Width, 20);
  EXPECT_EQ(Item<ToxImageItem>(1).Height, 10);
  EXPECT_EQ(Item<ToxImageItem>(1).Y, top + 5);
}

TEST_F(EngineDrawing, ResourcePicturesOutliveTheirPage) {
  engine.EndDoc();
  engine.Preferences().SetProcessAfterEachPage(true);
  // Turned off so that the picture added as a resource has to survive through its own call and not
  // through the preference.
  engine.Preferences().SetUseImagesAsResources(false);
  engine.BeginDoc();
  platform::TBitmap bitmap(3, 3);
  const Integer kept = engine.AddImageAsResource(bitmap);
  const Integer page = engine.StoreImage(bitmap, false);
  EXPECT_FALSE(engine.Preferences().UseImagesAsResources());  // the call leaves the preference alone
  engine.NewPage();  // renders and frees the first page's pictures
  EXPECT_NE(engine.GetImageResource(kept), nullptr);
  EXPECT_EQ(engine.GetImageResource(page), nullptr);
  // The handle from the first page still draws on the second, whose band was empty until then.
  engine.DrawImage(ToxRect{0, 0, 3, 3}, kept);
  EXPECT_EQ(Items().size(), 1u);
}

TEST_F(EngineDrawing, ShapesAndTheirPoints) {
  engine.SetReferencePoint(rpMargin);
  const double left = engine.BandRect().Left, top = engine.BandRect().Top;
  engine.Brush().SetColor(0x0000FF);
  engine.Line(0, 0, 10, 10);
  engine.Rectangle(0, 0, 10, 10, true);
  // With the last argument false the shape has no brush in its dump, while the rectangle before it
  // and the pie after it do.
  engine.RoundRect(0, 0, 10, 10, 4, 2, false);
  engine.Pie(0, 0, 10, 10, 10, 5, 5, 0, true);
  // Shifts a point by the band's origin, as the engine does under rpMargin. The two end points of
  // the pie are shifted like its corners.
  const auto at = [&](double x, double y) { return Dec(x + left) + "," + Dec(y + top); };
  const std::string pen = " pen=1/000000/solid";
  EXPECT_EQ(Page(), (std::vector<std::string>{
                        "Line " + at(0, 0) + " " + at(10, 10) + pen,
                        "Rectangle " + at(0, 0) + " " + at(10, 10) + pen + " brush=0000FF/solid",
                        "RoundRect " + at(0, 0) + " " + at(10, 10) + " 4,2" + pen,  // the corner is a size
                        "Pie " + at(0, 0) + " " + at(10, 10) + " " + at(10, 5) + " " + at(5, 0) + pen +
                            " brush=0000FF/solid"}));
}

TEST_F(EngineDrawing, JPEGDataPassUnchanged) {
  platform::TMemoryStream stream;
  // The escape ends at the letter j, which is no hexadecimal digit, so the string is two bytes
  // plus "jpeg", six in total. It is no complete picture; the data only have to arrive at the same
  // size.
  stream.WriteString("\xFF\xD8jpeg");
  engine.SetReferencePoint(rpPage);
  // The rectangle gives the place on the page, 11 - 1 = 10 wide, while 30 and 40 are the picture's
  // own size and are stored apart from it.
  engine.DrawJPEGDirect(ToxRect{1, 2, 11, 22}, 30, 40, stream);
  auto& item = Item<ToxImageStream>(0);
  EXPECT_EQ(item.Stream->Size(), 6);
  EXPECT_EQ(item.ImageWidth, 30);
  EXPECT_EQ(item.X, 1);
  EXPECT_EQ(item.Width, 10);
}

TEST_F(EngineDrawing, PlayedMetafilesLandAtTheBandOrigin) {
  platform::TEmfWriter w;
  platform::EMRRECTANGLE box{};
  box.rclBox = {0, 0, 10, 10};
  w.Add(platform::EMR_RECTANGLE, box);
  // Close() completes the metafile with its end record, which also turns up as an item when it is
  // played: hence two entries on the page for one rectangle.
  const std::vector<platform::Byte> bytes = w.Close();
  platform::TMetafile metafile;
  metafile.SetHandle(platform::SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data()));
  engine.SetReferencePoint(rpMargin);
  engine.PlayMetafile(3, 4, metafile);
  const double left = engine.BandRect().Left, top = engine.BandRect().Top;
  ASSERT_EQ(Page().size(), 2u);
  const std::string corner = "Rectangle " + Dec(3 + left) + "," + Dec(4 + top) + " ";
  EXPECT_EQ(Page()[0].substr(0, corner.size()), corner);
  EXPECT_EQ(Page()[1], "EOF");
}

TEST_F(EngineDrawing, PageMetafilesOfAnotherResolutionArePlayedAtTheScreens) {
  engine.EndDoc();
  engine.SetInputXRes(192);
  engine.SetInputYRes(192);
  engine.SetReferencePoint(rpPage);
  engine.BeginDoc();
  // A page recorded at 192 pixels per inch: twice the screen's pixels for the same page.
  const double pageWidth = engine.Page().PixelWidth(), pageHeight = engine.Page().PixelHeight();
  platform::TEmfWriter w;
  platform::EMRRECTANGLE box{};
  box.rclBox = {0, 0, static_cast<int>(pageWidth), static_cast<int>(pageHeight)};
  w.Add(platform::EMR_RECTANGLE, box);
  // Bounds include their last pixel, hence the - 1: for a page 794 pixels wide they run from 0 to
  // 1587, which is 1588 or twice the page.
  w.IncludeBounds({0, 0, static_cast<int>(2 * pageWidth) - 1, static_cast<int>(2 * pageHeight) - 1});
  const std::vector<platform::Byte> bytes = w.Close();
  platform::TMetafile metafile;
  metafile.SetHandle(platform::SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data()));
  engine.PlayMetafile(metafile);
  const ToxShapeItem* rectangle = nullptr;
  // Playing may add other items, such as the end record, so the rectangle is looked up by type
  // instead of by index.
  for (const auto& item : Items())
    if (auto* shape = dynamic_cast<ToxShapeItem*>(item.get()); shape && shape->ShapeType == stRectangle) rectangle = shape;
  ASSERT_NE(rectangle, nullptr) << ::testing::PrintToString(Page());
  // The rectangle covers half of the recorded width and height, so at the screen's resolution its
  // far corner lies in the middle of the page. One pixel of tolerance absorbs rounding.
  EXPECT_NEAR(rectangle->GetPoints()[1].X, pageWidth / 2, 1);
  EXPECT_NEAR(rectangle->GetPoints()[1].Y, pageHeight / 2, 1);
}

TEST_F(EngineDrawing, AMetafileStretchedOntoThePageBecomesItemsWhenThePageCloses) {
  platform::TEmfWriter w;
  platform::EMRRECTANGLE box{};
  box.rclBox = {0, 0, 100, 50};
  w.Add(platform::EMR_RECTANGLE, box);
  w.IncludeBounds({0, 0, 100, 50});
  const std::vector<platform::Byte> bytes = w.Close();
  platform::TMetafile metafile;
  metafile.SetHandle(platform::SetEnhMetaFileBits(static_cast<std::uint32_t>(bytes.size()), bytes.data()));
  engine.SetReferencePoint(rpPage);
  // The 100 x 50 drawing goes into a box 50 wide and 25 high, so it is halved and moved: its far
  // corner lands at 10 + 50 = 60 and 20 + 25 = 45.
  engine.PlayMetafile(ToxRect{10, 20, 60, 45}, metafile);
  EXPECT_TRUE(Page().empty());  // still on the page's canvas
  engine.NewPage();             // the page closes: its canvas becomes items
  // NewPage has moved on to page 2, so page 1 must be made current again before Items() can show
  // what its canvas became.
  engine.SetWorkingPage(1);
  const ToxShapeItem* rectangle = nullptr;
  for (const auto& item : Items())
    if (auto* shape = dynamic_cast<ToxShapeItem*>(item.get()); shape && shape->ShapeType == stRectangle) rectangle = shape;
  ASSERT_NE(rectangle, nullptr) << ::testing::PrintToString(Page());
  EXPECT_NEAR(rectangle->GetPoints()[0].X, 10, 1);
  EXPECT_NEAR(rectangle->GetPoints()[0].Y, 20, 1);
  EXPECT_NEAR(rectangle->GetPoints()[1].X, 60, 1);
  EXPECT_NEAR(rectangle->GetPoints()[1].Y, 45, 1);
}

}  // namespace
}  // namespace ox_test
