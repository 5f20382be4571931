// Animated pictures: frames of a bitmap shown one at a time on the viewer's timer 2, the
// timer's periods, switching the animation on and off, and pictures that cannot be seen.
#include <gtest/gtest.h>

#include "model/items/picture_items.h"
#include "platform/ui/timers.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/animators.h"

namespace zt::viewer_test {
namespace {

// Colours of the frames, in frame order.
const platform::TColor kFrameColors[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00};

// Gives the tests a 400 x 300 viewer that already has its window, which the timer checks need for
// their handle, and helpers to add an animated picture and read back the frame on screen.
class AnimationTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    viewer->SetBounds(0, 0, 400, 300);
    viewer->HandleNeeded();
  }
  // A picture of columns x rows frames of 100 x 100 pixels (frame k in kFrameColors[k]),
  // shown at 100 x 100 and changing every `interval` hundredths of a second.
  TZTGraphicItemInfo* AddAnimated(Integer columns, Integer rows, Integer interval, Integer shownSize = 100) {
    // Frames lie row by row: in a 2 x 2 grid frame 3 has column 3 % 2 = 1 and row 3 / 2 = 1, so it
    // starts at pixel (100, 100). kFrameColors has six entries, so columns * rows must not exceed
    // 6.
    auto bmp = std::make_unique<TBitmap>(100 * columns, 100 * rows, platform::pf24bit);
    for (Integer k = 0; k < columns * rows; ++k)
      for (Integer y = 0; y < 100; ++y)
        for (Integer x = 0; x < 100; ++x) bmp->SetPixel((k % columns) * 100 + x, (k / columns) * 100 + y, kFrameColors[k]);
    auto item = std::make_unique<TZTGraphicItemInfo>(viewer->ZTData, std::move(bmp), ztvaBaseline);
    // Size and interval are set before the item is added, because the tests expect its animator as
    // soon as AddItem has returned, without a Format in between.
    item->ImageWidth = shownSize;
    item->ImageHeight = shownSize;
    item->Interval = interval;
    // The pointer is taken before the move. The viewer owns the item afterwards, so the pointer is
    // good only until the item is deleted or the viewer cleared.
    TZTGraphicItemInfo* raw = item.get();
    viewer->AddItem(u"", std::move(item));
    return raw;
  }
  // Gives null both when there is no animator and when it is of another class.
  static TZTAnimator* AnimatorOf(TZTGraphicItemInfo* item) { return dynamic_cast<TZTAnimator*>(item->Animator()); }
  // Null while there is no list, as after the animation is disabled, so tests check it before use
  // where that can happen.
  TZTAnimatorList* List() { return viewer->ZTData->FAnimatorList.get(); }
  // The colour in the middle of the picture's box on screen.
  platform::TColor ShownColor(TZTGraphicItemInfo* item) {
    // Each frame is filled with one colour, so a single pixel from the middle tells which frame is
    // shown. The item must have been formatted, or it has no box to look up.
    platform::TRect r{};
    EXPECT_TRUE(viewer->GetItemCoordsEx(viewer->ZTData, viewer->GetItemNo(item), 0, false, r));
    const std::unique_ptr<TBitmap> shot = Shot();
    return shot->GetPixel(r.left + r.Width() / 2, r.top + r.Height() / 2);
  }
};

TEST_F(AnimationTest, FramesComeFromTheBitmapAtTheShownSize) {
  TZTGraphicItemInfo* three = AddAnimated(3, 1, 10);
  TZTGraphicItemInfo* grid = AddAnimated(2, 2, 5);
  TZTGraphicItemInfo* still = AddAnimated(1, 1, 10);
  TZTGraphicItemInfo* noInterval = AddAnimated(3, 1, 0);
  ASSERT_NE(AnimatorOf(three), nullptr);
  EXPECT_EQ(AnimatorOf(three)->GetFrameCount(), 3);
  // The item's interval is in hundredths of a second and the animator's in milliseconds: 10
  // becomes 100.
  EXPECT_EQ(AnimatorOf(three)->Interval, 100);
  EXPECT_EQ(AnimatorOf(grid)->GetFrameCount(), 4);
  EXPECT_EQ(still->Animator(), nullptr);  // one frame only
  EXPECT_EQ(noInterval->Animator(), nullptr);
  ASSERT_NE(List(), nullptr);
  // The still picture and the one with interval 0 have no animator and do not join the list. The
  // smallest interval is then that of the grid, 5 hundredths or 50 ms.
  EXPECT_EQ(List()->Count(), 2);
  EXPECT_EQ(List()->MinInterval, 50);
}

