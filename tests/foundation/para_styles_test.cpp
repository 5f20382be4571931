/*
 * Checks paragraph styles and their collections: defaults, comparison, copying, similarity scores,
 * unit conversion, the error style for bad indexes, searches and merging. A table of
 * single-property changes drives the comparison and selective copying tests, so one entry is tried
 * against several methods that take property sets. Tests on the fixture use the styles of a real
 * sheet, which supplies the length unit and is required for the error style; the others work with
 * styles or collections outside a sheet. Screen resolution and the name comparison switch are
 * globals, so whatever changes them must also restore them.
 */
#include "foundation/styles/para_styles.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "platform/rtl/exceptions.h"
#include "tests/foundation/para_style_test_support.h"

namespace zt {
namespace {

using para_test::TParaStyleHolder;
using para_test::TPpi96;

// The sheet starts with two styles, so the first style a test adds gets index 2. Expected indexes
// in the tests below count on this.
class ParaStyles : public ::testing::Test {
 protected:
  TParaInfos& Styles() { return *sheet.ParaStyles(); }
  // An index outside the collection does not fail here: Items answers with the shared error style,
  // so a wrong number shows up as odd values and not as a crash.
  TParaInfo& Style(Integer i) { return *Styles().Items(i); }

  // Declared before the sheet, so the resolution is fixed before the sheet is built and restored
  // after it is destroyed.
  TPpi96 ppi;
  TZTStyle sheet;  // paragraph styles "Paragraph Style" and "Centered"
};

TEST_F(ParaStyles, NewStyleHasTheDefaults) {
  const TParaInfo& s = *Styles().Add();
  EXPECT_EQ(s.StyleName(), "Paragraph Style");
  EXPECT_EQ(s.FirstIndent(), 0);
  EXPECT_EQ(s.LeftIndent(), 0);
  EXPECT_EQ(s.RightIndent(), 0);
  EXPECT_EQ(s.SpaceBefore(), 0);
  EXPECT_EQ(s.SpaceAfter(), 0);
  // Line spacing has no meaning without its type: 100 is a percentage here, while under
  // ztlsLineHeightExact the same field holds a length.
  EXPECT_EQ(s.LineSpacing(), 100);
  EXPECT_EQ(s.LineSpacingType(), ztlsPercent);
  EXPECT_EQ(s.Alignment(), ztaLeft);
  EXPECT_EQ(s.Border()->Style(), ztbNone);
  EXPECT_EQ(s.Border()->Width(), 1);
  EXPECT_EQ(s.Border()->InternalWidth(), 1);
  EXPECT_EQ(s.Border()->Color(), platform::clWindowText);
  EXPECT_TRUE(s.Border()->VisibleBorders()->IsAllEqual(true));
  EXPECT_EQ(s.Background()->Color(), platform::clNone);
  EXPECT_EQ(s.Tabs()->Count(), 0);
  // Style references are indexes, and 0 is a valid one, so -1 stands for no reference.
  EXPECT_EQ(s.NextParaNo(), -1);
  EXPECT_EQ(s.DefStyleNo(), -1);
  EXPECT_TRUE(s.Options().Empty());
  EXPECT_EQ(s.BiDiMode(), ztbdUnspecified);
  // A style finds its sheet through the collection it was added to. Border and tabs point back to
  // the style in turn, as the next checks show.
  EXPECT_EQ(s.GetZTStyle(), &sheet);
  EXPECT_EQ(s.Border()->Owner(), &s);
  EXPECT_EQ(s.Tabs()->GetOwner(), &s);
}

// The setters clamp at 0 and raise no error; a later valid value is stored as usual.
TEST_F(ParaStyles, NegativeSpacingIsStoredAs0) {
  TParaInfo& s = *Styles().Add();
  s.SetSpaceBefore(-5);
  s.SetSpaceAfter(-1);
  EXPECT_EQ(s.SpaceBefore(), 0);
  EXPECT_EQ(s.SpaceAfter(), 0);
  s.SetSpaceBefore(7);
  EXPECT_EQ(s.SpaceBefore(), 7);
}

// The heading range is 1 up to and including the given maximum. With 3 as the limit, level 3 is a
// heading and 4 is not, and neither are 0 and negative levels.
TEST(ParaStyleHeading, IsHeadingUpToMaxLevel) {
  const std::pair<Integer, bool> cases[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, false}, {-1, false}};
  for (const auto& [level, heading] : cases) {
    TParaInfo s;
    s.SetOutlineLevel(level);
    EXPECT_EQ(s.IsHeading(3), heading) << level;
  }
}

// One property changed, with its place in the property set.
struct TParaChange {
  TZTParaInfoProperty property;
  // Applied to a default style, it must alter the named property and nothing else, as the tests
  // compare the resulting property sets exactly.
  std::function<void(TParaInfo&)> change;
};

// Each entry must set a value that differs from the default, or the inequality checks would fail.
// The option entries replace the whole option set, so applying two of them to one style keeps just
// the last. Border and offset sides are represented by one side each, not by all four.
const std::vector<TParaChange>& ParaChanges() {
  static const std::vector<TParaChange> changes = {
      {ztpiFirstIndent, [](TParaInfo& s) { s.SetFirstIndent(-10); }},
      {ztpiLeftIndent, [](TParaInfo& s) { s.SetLeftIndent(10); }},
      {ztpiRightIndent, [](TParaInfo& s) { s.SetRightIndent(10); }},
      {ztpiSpaceBefore, [](TParaInfo& s) { s.SetSpaceBefore(4); }},
      {ztpiSpaceAfter, [](TParaInfo& s) { s.SetSpaceAfter(4); }},
      {ztpiAlignment, [](TParaInfo& s) { s.SetAlignment(ztaJustify); }},
      {ztpiNextParaNo, [](TParaInfo& s) { s.SetNextParaNo(1); }},
      {ztpiDefStyleNo, [](TParaInfo& s) { s.SetDefStyleNo(2); }},
      {ztpiLineSpacing, [](TParaInfo& s) { s.SetLineSpacing(150); }},
      {ztpiLineSpacingType, [](TParaInfo& s) { s.SetLineSpacingType(ztlsLineHeightExact); }},
      {ztpiBackground_Color, [](TParaInfo& s) { s.Background()->SetColor(platform::clYellow); }},
      {ztpiBackground_BO_Top, [](TParaInfo& s) { s.Background()->BorderOffsets()->SetTop(3); }},
      {ztpiBorder_Style, [](TParaInfo& s) { s.Border()->SetStyle(ztbSingle); }},
      {ztpiBorder_Width, [](TParaInfo& s) { s.Border()->SetWidth(3); }},
      {ztpiBorder_BO_Right, [](TParaInfo& s) { s.Border()->BorderOffsets()->SetRight(3); }},
      {ztpiBorder_Vis_Bottom, [](TParaInfo& s) { s.Border()->VisibleBorders()->SetBottom(false); }},
      {ztpiNoWrap, [](TParaInfo& s) { s.SetOptions({ztpaoNoWrap}); }},
      {ztpiReadOnly, [](TParaInfo& s) { s.SetOptions({ztpaoReadOnly}); }},
      {ztpiStyleProtect, [](TParaInfo& s) { s.SetOptions({ztpaoStyleProtect}); }},
      {ztpiDoNotWantReturns, [](TParaInfo& s) { s.SetOptions({ztpaoDoNotWantReturns}); }},
      {ztpiKeepLinesTogether, [](TParaInfo& s) { s.SetOptions({ztpaoKeepLinesTogether}); }},
      {ztpiKeepWithNext, [](TParaInfo& s) { s.SetOptions({ztpaoKeepWithNext}); }},
      {ztpiTabs, [](TParaInfo& s) { s.Tabs()->Add()->SetPosition(40); }},
      {ztpiBiDiMode, [](TParaInfo& s) { s.SetBiDiMode(ztbdRightToLeft); }},
      {ztpiOutlineLevel, [](TParaInfo& s) { s.SetOutlineLevel(2); }},
  };
  return changes;
}

// The second argument of IsEqual names the properties to ignore. A change must be seen when
// nothing is ignored and when everything except it is ignored, and must vanish when it alone is
// ignored. Both directions are tried, so the comparison cannot depend on which style carries the
// change.
TEST(ParaStyleEquality, EachPropertyCountsUnlessIgnored) {
  for (const TParaChange& c : ParaChanges()) {
    TParaInfo base, changed;
    c.change(changed);
    EXPECT_FALSE(base.IsEqual(changed, {})) << c.property;
    EXPECT_FALSE(changed.IsEqual(base, ZTAllParaInfoProperties - TZTParaInfoProperties{c.property})) << c.property;
    EXPECT_TRUE(base.IsEqual(changed, {c.property})) << c.property;
    EXPECT_TRUE(changed.IsEqual(base, {c.property})) << c.property;
    EXPECT_FALSE(base.IsSimpleEqual(changed, false, false)) << c.property;
    // With its second argument true, IsSimpleEqual skips the two references to other styles, so
    // these are the only entries for which it may still report equality.
    const bool reference = c.property == ztpiNextParaNo || c.property == ztpiDefStyleNo;
    EXPECT_EQ(base.IsSimpleEqual(changed, true, false), reference) << c.property;
  }
}

// This option has no member in the property set, so IsEqual has nothing to report it under and
// passes over it even with an empty ignore set.
TEST(ParaStyleEquality, WidowOrphanControlCountsOnlyForSimpleEquality) {
  TParaInfo a, b;
  b.SetOptions({ztpaoWidowOrphanControl});
  EXPECT_FALSE(a.IsSimpleEqual(b, false, false));
  EXPECT_TRUE(a.IsEqual(b, {}));
}

TEST(ParaStyleEquality, TemplateAndModifiedMarksAreAlwaysCompared) {
  const std::function<void(TParaInfo&)> changes[] = {
      [](TParaInfo& s) { s.SetStyleTemplateId(4); },
      [](TParaInfo& s) { s.SetModifiedProperties1({ztpiLeftIndent}); },
      [](TParaInfo& s) { s.SetModifiedProperties2({ztpiTabs}); },
  };
  for (const auto& change : changes) {
    TParaInfo a, b;
    change(b);
    // Even ignoring the whole property set does not hide these three: they lie outside what the
    // ignore argument can switch off.
    EXPECT_FALSE(a.IsEqual(b, ZTAllParaInfoProperties));
    EXPECT_FALSE(a.IsSimpleEqual(b, true, true));
  }
  // The base style and the standard flag are not compared; the name only on request.
  TParaInfo a, b;
  b.SetBaseStyleNo(3);
  b.SetStandard(false);
  b.SetStyleName("Other");
  EXPECT_TRUE(a.IsEqual(b, {}));
  EXPECT_TRUE(a.IsSimpleEqual(b, false, false));
  // The switch is global, so both results are taken first and it is reset before they are checked.
  // The style still differs in base style and standard flag, but the two checks above have shown
  // that these do not count, which leaves the name as the cause. It counts even when all
  // properties are ignored.
  ZTCompareStyleNames = true;
  const bool equal = a.IsEqual(b, ZTAllParaInfoProperties), simpleEqual = a.IsSimpleEqual(b, false, false);
  ZTCompareStyleNames = false;
  EXPECT_FALSE(equal);
  EXPECT_FALSE(simpleEqual);
}

// Each setter cuts its argument down to the properties that belong to its set. Of left indent and
// tabs, the first set keeps the indent and the second the tabs; ztpiCustom is dropped from the
// second set.
TEST(ParaStyleEquality, ModifiedSetsKeepOnlyTheirHalf) {
  TParaInfo s;
  s.SetModifiedProperties1({ztpiLeftIndent, ztpiTabs});
  s.SetModifiedProperties2({ztpiLeftIndent, ztpiTabs, ztpiCustom});
  EXPECT_EQ(s.ModifiedProperties1(), TZTParaInfoProperties{ztpiLeftIndent});
  EXPECT_EQ(s.ModifiedProperties2(), TZTParaInfoProperties{ztpiTabs});
}

// A mark is dropped when its property is among the possible ones and the value equals that of the
// source. So the unchanged style loses the mark once the property is allowed, and the changed
// style keeps it.
TEST(ParaStyleEquality, ExcludeUnmodifiedPropertiesDropsMarksOfEqualValues) {
  for (const TParaChange& c : ParaChanges()) {
    // The marks of these two references stay even when the values are equal, so the check that the
    // mark is gone could not hold for them.
    if (c.property == ztpiNextParaNo || c.property == ztpiDefStyleNo) continue;
    TParaInfo source, changed, same;
    c.change(changed);
    for (TParaInfo* s : {&changed, &same}) {
      // Passing the full set to both setters is enough to mark everything, because each keeps its
      // own half.
      s->SetModifiedProperties1(ZTAllParaInfoProperties);
      s->SetModifiedProperties2(ZTAllParaInfoProperties);
    }
    // Outside PossibleProps nothing changes.
    same.ExcludeUnmodifiedProperties(source, ZTAllParaInfoProperties - TZTParaInfoProperties{c.property});
    const TZTParaInfoProperties marks = same.ModifiedProperties1() + same.ModifiedProperties2();
    EXPECT_TRUE(marks.Contains(c.property)) << c.property;
    same.ExcludeUnmodifiedProperties(source, {c.property});
    EXPECT_FALSE((same.ModifiedProperties1() + same.ModifiedProperties2()).Contains(c.property)) << c.property;
    changed.ExcludeUnmodifiedProperties(source, ZTAllParaInfoProperties);
    const TZTParaInfoProperties left = changed.ModifiedProperties1() + changed.ModifiedProperties2();
    // NextParaNo and DefStyleNo marks are never dropped.
    EXPECT_EQ(left, (TZTParaInfoProperties{c.property, ztpiNextParaNo, ztpiDefStyleNo})) << c.property;
  }
}

TEST(ParaStyleCopying, AssignCopiesEveryPropertyAndRefusesOtherClasses) {
  TParaInfo source, copy;
  for (const TParaChange& c : ParaChanges()) {
    // The option entries are left out, since each would overwrite the options of the one before; a
    // combined set is assigned below instead. The range test relies on the option properties being
    // neighbours in the enumeration.
    if (c.property < ztpiNoWrap || c.property > ztpiKeepWithNext) c.change(source);
  }
  source.SetOptions({ztpaoNoWrap, ztpaoKeepWithNext, ztpaoWidowOrphanControl});
  source.SetStyleName("Quote");
  source.SetStandard(false);
  source.SetBaseStyleNo(1);
  source.SetStyleTemplateId(7);
  source.SetModifiedProperties1({ztpiFirstIndent});
  copy.Assign(source);
  EXPECT_TRUE(copy.IsSimpleEqual(source, false, false));
  EXPECT_EQ(copy.StyleName(), "Quote");
  EXPECT_FALSE(copy.Standard());
  EXPECT_EQ(copy.BaseStyleNo(), 1);
  EXPECT_EQ(copy.Tabs()->Items(0)->Position(), 40);
  // The stops must be copies. With shared items, editing the tabs of one style would change the
  // other.
  EXPECT_NE(copy.Tabs()->Items(0), source.Tabs()->Items(0));
  TZTTabInfo tab;
  EXPECT_THROW(copy.Assign(tab), platform::EConvertError);
}

// Source and target differ in one property. Copying everything except that property must leave
// them different, and copying it alone must make them equal.
TEST(ParaStyleCopying, AssignSelectedPropertiesCopiesOnlyWhatIsNamed) {
  for (const TParaChange& c : ParaChanges()) {
    TParaInfo source, target;
    c.change(source);
    target.AssignSelectedProperties(source, ZTAllParaInfoProperties - TZTParaInfoProperties{c.property});
    EXPECT_FALSE(target.IsEqual(source, {})) << c.property;
    target.AssignSelectedProperties(source, {c.property});
    // The two references are not copied even when they are named, unlike in Assign, which takes
    // them along.
    const bool notCopied = c.property == ztpiNextParaNo || c.property == ztpiDefStyleNo;
    EXPECT_EQ(target.IsEqual(source, {}), !notCopied) << c.property;
  }
  // Widow and orphan control has no property of its own.
  TParaInfo source, target;
  source.SetOptions({ztpaoWidowOrphanControl, ztpaoReadOnly});
  target.AssignSelectedProperties(source, ZTAllParaInfoProperties);
  // Although the full set is passed, the widow option stays behind, because copying goes by
  // property and it has none. Only the read-only option arrives.
  EXPECT_EQ(target.Options(), TZTParaOptions{ztpaoReadOnly});
}

// ---- Similarity (Self is the style being mapped, the argument a candidate)

TEST_F(ParaStyles, SimilarityOfTwoDefaultStyles) {
  TParaInfo& a = *Styles().Add();
  TParaInfo& b = *Styles().Add();
  // Indents 5 x 1000, background 80000 + 400, border 4 x 20000, alignment, direction and level
  // 110000, the six option bits 113000, line spacing 5000.
  const Integer pixels = 5000 + 80400 + 80000 + 110000 + 113000 + 5000;
  // The sum is 393400, the highest score reached in these tests, as the two styles agree in every
  // term.
  EXPECT_EQ(a.SimilarityValue(b), pixels);
  // At 96 ppi a pixel is 1440 / 96 = 15 twips, so weights tied to a length are divided by 15 and
  // cut to an integer: 1000 becomes 66 and 400 becomes 26. The other terms keep their weight.
  sheet.SetUnits(ztstuTwips);
  // Indents 5 x 66, background offsets 400 div 15.
  EXPECT_EQ(a.SimilarityValue(b), 330 + 80026 + 80000 + 110000 + 113000 + 5000);
}

// Each case changes one aspect of a pair of styles and states how far the score moves from that of
// an untouched pair, so a wrong weight can be traced to its term by the case name.
TEST_F(ParaStyles, SimilarityTerms) {
  struct Case {
    const char* name;
    std::function<void(TParaInfo&)> self, value;
    Integer delta;  // against two default styles
  };
  const auto none = [](TParaInfo&) {};
  // Indents 10 and 5 cost 500, but 0 against 2 costs 2000, so a zero indent against a nonzero one
  // weighs more than the distance. Equal line spacing earns 5000, and within one type this shrinks
  // with the ratio: 100 to 150 leaves 5000 * 100 / 150 = 3333, and 6 to 12 leaves 2500. Across
  // types the 5000 is lost, and a further 20000 goes if one side has plain spacing and the other
  // does not. A border on all sides turns +80000 into -80000.
  const Case cases[] = {
      {"indent 10 vs 5", [](TParaInfo& s) { s.SetLeftIndent(10); }, [](TParaInfo& s) { s.SetLeftIndent(5); }, -500},
      {"indent 0 vs 2", none, [](TParaInfo& s) { s.SetFirstIndent(2); }, -2000},
      {"alignment", none, [](TParaInfo& s) { s.SetAlignment(ztaRight); }, -50000},
      {"direction", none, [](TParaInfo& s) { s.SetBiDiMode(ztbdLeftToRight); }, -10000},
      {"level", none, [](TParaInfo& s) { s.SetOutlineLevel(1); }, -50000},
      {"read only", none, [](TParaInfo& s) { s.SetOptions({ztpaoReadOnly}); }, -100000},
      {"keep with next", none, [](TParaInfo& s) { s.SetOptions({ztpaoKeepWithNext}); }, -500},
      {"widow control", none, [](TParaInfo& s) { s.SetOptions({ztpaoWidowOrphanControl}); }, 0},
      {"percent 150 vs 100", [](TParaInfo& s) { s.SetLineSpacing(150); }, none, 3333 - 5000},
      {"custom vs plain types", [](TParaInfo& s) { s.SetLineSpacing(150); },
       [](TParaInfo& s) { s.SetLineSpacingType(ztlsLineHeightExact); s.SetLineSpacing(0); }, -5000 - 20000},
      {"plain in both types", none,
       [](TParaInfo& s) { s.SetLineSpacingType(ztlsSpaceBetween); s.SetLineSpacing(0); }, -5000},
      {"custom in both types", [](TParaInfo& s) { s.SetLineSpacing(120); },
       [](TParaInfo& s) { s.SetLineSpacingType(ztlsLineHeightAtLeast); s.SetLineSpacing(12); }, -5000},
      {"exact 12 vs 6", [](TParaInfo& s) { s.SetLineSpacingType(ztlsLineHeightExact); s.SetLineSpacing(12); },
       [](TParaInfo& s) { s.SetLineSpacingType(ztlsLineHeightExact); s.SetLineSpacing(6); }, 2500 - 5000},
      {"a tab stop in one", none, [](TParaInfo& s) { s.Tabs()->Add()->SetPosition(10); }, -400},
      {"background colour", none, [](TParaInfo& s) { s.Background()->SetColor(platform::clRed); }, -80000},
      {"border on all sides", none, [](TParaInfo& s) { s.Border()->SetStyle(ztbSingle); }, -160000},
  };
  for (const Case& c : cases) {
    // Every case adds fresh styles, so no change leaks into the next one. The references are used
    // after further Add calls, so the collection must not move its items in memory.
    TParaInfo& base1 = *Styles().Add();
    TParaInfo& base2 = *Styles().Add();
    const Integer baseline = base1.SimilarityValue(base2);
    TParaInfo& a = *Styles().Add();
    TParaInfo& b = *Styles().Add();
    c.self(a);
    c.value(b);
    EXPECT_EQ(a.SimilarityValue(b) - baseline, c.delta) << c.name;
  }
}

TEST(ParaStyleSimilarity, OutsideAStyleSheetScoresAsPixels) {
  TParaInfo a, b;
  // Without a sheet there is no unit to ask for, and the score equals the pixel sum above. This
  // holds for a lone style and for styles in a collection that has no owner.
  EXPECT_EQ(a.SimilarityValue(b), 393400);
  TParaInfos infos;
  TParaInfo* first = infos.Add();
  TParaInfo* second = infos.Add();
  EXPECT_EQ(first->SimilarityValue(*second), 393400);
}

// ---- Units

TEST_F(ParaStyles, ConvertingTheSheetConvertsEveryLength) {
  TParaInfo& s = Style(0);
  s.SetLeftIndent(10);
  s.SetFirstIndent(-2);
  s.SetRightIndent(1);
  s.SetSpaceBefore(3);
  s.SetSpaceAfter(4);
  s.SetLineSpacing(150);
  // One style keeps percent spacing and the other gets an exact height, because only the second is
  // a length: 12 pixels become 180 twips while 150 percent stays 150.
  Style(1).SetLineSpacingType(ztlsLineHeightExact);
  Style(1).SetLineSpacing(12);
  // Added in descending order on purpose of the index checks below: sorted, 48 comes first and
  // turns into 720, and 96 follows as 1440.
  s.Tabs()->Add()->SetPosition(96);
  s.Tabs()->Add()->SetPosition(48);
  s.Border()->SetWidth(2);
  s.Border()->BorderOffsets()->SetLeft(1);
  s.Background()->BorderOffsets()->SetBottom(5);
  sheet.ConvertToDifferentUnits(ztstuTwips);
  EXPECT_EQ(s.LeftIndent(), 150);
  EXPECT_EQ(s.FirstIndent(), -30);
  EXPECT_EQ(s.RightIndent(), 15);
  EXPECT_EQ(s.SpaceBefore(), 45);
  EXPECT_EQ(s.SpaceAfter(), 60);
  EXPECT_EQ(s.LineSpacing(), 150);  // percent
  EXPECT_EQ(Style(1).LineSpacing(), 180);
  EXPECT_EQ(s.Tabs()->Items(0)->Position(), 720);
  EXPECT_EQ(s.Tabs()->Items(1)->Position(), 1440);
  EXPECT_EQ(s.Border()->Width(), 30);
  // This width was not set, so its default of 1 is converted like any other length.
  EXPECT_EQ(s.Border()->InternalWidth(), 15);
  EXPECT_EQ(s.Border()->BorderOffsets()->Left(), 15);
  EXPECT_EQ(s.Background()->BorderOffsets()->Bottom(), 75);
  // Back to pixels: small twips lengths never become 0.
  s.SetRightIndent(1);
  s.SetSpaceBefore(7);
  Style(1).SetLineSpacing(-3);
  sheet.ConvertToDifferentUnits(ztstuPixels);
  EXPECT_EQ(s.LeftIndent(), 10);
  EXPECT_EQ(s.RightIndent(), 1);
  EXPECT_EQ(s.SpaceBefore(), 1);
  EXPECT_EQ(s.LineSpacing(), 150);
  // The sign survives as well: -3 / 15 is -0.2, which becomes -1 and not 0, just as 7 / 15 becomes
  // 1.
  EXPECT_EQ(Style(1).LineSpacing(), -1);
  EXPECT_EQ(s.Border()->Width(), 2);
}

// With no sheet to name the current unit, the source is assumed to be the one that is not asked
// for. Converting to pixels therefore reads 1440 as twips, which is one inch or 96 pixels. Calling
// it twice would convert the value twice.
TEST(ParaStyleUnits, WithoutASheetLengthsAreTakenAsTheOtherUnit) {
  TPpi96 ppi;
  TParaInfo s;
  s.SetLeftIndent(1440);
  s.ConvertToDifferentUnits(ztstuPixels);
  EXPECT_EQ(s.LeftIndent(), 96);
}

// ---- The error style

TEST_F(ParaStyles, InvalidIndexesGiveOneRedFramedErrorStyle) {
  // These changes have to come before the first bad index, because the error style is created at
  // that moment as a copy of style 0.
  Style(0).SetAlignment(ztaJustify);
  Style(0).Border()->VisibleBorders()->SetTop(false);
  EXPECT_FALSE(Styles().HasInvalidItem());
  // Creates the error style; later bad indexes, on either side of the range, return the same
  // object.
  TParaInfo* err = Styles().Items(-1);
  EXPECT_EQ(Styles().Items(Styles().Count()), err);
  EXPECT_EQ(Styles()[1000], err);
  EXPECT_TRUE(Styles().HasInvalidItem());
  EXPECT_EQ(err->Alignment(), ztaJustify);  // a copy of style 0
  EXPECT_EQ(err->SpaceBefore(), 3);
  EXPECT_EQ(err->SpaceAfter(), 3);
  EXPECT_EQ(err->LeftIndent(), 3);
  EXPECT_EQ(err->RightIndent(), 3);
  EXPECT_EQ(err->Border()->Style(), ztbSingle);
  EXPECT_EQ(err->Border()->Color(), platform::clRed);
  EXPECT_EQ(err->Border()->Width(), 2);
  EXPECT_EQ(err->Border()->BorderOffsets()->Right(), 1);
  // The hidden top side comes from style 0: the frame settings replace style, colour, width and
  // offsets but leave side visibility as copied.
  EXPECT_TRUE(err->Border()->VisibleBorders()->IsEqual2(true, false, true, true));
  EXPECT_EQ(err->GetZTStyle(), &sheet);
  // The error style is not an item of the collection, so it does not add to the count, yet it
  // still knows the sheet.
  EXPECT_EQ(err->Collection(), nullptr);
  // Later changes of style 0 do not reach it; writing copies into it.
  Style(0).SetAlignment(ztaLeft);
  EXPECT_EQ(err->Alignment(), ztaJustify);
  TParaInfo replacement;
  replacement.SetOutlineLevel(5);
  Styles().SetInvalidItem(&replacement);
  // The contents are copied into the existing object, so pointers obtained earlier stay usable.
  EXPECT_EQ(Styles().InvalidItem(), err);
  EXPECT_EQ(err->OutlineLevel(), 5);
  // Passing the error style to its own setter must leave it intact.
  Styles().SetInvalidItem(err);
  EXPECT_EQ(err->OutlineLevel(), 5);
}

TEST_F(ParaStyles, ErrorStyleLengthsFollowTheSheetUnits) {
  sheet.ConvertToDifferentUnits(ztstuTwips);
  // With no style 0 to copy, the error style starts from the defaults. Since the sheet is already
  // in twips, its fixed pixel sizes are converted on creation: 3 becomes 45, 2 becomes 30 and 1
  // becomes 15.
  Styles().Clear();
  TParaInfo* err = Styles().InvalidItem();
  EXPECT_EQ(err->SpaceBefore(), 45);
  EXPECT_EQ(err->Border()->Width(), 30);
  EXPECT_EQ(err->Border()->BorderOffsets()->Top(), 15);
  EXPECT_EQ(err->StyleName(), "Paragraph Style");
  // Converting the sheet converts the error style too.
  sheet.ConvertToDifferentUnits(ztstuPixels);
  EXPECT_EQ(err->SpaceBefore(), 3);
  EXPECT_EQ(err->Border()->Width(), 2);
}

TEST(ParaStyleErrorStyle, NeedsAStyleSheetAsOwner) {
  TParaStyleHolder holder;
  // The collection is empty, so index 0 is already invalid and asks for the error style. An owner
  // of another class fails in the same way as no owner at all.
  EXPECT_THROW(holder.paraStyles.Items(0), platform::EInvalidCast);
  TParaInfos orphan;
  EXPECT_THROW(orphan.InvalidItem(), platform::EInvalidCast);
}

// ---- Searches

class ParaStyleSearch : public ParaStyles {
 protected:
  void SetUp() override {
    // 2: indented, 3: indented and centred, 4: indented and right-aligned.
    for (TZTAlignment a : {ztaLeft, ztaCenter, ztaRight}) {
      // The order of the loop fixes the numbers 2 to 4 that the searches expect.
      TParaInfo* s = Styles().Add();
      s->SetLeftIndent(10);
      s->SetAlignment(a);
    }
  }
};

TEST_F(ParaStyleSearch, FindStyleWithAlignment) {
  struct Case {
    Integer base;
    TZTAlignment alignment;
    Integer expected;
  };
  // A match must equal the base style in everything but alignment. From style 2 the centred match
  // is 3, not 1, because 1 lacks the indent; from style 1 there is no right-aligned match, as 4 is
  // indented. The base itself may be the answer, and -1 means none was found.
  const Case cases[] = {{0, ztaCenter, 1}, {0, ztaLeft, 0}, {2, ztaCenter, 3}, {2, ztaRight, 4},
                        {3, ztaLeft, 2},   {2, ztaJustify, -1}, {1, ztaRight, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(Styles().FindStyleWithAlignment(c.base, c.alignment), c.expected) << c.base << " " << c.alignment;
  }
}

TEST_F(ParaStyleSearch, FindSuchStyleComparesOnlyTheMask) {
  TParaInfo wanted;
  wanted.SetLeftIndent(10);
  wanted.SetAlignment(ztaCenter);
  EXPECT_EQ(Styles().FindSuchStyle(0, wanted, {ztpiLeftIndent}), 2);
  // The given start style is tried first, so 4 is returned although 2 has the same indent.
  EXPECT_EQ(Styles().FindSuchStyle(4, wanted, {ztpiLeftIndent}), 4);
  EXPECT_EQ(Styles().FindSuchStyle(0, wanted, {ztpiLeftIndent, ztpiAlignment}), 3);
  EXPECT_EQ(Styles().FindSuchStyle(0, wanted, {ztpiAlignment}), 1);
  EXPECT_EQ(Styles().FindSuchStyle(2, wanted, {}), 2);
  wanted.SetRightIndent(1);
  EXPECT_EQ(Styles().FindSuchStyle(0, wanted, {ztpiLeftIndent, ztpiRightIndent}), -1);
  // StyleTemplateId is compared whatever the mask.
  TParaInfo templated;
  // Apart from this id the style equals style 0, so an empty mask would otherwise match at once.
  templated.SetStyleTemplateId(2);
  EXPECT_EQ(Styles().FindSuchStyle(0, templated, {}), -1);
}

// ---- Merging

TEST_F(ParaStyles, SmartMergeReusesEqualStylesAndTranslatesReferences) {
  TParaInfos source;
  TParaInfo* centred = source.Add();
  centred->SetAlignment(ztaCenter);
  centred->SetNextParaNo(1);  // a later source style: ignored by the test and cleared
  TParaInfo* indented = source.Add();
  indented->SetLeftIndent(20);
  indented->SetNextParaNo(0);
  indented->SetDefStyleNo(3);
  TZTIntegerList textMapping;
  // Position is the old text style number and the value is the new one, so a source reference to 3
  // becomes 2.
  for (Integer v : {0, 5, 6, 2}) textMapping.Add(v);
  TZTIntegerList mapping;
  Styles().MergeWith(source, zts_merge_SmartMerge, mapping, &textMapping, nullptr);
  // The centred source style equals style 1 and is reused; the indented one has no equal and is
  // appended as 2. Its next style 0 is then translated through this mapping to 1.
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{1, 2}));
  ASSERT_EQ(Styles().Count(), 3);
  EXPECT_EQ(centred->NextParaNo(), -1);
  EXPECT_EQ(Style(2).LeftIndent(), 20);
  EXPECT_EQ(Style(2).NextParaNo(), 1);
  EXPECT_EQ(Style(2).DefStyleNo(), 2);
  EXPECT_FALSE(Style(2).Standard());
}

