// Failures injected while the document changes: a primitive that fails leaves neither a change
// nor an undo item, and a group whose undo fails half way leaves the document and both lists in
// agreement, so that finishing the undo later and redoing still give the right documents.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "editor/undo_items.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "tests/editor/editor_test_support.h"

namespace zt::edit_test {
namespace {

// Holds five items that the tests address by number: 0 one, 1 two with a checkpoint, 2 three, 3 a
// property box, 4 four. A test calls Arm and makes a change, and the handler throws out of the
// item notification that matches, as if the change had failed midway.
class UndoFailureTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Doc().AddNL(u"one", 0, 0);
    Doc().AddNL(u"two", 1, -1);
    Doc().AddCheckpointToItem(1, u"", false, u"cp");
    Doc().AddNL(u"three", 0, 0);
    auto box = std::make_unique<TPropItem>(&Doc());
    box->ParaNo = -1;
    Doc().AddItem(u"", std::move(box));
    Doc().AddNL(u"four", 0, 0);
    host->OnItemAction = [this](TCustomZentrova*, TZTItemAction action, TCustomZTItemInfo* item,
                                TZTRawByteString&, TCustomZTData*) {
      // The counter stands last in the chain, so only notifications that match action and item use
      // it up. With skip 1 the first match sees 1, passes and leaves 0; the second sees 0 and goes
      // on to throw.
      if (!armed || action != failOn || (failItem && item != failItem) || failAfter-- > 0) return;
      // Disarmed before the throw, so that notifications sent while the failed change is being
      // taken back cannot throw again.
      Disarm();  // once
      throw std::runtime_error("injected");
    };
  }

 public:
  // The next notification `action` (about `item` when given) after `skip` others raises.
  void Arm(TZTItemAction action, TCustomZTItemInfo* item = nullptr, int skip = 0) {
    armed = true;
    failOn = action;
    failItem = item;
    failAfter = skip;
  }
  void Disarm() { armed = false; }

 protected:
  bool armed = false;
  TZTItemAction failOn = ztiaInserting;
  TCustomZTItemInfo* failItem = nullptr;
  int failAfter = 0;
};

// A change and the way to make it fail. arm runs once the undo group is open, right before apply;
// apply must let the exception out, since the test expects one.
struct FailingPrimitive {
  const char* name;
  std::function<void(UndoFailureTest&)> arm;
  std::function<void(TZTEditZTData&)> apply;
};

class FailingPrimitiveTest : public UndoFailureTest, public ::testing::WithParamInterface<FailingPrimitive> {};

// The armed rows throw out of a notification; the two property rows arm nothing and fail through
// their value. Rows with a skip of 1 fail after one item has been handled, so they show that the
// finished part is taken back as well.
const FailingPrimitive kFailing[] = {
    {"DeleteSubstringWhenTheTextChanges", [](UndoFailureTest& t) { t.Arm(ztiaTextModifying); },
     [](TZTEditZTData& d) { d.Do_DeleteSubstring(0, 1, 2); }},
    {"DeleteItemWhenItMovesToTheUndoList", [](UndoFailureTest& t) { t.Arm(ztiaMovingToUndoList); },
     [](TZTEditZTData& d) { bool fr; d.Do_DeleteItem(1, fr); }},
    {"DeleteItemsAtTheSecondItem", [](UndoFailureTest& t) { t.Arm(ztiaMovingToUndoList, nullptr, 1); },
     [](TZTEditZTData& d) { bool fr; d.Do_DeleteItems(0, 3, fr); }},
    {"InsertItemWhenInserted", [](UndoFailureTest& t) { t.Arm(ztiaInserted); },
     [](TZTEditZTData& d) {
       auto item = d.CreateTextItem(u"", 0, 0, false, false);
       item->Checkpoint = std::make_unique<TZTCPInfo>();
       TZTRawByteString s = UnicodeToRaw(u"new");
       bool fr;
       try {
         // The call gets a reference to the owning pointer. If it throws, ownership must not have
         // passed, or the caller would lose the item or its checkpoint; the handler checks this
         // and rethrows for the test.
         d.Do_InsertItem(1, s, item, false, fr);
       } catch (...) {
         EXPECT_TRUE(item && item->Checkpoint) << "the item and its checkpoint stay with the caller";
         throw;
       }
     }},
    {"InsertItemsAtTheSecondItem", [](UndoFailureTest& t) { t.Arm(ztiaInserted, nullptr, 1); },
     [](TZTEditZTData& d) {
       TZTItemList sl;
       sl.AddObject(UnicodeToRaw(u"b"), d.CreateTextItem(u"", 0, 0, true, false).release());
       sl.AddObject(UnicodeToRaw(u"a"), d.CreateTextItem(u"", 0, 0, false, false).release());
       bool fr;
       try {
         d.Do_InsertItems(2, sl, false, fr);
       } catch (...) {
         EXPECT_EQ(sl.Count(), 2);
         // After a failure the released items are still the caller's, so they are deleted here.
         for (Integer i = 0; i < sl.Count(); ++i) delete sl.GetObject(i);
         throw;
       }
     }},
    {"JoinWhenTheSecondItemLeaves", [](UndoFailureTest& t) { t.Arm(ztiaMovingToUndoList); },
     [](TZTEditZTData& d) { d.Do_Concate(0); }},
    {"ReplaceItemWhenInserted", [](UndoFailureTest& t) { t.Arm(ztiaInserted); },
     [](TZTEditZTData& d) {
       std::unique_ptr<TCustomZTItemInfo> item = d.CreateTextItem(u"", 0, 1, false, false);
       d.Do_ReplaceItem(1, item);
     }},
    {"PropertyWithABadValue", [](UndoFailureTest&) {},
     [](TZTEditZTData& d) {
       d.Do_ModifyItemIntProperty(3, nullptr, "BoxWidth", -5, true, true, TZTUndoModifyItemIntProperty::StaticClass());
     }},
    {"PropertiesWithABadValue", [](UndoFailureTest&) {},
     [](TZTEditZTData& d) {
       d.Do_ModifyItemIntProperties(3, nullptr, {{"BoxWidth", -5}, {"BoxHeight", 77}}, true, true,
                                    TZTUndoModifyItemIntProperties::StaticClass());
     }},
};

