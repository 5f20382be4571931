// Deleting the selection and the Delete and Backspace keys: a table of cases, each a document, a
// selection or caret and the keys pressed, checked for the document, the caret, the beeps and
// the undo group; undoing gives back the document and redoing the result.
#include <gtest/gtest.h>

#include "foundation/zt_error.h"
#include "model/items/break_items.h"
#include "model/items/picture_items.h"
#include "tests/editor/edit_case_support.h"
#include "tests/editor/full_pass_check.h"
#include "viewer/linear_positions.h"

namespace zt::edit_test {
namespace {

class DeleteTest : public EditCaseFixture, public ::testing::WithParamInterface<EditCase> {};

// "one" in a list paragraph, an empty list paragraph of style 2 (a marker alone in it, or a
// marker and an empty text), and "two" in a paragraph of list 1 and style 1.
void EmptyListItemBetween(TCustomZentrova& e, bool markerAlone) {
  Marker(e);
  Cont(e, u"one");
  Marker(e);
  Cont(e, u"");
  e.ZTData->GetItem(2)->ParaNo = 2;
  e.ZTData->GetItem(3)->ParaNo = 2;
  // Taken out after the next marker is added, which would add an empty text after a marker alone.
  Marker(e, false, 1);
  if (markerAlone) e.ZTData->DeleteItems(3, 1);
  const Integer marker = e.ZTData->ItemCount() - 1;
  e.ZTData->GetItem(marker)->ParaNo = 1;
  Cont(e, u"two", 1);
}

TEST_P(DeleteTest, GivesTheDocumentAndUndoesAndRedoes) { Run(GetParam()); }

// Undo kinds: 1 delete, 6 page break removed.
const EditCase kSelectionCases[] = {
    {"whole_paragraph_leaves_an_empty_item", [](auto& e) { Para(e, u"ab"); Para(e, u"cd"); }, 0, 1, 0, 3, "DELSEL",
     "|\"\" |\"cd\"", "0:1", 0, "1/"},
    {"across_paragraphs_joins_the_remainders", [](auto& e) { Para(e, u"abc"); Para(e, u"def", 0, 2); }, 0, 2, 1, 3,
     "DELSEL", "|\"af\"", "0:2", 0, "1/"},
    {"items_between_go_and_alike_runs_merge",
     [](auto& e) { Para(e, u"ab"); Cont(e, u"cd", 1); Cont(e, u"ef"); }, 0, 2, 2, 2, "DELSEL", "|\"af\"", "0:2", 0,
     "1/"},
    {"a_delete_protected_item_inside_refuses",
     [](auto& e) { Para(e, u"ab"); Cont(e, u"cd", kDelete); Cont(e, u"ef"); }, 0, 1, 2, 3, "DELSEL",
     "|\"ab\" +\"cd\"s5 +\"ef\"", "2:3", 1, "", "0:1-2:3"},
    {"a_modify_protected_item_refuses_a_part", [](auto& e) { Para(e, u"abcd", kModify); }, 0, 2, 0, 3, "DELSEL",
     "|\"abcd\"s4", "0:3", 1, "", "0:2-0:3"},
    {"a_modify_protected_item_goes_whole",
     [](auto& e) { Para(e, u"ab"); Cont(e, u"cd", kModify); Cont(e, u"ef"); }, 0, 2, 2, 1, "DELSEL",
     "|\"aef\"", "0:2", 0, "1/"},
    {"a_read_only_paragraph_refuses", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); Para(e, u"cd"); }, 0, 2, 1, 2,
     "DELSEL", "|\"ab\"p3 |\"cd\"", "1:2", 1, "", "0:2-1:2"},
    {"a_persistent_checkpoint_moves_before_the_selection",
     [](auto& e) {
       Para(e, u"ab");
       Cont(e, u"cd", 1);
       Cont(e, u"ef");
       Checkpoint(e, 1, true);
     },
     0, 2, 2, 2, "DELSEL", "|\"af\"cp!", "0:2", 0, "1/"},
    {"joining_a_paragraph_with_a_persistent_checkpoint_refuses",
     [](auto& e) {
       Para(e, u"ab");
       Para(e, u"cd");
       Cont(e, u"ef", 1);
       Checkpoint(e, 2, true);
     },
     0, 2, 1, 2, "DELSEL", "|\"ab\" |\"cd\" +\"ef\"s1cp!", "1:2", 1, "", "0:2-1:2"},
    {"a_list_paragraph_keeps_its_marker",
     [](auto& e) {
       Marker(e);
       Cont(e, u"one");
       Marker(e);
       Cont(e, u"two");
     },
     1, 1, 3, 4, "DELSEL", "|M +\"\"", "1:1", 0, "1/"},
    {"the_first_line_of_a_list_paragraph_leaves_the_next_on_the_marker_line",
     [](auto& e) {
       Marker(e);
       Cont(e, u"one");
       Cont(e, u"two");
       LineBreak(e);
     },
     1, 1, 1, 4, "DELSEL", "|M +\"two\"", "1:1", 0, "1/"},
    {"paragraphs_up_to_an_empty_one_leave_its_next_line_on_the_marker_line",
     [](auto& e) {
       Marker(e);
       Cont(e, u"one");
       Para(e, u"x", 0, 1);
       Para(e, u"", 0, 1);
       Cont(e, u"two", 3);
       LineBreak(e);
       Cont(e, u"ad");
     },
     1, 1, 3, 1, "DELSEL", "|M +\"two\"s3 +\"ad\"", "1:1", 0, "1/"},
    {"a_first_item_marked_as_a_line_start_still_starts_the_document",
     [](auto& e) {
       Para(e, u" a", 3);
       LineBreak(e);
       Cont(e, u" dcbcb dc ", 1);
     },
     0, 1, 1, 3, "DELSEL", "|\"cbcb dc \"s1", "0:1", 0, "1/"},
    {"typing_over_the_selection_deletes_it_first", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4, "DEL",
     "|\"ad\"", "0:2", 0, "1/"},
};