TEST_F(AnimationTest, TheTimerRunsAtTheSmallestRemainingInterval) {
  TZTGraphicItemInfo* fast = AddAnimated(3, 1, 10);
  TZTGraphicItemInfo* slow = AddAnimated(3, 1, 25);
  std::vector<Integer> periods{List()->MinInterval};
  for (int tick = 0; tick < 6; ++tick) {
    // The event is called directly, so no real or simulated time passes; a call stands for the end
    // of the current period.
    List()->TimerEvent();
    periods.push_back(List()->MinInterval);
  }
  // The pattern repeats after 500 ms.
  EXPECT_EQ(periods, (std::vector<Integer>{100, 100, 50, 50, 100, 100, 100}));
  // After 500 ms: five changes of the fast picture, two of the slow one.
  EXPECT_EQ(AnimatorOf(fast)->FrameIndex, 5 % 3);
  EXPECT_EQ(AnimatorOf(slow)->FrameIndex, 2);
}

TEST_F(AnimationTest, FramesAdvanceOnTheHeadlessTimerAndStopWithTheAnimation) {
  TZTGraphicItemInfo* picture = AddAnimated(3, 1, 10);
  viewer->Format();
  EXPECT_EQ(ShownColor(picture), kFrameColors[0]);
  viewer->StartAnimation();
  ASSERT_TRUE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));
  H().Advance(100);
  EXPECT_EQ(AnimatorOf(picture)->FrameIndex, 1);
  EXPECT_EQ(ShownColor(picture), kFrameColors[1]);
  H().Advance(100);
  EXPECT_EQ(ShownColor(picture), kFrameColors[2]);
  // The third change goes past the last of three frames and wraps to frame 0.
  H().Advance(100);
  EXPECT_EQ(ShownColor(picture), kFrameColors[0]);

  viewer->StopAnimation();
  EXPECT_FALSE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));
  // The picture stood at frame 0 when it was stopped. Five more changes would have left it at
  // frame 5 % 3 = 2, so index 0 shows that the time passed without effect.
  H().Advance(500);
  EXPECT_EQ(AnimatorOf(picture)->FrameIndex, 0);
}

TEST_F(AnimationTest, APictureOutOfViewCountsFramesWithoutDrawingThem) {
  TZTGraphicItemInfo* picture = AddAnimated(3, 1, 10);
  // Sixty lines below the picture make the document tall enough to scroll the picture wholly out
  // of the 300 pixel window.
  for (int i = 0; i < 60; ++i) viewer->AddNL(u"line", 0, 0);
  viewer->Format();
  viewer->StartAnimation();
  // Pending paints are handled before counting begins, so that they are not taken for paints
  // caused by the timer. The same is done after scrolling and hiding.
  H().Pump();
  int paints = 0;
  viewer->OnPaint = [&](TCustomZentrova*, platform::TCanvas*, bool) { ++paints; };
  H().Advance(100);
  EXPECT_GE(paints, 1);  // the visible frame was drawn

  viewer->SetVScrollPos(viewer->VScrollMax());
  H().Pump();
  paints = 0;
  H().Advance(200);
  EXPECT_EQ(paints, 0);
  EXPECT_EQ(AnimatorOf(picture)->FrameIndex, 0);  // 1 + 2 changes, wrapped

  // The picture is scrolled back into place first, so that the hidden window is the only reason it
  // cannot be seen.
  viewer->SetVScrollPos(0);
  viewer->Hide();
  H().Pump();
  paints = 0;
  H().Advance(100);
  EXPECT_EQ(AnimatorOf(picture)->FrameIndex, 1);
  viewer->Show();
  H().Pump();
  // The frame counted while hidden is the one drawn on showing; the picture does not start again
  // from frame 0.
  EXPECT_EQ(ShownColor(picture), kFrameColors[1]);
}

TEST_F(AnimationTest, FormattingStartsTheAnimationInTheOnFormatMode) {
  AddAnimated(3, 1, 10);
  viewer->SetAnimationMode(ztaniOnFormat);
  viewer->Format();
  EXPECT_TRUE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));
  viewer->Clear();  // stops it in this mode
  EXPECT_FALSE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));
}

// Documents are loaded and formatted before their forms show, and a window may be made again.
TEST_F(AnimationTest, AnAnimationStartedBeforeTheWindowExistsRunsOnceItDoes) {
  // SetUp has already made the window, so it is taken away to get the state of a document that is
  // formatted before its form shows.
  viewer->DestroyHandle();
  TZTGraphicItemInfo* picture = AddAnimated(3, 1, 10);
  viewer->SetAnimationMode(ztaniOnFormat);
  viewer->Format();
  // Makes sure that formatting did not create the window itself, which would leave the case
  // untested.
  ASSERT_FALSE(viewer->HandleAllocated());
  viewer->HandleNeeded();
  EXPECT_TRUE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));
  EXPECT_EQ(ShownColor(picture), kFrameColors[0]);
  H().Advance(100);
  EXPECT_EQ(ShownColor(picture), kFrameColors[1]);

  // The timer belongs to a window handle, so a new window needs a new timer. The frame index lives
  // in the animator and goes on from 1 to 2.
  viewer->RecreateWnd();
  viewer->HandleNeeded();
  EXPECT_TRUE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));
  H().Advance(100);
  EXPECT_EQ(ShownColor(picture), kFrameColors[2]);
}

