// Lines printed on a printer finer than the screen, with fixed text metrics (ascent 12, descent
// 3 at any resolution): an item that measures itself on the printer's canvas, a list marker,
// stands on its line's baseline and leaves the line as deep as a line of text alone.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/styles/list_levels.h"
#include "foundation/styles/list_styles.h"
#include "tests/viewer/print_support.h"

namespace zt::test {
namespace {

using platform::Integer;

class PrintLineMetrics : public PrintTestBase<>, public ::testing::WithParamInterface<int> {};

TEST_P(PrintLineMetrics, AMarkerSitsOnTheBaselineAndKeepsTheLineDepth) {
  const int dpi = GetParam();
  UseTestPrinter(400 * dpi / 96, 300 * dpi / 96, dpi);
  TZTListLevel* level = style.ListStyles()->Add()->Levels().Add();
  level->SetListType(ztlstDecimal);
  level->SetFormatString("%0:s.");
  level->Font()->SetSize(10);
  source->AddNL(u"above", 0, kPlain);
  source->AddNL(u"listed", 0, kPlain);
  source->AddNL(u"below", 0, kPlain);
  ASSERT_EQ(source->SetListMarkerInfo(1, 0, 0, 1, kPlain, false), 1);
  ASSERT_EQ(Paginate(), 1);

  // Drawing items: "above", the marker, "listed", "below".
  ASSERT_EQ(data().DrawItems.Count(), 4);
  std::vector<Integer> tops, heights;
  for (Integer d = 0; d < 4; ++d) {
    tops.push_back(data().DrawItems[d]->Top);
    heights.push_back(data().DrawItems[d]->Height);
  }
  EXPECT_EQ(data().GetItemStyle(data().DrawItems[1]->ItemNo), ztsnListMarker);
  EXPECT_EQ(heights[1], 15);  // the marker is measured like the text: 12 above, 3 below
  EXPECT_EQ(tops[1], tops[2]);
  EXPECT_EQ(tops[2] - tops[0], 15);
  EXPECT_EQ(tops[3] - tops[2], 15);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PrintLineMetrics, ::testing::Values(96, 300));

}  // namespace
}  // namespace zt::test
