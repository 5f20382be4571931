// Notes in the texts of notes, made as a user makes them in the page-layout editor: a note
// inserted while a footnote's or an endnote's text is edited, and a note holding one pasted into
// a note's text. The native format keeps them, and so does RTF: the document saved and loaded
// back holds every note in its own note, of its kind, with every word.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interchange/document_interchange.h"
#include "model/items/note_items.h"
#include "tables/table_item.h"
#include "tests/model/note_test_support.h"
#include "tests/pageeditor/paginator_fixture.h"
#include "tests/support/temp_dir.h"

namespace nmb::test {
namespace {

class NotesInNotesTest : public PaginatorTest {
 protected:
  void SetUp() override {
    PaginatorTest::SetUp();
    zt::InstallDocumentInterchange();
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

  // A note of `kind` ('F' or 'E') whose text is "inner", made for the editor's document.
  static std::unique_ptr<zt::TCustomZTItemInfo> NewNote(TZentrovaEdit& editor, char kind) {
    std::unique_ptr<zt::TCustomZTNoteItemInfo> note;
    if (kind == 'E')
      note = zt::TZTEndnoteItemInfo::CreateEx(editor.ZTData, 0, 0, false);
    else
      note = zt::TZTFootnoteItemInfo::CreateEx(editor.ZTData, 0, 0, false);
    note->Document()->AddNL(u"inner", 0, 0);
    return note;
  }

  // The document saved in the native format and as RTF, each loaded back into the page-layout
  // editor as a user loads a file: the same words and notes come back.
  void ExpectFilesKeep(const std::string& tree) {
    zt_test::TempDir dir;
    ASSERT_TRUE(main().SaveZTF(dir.File("notes.ztf"), false));
    ASSERT_TRUE(main().SaveRTF(dir.File("notes.rtf"), false));
    edit->Clear();
    ASSERT_TRUE(edit->LoadZTF(dir.File("notes.ztf")));
    EXPECT_EQ(Tree(doc()), tree) << "native format";
    edit->Clear();
    ASSERT_TRUE(edit->LoadRTF(dir.File("notes.rtf")));
    main().Format();
    EXPECT_EQ(Tree(doc()), tree) << "RTF";
  }
};

// Each kind of note inserted in the text of each kind while it is edited.
TEST_F(NotesInNotesTest, ANoteInsertedInANotesTextIsKeptInFiles) {
  for (const char outer : {'F', 'E'}) {
    for (const char inner : {'F', 'E'}) {
      SCOPED_TRACE(std::string(1, outer) + " holding " + inner);
      edit->Clear();
      Lines(1);
      zt::TCustomZTNoteItemInfo* note = nullptr;
      if (outer == 'E')
        note = Endnote(1);
      else
        note = Footnote(1);
      main().AddNL(u" after", 0, -1);
      Paginate();
      TZentrovaEdit* noteEditor = EditNoteAtItsEnd(note);
      ASSERT_NE(noteEditor, nullptr);
      ASSERT_TRUE(noteEditor->InsertItem(u"", NewNote(*noteEditor, inner)));
      noteEditor->InsertText(u" more");
      ASSERT_TRUE(edit->ReturnToNote());
      const std::string tree =
          std::string("|line") + outer + "[|note" + inner + "[|inner] more] after";
      ASSERT_EQ(Tree(doc()), tree);
      ExpectFilesKeep(tree);
    }
  }
}

// A note holding a note, copied and pasted into a note's text, nests three deep; pasted again
// into that text, four.
TEST_F(NotesInNotesTest, ANoteHoldingANotePastedIntoANotesTextIsKeptInFiles) {
  edit->Clear();
  Lines(1);
  zt::TZTEndnoteItemInfo* note = Endnote(1);
  main().AddNL(u" after", 0, -1);
  Paginate();
  TZentrovaEdit* noteEditor = EditNoteAtItsEnd(note);
  ASSERT_NE(noteEditor, nullptr);
  ASSERT_TRUE(noteEditor->InsertItem(u"", NewNote(*noteEditor, 'F')));
  ASSERT_TRUE(edit->ReturnToNote());
  std::string tree = "|lineE[|noteF[|inner]] after";
  ASSERT_EQ(Tree(doc()), tree);
  for (const char* pasted : {"|lineE[|noteF[|inner]E[|noteF[|inner]]] after",
                            "|lineE[|noteF[|inner]E[|noteF[|inner]]E[|noteF[|inner]E[|noteF[|inner]]]] after"}) {
    SCOPED_TRACE(pasted);
    const Integer noteNo = doc().GetItemNo(note);
    main().SetSelectionBounds(noteNo, 0, noteNo, 1);
    main().CopyZTF();
    noteEditor = EditNoteAtItsEnd(note);
    ASSERT_NE(noteEditor, nullptr);
    noteEditor->Paste();
    ASSERT_TRUE(edit->ReturnToNote());
    ASSERT_EQ(Tree(doc()), pasted);
    tree = pasted;
  }
  ExpectFilesKeep(tree);
}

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
