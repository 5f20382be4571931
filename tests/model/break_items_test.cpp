// Break items: layout size, native record, plain text, RTF, HTML and painting.
#include "model/items/break_items.h"

#include <gtest/gtest.h>

#include "foundation/text/html_text.h"
#include "model/zt_item_registry.h"
#include "platform/graphics/bitmap.h"
#include "platform/graphics/canvas.h"
#include "tests/model/inline_items_test_support.h"

namespace zt {
namespace {

using inline_test::TItemDoc;
using inline_test::Written;

// The expected sizes follow from a margin of 5 on each side and a half-thickness of at least 5.
// Width is the document width less 10, and height is twice the half plus 1. A thickness of 20
// gives half 10 and height 21, while 2 and 11 both give half 5 and height 11.
TEST(BreakItem, LayoutSize) {
  struct Case {
    Integer lineWidth, docWidth;
    TZTScreenAndDevice sad;
    bool useSad;
    Integer width, height, desc;
  };
  const Case cases[] = {
      {20, 600, {}, false, 590, 21, 10},
      {2, 600, {}, false, 590, 11, 5},
      {11, 100, {}, false, 90, 11, 5},
      // A device of twice the screen resolution: margins and half-thickness double.
      {20, 1200, {96, 96, 192, 192, 0, 0}, true, 1180, 41, 20},
  };
  TItemDoc doc;
  for (const Case& c : cases) {
    TZTBreakItemInfo item(&doc);
    item.LineWidth = c.lineWidth;
    // Starts at -1 so that the later check for 0 shows that the call wrote it.
    Integer hshift = -1, desc = 0;
    // The device record is passed only when useSad is set. In the last case, 192 against 96
    // doubles the margins to 20 in total and the half to 20, giving 1200 - 20 = 1180 and 2 * 20 +
    // 1 = 41.
    item.OnDocWidthChange(c.docWidth, nullptr, c.useSad, nullptr, &doc, c.useSad ? &c.sad : nullptr, hshift, desc,
                          false, false, false);
    EXPECT_EQ(item.DrawWidth, c.width) << c.lineWidth;
    EXPECT_EQ(item.DrawHeight, c.height) << c.lineWidth;
    EXPECT_EQ(desc, c.desc) << c.lineWidth;
    EXPECT_EQ(hshift, 0);
  }
}

TEST(BreakItem, FactoryAndCapabilities) {
  TItemDoc doc;
  auto item = CreateItemByStyleNo(ztsnBreak, &doc);
  // An assertion rather than an expectation, because the lines below dereference the item.
  ASSERT_TRUE(dynamic_cast<TZTBreakItemInfo*>(item.get()));
  EXPECT_TRUE(item->GetBoolValue(ztbpIgnorePara));
  EXPECT_TRUE(item->GetBoolValue(ztbpFullWidth));
  EXPECT_FALSE(item->GetBoolValueEx(ztbpPrintToBMP, nullptr));
  EXPECT_TRUE(item->GetBoolValueEx(ztbpActualPrintSize, nullptr));
  // A break ignores the request to follow a line break, so BR still answers false.
  item->SetBR(true);
  EXPECT_FALSE(item->BR());
}

TEST(BreakItem, NativeRecordRoundTrip) {
  TItemDoc doc;
  auto item = TZTBreakItemInfo::CreateEx(&doc, 3, ztbsDashed, 0x0000FF);
  item->ParaNo = 0;
  item->ItemOptions.Include(ztioPageBreakBefore);
  // The line break inside the hint is the point of this text: the record's own lines end with the
  // same two characters, so the hint must be stored without them.
  item->Hint = u"rule\r\nhint";
  // ForceSameAsPrev does not apply to breaks.
  const std::string bytes = Written([&](auto& s) { item->SaveZTF(s, &doc, 0, 0, {}, nullptr, true); });
  // The last three numbers are the colour 255, the style and the thickness 3. The hint's CR and LF
  // are written as the bytes 1 and 2. The escape \x02 ends before the h, which is no hex digit; a
  // hint going on with a digit or a to f would need the literal split.
  EXPECT_EQ(bytes, "-1 1 0 2 0 0 255 4 3\r\nhint=rule\x01\x02hint\r\n");

  TZTBreakItemInfo back(&doc);
  TZTRawByteString name;
  ASSERT_TRUE(inline_test::ReadRecord(back, bytes, &doc, name));
  EXPECT_EQ(back.Color, 0x0000FF);
  EXPECT_EQ(back.Style, ztbsDashed);
  EXPECT_EQ(back.LineWidth, 3);
  EXPECT_EQ(back.Hint, u"rule\r\nhint");
  // The options are copied by hand before the second save, so the equal bytes speak for the
  // colour, style, thickness and hint that were read.
  back.ItemOptions = item->ItemOptions;
  EXPECT_EQ(Written([&](auto& s) { back.SaveZTF(s, &doc, 0, 0, {}, nullptr, true); }), bytes);
}

// The tail holds colour, style and thickness in that order. It may be missing as a whole, which
// gives the defaults, but a tail with only two of the three numbers is refused.
TEST(BreakItem, HeaderTails) {
  TItemDoc doc;
  // The defaults let a refused row give just its tail and false, since its other fields are not
  // compared.
  struct Case {
    std::string tail;
    bool ok;
    TColor color = platform::clNone;
    TZTBreakStyle style = ztbsLine;
    Integer width = 0;
  };
  const Case cases[] = {
      {"", true, platform::clNone, ztbsLine, 1},
      {"16711680 2 5", true, 16711680, ztbs3d, 5},
      {"1 2", false},
      {"1 9 1", false},   // no such look
      {"1 0 -4", false},  // negative thickness
      {"x 0 1", false},
  };
  for (const Case& c : cases) {
    TZTBreakItemInfo item(&doc);
    // A colour that no accepted row expects, so the empty tail has to reset it to clNone rather
    // than leave it alone.
    item.Color = 7;
    std::size_t pos = 0;
    bool assUsed = false;
    EXPECT_EQ(item.ReadZTFHeaderTail(c.tail, pos, &doc, true, assUsed), c.ok) << c.tail;
    if (!c.ok) continue;
    EXPECT_EQ(item.Color, c.color);
    EXPECT_EQ(item.Style, c.style);
    EXPECT_EQ(item.LineWidth, c.width);
  }
}

// The thickness picks the character, - for 1 and = for 2 and 5, and the line width gives the
// count. A line width of 0 still yields one character.
TEST(BreakItem, PlainText) {
  TItemDoc doc;
  struct Case {
    Integer thickness, lineWidth;
    bool unicode;
    std::string expected;
  };
  // The Unicode row expects two bytes per character, low byte first. Its length 4 is given
  // explicitly because the string would otherwise end at the first zero byte.
  const Case cases[] = {
      {1, 0, false, "-"},
      {1, 4, false, "----"},
      {2, 3, false, "==="},
      {5, 2, true, std::string("=\0=\0", 4)},
  };
  for (const Case& c : cases) {
    TZTBreakItemInfo item(&doc);
    item.LineWidth = c.thickness;
    EXPECT_EQ(item.AsText(c.lineWidth, &doc, {}, {}, false, c.unicode, 1252), c.expected);
  }
}

TEST(BreakItem, RTF) {
  TItemDoc doc;
  inline_test::TTestRTFTables tables;
  // Green takes the first place in the table, so red becomes number 2 when FillRTFTables adds it.
  // The tables are shared by the cases, and red keeps that number in the third.
  tables.AddColor(0x00FF00);
  struct Case {
    TColor color;
    Integer level;
    bool hidden;
    std::string expected;
  };
  // The default thickness of 1 pixel is written as 15 twips. The paragraph prefix depends on the
  // level: none at 0, \intbl\itap1 at 1 and \itap2 alone at 2. It is repeated after \par so that
  // the following text stays in its cell. A hidden break is wrapped in a \v group.
  const Case cases[] = {
      {platform::clNone, 0, false, "\\pard\\plain\\fs6\\brdrb\\brdrs\\brdrw15\\brdrcf0\\par\\pard"},
      {0x0000FF, 1, false,
       "\\pard\\intbl\\itap1\\plain\\fs6\\brdrb\\brdrs\\brdrw15\\brdrcf2\\par\\pard\\intbl\\itap1"},
      {0x0000FF, 2, true, "{\\v\\pard\\itap2\\plain\\fs6\\brdrb\\brdrs\\brdrw15\\brdrcf2\\par\\pard\\itap2}"},
  };
  for (const Case& c : cases) {
    TZTBreakItemInfo item(&doc);
    item.Color = c.color;
    // Must run before SaveRTF, which looks up the colour number in the tables filled here.
    item.FillRTFTables(&tables, nullptr, &doc);
    EXPECT_EQ(Written([&](auto& s) {
                item.SaveRTF(s, {}, &doc, 0, c.level, &tables, nullptr, nullptr, nullptr, c.hidden);
              }),
              c.expected);
  }
}

// A single item is changed step by step, so each expectation depends on the settings left by the
// steps above it.
TEST(BreakItem, HTML) {
  TItemDoc doc;
  Integer imgNo = 0;
  auto html = [&](TZTBreakItemInfo& item, std::uint32_t options, bool css) {
    return Written([&](auto& s) { item.SaveToHTML(s, &doc, 0, {}, {}, {}, imgNo, 0, options, css, nullptr); });
  };
  TZTBreakItemInfo item(&doc);
  item.LineWidth = 2;
  // TColor keeps red in the low byte, so 0x0000FF comes out as #ff0000.
  item.Color = 0x0000FF;  // red
  EXPECT_EQ(html(item, 0, false), "<hr noshade size=2 color=\"#ff0000\">");
  item.Hint = u"a \"rule\"";
  EXPECT_EQ(html(item, 0, false), "<hr noshade size=2 title=\"a &quot;rule&quot;\" color=\"#ff0000\">");
  // Cleared so that the strings expected below carry no title.
  item.Hint.clear();
  EXPECT_EQ(html(item, 0, true),
            "<hr style=\"height: 2px; color : #ff0000; background-color : #ff0000; border-width : 0px;\">");
  item.Style = ztbsDotted;
  item.Hidden = true;
  // The css argument is false, but the option still brings the style attribute. A dotted rule is
  // drawn by its border, so the background is transparent and the border has a style and colour.
  EXPECT_EQ(html(item, ztsoForceNonTextCSS, false),
            "<hr style=\"height: 2px; color : #ff0000; background-color : transparent; border-style : dotted; "
            "border-color : #ff0000; display : none;\">");
  item.Style = ztbs3d;
  item.Hidden = false;
  // The 3D look leaves out noshade, so the browser shades the rule itself.
  EXPECT_EQ(html(item, 0, false), "<hr size=2 color=\"#ff0000\">");
}

TEST(BreakItem, PaintsItsLookAcrossTheLine) {
  TItemDoc doc;
  platform::TBitmap bmp(120, 40, platform::pf24bit);
  platform::TCanvas* canvas = bmp.Canvas();
  canvas->Brush().SetColor(platform::clWhite);
  // Painted white first so that a white pixel later means the break did not touch it.
  canvas->FillRect(platform::TRect{0, 0, 120, 40});
  TZTBreakItemInfo item(&doc);
  item.LineWidth = 4;
  item.Color = 0x0000FF;
  Integer hshift = 0, desc = 0;
  // Needed before painting, as it sets the size to draw: a document width of 110 gives a DrawWidth
  // of 100.
  item.OnDocWidthChange(110, nullptr, false, canvas, &doc, nullptr, hshift, desc, false, false, false);
  item.PaintFullWidth(5, 115, 0, canvas, {}, doc.style, platform::TRect{0, 0, 120, 40}, nullptr, 0, 0);
  // Height 11: the 4-pixel band is centred on y = 5 (rows 3..6), from x = 5 to 105.
  EXPECT_EQ(canvas->Pixel(50, 5), 0x0000FF);
  EXPECT_EQ(canvas->Pixel(6, 4), 0x0000FF);
  EXPECT_EQ(canvas->Pixel(50, 9), platform::clWhite);
  // The right edge passed to the painting is 115, yet x = 110 stays white: the rule's length comes
  // from DrawWidth.
  EXPECT_EQ(canvas->Pixel(110, 5), platform::clWhite);
}

}  // namespace
}  // namespace zt