TEST_F(AnimationTest, DisablingFreesTheAnimatorsAndEnablingMakesThemAgainWithoutStarting) {
  TZTGraphicItemInfo* picture = AddAnimated(3, 1, 10);
  viewer->Format();
  viewer->StartAnimation();
  viewer->SetAnimationMode(ztaniDisabled);
  EXPECT_EQ(picture->Animator(), nullptr);
  EXPECT_EQ(List(), nullptr);
  EXPECT_FALSE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));

  viewer->SetAnimationMode(ztaniManualStart);
  // The animator is looked up again, since the earlier one was freed when the animation was
  // disabled.
  ASSERT_NE(AnimatorOf(picture), nullptr);
  ASSERT_NE(List(), nullptr);
  EXPECT_FALSE(List()->Active);
  EXPECT_FALSE(platform::TimerExists(viewer->Handle(), ZTAnimationTimerID));
  viewer->StartAnimation();
  EXPECT_TRUE(List()->Active);
}

TEST_F(AnimationTest, DeletingThePictureTakesItsAnimatorOutOfTheList) {
  AddAnimated(3, 1, 10);
  AddAnimated(3, 1, 20);
  ASSERT_EQ(List()->Count(), 2);
  // Removes one item starting at index 0, the first picture; the second keeps its animator.
  viewer->DeleteItems(0, 1);
  EXPECT_EQ(List()->Count(), 1);
}

TEST_F(AnimationTest, PicturesBeyondTheLimitStayStill) {
  const Integer saved = ZTMaxAnimatorCount;
  ZTMaxAnimatorCount = 1;
  TZTGraphicItemInfo* first = AddAnimated(3, 1, 10);
  TZTGraphicItemInfo* second = AddAnimated(3, 1, 10);
  // The limit counts at the moment a picture is added, so it can be put back at once. It is a
  // global, and leaving it at 1 would change the tests that run later in this process.
  ZTMaxAnimatorCount = saved;
  EXPECT_NE(first->Animator(), nullptr);
  EXPECT_EQ(second->Animator(), nullptr);
  EXPECT_EQ(List()->Count(), 1);
}

TEST_F(AnimationTest, StoppingBeforeTheWindowExistsOnlyClearsThePlayingMark) {
  TZentrova bare;
  bare.SetStyle(&style);
  bare.StartAnimation();
  // The playing mark lives in the document data and not in a timer, so it can be set and cleared
  // without a window.
  EXPECT_TRUE(bare.ZTData->FPlayingAnimation);
  bare.StopAnimation();
  EXPECT_FALSE(bare.ZTData->FPlayingAnimation);
}

// The animators keep what lies under their pictures; a new colour or background makes them
// take it again.
TEST_F(AnimationTest, ColourAndBackgroundChangesResetTheAnimationBackgrounds) {
  // Counts the background resets and does nothing else. Its overrides use no picture, which is why
  // it can be built with a null item below.
  struct TCountingAnimator : TZTAnimator {
    using TZTAnimator::TZTAnimator;
    int resets = 0;
    Integer GetFrameCount() const override { return 2; }
    void ResetBackground() override { ++resets; }
    void Reset() override {}
    void ChangeFrame() override {}
    void Draw(Integer, Integer, platform::TCanvas*) override {}
    void DrawForExport(platform::TCanvas*) override {}
  };
  std::unique_ptr<TZTPictureAnimator> owner = std::make_unique<TCountingAnimator>(viewer->ZTData, nullptr);
  // The plain pointer is taken while owner still holds the animator, because InsertAnimator gets
  // owner by reference and may empty it.
  auto* counting = static_cast<TCountingAnimator*>(owner.get());
  viewer->ZTData->InsertAnimator(owner);
  ASSERT_NE(List(), nullptr);
  ASSERT_EQ(List()->Count(), 1);
  viewer->SetColor(0x123456);
  EXPECT_EQ(counting->resets, 1);
  viewer->SetBackgroundStyle(bsTiled);
  EXPECT_EQ(counting->resets, 2);
}

}  // namespace
}  // namespace zt::viewer_test