const EditCase kDeleteKeyCases[] = {
    {"a_character", [](auto& e) { Para(e, u"abc"); }, 0, 2, 0, 2, "DEL", "|\"ac\"", "0:2", 0, "1/"},
    {"ctrl_takes_one_character_too", [](auto& e) { Para(e, u"abc def"); }, 0, 1, 0, 1, "C-DEL",
     "|\"bc def\"", "0:1", 0, "1/"},
    {"a_surrogate_pair_goes_whole", [](auto& e) { Para(e, u"a\U0001F600b"); }, 0, 2, 0, 2, "DEL", "|\"ab\"", "0:2",
     0, "1/"},
    {"in_a_line_of_both_directions", [](auto& e) { Para(e, u"ab\u05D0\u05D1cd"); }, 0, 3, 0, 3, "DEL",
     "|\"ab\u05D1cd\"", "0:3", 0, "1/"},
    {"a_cluster_goes_whole", [](auto& e) { Para(e, u"e\u0301x"); }, 0, 1, 0, 1, "DEL", "|\"x\"", "0:1", 0, "1/"},
    {"at_a_paragraph_end_alike_runs_merge", [](auto& e) { Para(e, u"ab"); Para(e, u"cd"); }, 0, 3, 0, 3, "DEL",
     "|\"abcd\"", "0:3", 0, "1/"},
    {"at_a_paragraph_end_another_style_attaches", [](auto& e) { Para(e, u"ab"); Para(e, u"cd", 1, 2); }, 0, 3, 0,
     3, "DEL", "|\"ab\" +\"cd\"s1", "0:3", 0, "1/"},
    {"a_read_only_next_paragraph_refuses", [](auto& e) { Para(e, u"ab"); Para(e, u"cd", 1, kReadOnlyPara); }, 0, 3,
     0, 3, "DEL", "|\"ab\" |\"cd\"s1p3", "0:3", 1, ""},
    {"an_empty_next_paragraph_goes", [](auto& e) { Para(e, u"ab"); Para(e, u""); Para(e, u"cd", 1); }, 0, 3, 0, 3,
     "DEL", "|\"ab\" |\"cd\"s1", "0:3", 0, "1/"},
    {"an_empty_paragraph_at_the_caret_goes", [](auto& e) { Para(e, u""); Para(e, u"cd"); }, 0, 1, 0, 1, "DEL",
     "|\"cd\"", "0:1", 0, "1/"},
    {"an_object_in_the_line_goes",
     [](auto& e) {
       Para(e, u"a");
       e.AddItem(u"", std::make_unique<TPropItem>(e.ZTData));
       e.ZTData->GetItem(1)->SetSameAsPrev(true);
       Cont(e, u"b");
     },
     0, 2, 0, 2, "DEL", "|\"ab\"", "0:2", 0, "1/"},
    {"at_the_document_end_nothing_happens", [](auto& e) { Para(e, u"ab"); }, 0, 3, 0, 3, "DEL", "|\"ab\"", "0:3",
     0, ""},
    {"the_last_empty_paragraph_goes", [](auto& e) { Para(e, u"ab"); Para(e, u""); }, 1, 1, 1, 1, "DEL", "|\"ab\"",
     "0:3", 0, "1/"},
    {"the_next_list_item_joins_without_its_marker",
     [](auto& e) {
       Marker(e);
       Cont(e, u"one");
       Marker(e);
       Cont(e, u"two");
     },
     1, 4, 1, 4, "DEL", "|M +\"onetwo\"", "1:4", 0, "1/"},
    {"before_a_list_item_of_a_marker_alone_the_marker_goes", [](auto& e) { EmptyListItemBetween(e, true); }, 1, 4, 1,
     4, "DEL", "|M +\"one\" |Mp1 +\"two\"s1p1", "1:4", 0, "1/"},
    {"before_an_empty_list_item_it_goes_with_its_marker", [](auto& e) { EmptyListItemBetween(e, false); }, 1, 4, 1,
     4, "DEL", "|M +\"one\" |Mp1 +\"two\"s1p1", "1:4", 0, "1/"},
    {"a_delete_protected_next_marker_refuses",
     [](auto& e) {
       Para(e, u"zero", 1);
       Marker(e, true);
       Cont(e, u"two");
     },
     0, 5, 0, 5, "DEL", "|\"zero\"s1 |M +\"two\"", "0:5", 1, ""},
    {"a_modify_protected_character_refuses", [](auto& e) { Para(e, u"abc", kModify); }, 0, 2, 0, 2, "DEL",
     "|\"abc\"s4", "0:2", 1, ""},
};

