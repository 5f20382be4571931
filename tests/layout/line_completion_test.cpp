// Line completion with a fixed-advance fake font: alignment, justification, line spacing,
// pending tabs, items aligned to the line box and the visual order of bidirectional lines.
#include <gtest/gtest.h>

#include <functional>

#include "foundation/text/char_direction.h"
#include "layout/lines/line_completion.h"
#include "model/items/tab_items.h"
#include "platform/rtl/codepage.h"
#include "tests/layout/line_layout_test_support.h"

namespace zt::fmt_test {
namespace {

using Lines = std::vector<std::string>;

// Style 1 is 20 pixels high (ascent 16, descent 4) and 20 pixels a character.
class TTallMeasurer : public TFakeMeasurer {
 public:
  TZTStyleMetrics SelectStyle(Integer styleNo) override {
    TZTStyleMetrics m = TFakeMeasurer::SelectStyle(styleNo);
    if (styleNo == 1) m = TZTStyleMetrics{16, 4, 0, 20, 5};
    return m;
  }
};

// A box that may be shifted right on its line.
class TShiftedBox : public TBoxStub {
 public:
  TShiftedBox(platform::TPersistent* d, Integer w, Integer h, Integer shift) : TBoxStub(d, w, h), shift_(shift) {}
  void OnDocWidthChange(Integer, TZTDrawLineInfo*, bool, platform::TCanvas*, platform::TPersistent*,
                        const TZTScreenAndDevice*, Integer& HShift, Integer& Desc, bool, bool, bool) override {
    HShift = shift_;
    Desc = 0;
  }

 private:
  Integer shift_;
};

class TCompDoc : public TLayDoc {
 public:
  void Format_(bool onlyResized, bool forceFormat, bool noScroll, Integer depth, platform::TCanvas* canvas,
               bool onlyTail, bool noCaching, bool reformatting, bool, bool absRotation) override {
    TZTFormatArgs a{onlyResized, forceFormat, noScroll, depth, canvas, onlyTail, noCaching, reformatting, absRotation};
    FormatDocument(*this, a, TZTFormatServices{&tall, &completer});
  }
  TParaInfo* Para(Integer n = 0) { return sheet.ParaStyles()->Items(n); }
  void Box(Integer w, Integer h, TZTVAlign align = ztvaBaseline) {
    auto box = std::make_unique<TBoxStub>(this, w, h);
    box->VAlign = align;
    AddItem(u"", std::move(box));
  }
  void Tab(Integer position, TZTTabAlign align) {
    TZTTabInfo* stop = Para()->Tabs()->Add();
    stop->SetPosition(position);
    stop->SetAlign(align);
    auto tab = std::make_unique<TZTTabItemInfo>(this);
    tab->ParaNo = -1;
    AddItem(u"", std::move(tab));
  }

  // Lines of "text@left,top+width" pieces in logical order joined by '|' (non-text items as "#itemNo"), with
  // s<SpaceAtLeft>, a<extra above>, b<extra below> when not 0.
  std::vector<std::string> Layout() {
    std::vector<std::string> lines;
    for (Integer i = 0; i < DrawItems.Count(); ++i) {
      TZTDrawLineInfo* d = DrawItems[i];
      if (d->FromNewLine || lines.empty()) lines.emplace_back();
      else lines.back() += '|';
      std::string& s = lines.back();
      if (GetItemStyle(d->ItemNo) < 0) s += "#" + std::to_string(d->ItemNo);
      else s += platform::UTF16ToUTF8(GetItemTextW(d->ItemNo).substr(d->Offs - 1, d->Length));
      s += "@" + std::to_string(d->Left) + "," + std::to_string(d->Top) + "+" + std::to_string(d->Width);
      if (d->GetSpaceAtLeft()) s += "s" + std::to_string(d->GetSpaceAtLeft());
      if (d->GetExtraSpaceAbove()) s += "a" + std::to_string(d->GetExtraSpaceAbove());
      if (d->GetExtraSpaceBelow()) s += "b" + std::to_string(d->GetExtraSpaceBelow());
    }
    return lines;
  }

