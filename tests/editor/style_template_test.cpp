// Style templates applied through the editor: paragraph templates to the paragraphs of the
// selection, text templates to the selected text or to whole paragraphs, both at once as one
// undo group, templates inheriting from a parent, protected styles, clearing, and the styles that
// the templates add to the sheet (reused when applied again).
#include <gtest/gtest.h>

#include "foundation/styles/style_templates.h"
#include "tests/editor/edit_case_support.h"

namespace zt::edit_test {
namespace {

// Styles a template adds come after those of the case sheet.
constexpr Integer kNewText = 10, kNewPara = 7;
constexpr Integer kIndent = 24;

// Serves both the case table, through TEST_P, and the plain TEST_F tests, which never call
// GetParam. Templates are applied by their index in the collection (0 Heading, 1 Note), whereas
// the parent link and the styles they produce refer to them by Id, so the two numbers must not be
// mixed.
class StyleTemplateTest : public EditCaseFixture, public ::testing::WithParamInterface<EditCase> {
 protected:
  void SetUp() override {
    EditCaseFixture::SetUp();
    // Template 0 "Heading": bold 14-point text and paragraphs indented; template 1 "Note" is a
    // child of it that declares only a text size of its own.
    heading = style.StyleTemplates()->Add();
    heading->SetName("Heading");
    heading->TextStyle()->SetSize(14);
    heading->TextStyle()->SetStyle(platform::TFontStyles{platform::fsBold});
    // Lists what the template declares. A property left out of the list stays open and can come
    // from a parent, which is why Note below, listing only its size, still yields bold text.
    heading->SetValidTextProperties1({ztfiSize, ztfiBold});
    heading->ParaStyle()->SetLeftIndent(kIndent);
    heading->SetValidParaProperties1({ztpiLeftIndent});
    note = style.StyleTemplates()->Add();
    note->SetName("Note");
    note->TextStyle()->SetSize(8);
    note->SetValidTextProperties1({ztfiSize});
    note->SetParentId(heading->Id());
  }
  // PT:n paragraph template, TT:n text template, TW:n text template to whole paragraphs, ST:n both.
  bool Custom(const std::string& step) override {
    // The shortest valid step has four characters, as in "PT:0", so the length test must come
    // before step[2] is read, and it guarantees that substr(3) is not empty. Returning false says
    // that the step is not one of this class.
    if (step.size() < 4 || step[2] != ':') return false;
    // The sign is parsed too: "TT:-1" gives -1, the number that clears a template. The conversion
    // runs before the letters are checked, so every step with a colon in third place needs a
    // number.
    const Integer n = std::stoi(step.substr(3));
    const std::string what = step.substr(0, 2);
    if (what == "PT") edit->ApplyParaStyleTemplate(n);
    else if (what == "TT") edit->ApplyTextStyleTemplate(n, false);
    else if (what == "TW") edit->ApplyTextStyleTemplate(n, true);
    else if (what == "ST") edit->ApplyStyleTemplate(n);
    else return false;
    return true;
  }
  // Takes the style number as the dumps print it after s, counted from 0. The number must exist in
  // the sheet, since the result of Items is dereferenced at once.
  TFontInfo& Text(Integer no) { return *style.TextStyles()->Items(no); }
  TParaInfo& ParaStyle(Integer no) { return *style.ParaStyles()->Items(no); }