const EditCase kBackspaceCases[] = {
    {"a_character", [](auto& e) { Para(e, u"abc"); }, 0, 3, 0, 3, "BS", "|\"ac\"", "0:2", 0, "1/"},
    {"ctrl_takes_the_word_and_its_spaces", [](auto& e) { Para(e, u"one word "); }, 0, 10, 0, 10, "C-BS",
     "|\"one \"", "0:5", 0, "1/"},
    {"ctrl_stops_at_a_delimiter", [](auto& e) { Para(e, u"one,two"); }, 0, 8, 0, 8, "C-BS", "|\"one,\"", "0:5", 0,
     "1/"},
    {"in_a_right_to_left_paragraph", [](auto& e) { Para(e, u"\u05D0\u05D1 abc", 0, 2); }, 0, 3, 0, 3, "BS",
     "|\"\u05D0 abc\"p2", "0:2", 0, "1/"},
    {"right_to_left_paragraphs_join", [](auto& e) { Para(e, u"\u05D0\u05D1", 0, 2); Para(e, u"\u05D2", 0, 2); }, 1,
     1, 1, 1, "BS", "|\"\u05D0\u05D1\u05D2\"p2", "0:3", 0, "1/"},
    {"one_combining_mark_at_a_time", [](auto& e) { Para(e, u"xe\u0301"); }, 0, 4, 0, 4, "BS", "|\"xe\"", "0:3", 0,
     "1/"},
    {"at_a_paragraph_start_alike_runs_merge", [](auto& e) { Para(e, u"ab"); Para(e, u"cd"); }, 1, 1, 1, 1, "BS",
     "|\"abcd\"", "0:3", 0, "1/"},
    {"at_a_paragraph_start_another_style_continues", [](auto& e) { Para(e, u"ab"); Para(e, u"cd", 1, 2); }, 1, 1,
     1, 1, "BS", "|\"ab\" +\"cd\"s1", "0:3", 0, "1/"},
    {"after_a_list_marker_the_marker_goes",
     [](auto& e) {
       Marker(e);
       Cont(e, u"one");
     },
     1, 1, 1, 1, "BS", "|\"one\"", "0:1", 0, "1/"},
    {"an_empty_paragraph_goes", [](auto& e) { Para(e, u"ab"); Para(e, u""); }, 1, 1, 1, 1, "BS", "|\"ab\"", "0:3", 0,
     "1/"},
    {"an_empty_paragraph_above_goes", [](auto& e) { Para(e, u""); Para(e, u"cd", 1); }, 1, 1, 1, 1, "BS",
     "|\"cd\"s1", "0:1", 0, "1/"},
    {"a_page_break_goes_alone", [](auto& e) { Para(e, u"ab"); Para(e, u"cd"); e.ZTData->GetItem(1)->SetPageBreakBefore(true); },
     1, 1, 1, 1, "BS", "|\"ab\" |\"cd\"", "1:1", 0, "1/"},
    {"the_first_paragraphs_page_break_goes", [](auto& e) { Para(e, u"ab"); e.ZTData->GetItem(0)->SetPageBreakBefore(true); },
     0, 1, 0, 1, "BS", "|\"ab\"", "0:1", 0, "6/"},
    {"at_the_document_start_nothing_happens", [](auto& e) { Para(e, u"ab"); }, 0, 1, 0, 1, "BS", "|\"ab\"", "0:1", 0,
     ""},
    {"the_last_character_of_a_paragraph_leaves_an_empty_item", [](auto& e) { Para(e, u"a"); Para(e, u"b"); }, 0, 2,
     0, 2, "BS", "|\"\" |\"b\"", "0:1", 0, "1/"},
    {"an_object_after_text_goes",
     [](auto& e) {
       Para(e, u"a");
       e.AddItem(u"", std::make_unique<TPropItem>(e.ZTData));
       e.ZTData->GetItem(1)->SetSameAsPrev(true);
     },
     1, 1, 1, 1, "BS", "|\"a\"", "0:2", 0, "1/"},
    {"a_modify_protected_character_refuses", [](auto& e) { Para(e, u"abc", kModify); }, 0, 3, 0, 3, "BS",
     "|\"abc\"s4", "0:3", 1, ""},
    {"a_delete_protected_item_refuses_to_go", [](auto& e) { Para(e, u"a", kDelete); }, 0, 2, 0, 2, "BS",
     "|\"a\"s5", "0:2", 1, ""},
    {"a_read_only_paragraph_refuses", [](auto& e) { Para(e, u"ab", 0, kReadOnlyPara); }, 0, 2, 0, 2, "BS",
     "|\"ab\"p3", "0:2", 1, ""},
    {"a_paragraph_with_a_persistent_checkpoint_refuses_to_join",
     [](auto& e) {
       Para(e, u"ab");
       Para(e, u"cd");
       Checkpoint(e, 1, true);
     },
     1, 1, 1, 1, "BS", "|\"ab\" |\"cd\"cp!", "1:1", 1, ""},
    {"a_paragraph_start_protected_item_refuses_to_join", [](auto& e) { Para(e, u"ab"); Para(e, u"cd", kParaStart); },
     1, 1, 1, 1, "BS", "|\"ab\" |\"cd\"s6", "1:1", 1, ""},
};

