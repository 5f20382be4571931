// Text and paragraph styles applied to the selection: splits at the selection bounds, merging of
// runs that became alike, re-encoding between 8-bit and UTF-16 text, protected styles and
// paragraphs, conversions through the events, the six conversion kinds, and what the current
// styles and the undo history do around deleting unused styles.
#include <gtest/gtest.h>

#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

// Applies styles to selections and compares the resulting document, caret, selection and undo
// kinds with tables of expected values. Each row of kTextCases and kParaCases builds its own
// document and names its steps as short strings; Run carries a row out, and Custom supplies the
// steps that apply or convert styles. SetUp installs one conversion rule for both events, which
// the conversion steps depend on. StyleStateTest covers what does not fit a row, such as the
// modified flag, tags, events and the loss of the undo history.
class StyleApplyTest : public EditCaseFixture, public ::testing::WithParamInterface<EditCase> {
 protected:
  void SetUp() override {
    // Must come first, as the handlers below are set on the editor that the base fixture provides.
    EditCaseFixture::SetUp();
    // Conversions of the tables: style 0 becomes UserData, every other one stays.
    auto convert = [](TCustomZentrovaEdit*, Integer styleNo, Integer userData, bool, Integer& newStyleNo) {
      // With user data 1, style 0 becomes 1 and style 3 stays 3, so one row can show both a
      // converted and an untouched run.
      newStyleNo = styleNo == 0 ? userData : styleNo;
    };
    edit->OnStyleConversion = convert;
    edit->OnParaStyleConversion = convert;
  }
  // TS:n text style, PS:n paragraph style, TC:n / PC:n conversions with UserData n.
  bool Custom(const std::string& step) override {
    // The shortest step is two letters, a colon and one digit, such as "TS:1". Returning false
    // says the step is not one of these.
    if (step.size() < 4 || step[2] != ':') return false;
    // The number is read before the prefix is checked, so a step with a colon in third place needs
    // a number after it even if its prefix is unknown here; otherwise stoi throws.
    const Integer n = std::stoi(step.substr(3));
    const std::string what = step.substr(0, 2);
    if (what == "TS") edit->ApplyTextStyle(n);
    else if (what == "PS") edit->ApplyParaStyle(n);
    else if (what == "TC") edit->ApplyStyleConversion(n);
    else if (what == "PC") edit->ApplyParaStyleConversion(n);
    else return false;
    return true;
  }
};

// In the expected documents | starts a paragraph, + continues it and / starts a line after a
// break. A suffix s or p gives the text or paragraph style, and style 0 is left out: "cd"s1p2 has
// text style 1 and paragraph style 2.
TEST_P(StyleApplyTest, GivesTheDocumentAndUndoesAndRedoes) { Run(GetParam()); }

