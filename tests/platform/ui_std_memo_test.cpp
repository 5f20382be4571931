// The memo: lines as the application sets them and the user types them, wrapping at the box's
// width, the caret moving by rows, the edit's limits (MaxLength, ReadOnly) and OnChange, the
// vertical scroll bar, and its component-stream description read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/classes/class_info.h"
#include "platform/classes/component_stream.h"
#include "platform/rtl/streams.h"
#include "platform/ui/scroll_bars.h"
#include "platform/ui/std_memo.h"
#include "tests/platform/ui_std_a_support.h"

namespace platform::uitest {
namespace {

class MemoTest : public StdControlTest {
 protected:
  void SetUp() override {
    StdControlTest::SetUp();
    form = MakeForm(100, 100, 320, 240);
    memo = new TMemo(form.get());
    memo->SetParent(form.get());
    memo->SetBounds(10, 10, 200, 100);
    H().Pump();
  }
  std::unique_ptr<TForm> form;
  TMemo* memo = nullptr;
};

TEST_F(MemoTest, LinesAndTextAreTheSameText) {
  memo->Lines().Add(u"one");
  memo->Lines().Add(u"two");
  memo->Lines().Insert(1, u"between");
  EXPECT_EQ(memo->Text(), u"one\r\nbetween\r\ntwo\r\n");
  memo->Lines().Delete(0);
  EXPECT_EQ(memo->Lines().Count(), 2);
  EXPECT_EQ(memo->Lines()[1], u"two");
  EXPECT_THROW(memo->Lines()[2], EListError);
  // Lone LF and CR become line breaks; a text without a final break has its last line all the same.
  memo->Lines().SetText(u"a\nb\rc");
  EXPECT_EQ(memo->Lines().Strings(), (std::vector<std::u16string>{u"a", u"b", u"c"}));
  memo->Lines().Clear();
  EXPECT_EQ(memo->Lines().Count(), 0);
}

TEST_F(MemoTest, TypingEnterStartsALineAndTheLimitsHold) {
  int changes = 0;
  memo->OnChange = [&](TObject*) { ++changes; };
  Click(*memo);
  Type(u"ab");
  Key(VK_RETURN, u'\r');
  Type(u"cd");
  EXPECT_EQ(memo->Lines().Strings(), (std::vector<std::u16string>{u"ab", u"cd"}));
  EXPECT_EQ(changes, 5);
  // Up goes to the row above at the same place; Home and End stay in the row.
  Key(VK_UP);
  EXPECT_EQ(memo->CaretPos(), 2);
  Key(VK_HOME);
  EXPECT_EQ(memo->CaretPos(), 0);
  Key(VK_DOWN);
  Key(VK_END);
  EXPECT_EQ(memo->CaretPos(), 6);
  // MaxLength counts the line break; ReadOnly refuses and beeps.
  memo->SetMaxLength(7);
  Type(u"xyz");
  EXPECT_EQ(memo->Text(), u"ab\r\ncdx");
  memo->SetReadOnly(true);
  const std::size_t beeps = H().Beeps().size();
  Key(VK_RETURN, u'\r');
  EXPECT_EQ(memo->Text(), u"ab\r\ncdx");
  EXPECT_GT(H().Beeps().size(), beeps);
  // Without WantReturns Enter goes to the form.
  memo->SetReadOnly(false);
  memo->SetMaxLength(0);
  memo->SetWantReturns(false);
  Key(VK_RETURN, u'\r');
  EXPECT_EQ(memo->Text(), u"ab\r\ncdx");
}

TEST_F(MemoTest, LongLinesWrapAtTheWidthOrScrollSideways) {
  memo->Lines().SetText(u"a long line of words that cannot stand on one row of a narrow memo, nor on two rows of it, as it goes on");
  const Integer wrapped = memo->RowCount();
  EXPECT_GE(wrapped, 3);
  // Every row fits the box; rows break after spaces.
  for (const TCustomMemo::TRow& row : memo->Rows()) {
    if (row.start > 0) {
      EXPECT_EQ(memo->Text()[static_cast<std::size_t>(row.start - 1)], u' ');
    }
  }
  memo->SetWordWrap(false);
  EXPECT_EQ(memo->RowCount(), 1);
  // A click in the second row puts the caret there (wrapped again).
  memo->SetWordWrap(true);
  ClickAt(*memo, TPoint{5, 22});  // rows of 13 to 18 pixels below the 3-pixel frame
  EXPECT_EQ(memo->CaretRow(), 1);
}

TEST_F(MemoTest, TheVerticalBarScrollsTheRows) {
  memo->SetScrollBars(ssVertical);
  std::vector<std::u16string> lines;
  for (int i = 0; i < 30; ++i) lines.push_back(u"line " + std::u16string(1, static_cast<char16_t>(u'A' + i % 26)));
  memo->Lines().SetStrings(lines);
  H().Pump();
  ASSERT_TRUE(IsScrollBarVisible(memo->Handle(), SB_VERT));
  EXPECT_EQ(memo->TopRow(), 0);
  memo->Perform(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(memo->TopRow(), memo->VisibleRows());
  EXPECT_EQ(GetScrollPos(memo->Handle(), SB_VERT), memo->TopRow());
  // The caret taken to the end shows the last row.
  Click(*memo);
  KeyWith(VK_CONTROL, VK_END);
  EXPECT_EQ(memo->TopRow(), memo->RowCount() - memo->VisibleRows());
}

TEST_F(MemoTest, TheStreamKeepsWhatTheMemoPublishes) {
  RegisterClasses({&TMemo::StaticClassInfo()});
  memo->Lines().SetStrings({u"first", u"", u"dritte \u00FC"});
  memo->SetColor(clInfoBk);
  memo->SetWantTabs(true);
  memo->SetWordWrap(false);
  memo->SetScrollBars(ssBoth);
  memo->SetReadOnly(true);
  memo->SetMaxLength(99);
  memo->SetAlignment(taRightJustify);
  TMemoryStream stream;
  WriteComponentToStream(stream, *memo);
  stream.SetPosition(0);
  TMemo back;
  ReadComponentFromStream(stream, &back);
  EXPECT_EQ(back.Lines().Strings(), memo->Lines().Strings());
  EXPECT_FALSE(back.WordWrap());
  EXPECT_EQ(back.ScrollBars(), ssBoth);
  EXPECT_TRUE(back.ReadOnly());
  EXPECT_EQ(back.MaxLength(), 99);
  EXPECT_EQ(back.Alignment(), taRightJustify);
  EXPECT_TRUE(back.WantReturns());
  EXPECT_TRUE(back.WantTabs());
  EXPECT_EQ(back.Color(), clInfoBk);
}

}  // namespace
}  // namespace platform::uitest