INSTANTIATE_TEST_SUITE_P(Selection, DeleteTest, ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(DeleteKey, DeleteTest, ::testing::ValuesIn(kDeleteKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Backspace, DeleteTest, ::testing::ValuesIn(kBackspaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zt::edit_test

namespace zt::edit_test {
namespace {

class DeleteFaultTest : public EditCaseFixture {};

// A handler that fails half way through a deletion: the document is as before, laid out, not
// modified, and the undo list holds nothing of it.
TEST_F(DeleteFaultTest, AFailedDeletionIsTakenBackAndNotAnnounced) {
  Para(*edit, u"abc");
  Para(*edit, u"def");
  Ready();
  edit->SetModified(false);
  Select(0, 2, 1, 3);
  const std::vector<std::string> before = Dump(Doc());
  int calls = 0;
  edit->OnItemTextEdit = [&](TCustomZentrovaEdit*, const TZTRawByteString&, TCustomZTData*, Integer, TZTTag&,
                             Integer&) {
    if (++calls == 2) throw EZentrovaError("handler failed");
  };
  EXPECT_THROW(edit->DeleteSelection(), EZentrovaError);
  EXPECT_EQ(Dump(Doc()), before);
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->changes, 0);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  EXPECT_GT(Doc().DrawItems.Count(), 0);
  // The layout is whole again: the editor keeps working.
  edit->OnItemTextEdit = nullptr;
  Select(0, 2, 1, 3);
  edit->DeleteSelection();
  EXPECT_EQ(Short(Doc()), "|\"af\"");
  EXPECT_TRUE(edit->Modified());
}

TEST_F(DeleteFaultTest, AFailedDeletionIsTakenBackAlsoWithoutUndo) {
  Para(*edit, u"abc");
  Para(*edit, u"def");
  Ready();
  edit->SetUndoLimit(0);
  Select(0, 2, 1, 3);
  const std::vector<std::string> before = Dump(Doc());
  edit->OnItemTextEdit = [&](TCustomZentrovaEdit*, const TZTRawByteString&, TCustomZTData*, Integer, TZTTag&,
                             Integer&) { throw EZentrovaError("handler failed"); };
  EXPECT_THROW(edit->DeleteSelection(), EZentrovaError);
  EXPECT_EQ(Dump(Doc()), before);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  edit->OnItemTextEdit = nullptr;
  Select(0, 2, 1, 3);
  edit->DeleteSelection();
  EXPECT_EQ(Short(Doc()), "|\"af\"");
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

TEST_F(DeleteFaultTest, ARefusedDeletionIsNotAChange) {
  Para(*edit, u"abc");
  Ready();
  edit->SetModified(false);
  edit->OnDeleting = [](TCustomZentrovaEdit*, bool& can) { can = false; };
  Select(0, 1, 0, 3);
  const std::size_t beeps = Beeps();
  edit->DeleteSelection();
  EXPECT_EQ(Beeps() - beeps, 1u);
  EXPECT_EQ(Short(Doc()), "|\"abc\"");
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->changes, 0);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

}  // namespace
}  // namespace zt::edit_test

namespace zt::edit_test {
namespace {

// The keys lay out the paragraphs around the caret, never the whole document.
TEST_F(DeleteFaultTest, KeysInALongDocumentFormatOnlyAroundTheCaret) {
  for (int p = 0; p < 300; ++p) Para(*edit, u"some words of a paragraph");
  Ready();
  const int before = edit->Log().fullFormats;
  const Integer atEnd = -1;
  const std::vector<std::pair<Integer, Integer>> carets = {{150, 5}, {150, 5}, {150, atEnd}, {150, 10}, {151, 1}};
  const char* const keys[] = {"DEL", "BS", "DEL", "ENTER", "BS"};
  for (std::size_t i = 0; i < carets.size(); ++i) {
    const Integer item = carets[i].first;
    PutCaret(item, carets[i].second == atEnd ? Doc().GetOffsAfterItem(item) : carets[i].second);
    Act(keys[i]);
  }
  EXPECT_EQ(Doc().ItemCount(), 299);
  EXPECT_EQ(ItemText(150), "somwords of a paragraphsome words of a paragraph");
  EXPECT_EQ(edit->Log().fullFormats, before);
  // The partial passes left the layout a full pass gives.
  const Integer height = Doc().DocumentHeight;
  edit->Format();
  EXPECT_EQ(Doc().DocumentHeight, height);
}

// The halves of two words joined by deleting the selection between them make one word wider
// than the editor: the document widens with it.
TEST_F(DeleteFaultTest, JoinedWordsWiderThanTheEditorWidenTheDocument) {
  edit->AddNL(u"a " + std::u16string(30, u'b'), 0, 0);
  edit->AddNL(std::u16string(30, u'c') + u" d", 0, 0);
  Ready();
  const Integer narrow = Doc().DocumentWidth;
  Select(0, 29, 1, 5);
  Act("DELSEL");
  EXPECT_EQ(ItemText(0), "a " + std::string(26, 'b') + std::string(26, 'c') + " d");
  EXPECT_GT(Doc().DocumentWidth, narrow);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// Delete at the end of a paragraph joins the list paragraph after it, whose marker goes: the last
// word of the one and the first of the other make one word wider than the editor, and the document
// widens with it.
TEST_F(DeleteFaultTest, AListParagraphJoinedAtTheLineEndWidensTheDocumentForItsJoinedWord) {
  Para(*edit, (u"a " + std::u16string(30, u'b')).c_str());
  Marker(*edit);
  Cont(*edit, (std::u16string(30, u'c') + u" d").c_str());
  Ready();
  const Integer narrow = Doc().DocumentWidth;
  PutCaret(0, Doc().GetOffsAfterItem(0));
  Act("DEL");
  EXPECT_EQ(Short(Doc()), "|\"a " + std::string(30, 'b') + std::string(30, 'c') + " d\"");
  EXPECT_GT(Doc().DocumentWidth, narrow);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// Delete at the end of a list paragraph joins the paragraph after it, whose line after a line
// break holds a word wider than the editor: that line now has the list's indent, and the document
// widens by it.
TEST_F(DeleteFaultTest, ALineBreakLineJoinedIntoAListParagraphWidensTheDocumentByTheIndent) {
  Marker(*edit);
  Cont(*edit, u"ab");
  Para(*edit, u"cd");
  Cont(*edit, std::u16string(60, u'w').c_str());
  LineBreak(*edit);
  Ready();
  const Integer width = Doc().DocumentWidth;
  PutCaret(1, Doc().GetOffsAfterItem(1));
  Act("DEL");
  ASSERT_EQ(Short(Doc()), "|M +\"abcd\" /\"" + std::string(60, 'w') + "\"");
  EXPECT_GT(Doc().DocumentWidth, width);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// Backspace at the start of a paragraph joins it to the list paragraph before it, whose lines are
// all indented: the joined paragraph's line after a line break, which holds a word wider than the
// editor, takes the indent, and the document widens by it; after an empty list item too, which
// goes.
TEST_F(DeleteFaultTest, BackspaceJoiningALineBreakLineToAnIndentedListWidensTheDocument) {
  for (const bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "after an empty list item" : "after a list item");
    edit->Clear();
    style.ListStyles()->Items(0)->Levels().Items(0)->SetLeftIndent(24);
    Marker(*edit);
    Cont(*edit, empty ? u"" : u"ab");
    Para(*edit, u"cd");
    Cont(*edit, std::u16string(60, u'w').c_str());
    LineBreak(*edit);
    Ready();
    const Integer width = Doc().DocumentWidth;
    PutCaret(2, 1);
    Act("BS");
    ASSERT_EQ(Short(Doc()), "|M +\"" + std::string(empty ? "" : "ab") + "cd\" /\"" + std::string(60, 'w') + "\"");
    EXPECT_GT(Doc().DocumentWidth, width);
    EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  }
}

// Delete at the end of a list paragraph whose lines are all indented, before an empty paragraph
// whose fifth line after a line break holds a word wider than the editor: the empty item goes and
// the lines join the list paragraph, with the indent. Undo gives the empty paragraph back with the
// line, and the indent with the width it made goes again; redo takes it once more.
TEST_F(DeleteFaultTest, UndoOfJoiningALineBreakLineIntoAnIndentedListNarrowsTheDocumentAgain) {
  style.ListStyles()->Items(0)->Levels().Items(0)->SetLeftIndent(24);
  Marker(*edit);
  Cont(*edit, u"ab");
  Para(*edit, u"");
  for (const char16_t* line : {u"cd", u"ef", u"gh", u"ij"}) {
    Cont(*edit, line);
    LineBreak(*edit);
  }
  Cont(*edit, std::u16string(60, u'w').c_str());
  LineBreak(*edit);
  Ready();
  const Integer width = Doc().DocumentWidth;
  PutCaret(1, Doc().GetOffsAfterItem(1));
  Act("DEL");
  ASSERT_EQ(Short(Doc()), "|M +\"ab\" /\"cd\" /\"ef\" /\"gh\" /\"ij\" /\"" + std::string(60, 'w') + "\"");
  ASSERT_GT(Doc().DocumentWidth, width);
  edit->Undo();
  EXPECT_EQ(Doc().DocumentWidth, width);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  edit->Redo();
  EXPECT_GT(Doc().DocumentWidth, width);
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// Backspace at the start of a paragraph in a style-protected paragraph style, after an empty list
// item: the empty item goes and the paragraph joins the marker's, all of it in the paragraph's
// own style.
TEST_F(DeleteFaultTest, BackspaceAfterAnEmptyListItemLeavesTheJoinedParagraphInOneStyle) {
  Marker(*edit);
  Cont(*edit, u"");
  Para(*edit, u"ab", 0, 1);
  Ready();
  PutCaret(2, 1);
  Act("BS");
  EXPECT_EQ(Short(Doc()), "|Mp1 +\"ab\"p1");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

}  // namespace
}  // namespace zt::edit_test

namespace zt::edit_test {
namespace {

// Backspace at the start of a right-aligned paragraph joins it to the left-aligned one before
// it: its lines after line breaks take the left-aligned style too, and are laid out with it.
TEST_F(DeleteFaultTest, AJoinedParagraphsLinesAfterLineBreaksAreLaidOutInTheirNewStyle) {
  TParaInfo* right = style.ParaStyles()->Add();
  right->SetAlignment(ztaRight);
  const Integer rightNo = style.ParaStyles()->Count() - 1;
  Para(*edit, u"ab");
  Para(*edit, u"cd", 1, rightNo);
  Cont(*edit, u"ef", 1);
  LineBreak(*edit);
  Cont(*edit, u"gh", 1);
  LineBreak(*edit);
  Ready();
  PutCaret(1, 1);
  Act("BS");
  EXPECT_EQ(Short(Doc()), "|\"ab\" +\"cd\"s1 /\"ef\"s1 /\"gh\"s1");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

// Backspace or Ctrl+Backspace in an empty paragraph after a full-width item (a break), whose line
// goes on with a picture or which has a line after a line break: the empty item goes, and the rest
// of the paragraph opens it in its place, in its paragraph style, instead of joining the break's
// line; the caret stays at its start. The layout is the full pass's and that of the saved bytes
// loaded again; undo gives the empty item back.
TEST_F(DeleteFaultTest, AnEmptyParagraphAfterAFullWidthItemPassesItsStartToTheRestOfIt) {
  struct Case {
    const char* key;
    bool lineBreak;  // "cd" after a line break, else a picture on the empty item's line
    const char* after;
    const char* caret;
  };
  const Case cases[] = {{"BS", false, "|\"ab\" |B |Op1", "2:0"},
                        {"C-BS", false, "|\"ab\" |B |Op1", "2:0"},
                        {"BS", true, "|\"ab\" |B |\"cd\"p1", "2:1"},
                        {"C-BS", true, "|\"ab\" |B |\"cd\"p1", "2:1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.lineBreak ? " before a line break" : " before a picture"));
    edit->Clear();
    Para(*edit, u"ab");
    edit->AddItem(u"", std::make_unique<TZTBreakItemInfo>(edit->ZTData));
    Para(*edit, u"", 0, 1);
    if (c.lineBreak) {
      Cont(*edit, u"cd");
      LineBreak(*edit);
    } else {
      auto picture = std::make_unique<TZTGraphicItemInfo>(edit->ZTData, TestBitmap(6, 6), ztvaBaseline);
      picture->ParaNo = -1;
      edit->AddItem(u"pic", std::move(picture));
    }
    Ready();
    const std::string before = Short(Doc());
    PutCaret(2, 1);
    Act(c.key);
    EXPECT_EQ(Short(Doc()), c.after);
    EXPECT_EQ(Caret(), c.caret);
    EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
    EXPECT_EQ(DifferenceFromFreshLoad(*edit), "");
    edit->Undo();
    EXPECT_EQ(Short(Doc()), before);
    EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
  }
}

// "First", two empty lines made with Shift+Enter, "Second"; the selection from the end of the
// second empty line to the start of "Second" deleted: the joined line shows whole, End goes to
// its end, and the layout is the full pass's.
TEST_F(DeleteFaultTest, DeletingFromAnEmptySoftLineShowsTheJoinedLine) {
  Ready();
  Type(u"First");
  Act("S-ENTER");
  Act("S-ENTER");
  Act("S-ENTER");
  Type(u"Second");
  ASSERT_EQ(Short(Doc()), "|\"First\" /\"\" /\"\" /\"Second\"");
  edit->SetSelectionBounds(2, 1, 3, 1);
  Act("DEL");
  EXPECT_EQ(Short(Doc()), "|\"FirstSecond\"");
  EXPECT_EQ(Utf8(ExtractLinearText(*edit, 0, -1)), "FirstSecond");
  PutCaret(0, 1);
  Act("END");
  EXPECT_EQ(Caret(), "0:12");
  EXPECT_EQ(DifferenceFromFullPass(Doc()), "");
}

}  // namespace
}  // namespace zt::edit_test
