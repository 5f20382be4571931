// Live spelling in a viewer: the background thread hands words to the application's checker
// and marks the ones it rejects; starting, clearing and validating; the painted underline.
#include <gtest/gtest.h>

#include "foundation/styles/text_styles.h"
#include "tests/viewer/live_spelling_support.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt::viewer_test {
namespace {

using spelling_test::Marks;
using spelling_test::TWordListChecker;
using spelling_test::WaitUntilChecked;

// Runs the spelling thread over small documents and compares the words it asked about and the
// marks it left with exact lists. Build lays out the paragraphs and installs the checker,
// StartLiveSpelling starts the thread, and WaitUntilChecked runs its synchronised calls until it
// parks. Marks are read after that wait, because before it the walk may be incomplete. The checker
// rejects just two words, wrng and teh, so the expected marks can be counted by hand.
class LiveSpellingTest : public ViewerTest {
 protected:
  TWordListChecker checker{{u"wrng", u"teh"}};
  void Build(std::initializer_list<std::u16string> paras) {
    viewer->SetBounds(0, 0, 400, 200);
    viewer->HandleNeeded();
    for (const std::u16string& p : paras) viewer->AddNL(p, 0, 0);
    viewer->Format();
    viewer->OnSpellingCheck = checker.Handler();
  }
};

TEST_F(LiveSpellingTest, MarksTheRejectedWordsInTheBackground) {
  Build({u"This is a wrng sentence.", u"teh end, teh"});
  viewer->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  // Ten characters precede wrng, so its mark starts at offset 11; nine precede the second teh, so
  // that one starts at 10.
  EXPECT_EQ(Marks(*viewer->ZTData), "0:11+4 1:1+3 1:10+3");
  EXPECT_FALSE(checker.AskedOnMainThread());
  // Five words in the first paragraph and three in the second; the repeated teh is asked about
  // both times.
  EXPECT_EQ(checker.Asked().size(), 8u);
  for (Integer i = 0; i < viewer->ItemCount(); ++i)
    EXPECT_TRUE(viewer->GetItem(i)->ItemState.Contains(ztisSpellChecked)) << i;
}

// Takes away one condition at a time, first the handler, then the root flag, then the style. The
// first two are put back before the next is removed, so each refusal has a single cause.
TEST_F(LiveSpellingTest, StartsOnlyInARootViewerWithHandlerAndStyle) {
  Build({u"teh"});
  viewer->OnSpellingCheck = nullptr;
  viewer->StartLiveSpelling();
  EXPECT_EQ(viewer->WordEnumThread(), nullptr);

  viewer->OnSpellingCheck = checker.Handler();
  viewer->Flags.Exclude(ztflRoot);
  viewer->StartLiveSpelling();
  EXPECT_EQ(viewer->WordEnumThread(), nullptr);
  viewer->Flags.Include(ztflRoot);

  viewer->SetStyle(nullptr);
  viewer->StartLiveSpelling();
  EXPECT_EQ(viewer->WordEnumThread(), nullptr);
}

TEST_F(LiveSpellingTest, StartingAgainReusesTheThreadAndChecksFromTheStart) {
  Build({u"teh cat"});
  viewer->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  TZTWordEnumThread* first = viewer->WordEnumThread();
  viewer->StartLiveSpelling();
  EXPECT_EQ(viewer->WordEnumThread(), first);
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  // Two words in each of two passes. The second pass asks about every word again, yet teh ends
  // with one mark, not two.
  EXPECT_EQ(checker.Asked().size(), 4u);
  EXPECT_EQ(Marks(*viewer->ZTData), "0:1+3");
}

TEST_F(LiveSpellingTest, WordsSplitAtApostrophesAmpersandsAndDelimiters) {
  Build({u"don't 'quoted' rock&roll it' x"});
  viewer->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  // An apostrophe inside a word belongs to it, while one at either edge is dropped; the ampersand
  // splits rock from roll.
  const std::vector<std::u16string> expected = {u"don't", u"quoted", u"rock", u"roll", u"it", u"x"};
  EXPECT_EQ(checker.Asked(), expected);
}

TEST_F(LiveSpellingTest, AddressesInHyperlinkStylesAreNotChecked) {
  // The index is read before Add, since the new style goes to the end of the list.
  const Integer link = style.TextStyles()->Count();
  style.TextStyles()->Add()->SetJump(true);
  viewer->SetBounds(0, 0, 400, 200);
  viewer->HandleNeeded();
  viewer->AddNL(u"http://example.com/teh", link, 0);
  // This item has the same link style as the address above, so it shows that the style alone does
  // not exempt a word.
  viewer->AddNL(u"teh", link, 0);
  viewer->Format();
  viewer->OnSpellingCheck = checker.Handler();
  viewer->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  EXPECT_EQ(checker.Asked(), std::vector<std::u16string>{u"teh"});  // only the plain word
  EXPECT_EQ(Marks(*viewer->ZTData), "1:1+3");
}

TEST_F(LiveSpellingTest, ClearingEndsTheThreadAndDropsTheMarks) {
  Build({u"teh wrng"});
  viewer->ClearLiveSpellingResults();  // no thread: nothing happens
  viewer->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  ASSERT_EQ(Marks(*viewer->ZTData), "0:1+3 0:5+4");
  viewer->ClearLiveSpellingResults();
  EXPECT_EQ(viewer->WordEnumThread(), nullptr);
  EXPECT_EQ(Marks(*viewer->ZTData), "");
  // The checked state has to go along with the marks, or the item would still count as checked
  // with no result to show.
  EXPECT_FALSE(viewer->GetItem(0)->ItemState.Contains(ztisSpellChecked));
}

TEST_F(LiveSpellingTest, ValidatingAWordDropsItsMarksEverywhere) {
  Build({u"teh wrng", u"teh"});
  viewer->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  viewer->LiveSpellingValidateWord(u"teh");
  // Both items lose their teh while the wrng at offset 5 stays: only marks of the validated word
  // are dropped.
  EXPECT_EQ(Marks(*viewer->ZTData), "0:5+4");
}

TEST_F(LiveSpellingTest, ClearingTheDocumentEndsTheThread) {
  Build({u"teh"});
  viewer->StartLiveSpelling();
  // No wait comes first, so Clear has to end the worker even when it has not parked.
  viewer->Clear();  // the thread may be anywhere in its walk
  EXPECT_EQ(viewer->WordEnumThread(), nullptr);
}

TEST_F(LiveSpellingTest, PaintingUnderlinesTheMarkedWords) {
  viewer->SetBounds(0, 0, 160, 40);
  viewer->HandleNeeded();
  viewer->AddNL(u"a wrng word", 0, 0);
  viewer->Format();
  // Taken before the handler is set and the thread started, so this image has no underlines to
  // compare against.
  const std::unique_ptr<TBitmap> before = Shot();
  viewer->OnSpellingCheck = checker.Handler();
  viewer->StartLiveSpelling();
  ASSERT_TRUE(WaitUntilChecked(*viewer));
  // Handles the window's pending messages before the second image is taken.
  H().Pump();
  const std::unique_ptr<TBitmap> after = Shot();
  Integer red = 0;
  // Counts pixels of the exact underline colour, whatever the style sets it to; the limit of 10
  // demands a visible line, not stray dots.
  for (Integer y = 0; y < after->Height(); ++y)
    for (Integer x = 0; x < after->Width(); ++x)
      if (static_cast<std::uint32_t>(after->GetPixel(x, y)) == static_cast<std::uint32_t>(style.LiveSpellingColor()))
        ++red;
  EXPECT_GT(red, 10);
  EXPECT_FALSE(SameImage(*before, *after));
  platform::uitest::ExpectMatchesGolden(*after, "live_spelling_underline", "viewer");
}

}  // namespace
}  // namespace zt::viewer_test
