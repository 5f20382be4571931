// Fragments of a list copied in the native format and pasted at other places, in the same editor
// and in a second one: the paste is one undo step, the first pasted paragraph continues the
// paragraph of the caret (a list marker that begins the fragment is left out there unless the
// caret's paragraph is empty), the last one goes on with what followed the caret, and undo gives
// back the document's native-format bytes exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/rtl/streams.h"
#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

std::string Native(TCustomZentrova& e) {
  platform::TMemoryStream stream;
  EXPECT_TRUE(e.SaveZTFToStream(stream, false));
  return std::string(static_cast<const char*>(stream.Memory()), static_cast<std::size_t>(stream.Size()));
}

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
    const std::string before = Native(target);
    const Integer groups = target.EditData().UndoList->Count();
    target.Paste();
    ASSERT_EQ(target.EditData().UndoList->Count(), groups + 1);
    EXPECT_EQ(target.EditData().UndoList->LastGroup()->UndoType, ztutInsert);
    const std::string after = Native(target);
    target.Undo();
    EXPECT_TRUE(Native(target) == before) << "undo gave " << Short(target.EditData());
    target.Redo();
    EXPECT_TRUE(Native(target) == after) << "redo gave " << Short(target.EditData());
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

}  // namespace
}  // namespace zt::edit_test
