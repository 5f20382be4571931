// Lists reaching the paragraphs of table cells: applying, removing and re-levelling lists with
// the recursive flag changes the cells' paragraphs as one undo step with the rest, and the
// markers in the cells number in document order with those around the table.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/items/list_marker_items.h"
#include "model/items/seq_items.h"
#include "tests/editor/editor_dump.h"
#include "tests/editor/full_pass_check.h"
#include "tests/tables/table_editing_support.h"

namespace zt::table_test {
namespace {

using Lines = std::vector<std::string>;

class TableListsTest : public TableEditorFixture {
 protected:
  void SetUp() override {
    TableEditorFixture::SetUp();
    edit_test::AddTwoLevelList(style);  // list 1 (list 0 of the style sheet has one level)
  }
  // The paragraphs' texts with their markers' texts in front, the document's on the first line
  // and each row of cells on a line of its own ("1.before", "2.a").
  // With nested set, the rows of a table in a cell follow, each line starting with ">".
  Lines Numbers(TZTTableItemInfo* nested = nullptr) {
    auto text = [](TCustomZTData& d) {
      std::string out;
      for (Integer i = 0; i < d.ItemCount(); ++i) {
        if (i > 0 && d.IsParaStart(i)) out += "/";
        if (auto* m = dynamic_cast<TZTMarkerItemInfo*>(d.GetItem(i)))
          out += edit_test::Utf8(m->DisplayString);
        else if (d.GetItemStyle(i) >= 0)
          out += edit_test::Utf8(d.GetItemTextW(i));
        else
          out += "#";
      }
      return out;
    };
    Lines lines{text(Doc())};
    for (TZTTableItemInfo* t : {table, nested}) {
      for (Integer r = 0; t && r < t->RowCount(); ++r) {
        std::string line = t == nested ? ">" : "";
        for (Integer c = 0; c < t->ColCount(); ++c) line += (c > 0 ? " " : "") + text(*t->GetCells(r, c));
        lines.push_back(line);
      }
    }
    return lines;
  }
  // A new document of a paragraph, a table of two rows of two cells and a paragraph, all in a
  // list; the cell at (row, col) holds a table of "a" to "d" before its paragraph. The cells'
  // paragraphs are texts, row by row. The inner table.
  TZTTableItemInfo* AddListedNestedTable(Integer row, Integer col, const std::array<std::u16string, 4>& texts) {
    edit->Clear();
    Doc().AddNL(u"alpha beta", 0, 0);
    auto outer = std::make_unique<TZTTableItemInfo>(2, 2, &Doc());
    outer->ParaNo = 0;
    for (Integer r = 0; r < 2; ++r)
      for (Integer c = 0; c < 2; ++c) SetText(*outer->GetCells(r, c), texts[static_cast<std::size_t>(r * 2 + c)]);
    TZTTableCellData& holder = *outer->GetCells(row, col);
    holder.Clear();
    auto made = std::make_unique<TZTTableItemInfo>(2, 2, &holder);
    made->ParaNo = 0;
    NameCells(*made);
    TZTTableItemInfo* inner = made.get();
    holder.AddItem(u"", std::move(made));
    holder.AddNL(texts[static_cast<std::size_t>(row * 2 + col)], 0, 0);
    table = outer.get();
    Doc().AddItem(u"", std::move(outer));
    Doc().AddNL(u"gamma delta", 0, 0);
    Ready();
    edit->SetSelectionBounds(0, 1, Doc().ItemCount() - 1, 3);
    edit->ApplyListStyle(0, -1, 1, false);
    return inner;
  }
};

const Lines kPlain{"before/#/after", "a b c", "d e f", "g h i"};

TEST_F(TableListsTest, TheSelectedCellsTakeAListNumberedInDocumentOrder) {
  edit->ClearUndo();
  ASSERT_EQ(Numbers(), kPlain);
  table->Select(0, 0, 2, 0);  // the first column
  edit->ApplyListStyle(0, 0, 1, false, true);
  ExpectOneUndoStep([&] { return Numbers(); }, kPlain, {"before/#/after", "1.a b c", "2.d e f", "3.g h i"});
}

TEST_F(TableListsTest, ARecursiveListCoversTheCellsOfASelectedTable) {
  edit->SelectAll();
  edit->ClearUndo();
  edit->ApplyListStyle(1, 0, 1, false, false);
  // Without the flag the cells stay as they are.
  EXPECT_EQ(Numbers(), (Lines{"1.before/#/2.after", "a b c", "d e f", "g h i"}));
  edit->Undo();
  ASSERT_EQ(Numbers(), kPlain);
  edit->SelectAll();  // undo leaves the caret where the change was made
  edit->ClearUndo();
  edit->ApplyListStyle(1, 0, 1, false, true);
  const Lines listed{"1.before/#/11.after", "2.a 3.b 4.c", "5.d 6.e 7.f", "8.g 9.h 10.i"};
  ExpectOneUndoStep([&] { return Numbers(); }, kPlain, listed);
  edit->Redo();
  ASSERT_EQ(Numbers(), listed);

  // Levels and removal reach the cells the same way. The second level's text carries the number
  // of the first level, which no marker has here: its first value.
  edit->SelectAll();
  edit->ClearUndo();
  edit->ChangeListLevels(1);
  ExpectOneUndoStep([&] { return Numbers(); }, listed,
                    {"1.a)before/#/1.k)after", "1.b)a 1.c)b 1.d)c", "1.e)d 1.f)e 1.g)f", "1.h)g 1.i)h 1.j)i"});
  edit->SelectAll();
  edit->ClearUndo();
  edit->RemoveLists(true);
  ExpectOneUndoStep([&] { return Numbers(); }, listed, kPlain);
}

// Cells as wide as their words: taking the list back out of them changes the cells' widths, and
// the undo, which works on the cells' items apart from their table, leaves their layout to the
// table.
TEST_F(TableListsTest, UndoingAListOnCellsAsWideAsTheirWordsLaysThemOutAgain) {
  for (Integer c = 0; c < table->ColCount(); ++c)
    SetText(*table->GetCells(0, c), std::u16string(25, static_cast<char16_t>(u'a' + c)));
  edit->Format();
  const Lines before = Numbers();
  edit->SelectAll();
  edit->ClearUndo();
  edit->ApplyListStyle(0, 0, 1, false, true);
  ASSERT_NE(Numbers(), before);
  EXPECT_NO_THROW(edit->Undo());
  EXPECT_EQ(Numbers(), before);
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
}

// Freeing a table takes its cells' markers out of the document's list, also while the list's
// counting is held off (as during a read): no entry may be left pointing at a freed marker.
TEST_F(TableListsTest, FreeingATableTakesItsCellMarkersOutOfTheList) {
  for (bool held : {true, false}) {
    SCOPED_TRACE(held ? "counting held off" : "counting live");
    if (!table) {
      auto made = std::make_unique<TZTTableItemInfo>(3, 3, &Doc());
      table = made.get();
      table->ParaNo = 0;
      Doc().AddItem(u"", std::move(made));
      NameCells(*table);
      Ready();
    }
    table->Select(0, 0, 2, 0);
    edit->ApplyListStyle(0, 0, 1, false, true);
    edit->ClearUndo();
    ASSERT_EQ(Doc().GetMarkers(false)->Count(), 3);
    if (held) Doc().BeginMarkerUpdate();
    Doc().DeleteItems(Doc().GetItemNo(table), 1);
    table = nullptr;
    if (held) Doc().EndMarkerUpdate();
    const TZTMarkerList* list = Doc().GetMarkers(false);
    EXPECT_EQ(list ? list->Count() : 0, 0);
  }
}

// A list applied to a paragraph, a table and the table inside one of its cells, then removed:
// the inner table's history was recorded by a second temporal editor, gone once the command
// ended. Clearing the undo list, or freeing the editor, frees the list markers that history
// holds without reaching either temporal editor's document.
TEST_F(TableListsTest, ListsOfANestedTableFreeTheirHistoryWithoutTheTemporalDocuments) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "editor freed" : "undo cleared");
    TZTTableItemInfo* inner = AddListedNestedTable(0, 0, {u"cell text", u"one", u"two", u"three"});
    const Lines listed{"1.alpha beta/#/10.gamma delta", "#/6.cell text 7.one", "8.two 9.three", ">2.a 3.b",
                       ">4.c 5.d"};
    ASSERT_EQ(Numbers(inner), listed);
    edit->RemoveLists();
    const Lines plain{"alpha beta/#/gamma delta", "#/cell text one", "two three", ">a b", ">c d"};
    ASSERT_EQ(Numbers(inner), plain);
    // Undoing the removal puts every marker back in its place in the document's order.
    edit->Undo();
    ASSERT_EQ(Numbers(inner), listed);
    edit->Undo();
    ASSERT_EQ(Numbers(inner), plain);
    edit->Redo();
    edit->Redo();
    ASSERT_EQ(Numbers(inner), plain);
    ASSERT_EQ(UndoCount(), 2);
    if (destroy) {
      edit.reset();
      return;
    }
    edit->ClearUndo();
    EXPECT_EQ(UndoCount(), 0);
  }
}