// Undo kinds: 3 paragraph styles, 9 text styles.
const EditCase kTextCases[] = {
    {"the_middle_of_a_word_splits_its_item_in_three", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4, "TS:1",
     "|\"a\" +\"bc\"s1 +\"d\"", "1:3", 0, "9/", "1:1-1:3"},
    {"applying_twice_is_applying_once", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4, "TS:1 TS:1",
     "|\"a\" +\"bc\"s1 +\"d\"", "1:3", 0, "9/", "1:1-1:3"},
    {"the_head_of_an_item", [](auto& e) { Para(e, u"abcd"); }, 0, 1, 0, 3, "TS:1", "|\"ab\"s1 +\"cd\"", "0:3", 0,
     "9/", "0:1-0:3"},
    {"the_tail_of_an_item", [](auto& e) { Para(e, u"abcd"); }, 0, 3, 0, 5, "TS:1", "|\"ab\" +\"cd\"s1", "1:3", 0,
     "9/", "1:1-1:3"},
    {"a_backward_selection_keeps_its_direction", [](auto& e) { Para(e, u"abcd"); }, 0, 4, 0, 2, "TS:1",
     "|\"a\" +\"bc\"s1 +\"d\"", "0:2", 0, "9/", "1:3-0:2"},
    {"the_old_style_again_merges_the_runs_back",
     [](auto& e) {
       // Only "bc" is selected. Once it has style 0 again all three runs are alike and become one
       // item, so the selection 1:1-1:3 turns into 0:2-0:4, moved on by the length of "a".
       Para(e, u"a");
       Cont(e, u"bc", 1);
       Cont(e, u"d");
     },
     1, 1, 1, 3, "TS:0", "|\"abcd\"", "0:4", 0, "9/", "0:2-0:4"},
    {"alike_runs_past_the_converted_ones_stay_apart",
     [](auto& e) {
       // "ab" takes style 1 and joins its neighbour "cd". "ef" was already like "cd" before the
       // change and stays separate: merging goes no further than the neighbour of the converted
       // run.
       Para(e, u"ab");
       Cont(e, u"cd", 1);
       Cont(e, u"ef", 1);
     },
     0, 1, 0, 3, "TS:1", "|\"abcd\"s1 +\"ef\"s1", "0:3", 0, "9/", "0:1-0:3"},
    {"across_items_both_ends_split_and_meet",
     [](auto& e) {
       // The selection covers "b" and "c". Both items split, the two inner pieces get style 1 and
       // merge into "bc", and "d" keeps style 2.
       Para(e, u"ab");
       Cont(e, u"cd", 2);
     },
     0, 2, 1, 2, "TS:1", "|\"a\" +\"bc\"s1 +\"d\"s2", "1:3", 0, "9/", "1:1-1:3"},
    {"8_bit_text_becomes_utf16", [](auto& e) { Para(e, u"ab\u00E9", kAnsi); }, 0, 1, 0, 4, "TS:0",
     "|\"ab\u00E9\"", "0:4", 0, "9/", "0:1-0:4"},
    {"utf16_text_becomes_8_bit", [](auto& e) { Para(e, u"ab\u00E9"); }, 0, 1, 0, 4, "TS:9", "|\"ab\xE9\"s9", "0:4",
     0, "9/", "0:1-0:4"},
    {"a_part_of_8_bit_text_becomes_utf16_and_the_rest_stays", [](auto& e) { Para(e, u"\u00E9a\u00E9", kAnsi); }, 0,
     2, 0, 3, "TS:0", "|\"\xE9\"s9 +\"a\" +\"\xE9\"s9", "1:2", 0, "9/", "1:1-1:2"},
    {"a_style_protected_run_keeps_its_style", [](auto& e) { Para(e, u"ab", kStyleProt); }, 0, 1, 0, 3, "TS:1",
     "|\"ab\"s8", "0:3", 0, "", "0:1-0:3"},
    {"a_split_protected_run_changes_whole", [](auto& e) { Para(e, u"abcd", kSplit); }, 0, 2, 0, 3, "TS:1",
     "|\"abcd\"s1", "0:3", 0, "9/", "0:2-0:3"},
    {"without_a_selection_the_text_stays", [](auto& e) { Para(e, u"ab"); }, 0, 2, 0, 2, "TS:1", "|\"ab\"", "0:2", 0,
     ""},
    {"an_empty_paragraph_takes_the_style_at_once", [](auto& e) { Para(e, u""); }, 0, 1, 0, 1, "TS:1", "|\"\"s1",
     "0:1", 0, "9/"},
    {"a_conversion_event_decides_per_run",
     [](auto& e) {
       // The handler gets user data 1: "ab" goes from 0 to 1, while "cd" gets its own style 3 back
       // and so does not change.
       Para(e, u"ab");
       Cont(e, u"cd", 3);
     },
     0, 1, 1, 3, "TC:1", "|\"ab\"s1 +\"cd\"s3", "1:3", 0, "9/", "0:1-1:3"},
};

