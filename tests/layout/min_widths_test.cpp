// Minimal widths with the fixed-advance fake font (style 0: 10 px a character, style 1: 20 px):
// words, indents, no-wrap runs, floating boxes, hidden items, list markers and item ranges.
#include "layout/min_widths.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

// A rectangular item of a given minimal width; may float.
class TMinStub : public TZTRectItemInfo {
 public:
  TMinStub(platform::TPersistent* d, Integer minWidth, Integer styleNo = ztsnPicture)
      : TZTRectItemInfo(d), w_(minWidth) {
    StyleNo = styleNo;
    ParaNo = -1;
  }
  Integer GetMinWidth(const TZTScreenAndDevice* sad, platform::TCanvas*, platform::TPersistent*) const override {
    return ScreenToDeviceX(w_, sad);
  }
  Integer GetWidth(TZTStyle*) const override { return w_; }
  Integer GetHeight(TZTStyle*) const override { return 10; }
  bool GetBoolValue(TZTItemBoolProperty p) const override {
    return p == ztbpFloating ? floating : TZTRectItemInfo::GetBoolValue(p);
  }
  bool floating = false;

 private:
  Integer w_;
};

// Paragraph styles: 0 plain, 1 indented 10 left and 10 right, 2 like 1 without wrapping,
// 3 with a first-line indent of 15. Text style 2 is hidden.
class TMinDoc : public TLayDoc {
 public:
  TMinDoc() {
    TFontInfo* hidden = sheet.TextStyles()->Add();
    hidden->SetUnicode(true);
    TZTTextOptions o;
    o.Include(ztteoHidden);
    hidden->SetOptions(o);
    for (int i = 0; i < 2; ++i) {
      TParaInfo* p = sheet.ParaStyles()->Add();
      p->SetLeftIndent(10);
      p->SetRightIndent(10);
      if (i == 1) {
        TZTParaOptions po;
        po.Include(ztpaoNoWrap);
        p->SetOptions(po);
      }
    }
    sheet.ParaStyles()->Add()->SetFirstIndent(15);
  }
  TMinStub* Box(Integer minWidth, bool floating = false, Integer paraNo = -1, Integer styleNo = ztsnPicture) {
    auto box = std::make_unique<TMinStub>(this, minWidth, styleNo);
    box->floating = floating;
    box->ParaNo = paraNo;
    TMinStub* raw = box.get();
    AddItem(u"", std::move(box));
    return raw;
  }
  Integer DocWidth() { return CalculateMinDocWidthPlus(*this, 0, nullptr, nullptr, &measurer); }
  Integer Section(Integer itemNo) {
    Integer first = -1;
    return CalculateParaSectionMinWidth(*this, itemNo, first, nullptr, nullptr, &measurer);
  }
  Integer Line(Integer itemNo) { return CalculateMinLineWidth(*this, itemNo, nullptr, nullptr, &measurer); }
};

TEST(MinWidths, WrappingParagraphIsItsLongestWordPlusIndents) {
  TMinDoc doc;
  doc.flags.Include(ztflTrim);
  doc.Text(u"aaaa bbbbbbbb cc", 0, 1);
  EXPECT_EQ(doc.DocWidth(), 80 + 20);
  // Laid out at that width the long word stays whole; one pixel less cuts it.
  doc.textWidth = 100;
  doc.Format();
  EXPECT_EQ(doc.Lines(), (std::vector<std::string>{"aaaa", "bbbbbbbb", "cc"}));
  // One pixel less: the document keeps its minimal width, unless the text width is fixed.
  doc.textWidth = 99;
  doc.Format();
  EXPECT_EQ(doc.DocumentWidth, 100);
  EXPECT_EQ(doc.Lines()[1], "bbbbbbbb");
  doc.options |= ztoClientTextWidth;
  doc.Format();
  EXPECT_NE(doc.Lines()[1], "bbbbbbbb");
}