// Rows or columns deleted from a table whose cells are numbered in the list around it: the
// markers after the table take smaller numbers (11 becomes 8 or 5) and are laid out at their
// new widths, as a full pass lays them out.
TEST_F(TableListsTest, DeletedRowsOrColumnsRenumberTheMarkersAfterTheTableAtTheirNewWidths) {
  struct TCase {
    const char* name;
    bool rows;
    Integer r, c, ro, co;
    const char* after;
  };
  const TCase cases[] = {
      {"a row", true, 0, 0, 0, 0, "1.before/#/8.after"},
      {"two columns", false, 0, 0, 0, 1, "1.before/#/5.after"},
  };
  for (const TCase& k : cases) {
    SCOPED_TRACE(k.name);
    edit->Clear();
    AddDocument();
    Ready();
    edit->SetSelectionBounds(0, 1, Doc().ItemCount() - 1, 3);
    edit->ApplyListStyle(0, -1, 1, false);
    ASSERT_EQ(Numbers()[0], "1.before/#/11.after");
    ASSERT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
    table->Select(k.r, k.c, k.ro, k.co);
    if (k.rows)
      table->DeleteSelectedRows();
    else
      table->DeleteSelectedCols();
    H().Pump();
    EXPECT_EQ(Numbers()[0], k.after);
    EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
    edit->Undo();
    H().Pump();
    EXPECT_EQ(Numbers()[0], "1.before/#/11.after");
    EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  }
}

