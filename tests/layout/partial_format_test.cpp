// Partial reformatting: only the touched paragraphs get new drawing items, the rest moves; ranges
// of paragraph sections; changing one drawing item's width; a failure leaves the document
// unformatted.
#include <gtest/gtest.h>

#include "layout/draw_item_lookup.h"
#include "layout/lines/line_completion.h"
#include "tests/layout/partial_format_test_support.h"

namespace zt::fmt_test {
namespace {

using Lines = std::vector<std::string>;

// Three paragraphs at 10 characters a line: "aaa bbb ccc" (2 lines), "ddd eee", "fff ggg hhh" (2).
struct TThreeParas : TLayDoc {
  TThreeParas() {
    flags.Include(ztflTrim);
    Text(u"aaa bbb ccc");
    Text(u"ddd eee");
    Text(u"fff ggg hhh");
    Format();
  }
  std::vector<TZTDrawLineInfo*> Pieces(Integer from, Integer to) {
    std::vector<TZTDrawLineInfo*> out;
    for (Integer i = from; i <= to; ++i) out.push_back(DrawItems[i]);
    return out;
  }
  std::vector<Integer> Tops(Integer from, Integer to) {
    std::vector<Integer> out;
    for (Integer i = from; i <= to; ++i) out.push_back(DrawItems[i]->Top);
    return out;
  }
  // Formats the document completely and reports how that differs from the layout now.
  std::string DifferenceFromFullPass() {
    const TLayoutSnapshot partial = Snapshot(*this);
    Format();
    return FirstDifference(partial, Snapshot(*this));
  }
};

TEST(PartialFormat, TypingReformatsOnlyItsParagraph) {
  TThreeParas doc;
  ASSERT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc", "ddd eee", "fff ggg", "hhh"}));
  const auto above = doc.Pieces(0, 1), below = doc.Pieces(3, 4);
  const auto belowTops = doc.Tops(3, 4);
  const Integer height = doc.DocumentHeight;
  Integer s = 0, e = 0;
  DrawRange(doc, 1, 1, s, e);
  ASSERT_EQ(s, 2);
  ASSERT_EQ(e, 2);

  // Same height: nothing below is touched.
  doc.SetItemTextW(1, u"dddx eee");
  TRect band = FormatParas(doc, s, e, 0, Services(doc));
  EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc", "dddx eee", "fff ggg", "hhh"}));
  EXPECT_EQ(doc.Pieces(0, 1), above);
  EXPECT_EQ(doc.Pieces(3, 4), below);
  EXPECT_EQ(doc.Tops(3, 4), belowTops);
  EXPECT_EQ(doc.DocumentHeight, height);
  EXPECT_EQ(band.top, 27 - 10);  // the top of the paragraph, less 10
  EXPECT_EQ(band.bottom, 37 + 10);
  EXPECT_TRUE(doc.IsFormatted());

  // One line more: the paragraphs below keep their drawing items, one line lower.
  doc.SetItemTextW(1, u"dddx eee iii");
  band = FormatParas(doc, s, e, 0, Services(doc));
  EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc", "dddx eee", "iii", "fff ggg", "hhh"}));
  EXPECT_EQ(doc.Pieces(0, 1), above);
  EXPECT_EQ(doc.Pieces(4, 5), below);
  EXPECT_EQ(doc.Tops(4, 5), (std::vector<Integer>{belowTops[0] + 10, belowTops[1] + 10}));
  EXPECT_EQ(doc.DocumentHeight, height + 10);
  EXPECT_EQ(band.bottom, height + 10 - 8 + 10);  // down to the new end of the document
  EXPECT_EQ(FirstDrawItemOf(doc, 2), 4);
  EXPECT_EQ(doc.DifferenceFromFullPass(), "");
}

TEST(PartialFormat, InsertedAndDeletedParagraphsRenumberItemsBelow) {
  TThreeParas doc;
  const auto below = doc.Pieces(3, 4);
  Integer s = 0, e = 0;
  DrawRange(doc, 1, 1, s, e);
  // Split "ddd eee" into two paragraphs.
  doc.SetItemTextW(1, u"ddd");
  InsertText(doc, 2, u"eee", 0, 0, true);
  FormatParas(doc, s, e, 1, Services(doc));
  EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc", "ddd", "eee", "fff ggg", "hhh"}));
  EXPECT_EQ(doc.Pieces(4, 5), below);
  EXPECT_EQ(doc.DrawItems[4]->ItemNo, 3);
  EXPECT_EQ(doc.DrawItems[5]->ItemNo, 3);
  EXPECT_EQ(FirstDrawItemOfItem(doc, *doc.GetItem(3)), 4);
  EXPECT_EQ(FirstDrawItemOf(doc, 3), 4);
  EXPECT_EQ(doc.DifferenceFromFullPass(), "");

  // Delete the paragraph "eee": the items below move back by one.
  const auto last = doc.Pieces(4, 5);
  DrawRange(doc, 2, 2, s, e);
  doc.DeleteItems(2, 1);
  FormatParas(doc, s, e, -1, Services(doc));
  EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb", "ccc", "ddd", "fff ggg", "hhh"}));
  EXPECT_EQ(doc.Pieces(3, 4), last);
  EXPECT_EQ(doc.DrawItems[3]->ItemNo, 2);
  EXPECT_EQ(doc.DrawItems[3]->Top, 37);
  EXPECT_EQ(FirstDrawItemOfItem(doc, *doc.GetItem(2)), 3);
  EXPECT_EQ(doc.DifferenceFromFullPass(), "");
}

TEST(PartialFormat, EditsAtTheEndsOfTheDocument) {
  TThreeParas doc;
  // A new last paragraph.
  Integer s = 0, e = 0;
  DrawRange(doc, 2, 2, s, e);
  InsertText(doc, 3, u"zz", 0, 0, true);
  FormatParas(doc, s, e, 1, Services(doc));
  EXPECT_EQ(doc.Lines().back(), "zz");
  EXPECT_EQ(doc.DifferenceFromFullPass(), "");
  // The first paragraph grows.
  const auto rest = doc.Pieces(2, 5);
  DrawRange(doc, 0, 0, s, e);
  doc.SetItemTextW(0, u"aaa bbb ccc ddd eee");  // three lines
  FormatParas(doc, s, e, 0, Services(doc));
  EXPECT_EQ(doc.Pieces(3, 6), rest);
  EXPECT_EQ(doc.DifferenceFromFullPass(), "");
  // The last paragraph goes away.
  DrawRange(doc, 3, 3, s, e);
  doc.DeleteItems(3, 1);
  FormatParas(doc, s, e, -1, Services(doc));
  EXPECT_EQ(doc.Lines().back(), "hhh");
  EXPECT_EQ(doc.DifferenceFromFullPass(), "");
}

// Lines placed beside a floating box below the edited paragraph are laid out again when the box
// goes: they get the full width back.
TEST(PartialFormat, LinesBesideARemovedBoxAreReformatted) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  TZTStandardLineCompleter completer;
  auto box = std::make_unique<TBoxStub>(&doc, 40, 25);  // tops 7..32
  box->VAlign = ztvaLeft;
  box->ParaNo = 0;
  doc.AddItem(u"", std::move(box));
  doc.Cont(u"aa");
  doc.Text(u"bbb bbb");  // beside the box: 60 wide, two lines
  doc.Text(u"ccc ccc");
  const TZTFormatServices services = Services(doc, &completer);
  FormatDocument(doc, TZTFormatArgs{}, services);
  ASSERT_EQ(doc.Lines(), (Lines{"#0|aa", "bbb", "bbb", "ccc ccc"}));
  ASSERT_TRUE(doc.DrawItems[2]->FloatingAboveUsed);
  Integer s = 0, e = 0;
  DrawRange(doc, 0, 1, s, e);
  doc.DeleteItems(0, 1);
  doc.GetItem(0)->SetSameAsPrev(false);
  FormatParas(doc, s, e, -1, services);
  EXPECT_EQ(doc.Lines(), (Lines{"aa", "bbb bbb", "ccc ccc"}));
  const TLayoutSnapshot partial = Snapshot(doc);
  FormatDocument(doc, TZTFormatArgs{}, services);
  EXPECT_EQ(FirstDifference(partial, Snapshot(doc)), "");
}

// Without services the partial pass measures like the document's own full pass.
TEST(PartialFormat, OwnMeasuringMatchesTheDocumentsFullPass) {
  TThreeParas doc;
  auto full = [&] {
    doc.TCustomZTFormattedData::Format_(false, true, false, 0, nullptr, false, false, false, false, false);
  };
  full();
  ASSERT_GT(doc.DrawItems.Count(), 0);
  Integer s = 0, e = 0;
  DrawRange(doc, 1, 1, s, e);
  doc.SetItemTextW(1, u"ddd eee fff ggg hhh iii jjj kkk lll");
  FormatParas(doc, s, e, 0);
  const TLayoutSnapshot partial = Snapshot(doc);
  full();
  EXPECT_EQ(FirstDifference(partial, Snapshot(doc)), "");
}

TEST(PartialFormat, ParaBoundsCoverParagraphSections) {
  TThreeParas doc;  // drawing items: paragraph 0 = 0..1, 1 = 2, 2 = 3..4
  struct Case {
    Integer from, to;
    bool adjacent;
    Integer start, end;
  } cases[] = {
      {1, 1, false, 0, 1}, {2, 2, false, 2, 2}, {4, 4, false, 3, 4}, {1, 3, false, 0, 4},
      {2, 2, true, 0, 4},  {0, 0, true, 0, 2},  {4, 4, true, 2, 4},  {3, 3, true, 2, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << (c.adjacent ? " adjacent" : ""));
    Integer start = -5, end = -5;
    GetParaBoundsEx(doc, c.from, c.to, start, end, c.adjacent);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
  TLayDoc empty;
  Integer start = -5, end = -5;
  GetParaBoundsEx(empty, 0, 0, start, end, true);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, -1);
}

// "aa " box " bb cc" on one line of a paragraph aligned by `align`; the box grows by 8.
struct TWidthCase {
  TZTAlignment align;
  const char* name;
};

class ChangeDItemWidthTest : public testing::TestWithParam<TWidthCase> {};

TEST_P(ChangeDItemWidthTest, KeepsTheAlignedEdge) {
  TLayDoc doc;
  doc.textWidth = 200;
  doc.sheet.ParaStyles()->Items(0)->SetAlignment(GetParam().align);
  doc.Text(u"aa ");
  auto box = std::make_unique<TBoxStub>(&doc, 10, 10);
  doc.AddItem(u"", std::move(box));
  doc.Cont(u" bb cc");
  TZTStandardLineCompleter completer;
  FormatDocument(doc, TZTFormatArgs{}, Services(doc, &completer));
  const Integer n = doc.DrawItems.Count();
  const Integer box1 = doc.GetItem(1)->DrawItemNo;
  std::vector<Integer> lefts;
  for (Integer i = 0; i < n; ++i) lefts.push_back(doc.DrawItems[i]->Left);
  const Integer leftEdge = doc.DrawItems[0]->Left;
  const Integer rightEdge = doc.DrawItems[n - 1]->Left + doc.DrawItems[n - 1]->Width;
  const Integer w = doc.DrawItems[box1]->Width;
  ChangeDItemWidth(doc, box1, w + 8);
  EXPECT_EQ(doc.DrawItems[box1]->Width, w + 8);
  const Integer newRight = doc.DrawItems[n - 1]->Left + doc.DrawItems[n - 1]->Width;
  switch (GetParam().align) {
    case ztaLeft:
    case ztaCenter:
      EXPECT_EQ(doc.DrawItems[0]->Left, leftEdge);
      EXPECT_EQ(doc.DrawItems[box1]->Left, lefts[box1]);
      EXPECT_EQ(newRight, rightEdge + 8);
      break;
    case ztaRight:
      EXPECT_EQ(newRight, rightEdge);
      EXPECT_EQ(doc.DrawItems[0]->Left, leftEdge - 8);
      EXPECT_EQ(doc.DrawItems[box1]->Left, lefts[box1] - 8);
      break;
    default:
      FAIL();
  }
  // No change, no move.
  std::vector<Integer> now;
  for (Integer i = 0; i < n; ++i) now.push_back(doc.DrawItems[i]->Left);
  ChangeDItemWidth(doc, box1, w + 8);
  for (Integer i = 0; i < n; ++i) EXPECT_EQ(doc.DrawItems[i]->Left, now[i]);
}

INSTANTIATE_TEST_SUITE_P(Alignments, ChangeDItemWidthTest,
                         testing::Values(TWidthCase{ztaLeft, "Left"}, TWidthCase{ztaCenter, "Center"},
                                         TWidthCase{ztaRight, "Right"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A justified line that needs another line: the first line is stretched; growing its first
// piece takes the width from the stretched spaces.
TEST(PartialFormat, ChangeDItemWidthOnStretchedLineKeepsBothEdges) {
  TLayDoc doc;
  doc.flags.Include(ztflTrim);
  doc.sheet.ParaStyles()->Items(0)->SetAlignment(ztaJustify);
  doc.Text(u"aa bb cc dd eeeee");  // line 1: "aa bb cc dd" stretched to 100
  TZTStandardLineCompleter completer;
  FormatDocument(doc, TZTFormatArgs{}, Services(doc, &completer));
  Integer last = 0;
  while (last + 1 < doc.DrawItems.Count() && !doc.DrawItems[last + 1]->FromNewLine) ++last;
  ASSERT_GE(last, 2);
  const Integer right = doc.DrawItems[last]->Left + doc.DrawItems[last]->Width;
  ChangeDItemWidth(doc, 0, doc.DrawItems[0]->Width + 6);
  EXPECT_EQ(doc.DrawItems[0]->Left, 5);
  EXPECT_EQ(doc.DrawItems[last]->Left + doc.DrawItems[last]->Width, right);
  for (Integer i = 1; i <= last; ++i)
    EXPECT_EQ(doc.DrawItems[i]->Left, doc.DrawItems[i - 1]->Left + doc.DrawItems[i - 1]->Width) << i;
}

// Records what the pass shows the document while it runs.
struct TProbeMeasurer : TFakeMeasurer {
  TCustomZTData* doc = nullptr;
  bool sawFormattingPart = false;
  TZTStyleMetrics SelectStyle(Integer styleNo) override {
    sawFormattingPart = sawFormattingPart || doc->State.Contains(ztstFormattingPart);
    return TFakeMeasurer::SelectStyle(styleNo);
  }
};

struct THookDoc : TThreeParas {
  void StartPartialFormatting() override { ++starts; }
  void DoAfterFormat(Integer first, Integer last, bool partial) override {
    after.push_back({first, last, partial ? 1 : 0});
    formattingPartInAfter = State.Contains(ztstFormattingPart);
  }
  int starts = 0;
  std::vector<std::vector<Integer>> after;
  bool formattingPartInAfter = true;
};

TEST(PartialFormat, HooksAndFormattingState) {
  THookDoc doc;
  doc.after.clear();
  TProbeMeasurer probe;
  probe.doc = &doc;
  doc.SetItemTextW(1, u"x");
  FormatParas(doc, 2, 2, 0, TZTFormatServices{&probe, nullptr});
  EXPECT_EQ(doc.starts, 1);
  EXPECT_TRUE(probe.sawFormattingPart);
  EXPECT_FALSE(doc.State.Contains(ztstFormattingPart));
  EXPECT_FALSE(doc.formattingPartInAfter);
  EXPECT_EQ(doc.after, (std::vector<std::vector<Integer>>{{1, 1, 1}}));
}

// An item failing while the range is laid out: the canvas is put back, the state cleared and the
// document left unformatted, so that the next use formats it completely.
TEST(PartialFormat, ExceptionLeavesDocumentUnformatted) {
  struct TRotated : TThreeParas {
    TZTDocRotation GetRotation() override { return ztrot90; }
  } doc;
  TZTGraphicInterface* gi = doc.sheet.GraphicInterface();
  TCanvas* canvas = gi->CreateCompatibleCanvas(nullptr);
  Integer s = 0, e = 0;
  DrawRange(doc, 1, 1, s, e);
  auto box = std::make_unique<TBoxStub>(&doc, 10, 10);
  box->throws = true;
  box->gi = gi;
  box->canvas = canvas;
  TBoxStub* failing = box.get();
  InsertItem(doc, 2, std::move(box), false);
  EXPECT_THROW(FormatParas(doc, s, e, 1, Services(doc), canvas), std::runtime_error);
  EXPECT_TRUE(failing->advancedSeen);
  EXPECT_FALSE(gi->IsAdvancedGraphicsMode(canvas));
  EXPECT_FALSE(doc.State.Contains(ztstFormattingPart));
  EXPECT_FALSE(doc.IsFormatted());
  EXPECT_EQ(doc.LastItemFormatted, -1);
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  EXPECT_FALSE(doc.DrawItems.WindowOpen());
  for (Integer i = 0; i < doc.ItemCount(); ++i) EXPECT_EQ(doc.GetItem(i)->DrawItemNo, -1);
  failing->throws = false;
  doc.Format();
  EXPECT_TRUE(doc.IsFormatted());
  EXPECT_EQ(doc.Lines(), (Lines{"aaa bbb ccc", "ddd eee|#2", "fff ggg hhh"}));  // rotated: 400 wide
  gi->DestroyCompatibleCanvas(canvas);
}

}  // namespace
}  // namespace zt::fmt_test