TEST_P(FailingPrimitiveTest, NeitherChangesNorRecords) {
  const FailingPrimitive& c = GetParam();
  const std::vector<std::string> before = Dump(Doc());
  // The open group gives a failing change somewhere to record itself; afterwards the list must
  // hold this one group with no entries in it.
  Doc().BeginUndoSequence(ztutCustom, false);
  c.arm(*this);
  EXPECT_ANY_THROW(c.apply(Doc()));
  Disarm();
  EXPECT_EQ(Dump(Doc()), before);
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  EXPECT_EQ(Doc().UndoList->LastGroup()->Count(), 0);
  auto* box = dynamic_cast<TPropItem*>(Doc().GetItem(3));
  EXPECT_EQ(box->before, box->after);
}

INSTANTIATE_TEST_SUITE_P(Injected, FailingPrimitiveTest, ::testing::ValuesIn(kFailing),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UndoFailureTest, AWrongPropertyNameOrKindIsAnError) {
  const std::vector<std::string> before = Dump(Doc());
  Doc().BeginUndoSequence(ztutModifyItem, false);
  const auto& intClass = TZTUndoModifyItemIntProperty::StaticClass();
  EXPECT_THROW(Doc().Do_ModifyItemIntProperty(3, nullptr, "NoSuch", 1, false, false, intClass), EZentrovaError);
  EXPECT_THROW(Doc().Do_ModifyItemIntProperty(3, nullptr, "Caption", 1, false, false, intClass), EZentrovaError);
  EXPECT_THROW(Doc().Do_ModifyItemStrProperty(3, nullptr, "BoxWidth", u"1", TZTUndoModifyItemStrProperty::StaticClass()),
               EZentrovaError);
  // The first pair is good and the second is not. The width must stay as it was, so a bad name in
  // the list leaves the whole list unapplied.
  EXPECT_THROW(Doc().Do_ModifyItemIntProperties(3, nullptr, {{"BoxWidth", 5}, {"Nope", 1}}, false, false,
                                                TZTUndoModifyItemIntProperties::StaticClass()),
               EZentrovaError);
  // A text item publishes none of them.
  EXPECT_THROW(Doc().Do_ModifyItemIntProperty(0, nullptr, "BoxWidth", 1, false, false, intClass), EZentrovaError);
  EXPECT_EQ(Dump(Doc()), before);
  EXPECT_EQ(Doc().UndoList->LastGroup()->Count(), 0);
  // Unchanged values record nothing.
  EXPECT_EQ(Doc().Do_ModifyItemIntProperty(3, nullptr, "BoxWidth", 20, false, false, intClass), nullptr);
  EXPECT_EQ(Doc().Do_ModifyItemIntProperties(3, nullptr, {{"BoxWidth", 20}, {"BoxHeight", 10}}, false, false,
                                             TZTUndoModifyItemIntProperties::StaticClass()),
            nullptr);
  EXPECT_EQ(Doc().UndoList->LastGroup()->Count(), 0);
}

