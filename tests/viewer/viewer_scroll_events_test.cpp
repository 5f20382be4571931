// Vertical scrolling of the viewer fires the checkpoint-visible event for the checkpoints that
// come into view; horizontal scrolling and a viewer without handler or event kind fire nothing.
#include <gtest/gtest.h>

#include "layout/draw_item_lookup.h"
#include "tests/viewer/viewer_fixture.h"

namespace zt {
namespace {

using viewer_test::ViewerTest;

class ViewerScrollEventsTest : public ViewerTest {
 protected:
  // 60 one-line paragraphs in a 300 x 100 window; checkpoints raising events on paragraphs 10
  // ("ten"), 30 ("thirty") and 50 ("fifty"), a silent one on 20.
  void Build(TCPEventKind kind) {
    viewer->SetBounds(0, 0, 300, 100);
    viewer->HandleNeeded();
    viewer->SetCPEventKind(kind);
    for (int i = 0; i < 60; ++i) {
      if (i == 10) viewer->ZTData->AddNamedCheckpointExTag(u"ten", true, {});
      if (i == 20) viewer->ZTData->AddNamedCheckpointExTag(u"twenty", false, {});
      if (i == 30) viewer->ZTData->AddNamedCheckpointExTag(u"thirty", true, {});
      if (i == 50) viewer->ZTData->AddNamedCheckpointExTag(u"fifty", true, {});
      viewer->AddNL(u"Line", 0, 0);
    }
    viewer->Format();
    viewer->OnCheckpointVisible = [this](TCustomZentrova* sender, TCheckpointData cp) {
      EXPECT_EQ(sender, viewer.get());
      log.push_back(cp ? std::string(cp->Name.begin(), cp->Name.end()) : "nil");
    };
  }
  // Scrolls so that the top of paragraph item is at the top of the view.
  void ScrollToItem(Integer item) {
    Integer d = -1;
    Item2FirstDrawItem(*viewer->ZTData, item, d);
    viewer->ZTData->ScrollTo(viewer->ZTData->DrawItems[d]->Top, true);
  }
  std::vector<std::string> log;
};

TEST_F(ViewerScrollEventsTest, WhenVisibleReportsCheckpointsScrolledIntoView) {
  Build(cpeWhenVisible);
  struct TStep {
    Integer toItem;
    std::vector<std::string> expected;  // events so far
  };
  const TStep steps[] = {
      {8, {"ten"}},                                      // "ten" comes into view
      {9, {"ten"}},                                      // still the first in view: nothing new
      {12, {"ten", "nil"}},                              // the next one is far below the view
      {26, {"ten", "nil", "thirty"}},                    // the silent "twenty" does not count
      {35, {"ten", "nil", "thirty", "nil"}},
      {47, {"ten", "nil", "thirty", "nil", "fifty"}},
      {7, {"ten", "nil", "thirty", "nil", "fifty", "ten"}},  // back up
  };
  for (const TStep& s : steps) {
    ScrollToItem(s.toItem);
    EXPECT_EQ(log, s.expected) << "to " << s.toItem;
  }
}

TEST_F(ViewerScrollEventsTest, WhenVisibleReportsNilOnceWithNothingInView) {
  Build(cpeWhenVisible);
  ScrollToItem(10);
  ASSERT_EQ(log, (std::vector<std::string>{"ten"}));
  ScrollToItem(11);  // "thirty" is more than a view further down
  ScrollToItem(12);
  EXPECT_EQ(log, (std::vector<std::string>{"ten", "nil"}));
}

TEST_F(ViewerScrollEventsTest, AsSectionStartReportsTheSectionAtTheTop) {
  Build(cpeAsSectionStart);
  ScrollToItem(12);  // inside the section "ten"
  ScrollToItem(31);
  ScrollToItem(55);
  ScrollToItem(0);   // before any section: nothing new
  EXPECT_EQ(log, (std::vector<std::string>{"ten", "thirty", "fifty"}));
}

TEST_F(ViewerScrollEventsTest, NoEventWithoutKindOrHandlerOrForHorizontalScrolls) {
  Build(cpeNone);
  ScrollToItem(10);
  EXPECT_TRUE(log.empty());
  viewer->SetCPEventKind(cpeWhenVisible);
  viewer->OnCheckpointVisible = nullptr;
  ScrollToItem(30);
  viewer->SetHScrollPos(5);
  EXPECT_TRUE(log.empty());
}

TEST_F(ViewerScrollEventsTest, ScrollingEventsAndHoverFollowEveryScroll) {
  Build(cpeNone);
  std::vector<std::string> events;
  viewer->OnVScrolled = [&](platform::TObject*) { events.push_back("v"); };
  viewer->OnMouseMove = [&](platform::TObject*, platform::TShiftState, Integer x, Integer y) {
    events.push_back("move " + std::to_string(x) + "," + std::to_string(y));
  };
  platform::SetCursorPos(viewer->ClientToScreen({20, 30}));
  ScrollToItem(10);
  EXPECT_EQ(events, (std::vector<std::string>{"v", "move 20,30"}));
  platform::SetCursorPos(viewer->ClientToScreen({20, 500}));  // outside: no generated move
  ScrollToItem(20);
  EXPECT_EQ(events.back(), "v");
}

}  // namespace
}  // namespace zt
