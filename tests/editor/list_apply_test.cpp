// Lists on the selected paragraphs: applying a list (restarting the numbering at the first
// paragraph only), removing lists, changing levels within the list's levels, one undo group
// each; and the marker texts after edits renumber the list.
#include <gtest/gtest.h>

#include "model/items/seq_items.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"

namespace zt::edit_test {
namespace {

// Marker texts of the document in order, and each marker's level, e.g. "1.@0 1.a)@1".
std::string MarkerTexts(TCustomZTData& doc) {
  std::string out;
  for (Integer i = 0; i < doc.ItemCount(); ++i)
    if (auto* m = dynamic_cast<TZTMarkerItemInfo*>(doc.GetItem(i))) {
      if (!out.empty()) out += ' ';
      out += Utf8(m->DisplayString) + "@" + std::to_string(m->Level) + (m->Reset ? "R" : "");
    }
  return out;
}

// "ab", then a paragraph of list 0 (or of list 1, of two levels) whose text begins after a line
// break.
void ListedAfterALineBreakIn(TCustomZentrova& e, Integer listNo) {
  Para(e, u"ab");
  Marker(e, false, listNo);
  Cont(e, u"cd");
  LineBreak(e);
}
void ListedAfterALineBreak(TCustomZentrova& e) { ListedAfterALineBreakIn(e, 0); }
void TwoLevelListedAfterALineBreak(TCustomZentrova& e) { ListedAfterALineBreakIn(e, 1); }
void Three(TCustomZentrova& e) {
  Para(e, u"ab");
  Para(e, u"cd");
  Para(e, u"ef");
}
void ListedThree(TCustomZentrova& e) {
  for (const char16_t* text : {u"ab", u"cd", u"ef"}) {
    Marker(e);
    Cont(e, text);
  }
}
// Enough paragraphs that the later ones lie beyond the paragraphs next to the first one.
void Six(TCustomZentrova& e) {
  for (const char16_t* text : {u"ab", u"cd", u"ef", u"gh", u"ij", u"kl"}) Para(e, text);
}
void ListedSix(TCustomZentrova& e) {
  for (const char16_t* text : {u"ab", u"cd", u"ef", u"gh", u"ij", u"kl"}) {
    Marker(e, false, 1);
    Cont(e, text);
  }
}
// A word wider than the editor, so that its list indent makes the document wider still.
void WiderThanTheEditor(TCustomZentrova& e) {
  Para(e, u"ab");
  Para(e, std::u16string(60, u'w').c_str());
}
// The same in list 1, of two levels.
void TwoLevelListedThree(TCustomZentrova& e) {
  for (const char16_t* text : {u"ab", u"cd", u"ef"}) {
    Marker(e, false, 1);
    Cont(e, text);
  }
}

class ListApplyTest : public ListCaseFixture, public ::testing::WithParamInterface<EditCase> {};

TEST_P(ListApplyTest, ChangesUndoesAndRedoes) { Run(GetParam()); }

// Undo kind 14: lists.
const EditCase kListApplyCases[] = {
    {"a_list_on_three_paragraphs", Three, 0, 2, 2, 2, "LIST0AT5", "|M +\"ab\" |M +\"cd\" |M +\"ef\"", "5:2", 0, "14/",
     "1:2-5:2"},
    {"a_list_at_the_caret", Three, 1, 1, 1, 1, "LIST1", "|\"ab\" |M +\"cd\" |\"ef\"", "2:1", 0, "14/"},
    {"another_list_replaces_a_marker", ListedThree, 3, 2, 3, 2, "LIST1", "|M +\"ab\" |M +\"cd\" |M +\"ef\"", "3:2", 0,
     "14/"},
    {"removing_keeps_the_text", ListedThree, 1, 1, 5, 3, "NOLIST", "|\"ab\" |\"cd\" |\"ef\"", "2:3", 0, "14/",
     "0:1-2:3"},
    {"removing_keeps_a_line_break_after_the_marker", ListedAfterALineBreak, 2, 1, 2, 1, "NOLIST",
     "|\"ab\" |\"\" /\"cd\"", "2:1", 0, "14/"},
    {"another_list_keeps_a_line_break_after_the_marker", ListedAfterALineBreak, 2, 1, 2, 1, "LIST1",
     "|\"ab\" |M /\"cd\"", "2:1", 0, "14/"},
    {"a_level_keeps_a_line_break_after_the_marker", TwoLevelListedAfterALineBreak, 2, 1, 2, 1, "DEEPER",
     "|\"ab\" |M /\"cd\"", "2:1", 0, "14/"},
    {"a_level_deeper", TwoLevelListedThree, 3, 1, 3, 1, "DEEPER", "|M +\"ab\" |M +\"cd\" |M +\"ef\"", "3:1", 0,
     "14/"},
    {"the_deepest_level_stays", ListedThree, 3, 1, 3, 1, "DEEPER", "|M +\"ab\" |M +\"cd\" |M +\"ef\"", "3:1", 0, ""},
    {"levels_of_unlisted_paragraphs_stay", Three, 0, 1, 2, 1, "DEEPER", "|\"ab\" |\"cd\" |\"ef\"", "2:1", 0, "",
     "0:1-2:1"},
};

INSTANTIATE_TEST_SUITE_P(Lists, ListApplyTest, ::testing::ValuesIn(kListApplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list command over all the paragraphs, its undo and its redo each leave the layout a full
// formatting pass makes: undoing the first paragraph's change shifts the later ones, whose
// paragraphs must be laid out again all the same.
struct ListLayoutCase {
  const char* name;
  void (*build)(TCustomZentrova&);
  const char* command;
};

class ListLayoutTest : public ListCaseFixture, public ::testing::WithParamInterface<ListLayoutCase> {};

TEST_P(ListLayoutTest, CommandUndoAndRedoLayOutAsTheFullPass) {
  GetParam().build(*edit);
  Ready();
  Select(0, 1, Doc().ItemCount() - 1, 1);
  Act(GetParam().command);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "") << "after the command";
  edit->Undo();
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "") << "after undo";
  edit->Redo();
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "") << "after redo";
}

const ListLayoutCase kListLayoutCases[] = {
    {"a_list_applied", Six, "LIST0"},
    {"another_list_applied", ListedSix, "LIST0"},
    {"lists_removed", ListedSix, "NOLIST"},
    {"a_level_deeper", ListedSix, "DEEPER"},
    {"a_list_applied_to_a_word_wider_than_the_editor", WiderThanTheEditor, "LIST0"},
};

INSTANTIATE_TEST_SUITE_P(Lists, ListLayoutTest, ::testing::ValuesIn(kListLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ListNumbering : public ListCaseFixture {
 protected:
  void SelectItems(Integer s, Integer so, Integer e, Integer eo) {
    Select(s, so, e, eo);
  }
};

TEST_F(ListNumbering, StartFromRestartsOnlyAtTheFirstParagraph) {
  Three(*edit);
  Ready();
  SelectItems(0, 1, 2, 1);
  edit->ApplyListStyle(0, 0, 5, true);
  EXPECT_EQ(MarkerTexts(Doc()), "5.@0R 6.@0 7.@0");
  edit->Undo();
  EXPECT_EQ(MarkerTexts(Doc()), "");
  edit->Redo();
  EXPECT_EQ(MarkerTexts(Doc()), "5.@0R 6.@0 7.@0");
}

TEST_F(ListNumbering, LevelsMoveWithinTheListAndRenumber) {
  Three(*edit);
  Ready();
  SelectItems(0, 1, 2, 1);
  edit->ApplyListStyle(1, 0, 1, false);
  EXPECT_EQ(MarkerTexts(Doc()), "1.@0 2.@0 3.@0");
  SelectItems(3, 1, 3, 1);  // the second paragraph
  edit->ChangeListLevels(1);
  EXPECT_EQ(MarkerTexts(Doc()), "1.@0 1.a)@1 2.@0");
  edit->ChangeListLevels(1);  // already the deepest level
  EXPECT_EQ(MarkerTexts(Doc()), "1.@0 1.a)@1 2.@0");
  edit->ChangeListLevels(-5);
  EXPECT_EQ(MarkerTexts(Doc()), "1.@0 2.@0 3.@0");
}

TEST_F(ListNumbering, DeletingTheFirstListParagraphRenumbersTheRest) {
  ListedThree(*edit);
  Ready();
  EXPECT_EQ(MarkerTexts(Doc()), "1.@0 2.@0 3.@0");
  SelectItems(1, 1, 3, 1);  // from the start of the first text into the second paragraph
  edit->DeleteSelection();
  EXPECT_EQ(MarkerTexts(Doc()), "1.@0 2.@0");
  SelectItems(2, 1, 2, 1);
  edit->RemoveLists();
  EXPECT_EQ(MarkerTexts(Doc()), "1.@0");
}

TEST_F(ListNumbering, PreparingCollectsVariableWidthListsAndLowercasedSequenceNames) {
  ListedThree(*edit);
  auto seq = TZTSeqItemInfo::CreateEx(edit->ZTData, u"Figure", ztseqDecimal, 0, 1, false);
  seq->ParaNo = -1;
  edit->AddItem(u"", std::move(seq));
  auto seq2 = TZTSeqItemInfo::CreateEx(edit->ZTData, u"FIGURE", ztseqDecimal, 0, 1, false);
  seq2->ParaNo = -1;
  edit->AddItem(u"", std::move(seq2));
  Ready();
  Integer first = 0, lastMarker = 0, lastSeq = 0;
  std::vector<Integer> lists;
  std::vector<std::u16string> names;
  Doc().PrepareForUpdateRangeAfterMarkersOrSeq(2, 5, false, first, lastMarker, lastSeq, lists, names);
  EXPECT_EQ(first, 7);                       // the last item of the widened range
  EXPECT_EQ(lists, std::vector<Integer>{0});  // decimal numbers have a width of their own
  EXPECT_EQ(lastMarker, 2);
  EXPECT_EQ(names, std::vector<std::u16string>{u"figure"});
  EXPECT_EQ(lastSeq, 1);
  Doc().PrepareForUpdateRangeAfterMarkersOrSeq(2, 5, true, first, lastMarker, lastSeq, lists, names);
  EXPECT_EQ(lastMarker, 0);  // the first one, less the one about to go
  EXPECT_EQ(lastSeq, -1);
}

}  // namespace
}  // namespace zt::edit_test
