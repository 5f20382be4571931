// The undo and redo lists: limits, group mode, empty groups, captions and kinds, the caret put
// back by undo and redo, and typing recorded one character at a time.
#include <gtest/gtest.h>

#include "editor/undo_items.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_error.h"
#include "layout/selection.h"
#include "tests/editor/editor_test_support.h"

namespace zt::edit_test {
namespace {

// Runs commands, typing, undo and redo against a small document of three items and checks what the
// two lists hold afterwards. Edits reach the undo list in two ways: TagCommand records a group
// through the fixture's Command, while Type changes the text itself and then reports it with
// AddTyping. Undo and Redo carry the recorded work from one list to the other, so the tests
// compare group counts, kinds and captions along with the tags, text and caret left in the
// document. Offsets count from 1, and the order of calls matters, since a group can take in later
// work only while it is still the last one.
class UndoListTest : public EditorFixture {
 protected:
  void SetUp() override {
    EditorFixture::SetUp();
    Doc().AddNL(u"alpha", 0, 0);
    Doc().AddNL(u"beta", 1, -1);
    Doc().AddNL(u"gamma", 0, 0);
  }
  // A command that tags item itemNo.
  void TagCommand(Integer itemNo, const std::u16string& tag, TZTUndoType type = ztutTag) {
    Command([&](TZTEditZTData& d) { d.Do_Tag(itemNo, tag, false); }, type);
  }
  // One character typed into item itemNo before character position offs, as typing records it.
  void Type(Integer itemNo, Integer offs, char16_t c) {
    TZTRawByteString text = Doc().GetItemTextR(itemNo);
    ItemTextInsert(UnicodeToRaw(std::u16string(1, c)), text, offs, Doc().GetItemOptions(itemNo));
    Doc().Items().Put(itemNo, text);
    // Put only stores the new text, so this call is what makes the change undoable. It gets the
    // offset the character was inserted at, not the caret position after it.
    Doc().UndoList->AddTyping(itemNo, offs, true);
  }
  std::string Text(Integer itemNo) { return Utf8(Doc().GetItemTextW(itemNo)); }
  // The caret in item terms, "item:offset".
  std::string Caret() {
    return std::to_string(Doc().GetCurItemNo()) + ":" + std::to_string(Doc().GetOffsetInCurItem());
  }
  void PutCaret(Integer itemNo, Integer offs) { DoSetSelectionBounds(Doc(), itemNo, offs, itemNo, offs); }
};

TEST_F(UndoListTest, LimitZeroRecordsNothing) {
  Doc().UndoList->Limit = 0;
  TagCommand(0, u"x");
  Type(2, 1, u'z');
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  // The limit stops the recording, not the edit: the tag is set although nothing can undo it.
  EXPECT_EQ(Doc().GetItemTag(0), u"x");
  // Undo runs twice because EXPECT_THROW checks only the type of the exception; the second call
  // catches it to compare the message.
  EXPECT_THROW(Undo(), EZentrovaError);
  try {
    Undo();
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Undo buffer is empty");
  }
}

TEST_F(UndoListTest, LimitOneKeepsOnlyTheLastCommand) {
  Doc().UndoList->Limit = 1;
  TagCommand(0, u"first");
  TagCommand(1, u"second");
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  Undo();
  EXPECT_EQ(Doc().GetItemTag(1), u"");
  // The group for "first" was dropped to make room, so its tag stays for good.
  EXPECT_EQ(Doc().GetItemTag(0), u"first");
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

TEST_F(UndoListTest, ALimitLoweredBelowTheGroupsTrimsTheOldestAtTheNextCommand) {
  for (const char16_t* tag : {u"a", u"b", u"c", u"d"}) TagCommand(0, tag);
  // Setting the limit trims nothing by itself. The next command drops a, b and c, which leaves d
  // and e; undoing both takes item 0 back to "c", the tag it had before d.
  Doc().UndoList->Limit = 2;
  TagCommand(1, u"e");
  ASSERT_EQ(Doc().UndoList->Count(), 2);
  Undo();
  Undo();
  EXPECT_EQ(Doc().GetItemTag(1), u"");
  EXPECT_EQ(Doc().GetItemTag(0), u"c");
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

TEST_F(UndoListTest, AtTheLimitAnEmptyLastGroupGoesWithTheOldest) {
  Doc().UndoList->Limit = 2;
  TagCommand(0, u"a");
  Doc().BeginUndoSequence(ztutPara, false);  // records nothing
  ASSERT_EQ(Doc().UndoList->Count(), 2);
  TagCommand(1, u"b");
  ASSERT_EQ(Doc().UndoList->Count(), 1);  // the oldest and the empty one went, one came
  // The group left is the one for "b". The change to item 0 lost its record with the oldest group,
  // so "a" outlives the undo.
  EXPECT_EQ(Doc().UndoList->CurrentUndoType(), ztutTag);
  Undo();
  EXPECT_EQ(Doc().GetItemTag(1), u"");
  EXPECT_EQ(Doc().GetItemTag(0), u"a");
}

TEST_F(UndoListTest, EmptyGroupsAreDroppedAndHandOnCaptionAndCaret) {
  Doc().BeginNamedUndoSequence(ztutCustom, u"Named", false);
  // Closing a sequence that recorded nothing removes its group, so the user never meets an undo
  // step without effect.
  Doc().EndUndoSequence();
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  Doc().BeginNamedUndoSequence(ztutCustom, u"Kept", false);
  // The group named "Kept" is still open and empty here. The tag command replaces it, taking over
  // its caption but keeping its own kind.
  TagCommand(0, u"t", ztutTag);
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  EXPECT_EQ(Doc().UndoList->CurrentUndoType(), ztutTag);
  EXPECT_EQ(Doc().UndoList->CurrentUndoCaption(), u"Kept");
  Doc().UndoList->BeginItem(ztutDelete, u"", 0, 0);
  // PopIfEmpty removes the group just begun, as it holds no items; the tag group below it stays.
  Doc().UndoList->PopIfEmpty();
  EXPECT_EQ(Doc().UndoList->Count(), 1);
}

TEST_F(UndoListTest, CaptionsAndKindsTravelBetweenTheLists) {
  Command([](TZTEditZTData& d) { d.Do_Tag(0, u"t", false); }, ztutTag);
  Doc().BeginNamedUndoSequence(ztutCustom, u"Rename", true);
  Doc().Do_Tag(1, u"u", false);
  Doc().EndUndoSequence();
  EXPECT_EQ(Doc().UndoList->CurrentUndoCaption(), u"Rename");
  Undo();
  // The group undone hands its kind and caption to the redo group, and the undo list now reports
  // the command before it.
  EXPECT_EQ(Doc().RedoList->CurrentUndoType(), ztutCustom);
  EXPECT_EQ(Doc().RedoList->CurrentUndoCaption(), u"Rename");
  EXPECT_EQ(Doc().UndoList->CurrentUndoType(), ztutTag);
  EXPECT_EQ(Doc().UndoList->CurrentUndoCaption(), u"");
  Redo();
  EXPECT_EQ(Doc().UndoList->CurrentUndoCaption(), u"Rename");
  // Redo used up the only redo group, and an empty list reports ztutNone.
  EXPECT_EQ(Doc().RedoList->CurrentUndoType(), ztutNone);
}

TEST_F(UndoListTest, GroupModeJoinsCommandsUntilItIsOff) {
  Doc().SetUndoGroupMode(true);
  Doc().SetUndoGroupMode(true);
  TagCommand(0, u"a");
  TagCommand(1, u"b");
  Doc().SetUndoGroupMode(false);  // still on: counted twice
  TagCommand(2, u"c");
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  Type(0, 1, u'x');  // a typing group of its own
  TagCommand(1, u"d");  // and a new group after it
  EXPECT_EQ(Doc().UndoList->Count(), 3);
  // The second call to switch off balances the two that switched on, so from here each command
  // opens its own group.
  Doc().SetUndoGroupMode(false);
  TagCommand(2, u"e");
  EXPECT_EQ(Doc().UndoList->Count(), 4);
  Doc().SetUndoGroupMode(false);  // unbalanced: below zero counts as off
  TagCommand(2, u"f");
  EXPECT_EQ(Doc().UndoList->Count(), 5);

  // Five undos match the five groups: f, e, d and the typed x go one by one, and the last undo
  // takes a, b and c together.
  Undo();
  Undo();
  Undo();
  Undo();
  Undo();
  EXPECT_EQ(Text(0), "alpha");
  for (Integer i = 0; i < 3; ++i) EXPECT_EQ(Doc().GetItemTag(i), u"");
}

TEST_F(UndoListTest, AddingToATypingGroupOrWithoutAGroupFails) {
  auto info = [] {
    // Each call builds a new item, because AddInfo receives it as a unique_ptr and the first one
    // cannot be passed again.
    auto i = std::make_unique<TZTUndoTagInfo>();
    i->Action = ztuTag;
    return i;
  };
  try {
    Doc().UndoList->AddInfo(info());
    FAIL();
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Can't modify empty undo list");
  }
  // Typing opens a group that accepts only typing, so the same call now fails with a different
  // message than on the empty list.
  Type(0, 1, u'x');
  try {
    Doc().UndoList->AddInfo(info());
    FAIL();
  } catch (const EZentrovaError& e) {
    EXPECT_STREQ(e.what(), "Incorrect adding into undo list");
  }
}

TEST_F(UndoListTest, TypingCoalescesAndUndoesOneCharacterAtATime) {
  Format();
  PutCaret(2, 1);
  Type(2, 1, u'a');
  Type(2, 2, u'b');
  Type(2, 3, u'c');
  ASSERT_EQ(Text(2), "abcgamma");
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  EXPECT_EQ(Doc().UndoList->CurrentUndoType(), ztutTyping);
  // Each undo takes the last character of the run and puts the caret where it had been inserted: c
  // at 3, b at 2, a at 1.
  const std::vector<std::string> carets = {"2:3", "2:2", "2:1"};
  const std::vector<std::string> texts = {"abgamma", "agamma", "gamma"};
  for (std::size_t k = 0; k < 3; ++k) {
    Undo();
    EXPECT_EQ(Text(2), texts[k]);
    EXPECT_EQ(Caret(), carets[k]);
  }
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  // Three undos still make one redo group, as undone characters join up just as typed ones do.
  ASSERT_EQ(Doc().RedoList->Count(), 1);
  auto* redo = dynamic_cast<TZTRedoTypingInfo*>(Doc().RedoList->LastGroup()->Infos(0));
  ASSERT_NE(redo, nullptr);
  // Characters are stored in the order they were undone, so redo has to take them from the end: a,
  // then b, then c.
  EXPECT_EQ(RawToUnicode(redo->s), u"cba");

  const std::vector<std::string> retyped = {"agamma", "abgamma", "abcgamma"};
  // Redo leaves the caret after the character it puts back, one further than undo does.
  const std::vector<std::string> redoCarets = {"2:2", "2:3", "2:4"};
  for (std::size_t k = 0; k < 3; ++k) {
    Redo();
    EXPECT_EQ(Text(2), retyped[k]);
    EXPECT_EQ(Caret(), redoCarets[k]);
  }
  EXPECT_EQ(Doc().RedoList->Count(), 0);
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  auto* typing = dynamic_cast<TZTUndoTypingInfo*>(Doc().UndoList->LastGroup()->Infos(0));
  ASSERT_NE(typing, nullptr);
  // The redone characters have merged into one typing record again, ready to be undone singly.
  EXPECT_EQ(typing->Length, 3);
}

TEST_F(UndoListTest, TypingSplitsWhereTheRunBreaks) {
  // "alpha" has five characters, so offset 6 is its end and 7 follows the character just typed.
  Type(0, 6, u'1');
  Type(0, 7, u'2');  // continues the run
  EXPECT_EQ(Doc().UndoList->Count(), 1);
  Type(0, 1, u'3');  // elsewhere in the item
  EXPECT_EQ(Doc().UndoList->Count(), 2);
  Type(2, 6, u'4');  // another item
  EXPECT_EQ(Doc().UndoList->Count(), 3);
  TagCommand(1, u"t");  // another command
  // Offset 7 does continue the 4 typed at 6, but the tag group now lies between them, so a fifth
  // group starts.
  Type(2, 7, u'5');
  EXPECT_EQ(Doc().UndoList->Count(), 5);
  // Back to the end of the first run with nothing opened in between: the same group.
  Doc().UndoList->Clear();
  Type(0, 1, u'a');
  Type(0, 2, u'b');
  Type(0, 3, u'c');
  EXPECT_EQ(Doc().UndoList->Count(), 1);
  // Clear forgets the records and leaves the text, so the new run goes in front of "3alpha12".
  EXPECT_EQ(Text(0), "abc3alpha12");
}

TEST_F(UndoListTest, UndoAndRedoPutTheCaretBack) {
  Format();
  PutCaret(1, 3);
  Command([](TZTEditZTData& d) { d.Do_InsertSubstring(1, 3, UnicodeToRaw(u"XY")); });
  Format();
  // The caret moves away first, so that finding it at 1:3 after the undo proves it was restored
  // and not merely left there.
  PutCaret(0, 1);
  Undo();
  EXPECT_EQ(Caret(), "1:3");  // where the command found it
  EXPECT_EQ(Text(1), "beta");
  PutCaret(2, 2);
  Redo();
  EXPECT_EQ(Caret(), "0:1");  // where the undo found it
  EXPECT_EQ(Text(1), "beXYta");
}

TEST_F(UndoListTest, ClearEmptiesBothListsAndTheCurrentStyles) {
  TagCommand(0, u"a");
  TagCommand(1, u"b");
  // Undoing one of the two commands leaves a group in each list, so Clear has both to empty.
  Undo();
  Doc().FCurTextStyleNo = 2;
  host->modified = true;
  Doc().Clear();
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  EXPECT_EQ(Doc().RedoList->Count(), 0);
  EXPECT_FALSE(host->modified);
  EXPECT_EQ(Doc().FCurTextStyleNo, 0);
  EXPECT_TRUE(Doc().State.Contains(ztstEditorUnformatted));
}

TEST_F(UndoListTest, WithReformattingLockedUndoLeavesTheLayoutToTheCaller) {
  Format();
  Command([](TZTEditZTData& d) { d.Do_InsertSubstring(1, 3, UnicodeToRaw(u"XYZ")); });
  Format();
  const Integer length = Doc().DrawItems[Doc().GetItem(1)->DrawItemNo]->Length;
  ASSERT_EQ(length, 7);
  // While the lock is held, undo changes the text but not the draw items. They keep the length 7
  // of "beXYZta" until the caller formats, so they must not be relied on before that.
  Doc().UndoList->LockRFR();
  Undo();
  Doc().UndoList->UnlockRFR();
  EXPECT_EQ(Text(1), "beta");
  EXPECT_EQ(Doc().DrawItems[Doc().GetItem(1)->DrawItemNo]->Length, 7);  // not laid out again
  Format();
  EXPECT_EQ(Doc().DrawItems[Doc().GetItem(1)->DrawItemNo]->Length, 4);
}

// An undo item that needs the document formatted before it and measures its item then.
class TMeasuringUndoItem : public TZTUndoItemNoInfo {
 public:
  // The item only borrows the pointer, so the variable must live until the undo has run.
  explicit TMeasuringUndoItem(Integer* width) : width_(width) {}
  bool RequiresFormattedDocBefore() override { return true; }
  void Undo(TZTEditZTData& ZTData) override { *width_ = ZTData.MinItemWidth(ItemNo); }

 private:
  Integer* width_;
};

TEST_F(UndoListTest, WidthsMeasuredWhileAGroupIsPerformedSurviveAFormattingInBetween) {
  Format();
  // A measured width cannot be negative, so -1 would show that the item was never performed.
  Integer width = -1;
  Doc().BeginUndoSequence(ztutCustom, false);
  Doc().UndoList->AddInfo(std::make_unique<TMeasuringUndoItem>(&width));
  Doc().Do_Tag(0, u"t", false);
  Undo();
  EXPECT_EQ(Doc().GetItemTag(0), u"");
  EXPECT_GT(width, 0);
  EXPECT_EQ(width, Doc().MinItemWidth(0));
}

}  // namespace
}  // namespace zt::edit_test