TEST(MinWidths, WordsFollowBreakRulesAndStyles) {
  struct TCase {
    std::u16string text;
    Integer styleNo, expected;
    std::vector<std::string> lines;  // laid out at the minimal width (none: not checked)
  };
  const TCase cases[] = {
      {u"ab-cdef gh", 0, 40, {"ab-", "cdef", "gh"}},  // a break after the hyphen
      {u"(abc) de", 0, 50, {"(abc)", "de"}},          // no break inside "(abc)"
      {u"x\u200Byyy\u200Bzz", 0, 30, {}},             // zero-width spaces break and take no width
      {u"   ", 0, 0, {}},
      {u"aaa bb", 1, 60, {"aaa", "bb"}},  // 20 px a character
      // Thai words, the widest ที่ไหน of six units.
      {u"น้ำที่นี่ดื่มได้ไหมคุณจะไปที่ไหนพรุ่งนี้", 0, 60, {}},
  };
  for (const TCase& c : cases) {
    TMinDoc doc;
    doc.flags.Include(ztflTrim);
    doc.Text(c.text, c.styleNo, 0);
    SCOPED_TRACE(testing::Message() << c.text.size() << " units, " << c.expected << " px");
    EXPECT_EQ(CalculateMinItemWidthWrap(doc, 0, nullptr, nullptr, false, &doc.measurer), c.expected);
    if (c.lines.empty()) continue;
    doc.textWidth = c.expected;
    doc.Format();
    EXPECT_EQ(doc.Lines(), c.lines);
  }
}

// Wrapping anywhere, the narrowest line holds the widest character as a reader sees it: a
// base with its marks, a pair, a flag.
TEST(MinWidths, WrappingAnywhereKeepsCharactersWhole) {
  struct TCase {
    std::u16string text;
    Integer expected;
  };
  const TCase cases[] = {
      {u"abc", 10},
      {u"ab\u0301\u0302c", 30},
      {u"a\U0001F600b", 20},
      {u"a\U0001F1E9\U0001F1EA", 40},
  };
  for (const TCase& c : cases) {
    TMinDoc doc;
    doc.sheet.SetLineWrapMode(ztWrapAnywhere);
    doc.Text(c.text, 0, 0);
    EXPECT_EQ(CalculateMinItemWidthWrap(doc, 0, nullptr, nullptr, false, &doc.measurer), c.expected)
        << c.text.size() << " units";
  }
}

TEST(MinWidths, NoWrapParagraphIsItsWholeLine) {
  TMinDoc doc;
  doc.Text(u"aaaa bbbbbbbb cc", 0, 2);
  EXPECT_EQ(doc.DocWidth(), 160 + 20);
  // Text, a picture and wider text add up; the next paragraph wraps again.
  doc.Box(30);
  doc.Cont(u"dd", 1);
  doc.Text(u"eeeeeeeeeeeeeeeeeeee", 0, 0);  // 200 as one word
  EXPECT_EQ(doc.Section(1), 160 + 30 + 40 + 20);
  EXPECT_EQ(doc.DocWidth(), 250);
  EXPECT_EQ(CalculateMinItemsWidthNoWrap(doc, 0, 2, nullptr, nullptr, false, &doc.measurer), 230);
}

TEST(MinWidths, FloatingBoxWidensItsSectionButNotTheLine) {
  struct TCase {
    Integer paraNo;
    Integer section, line;
  };
  // The picture is 300 wide, the text 50 (one word in the wrapping case).
  for (const TCase& c : {TCase{1, 320, 50}, TCase{2, 320, 50}}) {
    TMinDoc doc;
    doc.Text(u"abcde", 0, c.paraNo);
    doc.Box(300, true);
    SCOPED_TRACE(c.paraNo);
    EXPECT_EQ(doc.Section(0), c.section);
    EXPECT_EQ(doc.Line(0), c.line);
    EXPECT_EQ(doc.Line(1), c.paraNo == 2 ? 50 : 0);
    EXPECT_EQ(CalculateMinItemsWidthNoWrap(doc, 0, 1, nullptr, nullptr, true, &doc.measurer), 50);
  }
}