  TZTStyleTemplate* heading = nullptr;
  TZTStyleTemplate* note = nullptr;
};

TEST_P(StyleTemplateTest, GivesTheDocumentAndUndoesAndRedoes) { Run(GetParam()); }

// Undo kinds: 3 paragraph styles, 9 text styles.
const EditCase kStyleTemplateCases[] = {
    {"a_paragraph_template_reaches_the_paragraphs_of_the_selection",
     [](auto& e) {
       // In the expected text a bar starts a paragraph, a plus continues it, and s and p numbers
       // appear only when they are not 0. Offsets count from 1, so the selection 0:2 to 1:2 runs
       // from behind a to behind c. Both paragraphs it touches get p7; the third stays as it was.
       Para(e, u"ab");
       Para(e, u"cd");
       Para(e, u"ef");
     },
     0, 2, 1, 2, "PT:0", "|\"ab\"p7 |\"cd\"p7 |\"ef\"", "1:2", 0, "3/", "0:2-1:2"},
    {"a_paragraph_template_without_a_selection_reaches_the_caret_paragraph",
     [](auto& e) {
       Para(e, u"ab");
       Para(e, u"cd");
     },
     1, 1, 1, 1, "PT:0", "|\"ab\" |\"cd\"p7", "1:1", 0, "3/"},
    {"a_style_protected_paragraph_keeps_its_style", [](auto& e) { Para(e, u"ab", 0, 1); }, 0, 2, 0, 2, "PT:0",
     "|\"ab\"p1", "0:2", 0, ""},
    {"a_text_template_splits_a_word_at_the_selection", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4, "TT:0",
     "|\"a\" +\"bc\"s10 +\"d\"", "1:3", 0, "9/", "1:1-1:3"},
    {"a_text_template_applied_twice_adds_one_style", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4, "TT:0 TT:0",
     "|\"a\" +\"bc\"s10 +\"d\"", "1:3", 0, "9/", "1:1-1:3"},
    {"a_text_template_to_whole_paragraphs_widens_the_selection",
     [](auto& e) {
       // Only b is selected, yet with the whole-paragraph flag the item is restyled undivided and
       // the selection grows to 0:1-0:5; ef lies outside.
       Para(e, u"abcd");
       Para(e, u"ef");
     },
     0, 2, 0, 3, "TW:0", "|\"abcd\"s10 |\"ef\"", "0:5", 0, "9/", "0:1-0:5"},
    {"a_style_protected_text_keeps_its_style", [](auto& e) { Para(e, u"ab", kStyleProt); }, 0, 1, 0, 3, "TT:0",
     "|\"ab\"s8", "0:3", 0, "", "0:1-0:3"},
    {"a_negative_number_clears_the_template_and_the_runs_merge_back", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0,
     4, "TT:0 TT:-1", "|\"abcd\"", "0:4", 0, "9/", "0:2-0:4"},
    {"both_templates_reach_whole_paragraphs_of_a_selection_over_two",
     [](auto& e) {
       // The selection starts and ends inside words, but because it spans two paragraphs both are
       // taken whole: neither ab nor cd is split, and one undo group covers text and paragraph
       // styles.
       Para(e, u"ab");
       Para(e, u"cd");
       Para(e, u"ef");
     },
     0, 2, 1, 2, "ST:0", "|\"ab\"s10p7 |\"cd\"s10p7 |\"ef\"", "1:3", 0, "3/", "0:1-1:3"},
    {"both_templates_reach_the_caret_paragraph",
     [](auto& e) {
       Para(e, u"ab");
       Para(e, u"cd");
     },
     0, 2, 0, 2, "ST:0", "|\"ab\"s10p7 |\"cd\"", "0:3", 0, "3/", "0:1-0:3"},
    {"a_selection_inside_one_paragraph_changes_only_its_text", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4,
     "ST:0", "|\"a\" +\"bc\"s10 +\"d\"", "1:3", 0, "9/", "1:1-1:3"},
    {"a_number_past_the_templates_does_nothing", [](auto& e) { Para(e, u"abcd"); }, 0, 2, 0, 4,
     "PT:2 TT:2 ST:2", "|\"abcd\"", "0:4", 0, "", "0:2-0:4"},
};

INSTANTIATE_TEST_SUITE_P(Templates, StyleTemplateTest, ::testing::ValuesIn(kStyleTemplateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StyleTemplateTest, TheNewStylesCarryTheTemplateAndAreNotStandard) {
  Para(*edit, u"abcd");
  Ready();
  const Integer left = Doc().DrawItems[0]->Left;
  Select(0, 2, 0, 4);
  edit->ApplyStyleTemplate(0);
  // A selection inside one paragraph: text only.
  ASSERT_EQ(Short(Doc()), "|\"a\" +\"bc\"s10 +\"d\"");
  EXPECT_EQ(Text(kNewText).Size(), 14);
  EXPECT_TRUE(Text(kNewText).Style().Contains(platform::fsBold));
  // Applied to a selection inside a paragraph, the text style itself records the template. When
  // ApplyStyleTemplate takes a whole paragraph, the text style holds -1 instead, as the next test
  // shows.
  EXPECT_EQ(Text(kNewText).StyleTemplateId(), heading->Id());
  EXPECT_FALSE(Text(kNewText).Standard());
  // The template must add a style, not alter style 0, which other text shares.
  EXPECT_EQ(Text(0).Size(), 10);

  PutCaret(0, 1);
  edit->ApplyParaStyleTemplate(0);
  ASSERT_EQ(Short(Doc()), "|\"a\"p7 +\"bc\"s10p7 +\"d\"p7");
  EXPECT_EQ(ParaStyle(kNewPara).LeftIndent(), kIndent);
  EXPECT_EQ(ParaStyle(kNewPara).StyleTemplateId(), heading->Id());
  EXPECT_FALSE(ParaStyle(kNewPara).Standard());
  // Every character advances 10 pixels; the indent moves the line and nothing else.
  EXPECT_EQ(Doc().DrawItems[0]->Left, left + kIndent);
  // The first item, a, is 10 pixels wide and bc 20, so the three items start at 0, 10 and 30 past
  // the indent.
  EXPECT_EQ(Doc().DrawItems[1]->Left, left + kIndent + 10);
  EXPECT_EQ(Doc().DrawItems[2]->Left, left + kIndent + 30);
}

TEST_F(StyleTemplateTest, AChildTemplateTakesWhatItLeavesOpenFromItsParent) {
  Para(*edit, u"abcd");
  Para(*edit, u"ef");
  Ready();
  // Taken before the first use so that the count can prove that two applications add a single
  // paragraph style.
  const Integer paras = style.ParaStyles()->Count();
  PutCaret(0, 2);
  edit->ApplyStyleTemplate(1);
  ASSERT_EQ(Short(Doc()), "|\"abcd\"s10p7 |\"ef\"");
  EXPECT_EQ(Text(kNewText).Size(), 8);
  EXPECT_TRUE(Text(kNewText).Style().Contains(platform::fsBold));
  // Whole paragraphs: the text follows the template through its paragraph.
  EXPECT_EQ(Text(kNewText).StyleTemplateId(), -1);
  EXPECT_EQ(ParaStyle(kNewPara).LeftIndent(), kIndent);
  EXPECT_EQ(ParaStyle(kNewPara).StyleTemplateId(), note->Id());

  // The second paragraph reuses both styles the first one made.
  PutCaret(1, 1);
  edit->ApplyStyleTemplate(1);
  EXPECT_EQ(Short(Doc()), "|\"abcd\"s10p7 |\"ef\"s10p7");
  EXPECT_EQ(style.ParaStyles()->Count(), paras + 1);
  EXPECT_EQ(style.TextStyles()->Count(), kNewText + 1);

  // The parent's change reaches what the child applies next time: a new style.
  heading->TextStyle()->SetStyle(platform::TFontStyles{platform::fsItalic});
  // Bold leaves the list as italic enters it. The size stays listed at 14, but Note's own 8 still
  // wins.
  heading->SetValidTextProperties1({ztfiSize, ztfiItalic});
  Select(1, 1, 1, 2);
  edit->ApplyTextStyleTemplate(1, false);
  EXPECT_EQ(Short(Doc()), "|\"abcd\"s10p7 |\"e\"s11p7 +\"f\"s10p7");
  EXPECT_TRUE(Text(11).Style().Contains(platform::fsItalic));
  EXPECT_EQ(Text(11).Size(), 8);
}

TEST_F(StyleTemplateTest, WholeParagraphsKeepTextChangedByHandASelectionDoesNot) {
  TFontInfo* byHand = style.TextStyles()->Add();
  byHand->SetUnicode(true);
  byHand->SetSize(20);
  // Marks the size as changed by hand. Applying to whole paragraphs respects the mark, keeping 20
  // while taking bold; applying to the selected text overrides it with 14.
  byHand->SetModifiedProperties1({ztfiSize});
  // The case sheet ends at style 9, so the style added here is 10 and the first one a template
  // makes is 11.
  const Integer handStyle = style.TextStyles()->Count() - 1, made = handStyle + 1;
  Para(*edit, u"abcd", handStyle);
  Ready();
  Select(0, 2, 0, 3);
  edit->ApplyTextStyleTemplate(0, true);
  ASSERT_EQ(Short(Doc()), "|\"abcd\"s" + std::to_string(made));
  EXPECT_EQ(Text(made).Size(), 20);
  EXPECT_TRUE(Text(made).Style().Contains(platform::fsBold));
  Select(0, 1, 0, 5);
  edit->ApplyTextStyleTemplate(0, false);
  ASSERT_EQ(Short(Doc()), "|\"abcd\"s" + std::to_string(made + 1));
  EXPECT_EQ(Text(made + 1).Size(), 14);
  EXPECT_EQ(Text(made + 1).StyleTemplateId(), heading->Id());
}

TEST_F(StyleTemplateTest, BothTemplatesUndoAsOneGroup) {
  Para(*edit, u"ab");
  Para(*edit, u"cd");
  Ready();
  const std::vector<std::string> before = Dump(Doc());
  Select(0, 1, 1, 2);
  edit->ApplyStyleTemplate(0);
  const std::vector<std::string> after = Dump(Doc());
  ASSERT_EQ(Short(Doc()), "|\"ab\"s10p7 |\"cd\"s10p7");
  EXPECT_EQ(Doc().UndoList->Count(), 1);
  EXPECT_EQ(edit->changes, 2);
  edit->Undo();
  EXPECT_EQ(Dump(Doc()), before);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
  edit->Redo();
  EXPECT_EQ(Dump(Doc()), after);
  EXPECT_EQ(Doc().RedoList->Count(), 0);
}

TEST_F(StyleTemplateTest, ARefusedEditBeepsAndChangesNothing) {
  Para(*edit, u"abcd");
  Ready();
  edit->OnChanging = [](TCustomZentrovaEdit*, bool& allow) { allow = false; };
  const std::size_t beeps = Beeps();
  Select(0, 1, 0, 5);
  edit->ApplyStyleTemplate(0);
  edit->ApplyParaStyleTemplate(0);
  edit->ApplyTextStyleTemplate(0, true);
  EXPECT_EQ(Short(Doc()), "|\"abcd\"");
  // Each refused call beeps once, the one that would apply both templates included.
  EXPECT_EQ(Beeps() - beeps, 3u);
  // A refusal must also leave no unused style behind in the sheet.
  EXPECT_EQ(style.TextStyles()->Count(), kNewText);
  EXPECT_EQ(Doc().UndoList->Count(), 0);
}

}  // namespace
}  // namespace zt::edit_test
