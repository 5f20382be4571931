// A note's text replaced as a whole in an editor's document (as the page-layout editor's note
// editor saves it): one undo group that marks the document modified and is reported as a change.
#include <gtest/gtest.h>

#include <string>

#include "foundation/zt_memory_stream.h"
#include "model/items/note_items.h"
#include "model/standalone_document.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

class NoteTextUndo : public EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    Doc().AddNL(u"text", 0, 0);
    auto made = TZTFootnoteItemInfo::CreateEx(&Doc(), 0, 1, false);
    made->ParaNo = -1;
    note = made.get();
    note->Document()->AddNL(u"old note", 0, 0);
    Doc().AddItem(u"", std::move(made));
    Ready();
    edit->SetModified(false);
    edit->changes = 0;
  }
  std::string NoteText() { return Utf8(note->Document()->GetItemTextW(0)); }

  TZTFootnoteItemInfo* note = nullptr;
};

TEST_F(NoteTextUndo, ReplacingTheTextIsOneUndoableChange) {
  TZTStandaloneDocument replacement;
  replacement.AddNL(u"new note", 0, 0);
  TZTMemoryStream stream;
  ASSERT_TRUE(replacement.SaveZTFToStream(stream, false, platform::clNone, nullptr, nullptr, true));
  ASSERT_TRUE(note->ReplaceDocumentEd(&stream));
  EXPECT_EQ(NoteText(), "new note");
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(edit->changes, 1);
  EXPECT_EQ(UndoGroups(), std::vector<std::string>{std::to_string(ztutModifyItem) + "/"});
  edit->Undo();
  EXPECT_EQ(NoteText(), "old note");
  edit->Redo();
  EXPECT_EQ(NoteText(), "new note");
  edit->Undo();
  EXPECT_EQ(NoteText(), "old note");
}

}  // namespace
}  // namespace zt::edit_test