// A paragraph style shows on each item of the paragraph, so continuing items carry the p suffix
// too. An empty undo kind means that the step recorded nothing, as when the style is already there
// or is protected.
const EditCase kParaCases[] = {
    {"the_caret_paragraph_changes_whole",
     [](auto& e) {
       Para(e, u"ab");
       Cont(e, u"cd", 1);
       e.AddNL(u"ef", 0, -1);
       // Together these two calls turn "ef" into the start of a new line within the same
       // paragraph. It therefore takes style 2 with the rest, while "gh", a paragraph of its own,
       // does not.
       e.ZTData->GetItem(2)->SetSameAsPrev(false);
       e.ZTData->GetItem(2)->SetBR(true);
       Para(e, u"gh");
     },
     0, 2, 0, 2, "PS:2", "|\"ab\"p2 +\"cd\"s1p2 /\"ef\"p2 |\"gh\"", "0:2", 0, "3/"},
    {"every_paragraph_of_the_selection",
     [](auto& e) {
       // The selection runs from the end of "ab" to the middle of "cd"; both paragraphs change
       // whole, and "ef" outside it stays.
       Para(e, u"ab");
       Para(e, u"cd");
       Para(e, u"ef");
     },
     0, 2, 1, 2, "PS:2", "|\"ab\"p2 |\"cd\"p2 |\"ef\"", "1:2", 0, "3/", "0:2-1:2"},
    {"the_style_a_paragraph_has_changes_nothing", [](auto& e) { Para(e, u"ab", 0, 2); }, 0, 2, 0, 2, "PS:2",
     "|\"ab\"p2", "0:2", 0, ""},
    {"a_style_protected_paragraph_keeps_its_style", [](auto& e) { Para(e, u"ab", 0, 1); }, 0, 2, 0, 2, "PS:2",
     "|\"ab\"p1", "0:2", 0, ""},
    {"a_conversion_event_decides_per_paragraph",
     [](auto& e) {
       // Each paragraph is asked about separately: 0 becomes the user data 5, and 2 stays.
       Para(e, u"ab");
       Para(e, u"cd", 0, 2);
     },
     0, 1, 1, 2, "PC:5", "|\"ab\"p5 |\"cd\"p2", "1:2", 0, "3/", "0:1-1:2"},
};

// The row names serve as test names, so they must be unique within their table; the prefixes Text
// and Para keep the two suites apart.
INSTANTIATE_TEST_SUITE_P(Text, StyleApplyTest, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Para, StyleApplyTest, ::testing::ValuesIn(kParaCases),
                         [](const auto& info) { return std::string(info.param.name); });

class StyleStateTest : public EditCaseFixture {};

TEST_F(StyleStateTest, ThereIsNoChangeWhenTheParagraphHasTheStyleAlready) {
  Para(*edit, u"ab", 0, 2);
  Ready();
  // Clears the flag after the setup, so that it can only be set by the style calls that follow.
  edit->SetModified(false);
  PutCaret(0, 2);
  edit->ApplyParaStyle(2);
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->changes, 0);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  // The counterpart: a real change sets the flag and counts once, which shows that the zeros above
  // mean something.
  edit->ApplyParaStyle(0);
  EXPECT_TRUE(edit->Modified());
  EXPECT_EQ(edit->changes, 1);
}

TEST_F(StyleStateTest, WithoutASelectionOnlyTheNextTypedTextTakesTheStyle) {
  Para(*edit, u"ab");
  Ready();
  PutCaret(0, 3);
  // With nothing selected this sets the current style only. The typed "x" then has style 1 beside
  // text of style 0, so it becomes an item of its own.
  edit->ApplyTextStyle(1);
  EXPECT_EQ(edit->CurTextStyleNo(), 1);
  Type(u"x");
  EXPECT_EQ(Short(Doc()), "|\"ab\" +\"x\"s1");
}

