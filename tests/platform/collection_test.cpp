// Collections: items made from the item class, positions, IDs, update counting, copying.
#include "platform/classes/collection.h"

#include <gtest/gtest.h>

#include "platform/rtl/exceptions.h"
#include "tests/platform/component_test_classes.h"

namespace platform::classes_test {
namespace {

// Checks how a collection orders, numbers, moves, copies and names its items. TCountingCollection
// overrides the two hooks of TCollection: Update counts the calls and keeps the item last passed,
// Notify logs each event as text, so a test can compare a whole sequence at once. Sub and Texts
// cast items without checking, so use them only on collections made for TTestSubItem.
class TCountingCollection : public TCollection {
 public:
  TCountingCollection() : TCollection(TTestSubItem::StaticClassInfo()) {}
  int updates = 0;
  TCollectionItem* lastItem = nullptr;
  std::vector<std::string> notes;

 protected:
  void Update(TCollectionItem* item) override {
    ++updates;
    lastItem = item;
  }
  void Notify(TCollectionItem* item, TCollectionNotification action) override {
    // Writes the ID and one letter, so deleting item 0 logs "0d" and then "0x". The ID must still
    // be readable at both notices.
    notes.push_back(std::to_string(item->ID()) + (action == cnAdded ? "+" : action == cnDeleting ? "d" : "x"));
  }
};

TTestSubItem* Sub(TCollection& c, Integer i) { return static_cast<TTestSubItem*>(c.Items(i)); }

std::string Texts(TCollection& c) {
  std::string s;
  for (Integer i = 0; i < c.Count(); ++i) s += Sub(c, i)->text;
  return s;
}

TEST(Collection, AddInsertDeleteKeepPositionsAndIds) {
  TCountingCollection c;
  Sub(c, c.Add()->Index())->text = "a";
  static_cast<TTestSubItem*>(c.Add())->text = "c";
  static_cast<TTestSubItem*>(c.Insert(1))->text = "b";
  EXPECT_EQ(Texts(c), "abc");
  EXPECT_EQ(Sub(c, 1)->ID(), 2);  // IDs count up and stay with the item
  EXPECT_EQ(Sub(c, 2)->Index(), 2);
  // The item with ID 1 is "c", which the insert pushed from position 1 to 2.
  EXPECT_EQ(c.FindItemID(1), c.Items(2));
  EXPECT_EQ(c.FindItemID(7), nullptr);
  // Drops the notes of the three additions, so only those of the delete are compared.
  c.notes.clear();
  c.Delete(0);
  EXPECT_EQ(Texts(c), "bc");
  EXPECT_EQ(c.notes, (std::vector<std::string>{"0d", "0x"}));
  delete c.Items(0);  // freeing an item takes it out
  EXPECT_EQ(Texts(c), "c");
  EXPECT_THROW(c.Items(1), EListError);
  EXPECT_THROW(c.Insert(3), EListError);
  c.Clear();
  EXPECT_EQ(c.Count(), 0);
  c.Add();
  EXPECT_EQ(c.Items(0)->ID(), 3);  // IDs are not reused
}

TEST(Collection, SettingIndexMovesTheItem) {
  TCountingCollection c;
  for (const char* t : {"a", "b", "c", "d"}) static_cast<TTestSubItem*>(c.Add())->text = t;
  // The target index counts after the item is taken out: "abcd" without a is "bcd", and position 2
  // there gives "bcad".
  Sub(c, 0)->SetIndex(2);
  EXPECT_EQ(Texts(c), "bcad");
  Sub(c, 3)->SetIndex(0);
  EXPECT_EQ(Texts(c), "dbca");
  Sub(c, 1)->SetIndex(9);  // out of range: stays
  EXPECT_EQ(Texts(c), "dbca");
  EXPECT_EQ(c.lastItem, nullptr);  // a move changes every index
}

TEST(Collection, UpdatesWaitForEndUpdate) {
  TCountingCollection c;
  c.BeginUpdate();
  c.Add();
  c.Add();
  c.Delete(0);
  EXPECT_EQ(c.updates, 0);
  c.EndUpdate();
  // Three changes inside the pair are reported as one call; outside it, the next Add reports at
  // once.
  EXPECT_EQ(c.updates, 1);
  c.Add();
  EXPECT_EQ(c.updates, 2);
}

TEST(Collection, AssignCopiesItemsDeeply) {
  TCollection source(TTestItem::StaticClassInfo());
  auto* item = static_cast<TTestItem*>(source.Add());
  item->caption = "one";
  static_cast<TTestSubItem*>(item->sub.Add())->text = "inner";
  TCollection target(TTestItem::StaticClassInfo());
  // The two items put here first must go, since Assign replaces the content and does not append to
  // it.
  target.Add();
  target.Add();
  target.Assign(source);
  ASSERT_EQ(target.Count(), 1);
  auto* copy = static_cast<TTestItem*>(target.Items(0));
  EXPECT_EQ(copy->caption, "one");
  ASSERT_EQ(copy->sub.Count(), 1);
  EXPECT_EQ(static_cast<TTestSubItem*>(copy->sub.Items(0))->text, "inner");
  // Equal text but another address: the inner item was copied, not shared.
  EXPECT_NE(copy->sub.Items(0), item->sub.Items(0));
  // Something that is not a collection.
  TTestBorder border;
  EXPECT_THROW(target.Assign(border), EConvertError);
}

TEST(Collection, ItemsMoveBetweenCollectionsOfTheirClass) {
  TCollection a(TTestSubItem::StaticClassInfo());
  TCollection b(TTestSubItem::StaticClassInfo());
  TCollectionItem* item = a.Add();
  item->SetCollection(&b);
  EXPECT_EQ(a.Count(), 0);
  EXPECT_EQ(b.Count(), 1);
  EXPECT_EQ(item->Collection(), &b);
  TCollection other(TTestItem::StaticClassInfo());
  // A loose item belongs to no collection yet; its class alone makes AddItem refuse it, as other
  // holds TTestItem.
  TTestSubItem loose;
  EXPECT_THROW(other.AddItem(&loose), std::exception);
  EXPECT_THROW(TCollection{TTestBorder::StaticClassInfo()}, std::exception);  // not an item class
}

TEST(Collection, NamePathsFollowTheOwner) {
  RegisterTestClasses();
  TTestComponent c;
  c.SetName("Form1");
  c.items.Add();
  auto* item = static_cast<TTestItem*>(c.items.Add());
  EXPECT_EQ(c.items.GetNamePath(), "Form1.Items");
  // The number in brackets is the position, so the second item added shows as [1].
  EXPECT_EQ(item->GetNamePath(), "Form1.Items[1]");
  EXPECT_EQ(item->sub.GetNamePath(), "Form1.Items[1].Sub");
  EXPECT_EQ(item->GetDisplayName(), "TTestItem");
}

}  // namespace
}  // namespace platform::classes_test
