// The theme service: the headless back end has no theme, a test may stand one in, the arrow
// buttons' states name a direction and a state, and a theme change reaches every window.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/graphics/bitmap.h"
#include "platform/ui/themes.h"
#include "tests/platform/ui_test_support.h"
#include "tests/support/theme_watcher.h"

namespace platform {
namespace {

using ThemesTest = uitest::UiTest;

TEST_F(ThemesTest, TheHeadlessBackEndHasNoThemeUnlessATestGivesIt) {
  EXPECT_FALSE(ThemeService().IsThemed());
  EXPECT_EQ(ThemeService().OpenThemeData(0, u"ScrollBar"), nullptr);
  TBitmap target(8, 8, pf32bit);
  // A null theme, as the call above returned, must be refused with false.
  EXPECT_FALSE(ThemeService().DrawThemeBackground(nullptr, *target.Canvas(), sbpThumbHorz, sbsNormal, {0, 0, 8, 8}));

  class Themed : public TThemeService {
    // Private here, but still reached through the virtual call on the base class.
    bool IsThemed() const override { return true; }
  };
  H().SetThemeService(std::make_unique<Themed>());
  EXPECT_TRUE(ThemeService().IsThemed());
  H().SetThemeService(nullptr);
  EXPECT_FALSE(ThemeService().IsThemed());
}

TEST_F(ThemesTest, ArrowButtonStatesCarryTheDirectionAndTheState) {
  const struct {
    TThemeArrow arrow;
    TScrollBarThemeState state;
    int expected;
  } cases[] = {{TThemeArrow::Up, sbsNormal, absUpNormal},        {TThemeArrow::Down, sbsPressed, absDownPressed},
               {TThemeArrow::Left, sbsHot, absLeftHot},           {TThemeArrow::Right, sbsDisabled, absRightDisabled},
               {TThemeArrow::Up, sbsHover, absUpHover},           {TThemeArrow::Right, sbsHover, absRightHover}};
  // Each pair is checked in both directions: arrow and state must combine to the expected value,
  // and that value must split into the same pair.
  for (const auto& c : cases) {
    EXPECT_EQ(ArrowButtonThemeState(c.arrow, c.state), c.expected);
    const std::optional<TArrowButtonState> back = SplitArrowButtonThemeState(c.expected);
    // Stops the test before an empty optional is dereferenced below.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->arrow, c.arrow);
    EXPECT_EQ(back->state, c.state);
  }
  EXPECT_FALSE(SplitArrowButtonThemeState(0));
  // With 0 refused above, this fixes the upper end: absRightHover is the last valid value, so a
  // state added after it must change this line.
  EXPECT_FALSE(SplitArrowButtonThemeState(absRightHover + 1));
}

using zt_test::ThemeWatcher;

TEST_F(ThemesTest, AThemeChangeReachesEveryWindow) {
  std::unique_ptr<TForm> form = MakeForm();
  // Locals are destroyed in reverse order, so inner goes before outer and outer before the form,
  // each child ahead of its parent.
  ThemeWatcher outer(nullptr), inner(nullptr);
  outer.SetParent(form.get());
  inner.SetParent(&outer);
  // Both windows are created before the notice is posted, parent first, so that each exists to
  // receive it.
  outer.HandleNeeded();
  inner.HandleNeeded();
  NotifyThemeChanged();
  EXPECT_EQ(outer.changes + inner.changes, 0);  // posted: they come with the queue
  H().Pump();
  EXPECT_EQ(outer.changes, 1);
  // Exactly one: a nested window must neither be missed nor be told a second time through its
  // parent.
  EXPECT_EQ(inner.changes, 1);
}

}  // namespace
}  // namespace platform
