/*
 * Checks the checkpoints a document keeps on its items, by direct cases and by a long random run
 * against a simple model. An item has one slot for a checkpoint, and the filled slots form a chain
 * through Next and Prev in item order. One more checkpoint may be pending: it stands outside the
 * chain, is counted and numbered after it, and goes to the next item added. Adding, removing,
 * detaching and attaching must keep the slots, the chain, the pending checkpoint and the count in
 * step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/zt_error.h"
#include "model/zt_data.h"
#include "platform/rtl/random.h"
#include "tests/model/zt_data_test_support.h"

namespace zt {
namespace {

using data_test::TTestData;

// Returns an empty string when nothing is thrown, so a missing error fails the comparison with the
// message. Other exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const EZentrovaError& e) {
    return e.what();
  }
  return {};
}

TEST(ZTDataCheckpoints, OnlyAnEndCheckpoint) {
  TTestData d;
  EXPECT_EQ(d.AddNamedCheckpointExTag(u"e", true, u"t"), 0);
  EXPECT_EQ(d.AddNamedCheckpointExTag(u"other", false, u""), 0);  // the pending one is kept
  TCheckpointData cp = d.GetFirstCheckpoint();
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->Name, u"e");
  EXPECT_EQ(d.GetLastCheckpoint(), cp);
  EXPECT_EQ(d.GetCheckpointNo(cp), 0);
  EXPECT_EQ(d.GetCheckpointItemNo(cp), -1);
  EXPECT_EQ(d.GetNextCheckpoint(cp), nullptr);
  EXPECT_EQ(d.CPCount(), 1);
  // The same object moves from the pending slot to the item, so cp stays valid and the count stays
  // 1.
  d.AddNLR("a", 0, 0);  // lands on the next item
  EXPECT_EQ(d.NotAddedCP(), nullptr);
  EXPECT_EQ(d.GetItemCheckpoint(0), cp);
  EXPECT_EQ(d.CPCount(), 1);
}

TEST(ZTDataCheckpoints, InsertedByItemPositionAndErrors) {
  TTestData d;
  for (int i = 0; i < 10; ++i) d.AddNLR("x", 0, 0);
  d.AddCheckpointToItem(2, u"", false, u"two");
  d.AddCheckpointToItem(9, u"", false, u"nine");
  d.AddCheckpointToItem(5, u"", false, u"five");
  d.AddNamedCheckpointExTag(u"end", false, u"");
  EXPECT_EQ(d.GetCheckpointByNo(1)->Name, u"five");
  // The pending checkpoint is not linked through Next, yet stepping past the last chained one
  // still reaches it, and stepping back from it returns to the chain.
  EXPECT_EQ(d.GetNextCheckpoint(d.LastCP())->Name, u"end");
  EXPECT_EQ(d.GetPrevCheckpoint(d.NotAddedCP())->Name, u"nine");
  // The search is strict: item 5 has a checkpoint of its own, but the one on item 2 is returned.
  EXPECT_EQ(d.GetCheckpointBefore(5)->Name, u"two");
  EXPECT_EQ(d.GetCheckpointBefore(2), nullptr);
  EXPECT_EQ(d.FindCheckpointByName(u"end"), d.NotAddedCP());
  // Three on items and one pending make four, numbered 0..3, so 4 is the first invalid number.
  EXPECT_EQ(ErrorOf([&] { d.GetCheckpointByNo(d.CPCount()); }), "Invalid checkpoint index - 4");
  EXPECT_EQ(ErrorOf([&] { d.AddCheckpointToItem(5, u"", false, u""); }), "Checkpoint already exists");
  EXPECT_EQ(ErrorOf([&] { d.GetNextCheckpoint(nullptr); }), "Parameter can't be NIL");
  TZTCPInfo stray;
  EXPECT_EQ(ErrorOf([&] { d.GetCheckpointNo(&stray); }), "Invalid checkpoint data");
  d.SetCheckpointInfo(7, u"g", u"seven", true);
  EXPECT_EQ(d.CPCount(), 5);
  // Item 7 already has a checkpoint now, so this call changes it in place and the count stays 5.
  d.SetCheckpointInfo(7, u"h", u"seven!", false);
  EXPECT_EQ(d.CPCount(), 5);
  EXPECT_EQ(d.FindCheckpointByTag(u"h")->Name, u"seven!");
}

// A random run of operations checked against a plain list of names per item.
TEST(ZTDataCheckpoints, ChainMatchesASimpleModel) {
  // A fixed seed repeats the same operations on each run, so a failing step can be reproduced.
  platform::RandSeed(20261212);
  TTestData d;
  std::vector<std::optional<std::u16string>> model;  // checkpoint name of each item
  std::optional<std::u16string> pending;
  int serial = 0;
  for (int step = 0; step < 3000; ++step) {
    const Integer n = d.ItemCount();
    const std::u16string name = u"c" + std::u16string(1, static_cast<char16_t>(u'a' + serial++ % 26));
    // Two of the seven cases add an item, while one deletes up to three, 1.5 on average, so the
    // document tends to grow slowly.
    switch (platform::Random(7)) {
      case 0:
      case 1:
        d.AddNLR("t", 0, platform::Random(2) ? -1 : 0);
        model.push_back(pending);
        pending.reset();
        break;
      case 2:
        d.AddNamedCheckpointExTag(name, false, u"");
        if (!pending) pending = name;
        break;
      case 3:
        if (n > 0) {
          const Integer i = platform::Random(n);
          if (model[i]) {
            EXPECT_EQ(ErrorOf([&] { d.AddCheckpointToItem(i, u"", false, name); }), "Checkpoint already exists");
          } else {
            d.AddCheckpointToItem(i, u"", false, name);
            model[i] = name;
          }
        }
        break;
      case 4:
        if (n > 0) {
          const Integer i = platform::Random(n);
          EXPECT_EQ(d.RemoveCheckpoint(i), model[i].has_value());
          model[i].reset();
        }
        break;
      case 5:
        if (n > 0) {
          // The range may run past the end and count may be 0. With 5 items, first 4 and count 3,
          // only item 4 goes, which the model copies by clipping to n.
          const Integer first = platform::Random(n), count = platform::Random(4);
          d.DeleteItems(first, count);
          model.erase(model.begin() + first, model.begin() + std::min<Integer>(n, first + count));
        }
        break;
      case 6:
        if (n > 0) {
          const Integer i = platform::Random(n);
          d.SetCheckpointInfo(i, u"", name, false);
          model[i] = name;
        }
        break;
    }
    // Invariants: the chain in item order, linked both ways, attached both ways, counted.
    ASSERT_EQ(d.ItemCount(), static_cast<Integer>(model.size()));
    std::vector<std::u16string> want;
    for (const auto& m : model)
      if (m) want.push_back(*m);
    std::vector<std::u16string> got;
    TZTCPInfo* prev = nullptr;
    // Starting at -1 lets item 0 pass. Requiring a strict rise catches wrong order and two entries
    // for one item, and also ends the walk if the chain loops.
    Integer lastIndex = -1;
    for (TZTCPInfo* cp = d.FirstCP(); cp; cp = cp->Next) {
      ASSERT_EQ(cp->Prev, prev);
      const Integer index = d.GetItemNo(cp->ItemInfo);
      ASSERT_GT(index, lastIndex);
      ASSERT_EQ(d.GetItem(index)->Checkpoint.get(), cp);
      lastIndex = index;
      got.push_back(cp->Name);
      prev = cp;
    }
    // prev is now the last node visited, or null for an empty chain, in which case LastCP must be
    // null too.
    ASSERT_EQ(d.LastCP(), prev);
    ASSERT_EQ(got, want) << "step " << step;
    ASSERT_EQ(d.NotAddedCP() != nullptr, pending.has_value());
    if (pending) {
      ASSERT_EQ(d.NotAddedCP()->Name, *pending);
    }
    ASSERT_EQ(d.CPCount(), static_cast<Integer>(want.size()) + (pending ? 1 : 0));
    // The highest number belongs to the pending checkpoint if there is one, so this round trip
    // covers both kinds.
    if (d.CPCount() > 0) {
      ASSERT_EQ(d.GetCheckpointNo(d.GetCheckpointByNo(d.CPCount() - 1)), d.CPCount() - 1);
    }
  }
}

TEST(ZTDataCheckpoints, DetachedAndAttachedByTheirSlot) {
  TTestData d;
  for (int i = 0; i < 6; ++i) d.AddNLR("x", 0, 0);
  d.AddCheckpointToItem(1, u"", false, u"one");
  d.AddCheckpointToItem(4, u"", false, u"four");
  d.AddNamedCheckpointExTag(u"end", false, u"");
  // Walks only the chain, while the count includes the pending checkpoint: "one 2" means one
  // chained and one pending.
  auto names = [&] {
    std::string out;
    for (TZTCPInfo* cp = d.FirstCP(); cp; cp = cp->Next) out += std::string(cp->Name.begin(), cp->Name.end()) + " ";
    return out + std::to_string(d.CPCount());
  };
  // Ownership passes to the caller, and the checkpoint loses its link to the item.
  std::unique_ptr<TZTCPInfo> four = d.DetachCheckpoint(4);
  ASSERT_TRUE(four);
  EXPECT_EQ(four->ItemInfo, nullptr);
  EXPECT_EQ(d.GetCheckpointInSlot(4), nullptr);
  EXPECT_EQ(names(), "one 2");
  EXPECT_EQ(d.DetachCheckpoint(4), nullptr);  // an empty slot
  // Attached elsewhere, it joins the chain at its item's place.
  d.AttachCheckpoint(0, four);
  // A successful attach takes the object out of the caller's pointer.
  EXPECT_FALSE(four);
  EXPECT_EQ(names(), "four one 3");
  EXPECT_EQ(d.GetCheckpointItemNo(d.FirstCP()), 0);
  // The pending slot is addressed as -1.
  std::unique_ptr<TZTCPInfo> end = d.DetachCheckpoint(-1);
  ASSERT_TRUE(end);
  EXPECT_EQ(d.NotAddedCP(), nullptr);
  EXPECT_EQ(d.CPCount(), 2);
  d.AttachCheckpoint(-1, end);
  EXPECT_EQ(d.NotAddedCP()->Name, u"end");
  EXPECT_EQ(d.GetLastCheckpoint()->Name, u"end");
  EXPECT_EQ(d.CPCount(), 3);
  // A taken slot refuses and leaves the checkpoint with the caller.
  auto extra = std::make_unique<TZTCPInfo>();
  // Item 1 still holds "one". The error must come before anything is moved, so extra keeps its
  // object and the chain is unchanged.
  EXPECT_EQ(ErrorOf([&] { d.AttachCheckpoint(1, extra); }), "Checkpoint error");
  EXPECT_TRUE(extra);
  EXPECT_EQ(names(), "four one 3");
}

}  // namespace
}  // namespace zt
