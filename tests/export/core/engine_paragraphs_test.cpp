// Flowing paragraphs: wrapping at the current offset, continuation over pages, the free height
// TextOut answers, the footer's overflow, text items instead of a paragraph, and the base
// rendering of paragraphs and text boxes.
#include "platform/rtl/codepage.h"
#include "tests/export/core/flow_fixture.h"

namespace ox_test {
namespace {

using namespace ox;

// Sixteen words of four characters: two fit a line of 10.5 cells.
UnicodeString Words(int from, int to) {
  UnicodeString text;
  for (int i = from; i <= to; ++i) {
    if (!text.empty()) text += u' ';
    text += (i < 10 ? u"ab0" : u"ab") + platform::UTF8ToUTF16(std::to_string(i));
  }
  return text;
}

class Paragraphs : public FlowTest {
 protected:
  void SetUp() override {
    PreparePage(11.5, 3.5);  // three lines a page
    engine.TextFormatting().SetLeftIndent(cw);
    engine.BeginDoc();
  }
};

TEST_F(Paragraphs, TextPastThePageContinuesOnTheNextPages) {
  engine.BeginPara();
  // Eight lines on pages of three: the paragraph keeps 3, the first piece gives up one line
  // more than its overflow (2 stay), the last takes 3 and has half a line free.
  EXPECT_DOUBLE_EQ(engine.TextOut(Words(1, 16)), 0.5 * lh);
  engine.EndPara();
  engine.EndDoc();
  const std::vector<std::string> expected = {
      "StartPage 1",
      "Text content 'ab01 ab02 ' " + At(1, 0),
      "Text content 'ab03 ab04 ' " + At(1, 1),
      "Text content 'ab05 ab06 ' " + At(1, 2),
      "StartPage 2",
      "Text content 'ab07 ab08 ' " + At(1, 0),
      "Text content 'ab09 ab10 ' " + At(1, 1),
      "StartPage 3",
      "Text content 'ab11 ab12 ' " + At(1, 0),
      "Text content 'ab13 ab14 ' " + At(1, 1),
      "Text content 'ab15 ab16' " + At(1, 2),
  };
  EXPECT_EQ(Rendered(), expected);
}

TEST_F(Paragraphs, ParagraphsFollowEachOtherAndBeforeSpaceCanMoveToTheNextPage) {
  engine.BeginPara();
  engine.TextOut(u"one");
  engine.TextOut(u" two");  // continues the line
  engine.EndPara();
  engine.TextFormatting().SetBeforeSpace(lh);
  engine.BeginPara();
  EXPECT_DOUBLE_EQ(engine.TextOut(u"three"), 0.5 * lh);  // 1 + 1 lines down: 1.5 lines left
  engine.EndPara();
  engine.TextFormatting().SetBeforeSpace(2 * lh);
  engine.BeginPara();  // 3 + 2 lines down: half a line into the next page
  engine.TextOut(u"four");
  engine.EndPara();
  engine.EndDoc();
  const std::vector<std::string> expected = {
      "StartPage 1", "Text content 'one two' " + At(1, 0), "Text content 'three' " + At(1, 2),
      "StartPage 2", "Text content 'four' " + At(1, 1.5),
  };
  EXPECT_EQ(Rendered(), expected);
}

TEST_F(Paragraphs, WithoutAutoPaginateTheOverflowIsNotOutput) {
  engine.SetAutoPaginate(false);
  engine.BeginPara();
  engine.TextOut(Words(1, 8));
  engine.EndPara();
  EXPECT_EQ(engine.PageCount(), 1);
  engine.EndDoc();
  EXPECT_EQ(Rendered().size(), 4u);  // the page and its three lines
}

TEST_F(Paragraphs, AFooterParagraphCutsItsOverflowAndAnswersMinusOne) {
  engine.EndDoc();
  engine.log.clear();
  engine.Page().SetFooterHeight(1.5 * lh);
  engine.BeginDoc();
  engine.BeginFooter();
  engine.BeginPara();
  EXPECT_DOUBLE_EQ(engine.TextOut(Words(1, 6)), -1);
  engine.EndPara();
  engine.EndFooter();
  engine.EndDoc();
  const std::vector<std::string> expected = {"StartPage 1", "Text footer 'ab01 ab02 ' " + At(1, 2)};
  EXPECT_EQ(Rendered(), expected);
}

TEST_F(Paragraphs, ABandWithoutHeightOpensNoParagraph) {
  engine.EndDoc();
  engine.Page().SetTopMargin(2 * lh);
  engine.Page().SetBottomMargin(1.5 * lh);
  engine.BeginDoc();
  engine.BeginPara();  // must return: no page would ever take it
  EXPECT_FALSE(engine.IsParagraphStarted());
  EXPECT_EQ(engine.TextOut(u"lost"), 0);
  engine.EndPara();
  EXPECT_EQ(engine.PageCount(), 1);
  engine.EndDoc();
}

TEST_F(Paragraphs, TheResultIsInTheMeasurementUnit) {
  engine.SetMeasurementUnit(muPoints);
  engine.BeginPara();
  EXPECT_DOUBLE_EQ(engine.TextOut(u"x"), 2.5 * lh / engine.NativeConversionFactor());
  engine.EndPara();
}

TEST_F(Paragraphs, AlignmentAndIndentsPlaceEachLine) {
  struct Case {
    ToxHAlignment alignment;
    std::vector<std::string> lines;
  };
  // Paragraph width 10.5 cells from cell 1; first line indented by one more cell.
  const Case cases[] = {
      {haLeft, {"'ab01 ' " + At(2, 0), "'ab02 ab03 ' " + At(1, 1), "'ab04' " + At(1, 2)}},
      {haRight, {"'ab01 ' " + At(6.5, 0), "'ab02 ab03 ' " + At(1.5, 1), "'ab04' " + At(7.5, 2)}},
      {haCenter, {"'ab01 ' " + At(4.25, 0), "'ab02 ab03 ' " + At(1.25, 1), "'ab04' " + At(4.25, 2)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alignment);
    TSpyEngine& e = engine;
    e.log.clear();
    e.TextFormatting().SetFirstLineIndent(cw);
    e.TextFormatting().Alignment = c.alignment;
    e.BeginPara();
    e.TextOut(u"ab01 ab02 ab03 ab04");
    e.EndPara();
    std::vector<std::string> got;
    e.EndDoc();
    for (const std::string& line : Rendered())
      if (line.rfind("Text", 0) == 0) got.push_back(line.substr(13));
    EXPECT_EQ(got, c.lines);
    e.BeginDoc();
  }
}

TEST_F(Paragraphs, FlushParagraphMakesTextItemsOnEveryPage) {
  engine.TextFormatting().Alignment = haJustify;
  engine.BeginPara();
  engine.TextOut(Words(1, 8));
  engine.FlushParagraph();
  EXPECT_FALSE(engine.IsParagraphStarted());
  engine.EndDoc();
  const std::vector<std::string> expected = {
      "StartPage 1",
      "Text content 'ab01  ab02' " + At(1, 0),  // trimmed, then justified to 10.5 cells
      "Text content 'ab03  ab04' " + At(1, 1),
      "Text content 'ab05 ab06' " + At(1, 2),  // a piece's last line is not justified
      "StartPage 2",
      "Text content 'ab07 ab08' " + At(1, 0),  // the overflow is not lost
  };
  EXPECT_EQ(Rendered(), expected);
}

TEST_F(Paragraphs, TextBoxesDrawFrameBackgroundAndTheLinesThatFit) {
  engine.Frame().SetInternalMargin(ToxRect{cw, 0, 0, 0});
  engine.Brush().SetColor(0x00FFFF);
  engine.TextBox(ToxRect{0, 0, 6 * cw, 2.5 * lh}, u"ab01 ab02 ab03", haRight, vaBottom);
  engine.EndDoc();
  const double w = 6 * cw, h = 2.5 * lh;
  const std::vector<std::string> expected = {
      "Line content 0,0 0," + Num(h) + " pen=1/000000",
      "Line content 0,0 " + Num(w) + ",0 pen=1/000000",
      "Line content " + Num(w) + ",0 " + Num(w) + "," + Num(h) + " pen=1/000000",
      "Line content 0," + Num(h) + " " + Num(w) + "," + Num(h) + " pen=1/000000",
      "Rectangle content 0,0 " + Num(w) + "," + Num(h) + " brush=00FFFF",
      // Two of the three lines fit (2.5 rounds to 2), at the bottom, right-aligned.
      "Text content 'ab01 ' " + At(1, 0.5),
      "Text content 'ab02 ' " + At(1, 1.5),
  };
  std::vector<std::string> got;
  for (const std::string& line : engine.log)
    if (line.rfind("Line", 0) == 0 || line.rfind("Rectangle", 0) == 0 || line.rfind("Text", 0) == 0) got.push_back(line);
  EXPECT_EQ(got, expected);
}

}  // namespace
}  // namespace ox_test
