#include "platform/ui/scroll_bars.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiAlignTest = UiTest;

struct Child {
  TAlign align;
  TRect bounds;   // before alignment
  TRect expected; // after the parent got its final size
  bool visible = true;
};

struct AlignCase {
  const char* name;
  TSize parentSize;
  std::vector<Child> children;
};

TEST_F(UiAlignTest, LayoutAfterResizeTable) {
  const std::vector<AlignCase> cases = {
      {"one of each",
       {300, 150},
       {{alTop, {0, 0, 10, 20}, {0, 0, 300, 20}},
        {alBottom, {0, 0, 10, 10}, {0, 140, 300, 150}},
        {alLeft, {0, 0, 30, 10}, {0, 20, 30, 140}},
        {alRight, {0, 0, 40, 10}, {260, 20, 300, 140}},
        {alClient, {0, 0, 5, 5}, {30, 20, 260, 140}}}},
      {"tops stack in order of their top",
       {120, 100},
       {{alTop, {0, 50, 10, 60}, {0, 15, 120, 25}},
        {alTop, {0, 5, 10, 20}, {0, 0, 120, 15}},
        {alClient, {0, 0, 1, 1}, {0, 25, 120, 100}}}},
      {"bottoms stack from the lowest",
       {100, 100},
       {{alBottom, {0, 90, 10, 100}, {0, 90, 100, 100}},
        {alBottom, {0, 50, 10, 70}, {0, 70, 100, 90}}}},
      {"rights stack from the rightmost",
       {100, 50},
       {{alRight, {60, 0, 70, 10}, {80, 0, 90, 50}},
        {alRight, {90, 0, 100, 10}, {90, 0, 100, 50}},
        {alLeft, {0, 0, 25, 10}, {0, 0, 25, 50}}}},
      {"hidden controls take no room",
       {100, 100},
       {{alTop, {0, 0, 10, 30}, {0, 0, 10, 30}, false},
        {alClient, {0, 0, 1, 1}, {0, 0, 100, 100}}}},
      {"a parent too small leaves empty client area",
       {50, 20},
       {{alTop, {0, 0, 10, 15}, {0, 0, 50, 15}},
        {alBottom, {0, 0, 10, 15}, {0, 5, 50, 20}},
        {alClient, {0, 0, 1, 1}, {0, 15, 50, 15}}}},
      {"unaligned controls stay",
       {80, 80},
       {{alNone, {5, 6, 15, 16}, {5, 6, 15, 16}}, {alLeft, {0, 0, 20, 1}, {0, 0, 20, 80}}}},
  };
  for (const AlignCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = MakeForm(0, 0, 200, 200);
    TWinControl panel(form.get());
    panel.SetParent(form.get());
    panel.SetBounds(0, 0, 60, 60);
    std::vector<std::unique_ptr<TCustomControl>> kids;
    panel.DisableAlign();  // the starting positions decide the order
    for (const Child& k : c.children) {
      auto ctl = std::make_unique<TCustomControl>();
      ctl->SetVisible(k.visible);
      ctl->SetBoundsRect(k.bounds);
      ctl->SetParent(&panel);
      ctl->SetAlign(k.align);
      kids.push_back(std::move(ctl));
    }
    panel.EnableAlign();
    panel.SetBounds(0, 0, c.parentSize.cx, c.parentSize.cy);
    for (std::size_t i = 0; i < kids.size(); ++i) EXPECT_EQ(kids[i]->BoundsRect(), c.children[i].expected) << i;
  }
}

TEST_F(UiAlignTest, ChangesRealignTheSiblings) {
  auto form = MakeForm(0, 0, 200, 100);
  TCustomControl top(form.get()), client(form.get());
  top.SetParent(form.get());
  client.SetParent(form.get());
  top.SetAlign(alTop);
  top.SetHeight(30);
  client.SetAlign(alClient);
  EXPECT_EQ(client.BoundsRect(), (TRect{0, 30, 200, 100}));
  top.SetHeight(50);  // an aligned control keeps the size it asks for
  EXPECT_EQ(top.BoundsRect(), (TRect{0, 0, 200, 50}));
  EXPECT_EQ(client.BoundsRect(), (TRect{0, 50, 200, 100}));
  top.Hide();
  EXPECT_EQ(client.BoundsRect(), (TRect{0, 0, 200, 100}));
  top.Show();
  EXPECT_EQ(client.BoundsRect(), (TRect{0, 50, 200, 100}));
  top.SetTop(500);  // position along the aligned edge is taken back
  EXPECT_EQ(top.Top(), 0);
  form->DisableAlign();
  top.SetAlign(alBottom);
  EXPECT_EQ(client.BoundsRect(), (TRect{0, 50, 200, 100}));  // waits
  form->EnableAlign();
  EXPECT_EQ(top.BoundsRect(), (TRect{0, 50, 200, 100}));
  EXPECT_EQ(client.BoundsRect(), (TRect{0, 0, 200, 50}));
}

TEST_F(UiAlignTest, MovedControlGoesFirstAmongEquals) {
  auto form = MakeForm(0, 0, 100, 100);
  TCustomControl a(form.get()), b(form.get());
  a.SetParent(form.get());
  b.SetParent(form.get());
  a.SetBounds(0, 0, 10, 20);
  b.SetBounds(0, 20, 10, 20);
  a.SetAlign(alTop);
  b.SetAlign(alTop);
  EXPECT_EQ(a.Top(), 0);
  EXPECT_EQ(b.Top(), 20);
  b.SetTop(0);  // dragged above a
  EXPECT_EQ(b.Top(), 0);
  EXPECT_EQ(a.Top(), 20);
}

TEST_F(UiAlignTest, ScrollBarsNarrowTheClientArea) {
  auto form = MakeForm(0, 0, 200, 100);
  TCustomControl client(form.get());
  client.SetParent(form.get());
  client.SetAlign(alClient);
  int resized = 0;
  form->OnResize = [&](TObject*) { ++resized; };
  ShowScrollBar(form->Handle(), SB_VERT, true);
  EXPECT_EQ(form->ClientWidth(), 200 - GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(client.Width(), 183);
  EXPECT_EQ(resized, 1);
  ShowScrollBar(form->Handle(), SB_VERT, false);
  EXPECT_EQ(client.Width(), 200);
}

}  // namespace
}  // namespace platform::uitest