TEST_F(UndoFailureTest, PrimitiveErrorsOfTheirOwn) {
  Doc().BeginUndoSequence(ztutCustom, false);
  auto cp = std::make_unique<TZTCPInfo>();
  EXPECT_THROW(Doc().Do_AddCP(1, cp), EZentrovaError);  // the slot is taken
  EXPECT_TRUE(cp);
  EXPECT_THROW(Doc().Do_DeleteCP(0), EZentrovaError);  // no checkpoint there
  try {
    Doc().Do_InsertSubstring(3, 1, "x");  // not a text item
    FAIL();
  } catch (const EZentrovaError&) {
    // This handler stands first so that an EZentrovaError cannot be caught by the broader one
    // below and be judged by its message alone.
    FAIL() << "not the family's class";
  } catch (const platform::Exception& e) {
    EXPECT_STREQ(e.what(), "Undo error");
  }
  EXPECT_THROW(Doc().Do_InsertSubstring(0, 1, "odd"), EZentrovaError);  // an odd UTF-16 byte count
  EXPECT_EQ(Doc().UndoList->LastGroup()->Count(), 0);
}

// A command of four changes; undoing it fails at the third of them (the second undone).
class GroupUndoFailureTest : public UndoFailureTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GroupUndoFailureTest, TheListsStillDescribeTheDocument) {
  const bool formatted = GetParam();
  if (formatted) Format();
  const std::vector<std::string> original = Dump(Doc());
  // Undo takes these from last to first: the tag of item 0, the deletion in item 4, the tag of
  // item 2, the insertion in item 0.
  Command([](TZTEditZTData& d) {
    d.Do_InsertSubstring(0, 1, UnicodeToRaw(u">"));
    d.Do_Tag(2, u"tagged", false);
    d.Do_DeleteSubstring(4, 2, 2);
    d.Do_Tag(0, u"t0", false);
  });
  if (formatted) Format();
  const std::vector<std::string> changed = Dump(Doc());

  // Putting the deleted text back into item 4 is the second step of the undo, so one change is
  // already undone when this throws.
  Arm(ztiaTextModifying, Doc().GetItem(4));
  EXPECT_ANY_THROW(Undo());
  Disarm();
  // Half way: the tag of item 0 is undone, item 4 still lacks its characters.
  const std::vector<std::string> halfway = Dump(Doc());
  EXPECT_EQ(Doc().GetItemTag(0), u"");
  EXPECT_EQ(Utf8(Doc().GetItemTextW(4)), "fr");
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  // The one command is now split over both lists: three changes still to undo, one to redo.
  EXPECT_EQ(Doc().UndoList->LastGroup()->Count(), 3);
  ASSERT_EQ(Doc().RedoList->Count(), 1);
  EXPECT_EQ(Doc().RedoList->LastGroup()->Count(), 1);
  if (formatted) {
    const Integer pieces = Doc().DrawItems.Count();
    Format();
    EXPECT_EQ(Doc().DrawItems.Count(), pieces) << "the layout was laid out again after the failure";
  }

  Undo();  // the rest
  EXPECT_EQ(Dump(Doc()), original);
  // The redo list now holds two groups. The first brings back the three changes undone last, which
  // gives the halfway document; the second adds the tag of item 0.
  Redo();
  EXPECT_EQ(Dump(Doc()), halfway);
  Redo();
  EXPECT_EQ(Dump(Doc()), changed);
  Undo();
  EXPECT_EQ(Dump(Doc()), halfway);
  Undo();
  EXPECT_EQ(Dump(Doc()), original);
}

INSTANTIATE_TEST_SUITE_P(Layout, GroupUndoFailureTest, ::testing::Bool());

TEST_F(UndoFailureTest, AFailingTypingStepKeepsBothLists) {
  // The typed letter is made by hand: x goes into the text of item 2, then AddTyping records one
  // character at offset 1 of it.
  TZTRawByteString text = Doc().GetItemTextR(2);
  ItemTextInsert(UnicodeToRaw(u"x"), text, 1, Doc().GetItemOptions(2));
  Doc().Items().Put(2, text);
  Doc().UndoList->AddTyping(2, 1, true);
  // An odd text makes taking the character back fail before anything changes.
  Doc().Items().Put(2, text + "!");
  // The step must fail before it shortens the typing record or fills the redo list; both are
  // checked below.
  EXPECT_THROW(Undo(), EZentrovaError);
  auto* typing = dynamic_cast<TZTUndoTypingInfo*>(Doc().UndoList->LastGroup()->Infos(0));
  ASSERT_NE(typing, nullptr);
  EXPECT_EQ(typing->Length, 1);
  EXPECT_EQ(Doc().RedoList->Count(), 0);
  // With the whole text back in place the same record can still be undone, which shows that the
  // failure did not use it up.
  Doc().Items().Put(2, text);
  Undo();
  EXPECT_EQ(Utf8(Doc().GetItemTextW(2)), "three");
}

}  // namespace
}  // namespace zt::edit_test
