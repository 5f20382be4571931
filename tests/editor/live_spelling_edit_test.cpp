// Live spelling while the editor changes the document: marks move with edits before them,
// vanish with the deleted words, appear for newly typed ones; and the thread survives being
// stopped, continued, restarted and ended thousands of times while typing goes on.
#include <gtest/gtest.h>

#include "tests/editor/edit_control_test_support.h"
#include "tests/viewer/live_spelling_support.h"

namespace zt::edit_test {
namespace {

using spelling_test::Marks;
using spelling_test::TWordListChecker;
using spelling_test::WaitUntilChecked;

class LiveSpellingEditTest : public EditControlFixture {
 protected:
  TWordListChecker checker{{u"wrng", u"teh"}};
  void Start(std::initializer_list<std::u16string> paras) {
    for (const std::u16string& p : paras) edit->AddNL(p, 0, 0);
    Ready();
    edit->Log().passThrough = true;
    edit->OnSpellingCheck = checker.Handler();
    edit->StartLiveSpelling();
    ASSERT_TRUE(WaitUntilChecked(*edit));
  }
};

TEST_F(LiveSpellingEditTest, MarksFollowTypingAndDeleting) {
  Start({u"abc wrng def"});
  ASSERT_EQ(Marks(Doc()), "0:5+4");

  PutCaret(0, 2);
  Type(u"x");  // "axbc wrng def"
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(Marks(Doc()), "0:6+4");

  PutCaret(0, 10);  // after "wrng"
  for (int i = 0; i < 4; ++i) Press(platform::VK_BACK);
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(ItemText(0), "axbc  def");
  EXPECT_EQ(Marks(Doc()), "");

  PutCaret(0, 10);
  Type(u" teh ");  // the space after the word asks for a new check of the item
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(Marks(Doc()), "0:11+3");

  Type(u"wrng");  // a word still being typed waits for the caret to leave it
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(Marks(Doc()), "0:11+3");
  Press(platform::VK_HOME);
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(Marks(Doc()), "0:11+3 0:15+4");
}

TEST_F(LiveSpellingEditTest, TypingStartsLiveSpellingInTheEditorsMode) {
  edit->AddNL(u"teh", 0, 0);
  Ready();
  edit->OnSpellingCheck = checker.Handler();
  EXPECT_EQ(edit->WordEnumThread(), nullptr);
  PutCaret(0, 4);
  Type(u" ok");
  ASSERT_NE(edit->WordEnumThread(), nullptr);
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(Marks(Doc()), "0:1+3");
}

TEST_F(LiveSpellingEditTest, UndoBringsTheWordBackForAnotherCheck) {
  Start({u"teh cat"});
  PutCaret(0, 1);
  Press(platform::VK_DELETE);  // "eh cat": the mark goes
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(Marks(Doc()), "");
  edit->Undo();
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(ItemText(0), "teh cat");
  EXPECT_EQ(Marks(Doc()), "0:1+3");
}

// Thousands of stops, continuations, restarts and ends while the user types, with the worker
// running in between: no deadlock, and at the end the marks are those of the final text.
TEST_F(LiveSpellingEditTest, SurvivesStopAndRestartWhileTyping) {
  Start({u"teh wrng ok", u"more teh text", u"last line"});
  const std::u16string pattern = u"teh ok ";
  const int keys = 2000;
  for (int i = 0; i < keys; ++i) {
    PutCaret(2, static_cast<Integer>(Doc().ItemLength(2)) + 1);
    H().Char(pattern[static_cast<std::size_t>(i) % pattern.size()]);
    H().Pump();
    if (i % 97 == 0) edit->StartLiveSpelling();
    if (i % 331 == 0) {
      edit->ClearLiveSpellingResults();
      edit->StartLiveSpelling();
    }
    if (i % 7 == 0) platform::CheckSynchronize(1);
  }
  ASSERT_TRUE(WaitUntilChecked(*edit));
  // A fresh check of the final text gives the same marks as the one that went along.
  const std::string along = Marks(Doc());
  edit->ClearLiveSpellingResults();
  edit->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*edit));
  EXPECT_EQ(Marks(Doc()), along);
  EXPECT_EQ(Marks(Doc()).substr(0, 13), "0:1+3 0:5+4 1");
}

}  // namespace
}  // namespace zt::edit_test
