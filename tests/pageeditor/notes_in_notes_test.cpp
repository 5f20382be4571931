// Notes in the texts of notes in the page-layout editor: a note in a table of a note's text leaves
// the document's list of notes when the text it was in is replaced.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/items/note_items.h"
#include "tables/table_item.h"
#include "tests/model/note_test_support.h"
#include "tests/pageeditor/paginator_fixture.h"

namespace nmb::test {
namespace {

class NotesInNotesTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    edit->ViewProperty().SetZoomPercent(100);
  }

  // The words, notes and tables of doc: "|" before each paragraph, "#" for a note reference,
  // "F[...]" and "E[...]" for a footnote and an endnote with their texts, "T[...]" for a table
  // with its cells' (between "/").
  static std::string Tree(zt::TCustomZTData& doc) {
    std::string s;
    for (Integer i = 0; i < doc.ItemCount(); ++i) {
      zt::TCustomZTItemInfo* item = doc.GetItem(i);
      if (doc.IsParaStart(i)) s += "|";
      if (item->StyleNo >= 0) {
        s += Utf8(doc.GetItemTextW(i));
      } else if (item->StyleNo == zt::ztsnNoteReference) {
        s += "#";
      } else if (auto* note = dynamic_cast<zt::TCustomZTNoteItemInfo*>(item)) {
        s += (item->StyleNo == zt::ztsnEndnote ? "E[" : "F[") + Tree(*note->Document()) + "]";
      } else if (auto* table = dynamic_cast<zt::TZTTableItemInfo*>(item)) {
        std::string cells;
        zt::TCustomZTData::ForEachSubDocument(*table, [&](zt::TCustomZTData& cell) {
          cells += (cells.empty() ? "" : "/") + Tree(cell);
          return true;
        });
        s += "T[" + cells + "]";
      }
    }
    return s;
  }

  // The note editor on `note`, its caret at the end of the text.
  TZentrovaEdit* EditNoteAtItsEnd(zt::TCustomZTNoteItemInfo* note) {
    zt::TCustomZTData* data = nullptr;
    Integer itemNo = -1;
    if (!edit->GetNoteInfo(note, data, itemNo)) return nullptr;
    TZentrovaEdit* noteEditor = edit->StartEditNote(data, itemNo, false);
    if (!noteEditor) return nullptr;
    zt::TCustomZTData& text = *noteEditor->ZTData;
    const Integer last = text.ItemCount() - 1;
    noteEditor->SetSelectionBounds(last, text.GetOffsAfterItem(last), last, text.GetOffsAfterItem(last));
    return noteEditor;
  }
};

// A footnote whose text holds a table with a footnote in a cell: editing the text replaces it when
// the edit ends, and the old text's notes leave the document's list of notes with it, those in
// its table's cells too.
TEST_F(NotesInNotesTest, ANoteInATableInANotesTextLeavesTheListWithTheTextItWasIn) {
  edit->Clear();
  Lines(1);
  zt::TZTFootnoteItemInfo* note = Footnote(1);
  zt::TZTNoteData& text = *note->Document();
  auto table = std::make_unique<zt::TZTTableItemInfo>(1, 1, &text);
  table->ParaNo = 0;
  zt::TZTTableCellData& cell = *table->GetCells(0, 0);
  cell.Clear();
  cell.AddNL(u"cell", 0, 0);
  text.AddItem(u"", std::move(table));
  FootnoteIn(cell, u"inner");
  text.AddNL(u"end", 0, 0);
  main().AddNL(u" after", 0, -1);
  Paginate();
  ASSERT_EQ(doc().GetSeqList(false)->Count(), 2);
  const std::string tree = "|lineF[|note|T[|cellF[|inner]]|end] after";
  ASSERT_EQ(Tree(doc()), tree);
  TZentrovaEdit* noteEditor = EditNoteAtItsEnd(note);
  ASSERT_NE(noteEditor, nullptr);
  noteEditor->SelectAll();
  noteEditor->InsertText(u"replaced");
  ASSERT_TRUE(edit->ReturnToNote());
  EXPECT_EQ(Tree(doc()), "|lineF[|replaced] after");
  EXPECT_EQ(doc().GetSeqList(false)->Count(), 1);
  EXPECT_EQ(zt::note_test::StrayListEntries(doc()), 0);
  main().Undo();
  EXPECT_EQ(Tree(doc()), tree);
  EXPECT_EQ(doc().GetSeqList(false)->Count(), 2);
  EXPECT_EQ(zt::note_test::StrayListEntries(doc()), 0);
  main().Redo();
  EXPECT_EQ(doc().GetSeqList(false)->Count(), 1);
  EXPECT_EQ(zt::note_test::StrayListEntries(doc()), 0);
  Paginate();
}

}  // namespace
}  // namespace nmb::test
