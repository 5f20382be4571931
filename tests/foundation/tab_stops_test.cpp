/*
 * Pins down how a list of tab stops stays sorted by position while stops are added, moved,
 * assigned, merged, removed and converted to other units. Most tests build their lists from short
 * literal forms through Fill and compare the resulting order through Positions. Sorted order is
 * the rule the rest leans on, since the binary search in Find gives right answers only on a sorted
 * list. Equality, similarity scores and display names are checked against exact values.
 */
#include "foundation/styles/tab_stops.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/rtl/exceptions.h"
#include "tests/foundation/para_style_test_support.h"

namespace zt {
namespace {

struct TTabForm {
  // Not explicit, so a bare {100} in a list stands for a left-aligned stop without a leader.
  TTabForm(TZTStyleLength p, TZTTabAlign a = zttaLeft, std::string l = {}) : position(p), align(a), leader(l) {}
  TZTStyleLength position;
  TZTTabAlign align;
  std::string leader;
};

void Fill(TZTTabInfos& tabs, const std::vector<TTabForm>& forms) {
  tabs.Clear();
  for (const TTabForm& s : forms) {
    // The pointer is kept instead of an index because SetPosition may move the stop within the
    // list before its align and leader are set.
    TZTTabInfo* tab = tabs.Add();
    tab->SetPosition(s.position);
    tab->SetAlign(s.align);
    tab->SetLeader(s.leader);
  }
}

std::vector<TZTStyleLength> Positions(const TZTTabInfos& tabs) {
  std::vector<TZTStyleLength> p;
  for (Integer i = 0; i < tabs.Count(); ++i) p.push_back(tabs[i]->Position());
  return p;
}

TEST(TabStops, DisplayNameShowsAlignPositionAndLeaderSixTimes) {
  TZTTabInfos tabs;
  Fill(tabs, {{-5, zttaCenter, "-"}, {100}, {720, zttaRight, "."}});
  EXPECT_EQ(tabs[0]->GetDisplayName(), "center at -5 (------)");
  EXPECT_EQ(tabs[1]->GetDisplayName(), "left at 100");
  EXPECT_EQ(tabs[2]->GetDisplayName(), "right at 720 (......)");
}

TEST(TabStops, ChangingAPositionKeepsTheListSorted) {
  TZTTabInfos tabs;
  Fill(tabs, {{300}, {100}, {200}});
  EXPECT_EQ(Positions(tabs), (std::vector<TZTStyleLength>{100, 200, 300}));
  TZTTabInfo* first = tabs[0];
  // Moving 100 to 250 carries the stop past 200 but not past 300; the pointer still names the same
  // stop, now at index 1.
  first->SetPosition(250);
  EXPECT_EQ(Positions(tabs), (std::vector<TZTStyleLength>{200, 250, 300}));
  EXPECT_EQ(first->Index(), 1);
  // Assign goes through the same setter.
  TZTTabInfo source;
  source.SetPosition(50);
  source.SetAlign(zttaRight);
  source.SetLeader("_");
  // The last stop, at 300, takes position 50 and so moves to the front, bringing its align and
  // leader along.
  tabs[2]->Assign(source);
  EXPECT_EQ(Positions(tabs), (std::vector<TZTStyleLength>{50, 200, 250}));
  EXPECT_EQ(tabs[0]->Align(), zttaRight);
  EXPECT_EQ(tabs[0]->Leader(), "_");
  // The source here is the whole list, not a single stop, and that is refused with an exception.
  EXPECT_THROW(tabs[0]->Assign(tabs), platform::EConvertError);
  // A stop added (at 0) and left at 0 still takes its place.
  Fill(tabs, {{100}, {-5}, {0}});
  EXPECT_EQ(Positions(tabs), (std::vector<TZTStyleLength>{-5, 0, 100}));
}

TEST(TabStops, FindIsABinarySearchOverPositions) {
  TZTTabInfos tabs;
  EXPECT_EQ(tabs.Find(0), -1);
  Fill(tabs, {{100}, {200}});
  EXPECT_EQ(tabs.Find(200), 1);
  EXPECT_EQ(tabs.Find(100), 0);
  EXPECT_EQ(tabs.Find(150), -1);
  EXPECT_EQ(tabs.Find(250), -1);
  // Every stop of lists of every length up to 7 is found at its index.
  for (int n = 1; n <= 7; ++n) {
    std::vector<TTabForm> forms;
    for (int i = 0; i < n; ++i) forms.push_back({10 * (i + 1)});
    Fill(tabs, forms);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(tabs.Find(10 * (i + 1)), i) << n;
      // Adding 5 lands between two neighbours, or past the last stop when i is n - 1, so both
      // kinds of miss are covered.
      EXPECT_EQ(tabs.Find(10 * (i + 1) + 5), -1) << n;
    }
    EXPECT_EQ(tabs.Find(0), -1);
  }
}

TEST(TabStops, EqualityComparesPositionAlignAndLeaderInOrder) {
  TZTTabInfos a, b;
  Fill(a, {{100, zttaRight, "."}, {200}});
  Fill(b, {{100, zttaRight, "."}, {200}});
  EXPECT_TRUE(a.IsEqual(b));
  // Each case differs from a in one respect only: leader, align, count, then position.
  b[0]->SetLeader(",");
  EXPECT_FALSE(a.IsEqual(b));
  Fill(b, {{100, zttaRight, "."}, {200, zttaCenter}});
  EXPECT_FALSE(a.IsEqual(b));
  Fill(b, {{100, zttaRight, "."}});
  EXPECT_FALSE(a.IsEqual(b));
  Fill(b, {{100, zttaRight, "."}, {201}});
  EXPECT_FALSE(a.IsEqual(b));
}

TEST(TabStops, SimilarityScoresPairsAndChargesUnmatchedStops) {
  TZTTabInfos two, three;
  Fill(two, {{100}, {200}});
  Fill(three, {{100}, {200}, {300}});
  // The sum is 700 + 1600 - 2000 = 300. The figures fit 800 for each pair less 400 for each stop
  // of either list, so the unmatched stop at 300 costs 400.
  EXPECT_EQ(two.SimilarityValue(three, 1), 2 * (200 + 100 + 50) + 1600 - 800 - 1200);
  // In twips the position weight is 200 div 15 = 13.
  EXPECT_EQ(two.SimilarityValue(three, 15), 2 * (13 + 100 + 50) + 1600 - 800 - 1200);
  // Different align and leader, position 150 against 100: (1 - 50/100) * 200 = 100.
  TZTTabInfos a, b;
  Fill(a, {{100, zttaLeft, ""}});
  Fill(b, {{150, zttaRight, "."}});
  EXPECT_EQ(a.SimilarityValue(b, 1), 100 + 800 - 400 - 400);
  EXPECT_EQ(TZTTabInfos().SimilarityValue(TZTTabInfos(), 1), 0);
}

TEST(TabStops, IntersectKeepsOnlyEqualStopsAtTheSamePositions) {
  TZTTabInfos mine, other;
  Fill(mine, {{100}, {200, zttaRight}, {300, zttaLeft, "."}, {400}});
  Fill(other, {{100}, {200, zttaLeft}, {300, zttaLeft, "."}, {500}});
  // The stop at 200 goes because its align differs and the one at 400 because it has no partner;
  // 500 is not taken over from the other list.
  mine.Intersect(other);
  EXPECT_EQ(Positions(mine), (std::vector<TZTStyleLength>{100, 300}));
  EXPECT_EQ(mine[1]->Leader(), ".");
}

TEST(TabStops, AddFromReplacesOrAddsAndStaysSorted) {
  TZTTabInfos mine, source;
  Fill(mine, {{100}, {400}});
  // A stop at 0 keeps the value it was added with; it must still end up first.
  Fill(source, {{0, zttaRight}, {100, zttaCenter, "-"}, {250}});
  // The stop at 100 takes the source's align and leader instead of being doubled, 400 stays, and 0
  // and 250 are inserted in order.
  mine.AddFrom(source);
  EXPECT_EQ(Positions(mine), (std::vector<TZTStyleLength>{0, 100, 250, 400}));
  EXPECT_EQ(mine[0]->Align(), zttaRight);
  EXPECT_EQ(mine[1]->Align(), zttaCenter);
  EXPECT_EQ(mine[1]->Leader(), "-");
  EXPECT_EQ(mine.Find(250), 2);
}

TEST(TabStops, DeleteListRemovesTheListedPositionsThatExist) {
  TZTTabInfos tabs;
  Fill(tabs, {{100}, {200}, {300}});
  TZTIntegerList positions;
  positions.Add(300);
  positions.Add(150);
  positions.Add(100);
  // The positions need not be sorted, and 150, which matches no stop, is ignored.
  tabs.DeleteList(positions);
  EXPECT_EQ(Positions(tabs), (std::vector<TZTStyleLength>{200}));
}

TEST(TabStops, UnitConversionNeverTurnsAStopInto0AndKeepsOrder) {
  para_test::TPpi96 ppi;
  TZTTabInfos tabs;
  Fill(tabs, {{-22}, {1}, {15}, {23}, {1440}});
  // Without a sheet the positions are taken to be in twips and become pixels.
  tabs.ConvertToDifferentUnits(nullptr, ztstuPixels);
  // At 15 twips to a pixel, -22 gives -1.47 and becomes -1, 23 gives 1.53 and becomes 2, and 1 is
  // lifted from 0 to 1. Stops that land on the same pixel are not merged.
  EXPECT_EQ(Positions(tabs), (std::vector<TZTStyleLength>{-1, 1, 1, 2, 96}));
  tabs.ConvertToDifferentUnits(nullptr, ztstuTwips);
  // The way back multiplies by 15 and does not restore what rounding lost: -22 returns as -15 and
  // 23 as 30.
  EXPECT_EQ(Positions(tabs), (std::vector<TZTStyleLength>{-15, 15, 15, 30, 1440}));
}

}  // namespace
}  // namespace zt