TEST(MinWidths, HiddenItemsCountNothing) {
  for (Integer paraNo : {1, 2}) {
    SCOPED_TRACE(paraNo);
    TMinDoc doc;
    doc.Text(u"hidden paragraph", 2, paraNo);  // 0
    doc.Cont(u"hidden too", 2);                // 1
    doc.Text(u"abc", 0, paraNo);               // 2
    doc.Cont(u"very long hidden words", 2);    // 3
    doc.Box(500, false, -1)->Hidden = true;    // 4
    // The hidden first section takes nothing, not even its indents.
    EXPECT_EQ(doc.Section(0), 0);
    Integer first = -1;
    EXPECT_EQ(CalculateEmptyParaSectionWidth(doc, 0, first, nullptr, nullptr), 0);
    first = -1;
    EXPECT_EQ(CalculateEmptyParaSectionWidth(doc, 2, first, nullptr, nullptr), 20);
    EXPECT_EQ(doc.Section(2), 30 + 20);
    EXPECT_EQ(doc.DocWidth(), 50);
    EXPECT_EQ(CalculateMinItemWidthWrap(doc, 3, nullptr, nullptr, false, &doc.measurer), 0);
  }
  // No-wrap runs drop the drawing items of hidden items.
  TMinDoc doc;
  doc.Text(u"abc", 0, 2);
  doc.Cont(u"zzz", 2);
  doc.GetItem(1)->DrawItemNo = 4;
  EXPECT_EQ(CalculateMinItemsWidthNoWrap(doc, 0, 1, nullptr, nullptr, false, &doc.measurer), 30);
  EXPECT_EQ(doc.GetItem(1)->DrawItemNo, -1);
}

TEST(MinWidths, TextAfterListMarkerCarriesTheMarker) {
  TMinDoc doc;
  doc.Box(25, false, 0, ztsnListMarker);  // 0
  doc.Cont(u"abcdef");                    // 1: continues the marker's paragraph
  doc.Box(25, false, 0, ztsnListMarker);  // 2, then 3: an empty text item added after it
  doc.Text(u"ghij", 0, 0);                // 4: a paragraph of its own
  EXPECT_EQ(CalculateMinItemWidthWrap(doc, 1, nullptr, nullptr, false, &doc.measurer), 60 + 25);
  EXPECT_EQ(CalculateMinItemWidthWrap(doc, 0, nullptr, nullptr, false, &doc.measurer), 25);
  EXPECT_EQ(CalculateMinItemWidthWrap(doc, 3, nullptr, nullptr, false, &doc.measurer), 25);
  EXPECT_EQ(CalculateMinItemWidthWrap(doc, 4, nullptr, nullptr, false, &doc.measurer), 40);
  EXPECT_EQ(doc.Section(0), 85);
  // A line starting at the marker needs the marker and the first word.
  EXPECT_EQ(doc.Line(0), 85);
}

TEST(MinWidths, LineAtParagraphStartAddsFirstIndent) {
  TMinDoc doc;
  doc.Text(u"abc defgh", 0, 3);  // 0
  doc.Cont(u"ij");               // 1
  doc.GetItem(1)->SetBR(true);
  EXPECT_EQ(doc.Line(0), 50 + 15);
  EXPECT_EQ(doc.Line(1), 20);  // a line break is no paragraph start
  EXPECT_EQ(doc.DocWidth(), 50 + 15);
}