TEST_F(StyleStateTest, TheSixConversionKindsConvertThroughTheInstalledConversion) {
  Para(*edit, u"abcd");
  Ready();
  // The text has style 0, so setting style 1 outright and converting with user data 1 give the
  // same result, and one expectation serves all three kinds of a loop.
  Doc().FCurStyleConversion = [](Integer styleNo, Integer, Integer userData, bool, Integer& newStyleNo, bool) {
    newStyleNo = styleNo == 0 ? userData : styleNo;
  };
  const std::vector<std::string> original = Dump(Doc());
  for (TZTEStyleConversionType kind : {ztscTextStyle, ztscTextStyleConversion, ztscTextStyleTemplate}) {
    SCOPED_TRACE(kind);
    // Selected anew in each round, as applying and undoing may move the selection; undo must also
    // restore the document for the next kind.
    Select(0, 2, 0, 4);
    Doc().ApplyStyleConversion_(1, kind, false, true);
    EXPECT_EQ(Short(Doc()), "|\"a\" +\"bc\"s1 +\"d\"");
    edit->Undo();
    EXPECT_EQ(Dump(Doc()), original);
  }
  for (TZTEStyleConversionType kind : {ztscParaStyle, ztscParaStyleConversion, ztscParaStyleTemplate}) {
    SCOPED_TRACE(kind);
    PutCaret(0, 2);
    // Here the test opens the undo sequence itself before calling the document, so that Undo has a
    // group to take back; the text loop has no such call.
    Doc().BeginUndoSequence(ztutPara, true);
    Doc().ApplyParaStyle(2, kind, true);
    EXPECT_EQ(Short(Doc()), "|\"abcd\"p2");
    edit->Undo();
    EXPECT_EQ(Dump(Doc()), original);
  }
  // Whole paragraphs: the selection widens to them.
  Select(0, 2, 0, 3);
  // The third argument is true here and false in the loop above. Only "b" is selected, yet all of
  // "abcd" takes style 1 and nothing is split.
  Doc().ApplyStyleConversion_(1, ztscTextStyleTemplate, true, true);
  EXPECT_EQ(Short(Doc()), "|\"abcd\"s1");
}

TEST_F(StyleStateTest, TextWhoseStyleChangesLosesItsTagWhenTheEditorAsks) {
  edit->AddNLTag(u"abcd", 0, 0, u"t");
  Ready();
  TZTEditorOptions options = edit->EditorOptions();
  // Added to the options already set, so that the others stay as they were.
  options.Include(ztoClearTagOnStyleApp);
  edit->SetEditorOptions(options);
  Select(0, 2, 0, 4);
  edit->ApplyTextStyle(1);
  ASSERT_EQ(Short(Doc()), "|\"a\" +\"bc\"s1 +\"d\"");
  // Splitting leaves the tag on both outer pieces; only the middle one, whose style changed, loses
  // it.
  EXPECT_EQ(Doc().GetItem(0)->Tag, u"t");
  EXPECT_EQ(Doc().GetItem(1)->Tag, u"");
  EXPECT_EQ(Doc().GetItem(2)->Tag, u"t");
}

TEST_F(StyleStateTest, DeletingUnusedStylesRenumbersTheCurrentStylesAndClearsTheUndoHistory) {
  // Styles 1 up to the one before kDelete lose their standard mark so that they can be deleted as
  // unused. Without a deletion below kDelete its number would not move.
  for (Integer i = 1; i < kDelete; ++i) style.TextStyles()->Items(i)->SetStandard(false);
  Para(*edit, u"ab", kDelete);
  Ready();
  PutCaret(0, 3);
  Type(u"x");
  // Makes sure there is history to lose; otherwise the zero expected below would prove nothing.
  ASSERT_EQ(Doc().UndoList->Count(), 1);
  ASSERT_EQ(edit->CurTextStyleNo(), kDelete);
  int textEvents = 0;
  edit->OnCurTextStyleChanged = [&](platform::TObject*) { ++textEvents; };
  Doc().DeleteUnusedStyles(true, true, false);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  // Unused styles before it went: the style moved down, and the current style with it.
  const Integer moved = Doc().GetItem(0)->StyleNo;
  // Only a lower number is required, since how far the style moves depends on how many styles
  // before it went.
  EXPECT_LT(moved, kDelete);
  EXPECT_EQ(edit->CurTextStyleNo(), moved);
  EXPECT_GE(textEvents, 1);
}

}  // namespace
}  // namespace zt::edit_test