TEST_F(ParaStyles, IsSimpleEqualExComparesTheTranslatedNextStyle) {
  TParaInfo& existing = Style(1);
  existing.SetNextParaNo(5);
  TParaInfo value;
  value.SetAlignment(ztaCenter);
  value.SetStyleName("Centered");
  TZTIntegerList mapping;
  // The mapping turns source number 0 into 5 and 1 into 4. The existing style refers to 5, so a
  // next style of 0 matches and 1 does not; -1 is accepted without a lookup.
  mapping.Add(5);
  mapping.Add(4);
  value.SetNextParaNo(0);
  EXPECT_TRUE(existing.IsSimpleEqualEx(value, mapping));
  value.SetNextParaNo(1);
  EXPECT_FALSE(existing.IsSimpleEqualEx(value, mapping));
  value.SetNextParaNo(-1);
  EXPECT_TRUE(existing.IsSimpleEqualEx(value, mapping));
  value.SetLeftIndent(1);
  EXPECT_FALSE(existing.IsSimpleEqualEx(value, mapping));
}

// Map mode adds no styles. Left indent 9 has no exact match and goes to style 2 with its indent of
// 10, while the centred style goes to style 1.
TEST_F(ParaStyles, MapModePicksTheClosestStyle) {
  Styles().Add()->SetLeftIndent(10);
  TParaInfos source;
  source.Add()->SetLeftIndent(9);
  source.Add()->SetAlignment(ztaCenter);
  TZTIntegerList mapping;
  Styles().MergeWith(source, zts_merge_Map, mapping, nullptr, nullptr);
  EXPECT_EQ(mapping.Values(), (std::vector<Integer>{2, 1}));
  EXPECT_EQ(Styles().Count(), 3);
}

TEST(ParaStyleReferences, NextStyleIsAParagraphStyleAndDefaultStyleATextStyle) {
  TParaInfo s;
  std::vector<TZTStyleReference> refs;
  // The entries point into the style itself, so writing through them renumbers it in place, and
  // they must not outlive it. The flag tells which kind of style a number refers to, and so which
  // mapping applies to it.
  s.GetStyleReferences(refs);
  ASSERT_EQ(refs.size(), 3u);
  EXPECT_FALSE(refs[1].textStyle);
  EXPECT_TRUE(refs[2].textStyle);
  *refs[1].value = 7;
  *refs[2].value = 8;
  EXPECT_EQ(s.NextParaNo(), 7);
  EXPECT_EQ(s.DefStyleNo(), 8);
}

}  // namespace
}  // namespace zt