// Cells merged down a column when the lower one holds a numbered table: the inner table's markers
// move with it ahead of the markers of the cell to the right, in the list as in their numbers, and
// undoing the merge puts them back after them.
TEST_F(TableListsTest, MergingACellThatHoldsANumberedTableKeepsItsMarkersInDocumentOrder) {
  AddListedNestedTable(1, 0, {u"zero", u"one", u"two", u"three"});
  // The markers' texts in document order, then whether the list holds them in that order.
  auto numbers = [&] {
    std::vector<TZTMarkerItemInfo*> inText;
    std::function<void(TCustomZTData&)> collect = [&](TCustomZTData& d) {
      for (Integer i = 0; i < d.ItemCount(); ++i) {
        TCustomZTItemInfo* item = d.GetItem(i);
        if (auto* m = dynamic_cast<TZTMarkerItemInfo*>(item)) inText.push_back(m);
        if (item->GetBoolValue(ztbpHasSubZTData))
          TCustomZTData::ForEachSubDocument(*item, [&](TCustomZTData& sub) {
            collect(sub);
            return true;
          });
      }
    };
    collect(Doc());
    std::string out;
    for (TZTMarkerItemInfo* m : inText) out += edit_test::Utf8(m->DisplayString) + " ";
    const TZTMarkerList* list = Doc().GetMarkers(false);
    bool inOrder = list && list->Count() == static_cast<Integer>(inText.size());
    for (Integer i = 0; inOrder && i < list->Count(); ++i) inOrder = list->Items(i) == inText[static_cast<std::size_t>(i)];
    return out + (inOrder ? "in order" : "out of order");
  };
  const std::string listed = "1. 2. 3. 4. 5. 6. 7. 8. 9. 10. in order";
  ASSERT_EQ(numbers(), listed);
  table->Select(0, 0, 1, 0);
  table->MergeSelectedCells(true);
  H().Pump();
  EXPECT_EQ(numbers(), listed);
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  edit->Undo();
  H().Pump();
  EXPECT_EQ(numbers(), listed);
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
}

