// List fragments of the sample document (app/Nimbara.ztf) copied in the native format and pasted
// into the same editor and into a second one: each paste is one undo step whose first pasted
// paragraph continues the caret's paragraph, and undo and redo give back the native-format bytes
// exactly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/text/item_text.h"
#include "tests/editor/edit_case_support.h"
#include "tests/support/source_paths.h"

namespace zt {
namespace {

// The text of the paragraph that holds itemNo, as the dump shows it.
std::string ParaText(TCustomZTData& doc, Integer itemNo) {
  std::string text;
  const Integer first = doc.GetFirstParaItem(itemNo);
  for (Integer i = first; i < doc.ItemCount() && (i == first || !doc.IsParaStart(i)); ++i)
    if (doc.GetItem(i)->StyleNo >= 0) text += edit_test::ItemTextForDump(*doc.GetItem(i));
  return text;
}

class PasteSampleFragment : public edit_test::EditControlFixture {
 protected:
  void SetUp() override {
    EditControlFixture::SetUp();
    edit->SetBounds(10, 10, 600, 450);
    ASSERT_TRUE(edit->LoadZTF(source_paths::SampleDocument()));
    Ready();
    // The numbered list "Build the document in memory" ... "Open it in the demo program".
    ASSERT_EQ(Doc().GetItemStyle(147), ztsnListMarker);
    ASSERT_EQ(ParaText(Doc(), 148).rfind("Build the document", 0), 0u);
    ASSERT_EQ(ParaText(Doc(), 152).rfind("Add paragraphs", 0), 0u);
  }
  Integer End(Integer itemNo) { return Doc().GetOffsAfterItem(itemNo); }
  // Pastes the clipboard at the end of the paragraph of itemNo in target: one undo step, the
  // paragraph goes on with `first`, undo and redo byte-exact.
  void PasteAtParagraphEnd(TCustomZentrovaEdit& target, Integer itemNo, const std::string& first) {
    TZTEditZTData& doc = target.EditData();
    Integer last = itemNo;
    while (last + 1 < doc.ItemCount() && !doc.IsParaStart(last + 1)) ++last;
    target.SetSelectionBounds(last, doc.GetOffsAfterItem(last), last, doc.GetOffsAfterItem(last));
    const std::string text = ParaText(doc, itemNo);
    const std::string before = edit_test::NativeBytes(target);
    const Integer groups = doc.UndoList->Count();
    target.Paste();
    ASSERT_EQ(doc.UndoList->Count(), groups + 1);
    EXPECT_EQ(ParaText(doc, itemNo), text + first);
    const std::string after = edit_test::NativeBytes(target);
    target.Undo();
    EXPECT_TRUE(edit_test::NativeBytes(target) == before);
    target.Redo();
    EXPECT_TRUE(edit_test::NativeBytes(target) == after);
    target.Undo();
  }
};

TEST_F(PasteSampleFragment, IntoTheSameEditor) {
  struct Case {
    const char* name;
    Integer s, so, e, eo;  // the copied selection
    Integer at;            // pasted at the end of this item's paragraph
    const char* first;     // what that paragraph goes on with
  };
  const Integer end = End(152);
  const Case cases[] = {
      {"inside one item to inside the next but one", 148, 7, 150, 7, 127, "the document in memory"},
      {"from a marker into the next item", 147, 0, 149, 4, 146, "Build the document in memory"},
      {"whole list paragraphs", 147, 0, 152, end, 235, "Build the document in memory"},
      {"whole list paragraphs after a list item", 147, 0, 152, end, 169, "Build the document in memory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    edit->SetSelectionBounds(c.s, c.so, c.e, c.eo);
    edit->CopyZTF();
    PasteAtParagraphEnd(*edit, c.at, c.first);
  }
}

TEST_F(PasteSampleFragment, IntoASecondEditor) {
  auto second = std::make_unique<edit_test::TTestEdit>();
  second->SetStyle(&style);
  second->SetParent(form.get());
  second->SetBounds(10, 320, 400, 150);
  second->HandleNeeded();
  second->Format();
  second->InsertText(u"intro");
  second->ClearUndo();
  edit->SetSelectionBounds(147, 0, 152, End(152));
  edit->CopyZTF();
  PasteAtParagraphEnd(*second, 0, "Build the document in memory");
}

}  // namespace
}  // namespace zt