  TTallMeasurer tall;
  TZTStandardLineCompleter completer;
};

struct TCompletionCase {
  const char* name;
  std::function<void(TCompDoc&)> build;
  Lines expected;
};

class LineCompletion : public ::testing::TestWithParam<TCompletionCase> {};

TEST_P(LineCompletion, DrawingItems) {
  TCompDoc doc;
  doc.flags.Include(ztflTrim);
  GetParam().build(doc);
  doc.Format();
  EXPECT_EQ(doc.Layout(), GetParam().expected);
  EXPECT_TRUE(doc.IsFormatted());
}

// Hebrew letters for right-to-left pieces.
constexpr char16_t kAlef[] = u"\u05D0\u05D0";
constexpr char16_t kBet[] = u"\u05D1\u05D1";
constexpr char16_t kGimel[] = u"\u05D2\u05D2";

void Aligned(TCompDoc& d, TZTAlignment a) {
  d.Para()->SetAlignment(a);
  d.Text(u"aaa bbb ccc");
}

void Spaced(TCompDoc& d, TZTLineSpacingType type, Integer value, Integer styleNo) {
  d.Para()->SetLineSpacingType(type);
  d.Para()->SetLineSpacing(value);
  d.Text(u"ab", styleNo);
  d.Text(u"c");
}

// Ten pixels over three word pieces: 3, 3, 4; the last line is not stretched.
void Justified(TCompDoc& d, TZTBiDiMode mode) {
  d.textWidth = 120;
  d.Para()->SetAlignment(ztaJustify);
  d.Para()->SetBiDiMode(mode);
  d.Text(u"aa bb cc dd eeeeeeeeee");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineCompletion,
    ::testing::Values(
        TCompletionCase{"Left", [](TCompDoc& d) { Aligned(d, ztaLeft); }, {"aaa bbb@5,7+70", "ccc@5,17+30"}},
        TCompletionCase{"Right", [](TCompDoc& d) { Aligned(d, ztaRight); }, {"aaa bbb@35,7+70", "ccc@75,17+30"}},
        TCompletionCase{"Centre", [](TCompDoc& d) { Aligned(d, ztaCenter); }, {"aaa bbb@20,7+70", "ccc@40,17+30"}},
        TCompletionCase{"Justify",
                        [](TCompDoc& d) { Justified(d, ztbdUnspecified); },
                        {"aa@5,7+20| bb@25,7+33s3| cc@58,7+33s3| dd@91,7+34s4", "eeeeeeeeee@5,17+100"}},
        // Without trimming the wrapped line's last piece keeps nothing but the words.
        TCompletionCase{"JustifyKeptSpaces",
                        [](TCompDoc& d) {
                          d.flags.Exclude(ztflTrim);
                          Justified(d, ztbdUnspecified);
                        },
                        {"aa@5,7+20| bb@25,7+33s3| cc@58,7+33s3| dd@91,7+34s4", "eeeeeeeeee@5,17+100"}},
        // A line break item's start ends the line before it like a paragraph end.
        TCompletionCase{"JustifyBeforeLineBreak",
                        [](TCompDoc& d) {
                          d.Para()->SetAlignment(ztaJustify);
                          d.Text(u"aa bb");
                          d.Cont(u"cc");
                          d.GetItem(1)->SetBR(true);
                        },
                        {"aa@5,7+20| bb@25,7+30", "cc@5,17+20"}},
        TCompletionCase{"JustifyLeftToRightIsLeft",
                        [](TCompDoc& d) { Justified(d, ztbdLeftToRight); },
                        {"aa@5,7+20| bb@25,7+30| cc@55,7+30| dd@85,7+30", "eeeeeeeeee@5,17+100"}},
        TCompletionCase{"JustifyRightToLeftIsRight",
                        [](TCompDoc& d) { Justified(d, ztbdRightToLeft); },
                        {"aa@15,7+20| bb@35,7+30| cc@65,7+30| dd@95,7+30", "eeeeeeeeee@25,17+100"}},
        // Only the pieces right of the last tab (stop at 60) take space: 15 over two.
        TCompletionCase{"JustifyAfterTab",
                        [](TCompDoc& d) {
                          d.textWidth = 150;
                          d.Para()->SetAlignment(ztaJustify);
                          d.Text(u"aa bb");
                          d.Tab(60, zttaLeft);
                          d.Cont(u"cc dd ee ffffffffff");
                        },
                        {"aa@5,7+20| bb@25,7+30|#1@55,16+10|cc@65,7+20| dd@85,7+35s5| ee@120,7+35s5",
                         "ffffffffff@5,17+100"}},
        TCompletionCase{"CentredWiderKeepsLeft",
                        [](TCompDoc& d) {
                          d.Para()->SetAlignment(ztaCenter);
                          d.Box(150, 10);
                        },
                        {"#0@5,7+150"}},
        TCompletionCase{"RightWiderMovesLeft",
                        [](TCompDoc& d) {
                          d.Para()->SetAlignment(ztaRight);
                          d.Box(150, 10);
                        },
                        {"#0@-45,7+150"}},
        // 20 pixels of text at 150%: 10 more below; the next line starts at 7 + 20 + 10.
        TCompletionCase{"Percent150",
                        [](TCompDoc& d) { Spaced(d, ztlsPercent, 150, 1); },
                        {"ab@5,7+40b10", "c@5,37+10b5"}},
        TCompletionCase{"Percent75Shrinks",
                        [](TCompDoc& d) { Spaced(d, ztlsPercent, 75, 1); },
                        {"ab@5,7+40b-5", "c@5,22+10b-2"}},
        TCompletionCase{"Percent40Ignored", [](TCompDoc& d) { Spaced(d, ztlsPercent, 40, 1); },
                        {"ab@5,7+40", "c@5,27+10"}},
        TCompletionCase{"SpaceBetween", [](TCompDoc& d) { Spaced(d, ztlsSpaceBetween, 6, 0); },
                        {"ab@5,7+20b6", "c@5,23+10b6"}},
        TCompletionCase{"SpaceBetweenNegative", [](TCompDoc& d) { Spaced(d, ztlsSpaceBetween, -6, 0); },
                        {"ab@5,7+20", "c@5,17+10"}},
        // At least 30: 24 above the baseline, 6 below; the text is raised to 24 - 8 = 16 lower.
        TCompletionCase{"AtLeast", [](TCompDoc& d) { Spaced(d, ztlsLineHeightAtLeast, 30, 0); },
                        {"ab@5,23+20a16b4", "c@5,53+10a16b4"}},
        // At least 10 under text 20 high: the text decides.
        TCompletionCase{"AtLeastSmaller", [](TCompDoc& d) { Spaced(d, ztlsLineHeightAtLeast, 10, 1); },
                        {"ab@5,7+40", "c@5,27+10"}},
        TCompletionCase{"Exact", [](TCompDoc& d) { Spaced(d, ztlsLineHeightExact, 20, 0); },
                        {"ab@5,15+20a8b2", "c@5,35+10a8b2"}},
        TCompletionCase{"ExactTallText", [](TCompDoc& d) { Spaced(d, ztlsLineHeightExact, 20, 1); },
                        {"ab@5,7+40", "c@5,35+10a8b2"}},
        // Tab stops count from the left edge. Right tab at 90: the text after it ends there.
        TCompletionCase{"PendingRightTab",
                        [](TCompDoc& d) {
                          d.Text(u"aa");
                          d.Tab(90, zttaRight);
                          d.Cont(u"bb");
                        },
                        {"aa@5,7+20|#1@25,16+50|bb@75,7+20"}},
        // Centre tab at 60: the text after it is centred there.
        TCompletionCase{"PendingCentreTab",
                        [](TCompDoc& d) {
                          d.Text(u"aa");
                          d.Tab(60, zttaCenter);
                          d.Cont(u"bb");
                        },
                        {"aa@5,7+20|#1@25,16+30|bb@55,7+20"}},
        // A right tab is completed by the next tab.
        TCompletionCase{"RightTabThenLeftTab",
                        [](TCompDoc& d) {
                          d.Text(u"aa");
                          d.Tab(50, zttaRight);
                          d.Cont(u"bb");
                          d.Tab(80, zttaLeft);
                          d.Cont(u"c");
                        },
                        {"aa@5,7+20|#1@25,16+10|bb@35,7+20|#3@55,16+30|c@85,7+10"}},
        // A 30 high box aligned to the bottom of a 10 high line: everything moves down 20, the
        // next line starts below the box.
        TCompletionCase{"AbsBottom",
                        [](TCompDoc& d) {
                          d.Text(u"aa");
                          d.Box(10, 30, ztvaAbsBottom);
                          d.Text(u"b");
                        },
                        {"aa@5,27+20|#1@25,7+10", "b@5,37+10"}},
        TCompletionCase{"AbsTop",
                        [](TCompDoc& d) {
                          d.Text(u"aa");
                          d.Box(10, 30, ztvaAbsTop);
                          d.Text(u"b");
                        },
                        {"aa@5,7+20|#1@25,7+10", "b@5,37+10"}},
        TCompletionCase{"AbsMiddle",
                        [](TCompDoc& d) {
                          d.Text(u"aa");
                          d.Box(10, 30, ztvaAbsMiddle);
                          d.Text(u"b");
                        },
                        {"aa@5,17+20|#1@25,7+10", "b@5,37+10"}},
        TCompletionCase{"AbsMiddleSmall",
                        [](TCompDoc& d) {
                          d.Text(u"aa");
                          d.Box(10, 4, ztvaAbsMiddle);
                          d.Text(u"b");
                        },
                        {"aa@5,7+20|#1@25,10+10", "b@5,17+10"}},
        // The exact line box: [baseline - 16, baseline + 4], nothing moves.
        TCompletionCase{"AbsBottomExact",
                        [](TCompDoc& d) {
                          d.Para()->SetLineSpacingType(ztlsLineHeightExact);
                          d.Para()->SetLineSpacing(20);
                          d.Text(u"aa");
                          d.Box(10, 30, ztvaAbsBottom);
                          d.Text(u"b");
                        },
                        {"aa@5,15+20a-10|#1@25,-3+10a-10", "b@5,35+10a8b2"}},
        // Right-to-left paragraph R1 L1 L2 R2: R2 L1 L2 R1 from the left.
        TCompletionCase{"RightToLeftOrder",
                        [](TCompDoc& d) {
                          d.Para()->SetBiDiMode(ztbdRightToLeft);
                          d.Text(kAlef);
                          d.Cont(u"ab");
                          d.Cont(u"cd");
                          d.Cont(kBet);
                        },
                        {"אא@65,7+20|ab@25,7+20|cd@45,7+20|בב@5,7+20"}},
        // Left-to-right paragraph L1 R1 R2: L1 R2 R1.
        TCompletionCase{"LeftToRightOrder",
                        [](TCompDoc& d) {
                          d.Para()->SetBiDiMode(ztbdLeftToRight);
                          d.Text(u"ab");
                          d.Cont(kAlef);
                          d.Cont(kBet);
                        },
                        {"ab@5,7+20|אא@45,7+20|בב@25,7+20"}},
        // A piece keeps the gap that preceded it (7 pixels before the box), now after it.
        TCompletionCase{"RightToLeftGapKept",
                        [](TCompDoc& d) {
                          d.Para()->SetBiDiMode(ztbdRightToLeft);
                          d.Text(kAlef);
                          d.AddItem(u"", std::make_unique<TShiftedBox>(&d, 10, 10, 7));
                          d.Cont(kGimel);
                        },
                        {"אא@42,9+20|#1@25,7+10|גג@5,9+20"}},
        // The first-line indent goes to the right side of a right-to-left line.
        TCompletionCase{"RightToLeftIndent",
                        [](TCompDoc& d) {
                          d.Para()->SetBiDiMode(ztbdRightToLeft);
                          d.Para()->SetAlignment(ztaRight);
                          d.Para()->SetFirstIndent(10);
                          d.Text(u"aaa bbb ccc");
                        },
                        {"aaa bbb@25,7+70", "ccc@75,17+30"}},
        // 8-bit text in the Hebrew code page.
        TCompletionCase{"EightBitRightToLeft",
                        [](TCompDoc& d) {
                          d.sheet.TextStyles()->Items(0)->SetUnicode(false);
                          d.sheet.TextStyles()->Items(0)->SetCharset(177);
                          d.Para()->SetBiDiMode(ztbdLeftToRight);
                          d.AddNLR("ab", 0, 0);
                          d.AddNLR("\xE0\xE0", 0, -1);
                          d.AddNLR("\xE1\xE1", 0, -1);
                        },
                        {"ab@5,7+20|אא@45,7+20|בב@25,7+20"}},
        // A text style's own direction counts only when its text has no strong letter.
        TCompletionCase{"StyleDirectionForNeutralText",
                        [](TCompDoc& d) {
                          d.sheet.TextStyles()->Items(1)->SetBiDiMode(ztbdRightToLeft);
                          d.Para()->SetBiDiMode(ztbdLeftToRight);
                          d.Text(u"ab");
                          d.Cont(kAlef);
                          d.Cont(u"12", 1);
                        },
                        {"ab@5,15+20|אא@65,15+20|12@25,7+40"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Floating items: a placeholder spans the line (at least 5 pixels); a float met after other
// items of the line has its box placed below it.
TEST(LineCompletion, FloatingPlaceholdersSpanTheLine) {
  TCompDoc doc;
  struct TFloatingBox : TBoxStub {
    using TBoxStub::TBoxStub;
    bool GetBoolValue(TZTItemBoolProperty p) const override {
      return p == ztbpFloating || TBoxStub::GetBoolValue(p);
    }
  };
  doc.Text(u"aa");
  auto f = std::make_unique<TFloatingBox>(&doc, 30, 20);
  f->VAlign = ztvaLeft;
  doc.AddItem(u"", std::move(f));
  doc.Cont(u"bb");
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 3);
  TZTDrawLineInfo* placeholder = doc.DrawItems[1];
  EXPECT_EQ(placeholder->Top, 7);
  EXPECT_EQ(placeholder->Height, 10);
  auto* fl = AsFloating(placeholder);
  ASSERT_NE(fl, nullptr);
  EXPECT_EQ(fl->FloatTop, 17);  // below the line
}

struct TOrderCase {
  const char* name;
  TZTBiDiMode para;
  std::string pieces;  // start and end direction of each piece: L or R
  std::vector<Integer> expected;
};

class VisualOrder : public ::testing::TestWithParam<TOrderCase> {};

TEST_P(VisualOrder, FromLeft) {
  const TOrderCase& c = GetParam();
  std::vector<TZTPieceDirections> pieces;
  for (std::size_t i = 0; i + 1 < c.pieces.size(); i += 3) {
    auto dir = [](char ch) { return ch == 'L' ? ztbdLeftToRight : ztbdRightToLeft; };
    pieces.push_back({dir(c.pieces[i]), dir(c.pieces[i + 1])});
  }
  EXPECT_EQ(GetVisualOrder(pieces, c.para), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VisualOrder,
    ::testing::Values(TOrderCase{"RtlMixed", ztbdRightToLeft, "RR LL LL RR", {3, 1, 2, 0}},
                      TOrderCase{"LtrMixed", ztbdLeftToRight, "LL RR RR", {0, 2, 1}},
                      TOrderCase{"LtrAllLeft", ztbdLeftToRight, "LL LL LL", {0, 1, 2}},
                      TOrderCase{"RtlAllRight", ztbdRightToLeft, "RR RR RR", {2, 1, 0}},
                      // A piece starting left-to-right after one ending right-to-left starts a
                      // new run at the paragraph's side.
                      TOrderCase{"RtlMixedPiece", ztbdRightToLeft, "RL LL RR", {2, 0, 1}},
                      TOrderCase{"Empty", ztbdRightToLeft, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The list-based order against the rule on positions, for random lines.
TEST(VisualOrder, MatchesPositionRule) {
  auto byRule = [](const std::vector<TZTPieceDirections>& pieces, TZTBiDiMode b) {
    std::vector<Integer> list;
    TZTBiDiMode run = b;
    std::size_t pos = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const TZTBiDiMode dir = pieces[k].Start == run ? run : b;
      run = pieces[k].End;
      if (dir == ztbdLeftToRight) {
        if (b == ztbdLeftToRight) pos = list.size();
        else if (list.size() > pos) ++pos;
      } else if (b == ztbdRightToLeft) {
        pos = 0;
      }
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos), static_cast<Integer>(k));
    }
    return list;
  };
  unsigned seed = 12345;
  auto next = [&] { return (seed = seed * 1103515245 + 12345) >> 16; };
  for (int round = 0; round < 300; ++round) {
    std::vector<TZTPieceDirections> pieces(next() % 12);
    for (auto& p : pieces) {
      p.Start = next() % 2 ? ztbdLeftToRight : ztbdRightToLeft;
      p.End = next() % 2 ? ztbdLeftToRight : ztbdRightToLeft;
    }
    for (TZTBiDiMode b : {ztbdLeftToRight, ztbdRightToLeft})
      ASSERT_EQ(GetVisualOrder(pieces, b), byRule(pieces, b)) << round;
  }
}

// The pass completes lines by default.
TEST(LineCompletion, DefaultOfThePass) {
  TLayDoc doc;
  doc.sheet.ParaStyles()->Items(0)->SetAlignment(ztaRight);
  doc.Text(u"abc");
  doc.Format();
  ASSERT_EQ(doc.DrawItems.Count(), 1);
  EXPECT_EQ(doc.DrawItems[0]->Left, 75);
}

TEST(CharDirection, Classes) {
  using D = TZTCharDirection;
  const std::vector<std::pair<char32_t, D>> cases = {
      {U'a', D::LeftToRight},    {0x0416, D::LeftToRight},  {0x4E2D, D::LeftToRight},  {0x200E, D::LeftToRight},
      {0x05D0, D::RightToLeft},  {0x0627, D::RightToLeft},  {0x0710, D::RightToLeft},  {0x0780, D::RightToLeft},
      {0x07CA, D::RightToLeft},  {0xFB1D, D::RightToLeft},  {0xFE70, D::RightToLeft},  {0x200F, D::RightToLeft},
      {0x10900, D::RightToLeft}, {U'1', D::Other},          {0x0661, D::Other},        {U' ', D::Other},
      {U'.', D::Other},          {0x00AD, D::Other},        {0, D::Other}};
  for (auto [c, d] : cases) EXPECT_EQ(GetCharDirection(c), d) << std::hex << static_cast<unsigned>(c);
}

TEST(CharDirection, FirstAndLastStrong) {
  using D = TZTCharDirection;
  EXPECT_EQ(FirstStrongDirection(u" 12 \u05D0b"), D::RightToLeft);
  EXPECT_EQ(LastStrongDirection(u" 12 \u05D0b."), D::LeftToRight);
  EXPECT_EQ(FirstStrongDirection(u"\xD802\xDD00x"), D::RightToLeft);  // U+10900 as a pair
  EXPECT_EQ(LastStrongDirection(u"x\xD802\xDD00"), D::RightToLeft);
  EXPECT_EQ(FirstStrongDirection(u"\xDD00\xD802"), D::Other);  // lone surrogates only
  EXPECT_EQ(LastStrongDirection(u"\xDD00\xD802"), D::Other);
  EXPECT_EQ(FirstStrongDirection(u""), D::Other);
  EXPECT_EQ(LastStrongDirection(u" 1 "), D::Other);
}

}  // namespace
}  // namespace zt::fmt_test