// A numbered sequence put in through an open cell's editor follows, in the document's list and in
// its number, the one before the table.
TEST_F(TableListsTest, ASequenceAddedInAnOpenCellIsNumberedAfterTheOneBeforeTheTable) {
  edit->SetSelectionBounds(0, Doc().GetOffsAfterItem(0), 0, Doc().GetOffsAfterItem(0));
  ASSERT_TRUE(edit->InsertItem(u"", TZTSeqItemInfo::CreateEx(&Doc(), u"figure", ztseqDecimal, 0, 0, false)));
  table->EditCell(1, 1);
  auto* cellEditor = dynamic_cast<TCustomZentrovaEdit*>(edit->InplaceEditor());
  ASSERT_NE(cellEditor, nullptr);
  ASSERT_TRUE(cellEditor->InsertItem(
      u"", TZTSeqItemInfo::CreateEx(&cellEditor->EditData(), u"figure", ztseqDecimal, 0, 0, false)));
  table->DestroyInplace(true);
  TZTSeqList* list = Doc().GetSeqList(false);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(Doc().FindContainingItem(0, list->Items(0)), 1);  // after "before"
  EXPECT_EQ(Doc().FindContainingItem(0, list->Items(1)), 2);  // the table
  EXPECT_EQ(edit_test::Utf8(list->Items(1)->Text()), "2");
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
}

// An open cell of a numbered table gets a long word typed, then Enter in the middle of the word,
// and is left. Undoing the Enter renumbers the list past the cell, which lays the whole document
// out with the long word whole again; undoing the typing then narrows the table, and the document
// narrows with it, as a full pass lays it out.
TEST_F(TableListsTest, UndoingTypingAndEnterInANumberedCellNarrowsTheDocumentAgain) {
  edit->SetSelectionBounds(0, 1, Doc().ItemCount() - 1, 3);
  edit->ApplyListStyle(0, -1, 1, false);
  const Integer width = Doc().DocumentWidth;
  table->EditCell(0, 0);
  auto* cellEditor = dynamic_cast<TCustomZentrovaEdit*>(edit->InplaceEditor());
  ASSERT_NE(cellEditor, nullptr);
  TZTEditZTData& cell = cellEditor->EditData();
  const Integer last = cell.ItemCount() - 1;
  cellEditor->SetSelectionBounds(last, cell.GetOffsAfterItem(last), last, cell.GetOffsAfterItem(last));
  Type(std::u16string(60, u'w'));
  ASSERT_GT(Doc().DocumentWidth, width);
  cellEditor->SetSelectionBounds(last, cell.GetOffsAfterItem(last) - 30, last, cell.GetOffsAfterItem(last) - 30);
  Press(platform::VK_RETURN);
  table->DestroyInplace(true);
  H().Pump();
  ASSERT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  edit->Undo();
  H().Pump();
  EXPECT_EQ(edit_test::DifferenceFromFullPass(Doc()), "");
  EXPECT_EQ(Doc().DocumentWidth, width);
}

}  // namespace
}  // namespace zt::table_test
