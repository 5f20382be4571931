// Searching and selecting in the editor: where a search starts from the caret, whole words,
// overlapping repeats, tab items, matches over several items of a line, case, hidden text and
// upward searches; the current word and Shift selection.
#include <gtest/gtest.h>

#include <string>

#include "foundation/text/item_text.h"
#include "layout/text_search.h"
#include "tests/editor/edit_control_test_support.h"

namespace zt::edit_test {
namespace {

class SearchTest : public EditControlFixture {
 protected:
  // The selection as "startItem:offs-endItem:offs" (as made, not normalised).
  std::string Sel() {
    Integer sNo = -1, sOffs = 0, eNo = -1, eOffs = 0;
    GetSelectionBounds(Doc(), sNo, sOffs, eNo, eOffs, false);
    return std::to_string(sNo) + ":" + std::to_string(sOffs) + "-" + std::to_string(eNo) + ":" + std::to_string(eOffs);
  }
  bool Find(const std::u16string& s, TZTESearchOptions options) { return edit->SearchText(s, options); }
};

TEST_F(SearchTest, FromTheEndOfAnItemTheSearchStartsInTheNextItem) {
  edit->AddNL(u"ab", 0, 0);
  edit->Add(u"abc", 1);
  Ready();
  PutCaret(0, 3);
  ASSERT_TRUE(Find(u"ab", {ztseoDown}));
  EXPECT_EQ(Sel(), "1:1-1:3");
  EXPECT_EQ(Caret(), "1:3");
  // Upwards from the start of the second item the first item is searched from its end.
  PutCaret(1, 1);
  ASSERT_TRUE(Find(u"ab", {}));
  EXPECT_EQ(Sel(), "0:3-0:1");  // the moving end at the start of the match
}

TEST_F(SearchTest, WholeWordsSkipPartsOfWords) {
  Doc().AddNLATag("xab ab", 2, 0, {});
  Ready();
  ASSERT_TRUE(edit->SearchTextA("ab", {ztseoDown, ztseoWholeWord}));
  EXPECT_EQ(Sel(), "0:5-0:7");
  PutCaret(0, 1);
  ASSERT_TRUE(edit->SearchTextA("ab", {ztseoDown}));
  EXPECT_EQ(Sel(), "0:2-0:4");
}

TEST_F(SearchTest, SmartStartFindsAnOverlappingRepeat) {
  edit->AddNL(u"aaaa", 0, 0);
  Ready();
  PutCaret(0, 1);
  ASSERT_TRUE(Find(u"aa", {ztseoDown, ztseoSmartStart}));
  EXPECT_EQ(Sel(), "0:1-0:3");
  ASSERT_TRUE(Find(u"aa", {ztseoDown, ztseoSmartStart}));
  EXPECT_EQ(Sel(), "0:2-0:4");
  ASSERT_TRUE(Find(u"aa", {ztseoDown, ztseoSmartStart}));
  EXPECT_EQ(Sel(), "0:3-0:5");
  EXPECT_FALSE(Find(u"aa", {ztseoDown, ztseoSmartStart}));
  EXPECT_EQ(Sel(), "0:3-0:5");  // a failed search leaves the selection
}

TEST_F(SearchTest, TabItemsMatchATabAndMatchesRunOverItemsOfOneLine) {
  style.SetSpacesInTab(0);
  edit->AddNL(u"ab", 0, 0);
  Ready();
  PutCaret(0, 3);
  edit->InsertText(u"c\td");
  edit->InsertText(u"\ref");
  // Items: "abc", tab, "d", "ef" (a new paragraph).
  ASSERT_EQ(Doc().ItemCount(), 4);
  PutCaret(0, 1);
  ASSERT_TRUE(Find(u"\t", {ztseoDown}));
  EXPECT_EQ(Sel(), "1:0-1:1");
  PutCaret(0, 1);
  ASSERT_TRUE(Find(u"c\td", {ztseoDown, ztseoMultiItem}));
  EXPECT_EQ(Sel(), "0:3-2:2");
  PutCaret(0, 1);
  EXPECT_FALSE(Find(u"c\td", {ztseoDown}));
  EXPECT_FALSE(Find(u"de", {ztseoDown, ztseoMultiItem}));  // never over a line start
}

TEST_F(SearchTest, CaseAndHiddenText) {
  TFontInfo* hidden = style.TextStyles()->Add();
  hidden->SetUnicode(true);
  hidden->SetOptions(TZTTextOptions{ztteoHidden});
  edit->AddNL(u"gr\u00FCn", 4, 0);
  edit->Add(u" Gr\u00DCN", 0);
  Ready();
  PutCaret(1, 1);
  ASSERT_TRUE(Find(u"gr\u00FCn", {ztseoDown}));  // case-insensitive by default
  EXPECT_EQ(Sel(), "1:2-1:6");
  PutCaret(1, 1);
  EXPECT_FALSE(Find(u"gr\u00FCn", {ztseoDown, ztseoMatchCase}));
  // Searching up from the end never finds the hidden first item.
  PutCaret(1, 6);
  ASSERT_TRUE(Find(u"gr", {}));
  EXPECT_EQ(Sel(), "1:4-1:2");
  EXPECT_FALSE(Find(u"gr", {}));
}

TEST_F(SearchTest, CurrentWordAndAnEmptyWordBetweenDelimiters) {
  edit->AddNL(u"one  two", 0, 0);
  Ready();
  PutCaret(0, 7);
  edit->SelectCurrentWord();
  EXPECT_EQ(Sel(), "0:6-0:9");
  PutCaret(0, 5);  // between the two spaces
  edit->SelectCurrentWord();
  EXPECT_EQ(Sel(), "0:5-0:5");
  edit->SelectCurrentLine();
  EXPECT_EQ(Sel(), "0:1-0:9");
}

TEST_F(SearchTest, ShiftSelectionIsAnchoredAtTheCaretAndWidensToParagraphs) {
  edit->AddNL(u"one", 0, 0);
  edit->AddNL(u"two", 0, 0);
  Ready();
  PutCaret(0, 2);
  Doc().StartShiftMoving();
  Doc().CaretDrawItemNo = 1;
  Doc().OnChangeCaretLine(0);
  Doc().EndShiftMoving();
  EXPECT_EQ(Sel(), "0:2-1:2");
  style.SetSelectionMode(ztsmParagraph);
  PutCaret(0, 2);
  Doc().StartShiftMoving();
  Doc().CaretDrawItemNo = 1;
  Doc().OnChangeCaretLine(0);
  Doc().EndShiftMoving();
  EXPECT_EQ(Sel(), "0:1-1:4");
}

}  // namespace
}  // namespace zt::edit_test
