/*
 * Checks an owning object list, an integer list and a colour list built on integer values. For the
 * object list, a counter that each destroyed object increments tells whether removal, clearing and
 * destruction freed exactly the objects the list still owned. The value lists are compared by
 * their whole contents after each group of operations.
 */
#include "foundation/zt_lists.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"

namespace zt {
namespace {

// Counts its own destructions, so ownership mistakes show up as wrong counts.
struct Tracked : TObject {
  explicit Tracked(int* freed, int value = 0) : freed(freed), value(value) {}
  ~Tracked() override { ++*freed; }
  int* freed;
  int value;
};

TEST(TZTList, OwnsItsObjectsUnlessGivenUpAsPointers) {
  int freed = 0;
  auto* kept = new Tracked(&freed);
  {
    TZTList list;
    list.Add(new Tracked(&freed));
    list.Add(kept);
    list.Add(new Tracked(&freed));
    list.Delete(0);
    EXPECT_EQ(freed, 1);
    // The first object is already gone, so index 0 now refers to `kept`, and the test must delete
    // it itself.
    list.DeleteAsPointer(0);  // `kept` leaves the list alive
    EXPECT_EQ(freed, 1);
    EXPECT_THROW(list.Delete(5), platform::EListError);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(list.Count(), 0);
    list.Add(new Tracked(&freed));
  }
  EXPECT_EQ(freed, 3);  // destruction freed the last one
  delete kept;
}

TEST(TZTList, FindIsABinarySearchWithTheGivenComparison) {
  // Declared before the list, because objects freed by the list's destructor still write to the
  // counter.
  int freed = 0;
  TZTList list;
  // Added in ascending order, which the binary search relies on. Value v lands at index v / 2 - 1,
  // so 6 is at 2.
  for (int v : {2, 4, 6, 8, 10}) list.Add(new Tracked(&freed, v));
  int calls = 0;
  auto compare = [&calls](const TObject* item, const TObject* key) {
    ++calls;
    return static_cast<const Tracked*>(item)->value - static_cast<const Tracked*>(key)->value;
  };
  for (int v : {2, 4, 6, 8, 10}) {
    Tracked key(&freed, v);
    EXPECT_EQ(list.Find(&key, compare), v / 2 - 1);
  }
  Tracked missing(&freed, 5);
  EXPECT_EQ(list.Find(&missing, compare), -1);

  TZTList empty;
  calls = 0;
  EXPECT_EQ(empty.Find(&missing, compare), -1);
  EXPECT_EQ(calls, 0);

  // Breaks the order by value; SortPointers then orders by address, and distinct objects make the
  // comparison strict.
  list.Exchange(0, 4);
  list.SortPointers();
  for (int i = 1; i < list.Count(); ++i) EXPECT_LT(list.Items(i - 1), list.Items(i));
}

TEST(TZTIntegerList, Operations) {
  TZTIntegerList list(3, 7);
  EXPECT_EQ(list.Values(), (std::vector<Integer>{7, 7, 7}));
  EXPECT_TRUE(list.AreAllEqualTo(7));
  EXPECT_TRUE(TZTIntegerList().AreAllEqualTo(1));  // vacuously true

  list.Add(-5);
  list.Add(7);
  EXPECT_EQ(list.AddUnique(7), 0);  // the first of several equal entries
  EXPECT_EQ(list.Count(), 5);
  EXPECT_EQ(list.AddUnique(9), 5);
  list.Sort();
  EXPECT_EQ(list.Values(), (std::vector<Integer>{-5, 7, 7, 7, 7, 9}));
  list.Fill(1);
  EXPECT_EQ(list.Count(), 6);
  EXPECT_TRUE(list.AreAllEqualTo(1));

  TZTIntegerList copy(list);
  copy.SetItems(0, 2);
  EXPECT_EQ(list[0], 1);
  list.InitWith(4, 0);
  EXPECT_EQ(list.Count(), 0);
  list.InitWith(4, -2);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_THROW(list.Items(0), platform::EListError);
  // The copy has six entries, so 7 lies beyond even the position after the last one.
  EXPECT_THROW(copy.Insert(7, 1), platform::EListError);
}

TEST(TZTColorList, AddUniqueIgnoresNoColour) {
  TZTColorList colors;
  colors.AddUnique(platform::clNone);
  EXPECT_EQ(colors.Count(), 0);
  colors.AddUnique(platform::clRed);
  colors.AddUnique(platform::clRed);
  // Stored as the system colour value itself, not resolved to a real colour.
  colors.AddUnique(platform::clWindowText);
  EXPECT_EQ(colors.Values(), (std::vector<Integer>{platform::clRed, platform::clWindowText}));
}

}  // namespace
}  // namespace zt