TEST(MinWidths, ItemRangesInsideSections) {
  // 0-1: indented (wrapping or not), 2: plain, 3-4: plain.
  auto make = [](TMinDoc& doc, Integer firstPara) {
    doc.Text(u"aaaaaaaaaa bb", 0, firstPara);  // 0: widest word 100
    doc.Cont(u"cc");                           // 1
    doc.Text(u"ddddd", 0, 0);                  // 2
    doc.Text(u"ee", 0, 0);                     // 3
    doc.Cont(u" ffffffffffff");                // 4: 120
  };
  struct TCase {
    Integer firstPara, start, end, expected;
  };
  const TCase cases[] = {
      {1, 1, 3, 50},        // only item 1 of the first section: 20 + 20; section 2: 50
      {1, 0, 3, 120},       // 10 + 100 + 10
      {1, 1, 4, 120},       // item 4 in the last section
      {1, 1, 1, 40},        // inside one section
      {1, 3, 2, 0},         // empty
      {2, 1, 3, 150 + 20},  // a non-wrapping end section counts whole
      {2, 1, 1, 170},
  };
  for (const TCase& c : cases) {
    TMinDoc doc;
    make(doc, c.firstPara);
    EXPECT_EQ(CalculateMinItemsWidthPlusEx(doc, c.start, c.end, &doc.measurer), c.expected)
        << c.firstPara << ": " << c.start << ".." << c.end;
  }
  TMinDoc doc;
  make(doc, 1);
  EXPECT_EQ(CalculateParaSectionsMinWidthDef(doc, 1, 3, &doc.measurer), 120);
  EXPECT_EQ(CalculateMinItemWidthPlusEx(doc, 4, &doc.measurer), 120);
}

TEST(MinWidths, InsertedItemAddsItsSectionWhenNotWrapping) {
  TMinDoc doc;
  doc.Text(u"abc", 0, 2);
  doc.Text(u"abcd", 0, 0);
  TMinStub box(&doc, 40);
  EXPECT_EQ(CalculateMinWidthAfterInsert(doc, box, 0, &doc.measurer), 40 + 30 + 20);
  EXPECT_EQ(CalculateMinWidthAfterInsert(doc, box, 1, &doc.measurer), 40);
  box.Hidden = true;
  EXPECT_EQ(CalculateMinWidthAfterInsert(doc, box, 1, &doc.measurer), 0);
}

TEST(MinWidths, DocumentWidthForADevice) {
  TMinDoc doc;
  doc.Box(30, false, 1);  // indents 10 + 10
  const TZTScreenAndDevice same{96, 96, 96, 96}, twice{96, 96, 192, 192};
  EXPECT_EQ(CalculateMinDocWidthPlus(doc, 0, &same, nullptr, &doc.measurer), 50);
  EXPECT_EQ(CalculateMinDocWidthPlus(doc, 0, &twice, nullptr, &doc.measurer), 100);
}

TEST(MinWidths, DocumentIsMeasuredOnceAnItem) {
  TMinDoc doc;
  for (int i = 0; i < 200; ++i) {
    if (i % 10 == 0)
      doc.Text(u"word ", 0, i % 20 == 0 ? 1 : 2);
    else
      doc.Cont(u"more text ");
  }
  doc.measurer.advanceCalls = 0;
  EXPECT_EQ(doc.DocWidth(), 20 + 50 + 9 * 100);  // the widest no-wrap paragraph
  EXPECT_EQ(doc.measurer.advanceCalls, 200);
}

// Without a measurer the text is measured with the style's real font on the canvas.
TEST(MinWidths, MeasuresOnTheCanvasWithoutMeasurer) {
  platform::HDC dc = platform::CreateCompatibleDC(nullptr);
  platform::TCanvas canvas;
  canvas.SetHandle(dc);
  TMinDoc doc;
  doc.Text(u"ab defgh", 0, 2);
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  doc.sheet.ApplyStyle(&canvas, 0, ztbdUnspecified, false, nullptr, false, false);
  const Integer whole = gi->TextWidth(&canvas, u"ab defgh"), word = gi->TextWidth(&canvas, u"defgh");
  ASSERT_GT(word, 0);
  EXPECT_EQ(CalculateMinItemsWidthNoWrap(doc, 0, 0, nullptr, &canvas, false), whole);
  EXPECT_EQ(CalculateMinItemWidthWrap(doc, 0, nullptr, &canvas, false), word);
  EXPECT_EQ(CalculateMinLineWidth(doc, 0, nullptr, &canvas), whole);
  // No canvas at all: the screen.
  EXPECT_EQ(CalculateMinItemWidthWrap(doc, 0, nullptr, nullptr, false), word);
  canvas.SetHandle(nullptr);
  platform::DeleteDC(dc);
}

}  // namespace
}  // namespace zt::fmt_test
