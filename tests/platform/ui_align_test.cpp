/*
 * Checks where children end up when their parent lays them out by alignment. Expected results
 * follow one order: tops and bottoms take the full width, lefts and rights share the height that
 * remains, and a client child gets the rest. Starting bounds matter, as they give an edge-aligned
 * child its thickness and its place in the stack, so the table test holds layout back until the
 * children are in place. Other tests change one control, the scroll bars or a panel that sizes
 * itself and look at what the neighbours do.
 */
#include "platform/ui/scroll_bars.h"
#include "platform/ui/std_panels.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiAlignTest = UiTest;

// For an edge-aligned child one side of bounds is its thickness and the position ranks it among
// children of the same alignment; the other side is overwritten.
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
  // In the first case 150 pixels lose 20 at the top and 10 at the bottom, leaving 20 to 140; 300
  // lose 30 and 40, leaving 30 to 260. In the case that is too small, two bars of 15 in a height
  // of 20 overlap, and the client child is left with no height at 15 instead of a negative one.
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
    // Declared after the panel, so the children are destroyed while their parent still exists.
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
  // With alignment disabled the new edge moves nothing yet; the layout at EnableAlign then puts
  // the 50 high control at 100 - 50 and gives the client the 50 above it.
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
  // Both controls now ask for top 0. The one that moved wins the tie and the other slides down by
  // its height, 20; if the old order won, b would spring back.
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
  // 200 less a bar 17 wide; showing the bar has to realign the child and fire OnResize once.
  EXPECT_EQ(client.Width(), 183);
  EXPECT_EQ(resized, 1);
  ShowScrollBar(form->Handle(), SB_VERT, false);
  EXPECT_EQ(client.Width(), 200);
}

// An auto-sized panel fits around its children inside its bevels: free children by their far
// edges, edge-aligned ones side by side or stacked; client-aligned children and the side the
// panel's own alignment sets leave its size alone.
TEST_F(UiAlignTest, AnAutoSizedPanelFitsAroundItsChildren) {
  struct PanelChild {
    TAlign align;
    TRect bounds;
  };
  struct Case {
    const char* name;
    TAlign panelAlign;
    TPanelBevel bevel;
    std::vector<PanelChild> children;
    TSize expected;  // the panel's size; the form's client is 300 x 200
  };
  // Free children count by their far edges: 45 against 30 across and 26 against 50 down give 45 x
  // 50. The raised bevel adds 1 to each side. Edge-aligned children add up, 30 + 25 = 55 across
  // and 12 + 8 = 20 down. Where nothing sizes a side it keeps the panel's starting 185 or 41; an
  // aligned panel takes its other side from the form's 300 x 200.
  const std::vector<Case> cases = {
      {"free children", alNone, bvNone, {{alNone, {5, 6, 45, 26}}, {alNone, {20, 30, 30, 50}}}, {45, 50}},
      {"inside the bevel", alNone, bvRaised, {{alNone, {5, 6, 45, 26}}}, {46, 27}},
      {"stacked and side by side", alNone, bvNone,
       {{alTop, {0, 0, 10, 12}}, {alBottom, {0, 0, 10, 8}}, {alLeft, {0, 0, 30, 5}}, {alRight, {0, 0, 25, 5}}},
       {55, 20}},
      {"a client child sizes nothing", alNone, bvNone, {{alClient, {0, 0, 500, 500}}}, {185, 41}},
      {"bottom-aligned: the height only", alBottom, bvNone,
       {{alNone, {0, 0, 40, 30}}, {alLeft, {0, 0, 90, 10}}}, {300, 30}},
      {"bottom-aligned with a left and a client child keeps its height", alBottom, bvNone,
       {{alLeft, {0, 0, 20, 17}}, {alClient, {0, 0, 1, 1}}}, {300, 41}},
      {"right-aligned: the width only", alRight, bvNone, {{alTop, {0, 0, 10, 70}}, {alLeft, {0, 0, 16, 1}}},
       {16, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = MakeForm(0, 0, 300, 200);
    auto* panel = new TPanel(form.get());
    panel->SetBevelOuter(c.bevel);
    panel->SetAlign(c.panelAlign);
    panel->SetParent(form.get());
    for (const PanelChild& child : c.children) {
      auto* control = new TPanel(form.get());
      control->SetAlign(child.align);
      control->SetBoundsRect(child.bounds);
      control->SetParent(panel);
    }
    panel->SetAutoSize(true);
    EXPECT_EQ(panel->Width(), c.expected.cx);
    EXPECT_EQ(panel->Height(), c.expected.cy);
    // It follows a child that grows.
    if (c.panelAlign == alNone && !c.children.empty() && c.children[0].align == alNone) {
      // The first child has the farthest right edge in the rows that get here, so 10 more pixels
      // on it must widen the panel by the same 10.
      panel->Controls(0)->SetWidth(panel->Controls(0)->Width() + 10);
      panel->Realign();
      EXPECT_EQ(panel->Width(), c.expected.cx + 10);
    }
  }
}

}  // namespace
}  // namespace platform::uitest
