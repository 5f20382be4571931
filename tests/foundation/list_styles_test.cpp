/*
 * Exercises list styles and the collection that holds them: defaults, identifiers, equality,
 * similarity scores, lookup and merging. Each test starts from the fixture's empty collection, and
 * several fill styles through AddThreeLevels so that two of them begin with equal levels but
 * different identifiers. Global flags steer comparison and merging, so a test that sets one relies
 * on the fixture to put it back. Scores and indexes are expected exactly, so a changed weight or a
 * changed order of adding fails here.
 */
#include <gtest/gtest.h>

#include "foundation/styles/list_styles.h"
#include "platform/graphics/image_list.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/random.h"

namespace zt {
namespace {

// Three levels: bullet, decimal, lower Roman.
void AddThreeLevels(TZTListInfo& style) {
  style.Levels().Add();
  TZTListLevel* decimal = style.Levels().Add();
  decimal->SetListType(ztlstDecimal);
  decimal->SetFormatString("%1:s.");
  decimal->SetLeftIndent(24);
  TZTListLevel* roman = style.Levels().Add();
  roman->SetListType(ztlstLowerRoman);
  roman->SetLeftIndent(48);
}

class ListStylesTest : public ::testing::Test {
 protected:
  // Identifiers are random, so a fixed seed makes checks such as "these two differ" give the same
  // result on every run.
  void SetUp() override { platform::RandSeed(1234); }
  // These flags are globals and outlive the test that sets them. Without the reset, a later test
  // in the same process would compare names or merge differently.
  void TearDown() override {
    ZTCompareStyleNames = false;
    ZTMergedStylesNotStandard = true;
    ZTMergeNumberedListsAsNew = false;
  }
  TZTListInfos styles_;
};

TEST_F(ListStylesTest, NewStyleDefaults) {
  TZTListInfo* style = styles_.Add();
  EXPECT_EQ(style->StyleName(), "List Style");
  EXPECT_EQ(style->GetDisplayName(), "List Style");
  EXPECT_FALSE(style->OneLevelPreview());
  EXPECT_EQ(style->Levels().Count(), 0);
  EXPECT_EQ(style->Levels().ListInfo(), style);
  EXPECT_EQ(style->Levels().GetOwner(), style);
}

TEST_F(ListStylesTest, ListIdIsDrawnOnceAndNeverZero) {
  TZTListInfo* style = styles_.Add();
  const Integer id = style->ListID();
  // Both bounds are exclusive, so an identifier lies in 1..2147483646.
  EXPECT_GT(id, 0);
  EXPECT_LT(id, 2147483647);
  EXPECT_EQ(style->ListID(), id);
  EXPECT_NE(styles_.Add()->ListID(), id);
}

TEST_F(ListStylesTest, IdentifiersDecideEqualityUnlessIgnored) {
  TZTListInfo* a = styles_.Add();
  TZTListInfo* b = styles_.Add();
  AddThreeLevels(*a);
  AddThreeLevels(*b);
  ASSERT_NE(a->ListID(), b->ListID());
  EXPECT_FALSE(a->IsSimpleEqual(*b, false, false));
  // The last argument leaves identifiers out of the comparison, and the levels alike are enough
  // for equality.
  EXPECT_TRUE(a->IsSimpleEqual(*b, false, true));
  // Smart merge compares identifiers.
  TZTIntegerList mapping;
  EXPECT_FALSE(a->IsSimpleEqualEx(*b, mapping));

  // Each difference is undone before the next one is made, so every failed comparison has a single
  // cause. A start value of 1 is what the level had before.
  b->SetOneLevelPreview(true);
  EXPECT_FALSE(a->IsSimpleEqual(*b, false, true));
  b->SetOneLevelPreview(false);
  b->Levels().Items(2)->SetStartFrom(3);
  EXPECT_FALSE(a->IsSimpleEqual(*b, false, true));
  b->Levels().Items(2)->SetStartFrom(1);

  // Names count only when asked for.
  b->SetStyleName("Other");
  EXPECT_TRUE(a->IsSimpleEqual(*b, false, true));
  ZTCompareStyleNames = true;
  EXPECT_FALSE(a->IsSimpleEqual(*b, false, true));
}

TEST_F(ListStylesTest, Similarity) {
  TZTListInfo* a = styles_.Add();
  AddThreeLevels(*a);
  TZTListInfo* b = styles_.Add();
  b->Assign(*a);
  // Assign does not take the identifier here.
  EXPECT_NE(a->ListID(), b->ListID());
  // Each of the three equal levels earns 5000 for its kind and 1200 for the rest: 100 + 18600 =
  // 18700. Equal identifiers, checked below, add another 50.
  EXPECT_EQ(a->SimilarityValue(*b), 100 + 3 * (5000 + 1200));
  styles_.SetAllowAssignListID(true);
  b->Assign(*a);
  EXPECT_EQ(a->ListID(), b->ListID());
  EXPECT_EQ(a->SimilarityValue(*b), 50 + 100 + 3 * (5000 + 1200));
  EXPECT_TRUE(a->IsSimpleEqual(*b, false, false));

  // A level only one of them has costs 100; a different kind loses the 5000 and what differs.
  b->Levels().Add();
  // 150 + 18600 - 100 = 18650. The cost is the same from either side, whichever style has the
  // extra level.
  EXPECT_EQ(a->SimilarityValue(*b), 50 + 100 + 3 * 6200 - 100);
  EXPECT_EQ(b->SimilarityValue(*a), 50 + 100 + 3 * 6200 - 100);
  // Takes away the fourth level again, so that the next score reflects the changed kind alone.
  b->Levels().Delete(3);
  b->Levels().Items(0)->SetListType(ztlstPicture);
  EXPECT_EQ(a->SimilarityValue(*b), 50 + 100 + 2 * 6200 + 1200);
}

TEST_F(ListStylesTest, NumberingQuestions) {
  TZTListInfo* style = styles_.Add();
  EXPECT_FALSE(style->HasNumbering());
  // With no levels there is none that lacks a number, so an empty style counts as all numbered
  // while having no numbering.
  EXPECT_TRUE(style->AllNumbered());
  EXPECT_FALSE(style->HasVariableWidth());
  style->Levels().Add()->SetListType(ztlstImageListCounter);
  EXPECT_TRUE(style->HasNumbering());
  EXPECT_TRUE(style->AllNumbered());
  // An image list counter is numbering, yet its width does not vary. The letters added below do
  // vary.
  EXPECT_FALSE(style->HasVariableWidth());
  style->Levels().Add();
  EXPECT_FALSE(style->AllNumbered());
  style->Levels().Add()->SetListType(ztlstUpperAlpha);
  EXPECT_TRUE(style->HasVariableWidth());
}

TEST_F(ListStylesTest, FindSuchStyle) {
  TZTListInfo probe;
  AddThreeLevels(probe);
  // An empty style takes index 0, so a match or an addition can be told apart from the first
  // position.
  styles_.Add();
  EXPECT_EQ(styles_.FindSuchStyle(probe, false), -1);
  const Integer added = styles_.FindSuchStyle(probe, true);
  EXPECT_EQ(added, 1);
  EXPECT_FALSE(styles_.Items(1)->Standard());
  EXPECT_EQ(styles_.Items(1)->Levels().Count(), 3);
  // Found again although its identifier is its own.
  EXPECT_EQ(styles_.FindSuchStyle(probe, true), 1);
  EXPECT_EQ(styles_.Count(), 2);
  ZTMergedStylesNotStandard = false;
  // The preview flag takes part in the match, so the probe no longer equals style 1 and a third
  // style is added.
  probe.SetOneLevelPreview(true);
  EXPECT_EQ(styles_.FindSuchStyle(probe, true), 2);
  EXPECT_TRUE(styles_.Items(2)->Standard());
}

TEST_F(ListStylesTest, FindStyleWithLevels) {
  TZTListInfo probe;
  AddThreeLevels(probe);
  styles_.Add();
  EXPECT_EQ(styles_.FindStyleWithLevels(probe.Levels(), "Numbered", false), -1);
  EXPECT_EQ(styles_.FindStyleWithLevels(probe.Levels(), "Numbered", true), 1);
  const TZTListInfo* added = styles_.Items(1);
  EXPECT_EQ(added->StyleName(), "Numbered");
  EXPECT_TRUE(added->OneLevelPreview());
  EXPECT_FALSE(added->Standard());
  EXPECT_TRUE(added->Levels().IsSimpleEqual(probe.Levels()));
  // The lookup goes by levels alone: the name is used when a style has to be added, so "Again"
  // still finds "Numbered".
  EXPECT_EQ(styles_.FindStyleWithLevels(probe.Levels(), "Again", true), 1);
}

TEST_F(ListStylesTest, AssignFromAnotherKindFails) {
  TZTListInfo* style = styles_.Add();
  platform::TCollectionItem plain;
  EXPECT_THROW(style->Assign(plain), platform::EConvertError);
}

TEST_F(ListStylesTest, RemoveImageListReferences) {
  platform::TImageList keep, drop;
  TZTListInfo* style = styles_.Add();
  style->Levels().Add()->SetImageList(&drop);
  style->Levels().Add()->SetImageList(&keep);
  styles_.Add()->Levels().Add()->SetImageList(&drop);
  // Clears the pointer in every style of the collection but leaves references to other image lists
  // alone.
  styles_.RemoveImageListReferences(&drop);
  EXPECT_EQ(style->Levels().Items(0)->ImageList(), nullptr);
  EXPECT_EQ(style->Levels().Items(1)->ImageList(), &keep);
  EXPECT_EQ(styles_.Items(1)->Levels().Items(0)->ImageList(), nullptr);
}

TEST_F(ListStylesTest, SmartMergeReusesByIdentifierAndTakesNewIdentifiers) {
  TZTListInfos source;
  TZTListInfo* numbered = source.Add();
  AddThreeLevels(*numbered);
  TZTListInfo* bullets = source.Add();
  bullets->Levels().Add();

  TZTIntegerList mapping;
  styles_.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  ASSERT_EQ(styles_.Count(), 2);
  EXPECT_EQ(mapping.Count(), 2);
  // Added styles carry the source's identifiers, so a second merge reuses them.
  EXPECT_EQ(styles_.Items(0)->ListID(), numbered->ListID());
  EXPECT_EQ(styles_.Items(1)->ListID(), bullets->ListID());
  EXPECT_FALSE(styles_.Items(0)->Standard());
  // The mapping holds the target index for each source style. It is filled afresh by each merge,
  // since its first entries change with the result.
  styles_.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  EXPECT_EQ(styles_.Count(), 2);
  EXPECT_EQ(mapping[0], 0);
  EXPECT_EQ(mapping[1], 1);

  // Numbered lists may be forced to stay separate.
  ZTMergeNumberedListsAsNew = true;
  // The numbered source style is added at index 2 although its identifier matches style 0. The
  // bullet style is not numbered and still reuses index 1.
  styles_.MergeWith(source, zts_merge_SmartMerge, mapping, nullptr, nullptr);
  EXPECT_EQ(styles_.Count(), 3);
  EXPECT_EQ(mapping[0], 2);
  EXPECT_EQ(mapping[1], 1);
}

TEST_F(ListStylesTest, MapModePicksTheClosestStyle) {
  TZTListInfo* plain = styles_.Add();
  plain->Levels().Add();
  TZTListInfo* numbered = styles_.Add();
  AddThreeLevels(*numbered);
  TZTListInfos source;
  TZTListInfo* similar = source.Add();
  AddThreeLevels(*similar);
  // An indent of 25 against 24 rules out an exact match. Style 1 still wins, as it shares all
  // three level kinds while the plain style has one level. Map mode adds nothing to the target.
  similar->Levels().Items(1)->SetLeftIndent(25);
  TZTIntegerList mapping;
  styles_.MergeWith(source, zts_merge_Map, mapping, nullptr, nullptr);
  EXPECT_EQ(styles_.Count(), 2);
  ASSERT_EQ(mapping.Count(), 1);
  EXPECT_EQ(mapping[0], 1);
}

}  // namespace
}  // namespace zt
