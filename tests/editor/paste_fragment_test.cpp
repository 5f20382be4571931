// Fragments of a list copied in the native format and pasted at other places, in the same editor
// and in a second one: the paste is one undo step, the first pasted paragraph continues the
// paragraph of the caret (a list marker that begins the fragment is left out there unless the
// caret's paragraph is empty), the last one goes on with what followed the caret, and undo gives
// back the document's native-format bytes exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/items/note_items.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"

namespace zt::edit_test {
namespace {

class PasteFragment : public EditControlFixture {
 protected:
  // "intro", then "one" and "two" in the numbered list, typed: |"intro" |M +"one" |M +"two".
  void TypeListDocument(TTestEdit& e) {
    e.Log().passThrough = true;
    e.SetFocus();
    H().Pump();
    Type(u"intro");
    Press(platform::VK_RETURN);
    Type(u"one");
    Press(platform::VK_RETURN);
    Type(u"two");
    e.SetSelectionBounds(1, 0, 2, 4);
    e.ApplyListStyle(0, 0, 1, false);
  }
  // Pastes the clipboard into target at its caret; checks one undo group and the byte-exact undo
  // and redo.
  void PasteChecked(TTestEdit& target) {
    const std::string before = NativeBytes(target);
    const Integer groups = target.EditData().UndoList->Count();
    target.Paste();
    ASSERT_EQ(target.EditData().UndoList->Count(), groups + 1);
    EXPECT_EQ(target.EditData().UndoList->LastGroup()->UndoType, ztutInsert);
    const std::string after = NativeBytes(target);
    target.Undo();
    EXPECT_TRUE(NativeBytes(target) == before) << "undo gave " << Short(target.EditData());
    target.Redo();
    EXPECT_TRUE(NativeBytes(target) == after) << "redo gave " << Short(target.EditData());
  }
  std::unique_ptr<TTestEdit> SecondEditor() {
    auto second = std::make_unique<TTestEdit>();
    second->SetStyle(&style);
    second->SetParent(form.get());
    second->SetBounds(10, 320, 400, 150);
    second->HandleNeeded();
    second->Format();
    return second;
  }
};

TEST_F(PasteFragment, ListFragmentsPastedInTheSameEditor) {
  struct Case {
    const char* name;
    Integer s, so, e, eo;  // the copied selection
    Integer at, atOffs;    // the caret of the paste
    const char* doc;
    const char* caret;
  };
  const Case cases[] = {
      {"inside one to inside two, at the end of intro", 2, 2, 4, 3, 0, 6,
       R"(|"introne" |M +"tw" |M +"one" |M +"two")", "2:3"},
      {"from a marker into the next item, at the end of intro", 1, 0, 4, 3, 0, 6,
       R"(|"introone" |M +"tw" |M +"one" |M +"two")", "2:3"},
      {"whole list paragraphs, at the end of intro", 1, 0, 4, 4, 0, 6,
       R"(|"introone" |M +"two" |M +"one" |M +"two")", "2:4"},
      {"whole list paragraphs, at the start of intro", 1, 0, 4, 4, 0, 1,
       R"(|"one" |M +"twointro" |M +"one" |M +"two")", "2:4"},
      {"whole list paragraphs, inside intro", 1, 0, 4, 4, 0, 3, R"(|"inone" |M +"twotro" |M +"one" |M +"two")",
       "2:4"},
      {"inside one to inside two, inside one", 2, 2, 4, 3, 2, 3, R"(|"intro" |M +"onne" |M +"twe" |M +"two")",
       "4:3"},
      {"inside one to inside two, at the start of two", 2, 2, 4, 3, 4, 1,
       R"(|"intro" |M +"one" |M +"ne" |M +"twtwo")", "6:3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->Clear();
    Ready();
    TypeListDocument(*edit);
    ASSERT_EQ(Short(Doc()), R"(|"intro" |M +"one" |M +"two")");
    edit->SetSelectionBounds(c.s, c.so, c.e, c.eo);
    edit->CopyZTF();
    edit->SetSelectionBounds(c.at, c.atOffs, c.at, c.atOffs);
    PasteChecked(*edit);
    edit->Undo();
    edit->Redo();
    EXPECT_EQ(Short(Doc()), c.doc);
    EXPECT_EQ(Caret(), c.caret);
  }
}

TEST_F(PasteFragment, ListFragmentsPastedInASecondEditor) {
  Ready();
  TypeListDocument(*edit);
  std::unique_ptr<TTestEdit> second = SecondEditor();
  struct Case {
    Integer s, so, e, eo;
    bool typed;  // the second editor holds "intro", the caret at its end; else it is empty
    const char* doc;
  };
  const Case cases[] = {
      {2, 2, 4, 3, true, R"(|"introne" |M +"tw")"},
      {1, 0, 4, 4, true, R"(|"introone" |M +"two")"},
      {1, 0, 4, 4, false, R"(|M +"one" |M +"two")"},
      {1, 0, 4, 3, false, R"(|M +"one" |M +"tw")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.s) + ":" + std::to_string(c.so) + "-" + std::to_string(c.e) + ":" +
                 std::to_string(c.eo) + (c.typed ? " after intro" : " into the empty editor"));
    edit->SetSelectionBounds(c.s, c.so, c.e, c.eo);
    edit->CopyZTF();
    second->Clear();
    second->Format();
    if (c.typed) {
      second->InsertText(u"intro");
      second->ClearUndo();
    }
    PasteChecked(*second);
    EXPECT_EQ(Short(second->EditData()), c.doc);
  }
}

// The lines after a line break in the caret's paragraph go on with the last pasted paragraph, a
// right-to-left list paragraph here: they are laid out again in its direction.
TEST_F(PasteFragment, TheLinesAfterALineBreakTakeTheLastPastedParagraph) {
  edit->AddNL(u"intro", 0, 0);
  edit->AddNL(u"tail", 0, -1);
  Doc().GetItem(1)->SetSameAsPrev(false);
  Doc().GetItem(1)->SetBR(true);
  auto note = TZTFootnoteItemInfo::CreateEx(&Doc(), 0, 1, false);
  note->Document()->AddNL(u"note", 0, 0);
  edit->AddItem(u"", std::move(note));
  Doc().GetItem(2)->SetSameAsPrev(true);
  Marker(*edit);
  Doc().GetItem(3)->ParaNo = 2;
  edit->AddNL(u"item", 0, -1);
  Ready();
  ASSERT_EQ(Short(Doc()), R"(|"intro" /"tail" +O |Mp2 +"item"p2)");
  edit->SetSelectionBounds(0, 3, 4, 3);
  edit->CopyZTF();
  edit->SetSelectionBounds(0, 6, 0, 6);
  edit->Paste();
  EXPECT_EQ(Short(Doc()), R"(|"introtro" /"tail" +O |Mp2 +"it"p2 /"tail"p2 +Op2 |Mp2 +"item"p2)");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// A word wider than the editor made the document wide; a paste that splits it narrows it again.
TEST_F(PasteFragment, SplittingTheWidestWordNarrowsTheDocument) {
  edit->AddNL(std::u16string(60, u'a'), 0, 0);
  edit->AddNL(u"b c", 0, 0);
  Ready();
  const Integer wide = Doc().DocumentWidth;
  edit->SetSelectionBounds(1, 2, 1, 3);
  edit->CopyZTF();
  edit->SetSelectionBounds(0, 31, 0, 31);
  edit->Paste();
  EXPECT_EQ(Short(Doc()), "|\"" + std::string(30, 'a') + " " + std::string(30, 'a') + "\" |\"b c\"");
  EXPECT_LT(Doc().DocumentWidth, wide);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// A native-format stream that ends with a list marker gets an empty text item after it; the
// paste's undo takes that item out too.
TEST_F(PasteFragment, AStreamEndingInAListMarkerUndoesToTheBytes) {
  std::unique_ptr<TTestEdit> source = SecondEditor();
  source->Clear();
  source->AddNL(u"a", 0, 0);
  Marker(*source);
  platform::TMemoryStream stream;
  ASSERT_TRUE(source->SaveZTFToStream(stream, false));
  edit->AddNL(u"intro", 0, 0);
  edit->AddNL(u"", 0, 0);
  Ready();
  edit->SetSelectionBounds(1, 1, 1, 1);
  const std::string before = NativeBytes(*edit);
  stream.SetPosition(0);
  ASSERT_TRUE(edit->InsertZTFFromStreamEd(stream));
  EXPECT_EQ(Short(Doc()), R"(|"intro" |"a" |M +"")");
  EXPECT_EQ(UndoGroups().size(), 1u);
  edit->Undo();
  EXPECT_EQ(Short(Doc()), R"(|"intro" |"")");
  EXPECT_TRUE(NativeBytes(*edit) == before);
}

// The items of a paragraph share its style: the lines of the first pasted paragraph take the
// style of the caret's paragraph, which they continue, and the lines that followed the caret take
// the style of the last pasted paragraph.
TEST_F(PasteFragment, PastedLinesTakeTheStyleOfTheParagraphTheyJoin) {
  edit->AddNL(u"intro", 0, 0);
  edit->AddNL(u"tail", 0, -1);
  LineBreak(*edit);
  edit->AddNL(u"src", 0, 1);
  edit->AddNL(u"line", 0, -1);
  LineBreak(*edit);
  edit->AddNL(u"last", 0, 2);
  Ready();
  ASSERT_EQ(Short(Doc()), R"(|"intro" /"tail" |"src"p1 /"line"p1 |"last"p2)");
  edit->SetSelectionBounds(2, 2, 4, 3);
  edit->CopyZTF();
  edit->SetSelectionBounds(0, 6, 0, 6);
  const std::string before = NativeBytes(*edit);
  edit->Paste();
  EXPECT_EQ(Short(Doc()), R"(|"introrc" /"line" |"la"p2 /"tail"p2 |"src"p1 /"line"p1 |"last"p2)");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  edit->Undo();
  EXPECT_TRUE(NativeBytes(*edit) == before);
}

// A paste that ends in a break (a full-width item) in the middle of a paragraph of lines: what
// followed the caret starts a paragraph of its own after the break, and undo gives its lines
// back their paragraph's style, not the break's.
TEST_F(PasteFragment, UndoingAPasteEndingInABreakGivesTheLinesTheirStyleBack) {
  edit->AddNL(u"src", 0, 0);
  edit->AddBreak();
  edit->AddNL(u"alpha beta", 0, 2);
  edit->AddNL(u"line", 0, -1);
  LineBreak(*edit);
  Ready();
  ASSERT_EQ(Short(Doc()), R"(|"src" |B |"alpha beta"p2 /"line"p2)");
  edit->SetSelectionBounds(0, 1, 1, 1);
  edit->CopyZTF();
  edit->SetSelectionBounds(2, 7, 2, 7);
  const std::string before = NativeBytes(*edit);
  edit->Paste();
  EXPECT_EQ(Short(Doc()), R"(|"src" |B |"alpha src"p2 |B |"beta"p2 /"line"p2)");
  edit->Undo();
  EXPECT_EQ(Short(Doc()), R"(|"src" |B |"alpha beta"p2 /"line"p2)");
  EXPECT_TRUE(NativeBytes(*edit) == before);
}

// An item the native format does not carry (its class writes no record) is left out of the
// paste; the paragraph it opened is kept, an empty line in its place, and the line that went on
// from it stays in that paragraph.
TEST_F(PasteFragment, AParagraphOpenedByAnItemLeftOutKeepsItsLines) {
  edit->AddNL(u"one", 0, 0);
  edit->AddNL(u"two", 0, 0);
  auto object = std::make_unique<TPropItem>(&Doc());
  object->ParaNo = 2;
  edit->AddItem(u"", std::move(object));
  edit->AddNL(u"three", 0, -1);
  LineBreak(*edit);
  edit->AddNL(u"four", 0, 0);
  edit->AddNL(u"end", 0, 0);
  Ready();
  ASSERT_EQ(Short(Doc()), R"(|"one" |"two" |Op2 /"three"p2 |"four" |"end")");
  edit->SetSelectionBounds(0, 1, 4, 5);
  edit->CopyZTF();
  edit->SetSelectionBounds(5, 4, 5, 4);
  const std::string before = NativeBytes(*edit);
  edit->Paste();
  EXPECT_EQ(Short(Doc()), R"(|"one" |"two" |Op2 /"three"p2 |"four" |"endone" |"two" |""p2 /"three"p2 |"four")");
  edit->Undo();
  EXPECT_TRUE(NativeBytes(*edit) == before);
}

// Checkpoints in the pasted fragment join the document's chain once each, as undoable additions.
TEST_F(PasteFragment, PastedCheckpointsJoinTheChainOnce) {
  edit->AddNL(u"one", 0, 0);
  edit->AddNL(u"two", 1, -1);
  edit->AddNL(u"three", 0, 0);
  Checkpoint(*edit, 0, false);
  Checkpoint(*edit, 1, true);
  Ready();
  const std::vector<std::string> before = Dump(Doc());
  const std::string bytes = NativeBytes(*edit);
  edit->SetSelectionBounds(0, 1, 1, 4);
  edit->CopyZTF();
  edit->SetSelectionBounds(2, 3, 2, 3);
  edit->Paste();
  EXPECT_EQ(Short(Doc()), R"(|"one"cp +"two"s1cp! |"th" +"one"cp +"two"s1cp! +"ree")");
  EXPECT_EQ(Dump(Doc()).back(), "checkpoints: 0:c/ 1:c//persistent 3:c/ 4:c//persistent count=4");
  edit->Undo();
  EXPECT_EQ(Dump(Doc()), before);
  EXPECT_TRUE(NativeBytes(*edit) == bytes);
}

}  // namespace
}  // namespace zt::edit_test
