/*
 * Checks which pixels controls paint and when they paint at all. RenderControl draws a form with
 * its children into a bitmap on demand, while Pump and Update run the normal paint cycle, whose
 * results are read from each control's back buffer. The small control classes fill themselves with
 * plain colours, so a probed pixel tells which control painted it and, for Halves, in which paint.
 */
#include "platform/ui/form_render.h"
#include "platform/ui/window_registry.h"
#include "tests/platform/ui_test_support.h"

namespace platform::uitest {
namespace {

using UiRenderTest = UiTest;

class FilledControl : public TCustomControl {
 public:
  FilledControl(TWinControl* parent, TRect bounds, TColor fill) : fill_(fill) {
    SetParent(parent);
    SetBoundsRect(bounds);
  }
  // Counts calls of Paint, so the tests can tell a skipped or merged paint from a repeated one.
  int paints = 0;

 protected:
  void Paint() override {
    ++paints;
    Canvas()->Brush().SetColor(fill_);
    Canvas()->FillRect(ClientRect());
  }

 private:
  TColor fill_;
};

// Paints far beyond its own bounds on purpose: a missing clip would spill blue over the form, and
// a wrong origin would move the yellow corner.
class Bar : public TGraphicControl {
 public:
  Bar(TWinControl* parent, TRect bounds) {
    SetParent(parent);
    SetBoundsRect(bounds);
  }

 protected:
  void Paint() override {
    Canvas()->Brush().SetColor(clBlue);
    Canvas()->FillRect(TRect{-10, -10, 100, 100});  // clipped to the bar
    Canvas()->Brush().SetColor(clYellow);
    Canvas()->FillRect(TRect{0, 0, 2, 2});  // the bar's own origin
  }
};

TEST_F(UiRenderTest, FormWithTwoPaintedControls) {
  auto form = MakeForm(40, 40, 100, 60);
  form->SetColor(clWhite);
  FilledControl red(form.get(), {10, 10, 40, 30}, clRed);
  Bar bar(form.get(), {50, 5, 70, 45});
  FilledControl green(form.get(), {90, 50, 120, 80}, clLime);  // hangs over the edge
  TBitmap shot;
  RenderControl(*form, shot);
  ASSERT_EQ(shot.Width(), 100);
  ASSERT_EQ(shot.Height(), 60);
  struct Probe {
    TPoint p;
    TColor color;
  };
  // Right and bottom edges are exclusive: red spans x 10 to 40 and y 10 to 30, so (39, 29) is its
  // last pixel and (40, 30) shows the form. Green is cut off at the form's corner, (99, 59).
  const Probe probes[] = {
      {{0, 0}, clWhite},   {{9, 9}, clWhite},  {{10, 10}, clRed},  {{39, 29}, clRed},  {{40, 30}, clWhite},
      {{50, 5}, clYellow}, {{52, 7}, clBlue},  {{69, 44}, clBlue}, {{49, 5}, clWhite}, {{70, 20}, clWhite},
      {{50, 45}, clWhite}, {{95, 55}, clLime}, {{99, 59}, clLime}, {{89, 55}, clWhite},
  };
  for (const Probe& pr : probes)
    EXPECT_EQ(shot.GetPixel(pr.p.x, pr.p.y), pr.color) << pr.p.x << "," << pr.p.y;

  bar.Hide();
  // Moving the left edge keeps the width of 30, so green now covers x 0 to 30 and uncovers (95,
  // 55). The same bitmap is reused, so the old pixels must be overwritten.
  green.SetLeft(0);
  RenderControl(*form, shot);
  EXPECT_EQ(shot.GetPixel(55, 10), clWhite);
  EXPECT_EQ(shot.GetPixel(5, 55), clLime);
  EXPECT_EQ(shot.GetPixel(95, 55), clWhite);
}

TEST_F(UiRenderTest, OnlyInvalidWindowsPaint) {
  auto form = MakeForm(0, 0, 100, 60);
  FilledControl a(form.get(), {0, 0, 20, 20}, clRed);
  FilledControl b(form.get(), {30, 0, 50, 20}, clRed);
  H().Pump();
  EXPECT_EQ(a.paints, 1);
  EXPECT_EQ(b.paints, 1);
  a.Invalidate();
  H().Pump();
  EXPECT_EQ(a.paints, 2);
  EXPECT_EQ(b.paints, 1);
  // Two invalidations merge into one paint, and Update leaves nothing for the next Pump to do.
  a.Invalidate();
  a.Invalidate();
  a.Update();  // paints at once, once
  EXPECT_EQ(a.paints, 3);
  H().Pump();
  EXPECT_EQ(a.paints, 3);
  b.Hide();
  b.Invalidate();
  H().Pump();
  EXPECT_EQ(b.paints, 1);  // hidden windows do not paint
  a.SetWidth(25);          // a new size repaints
  H().Pump();
  EXPECT_EQ(a.paints, 4);
  EXPECT_EQ(a.BackBuffer().Width(), 25);
}

// Red over blue at the first paint, green at later ones.
class Halves : public TCustomControl {
 protected:
  void Paint() override {
    // The change of colour lets the scrolling test tell moved pixels from repainted ones.
    if (painted_) {
      Canvas()->Brush().SetColor(clLime);
      Canvas()->FillRect(ClientRect());
      return;
    }
    painted_ = true;
    Canvas()->Brush().SetColor(clRed);
    Canvas()->FillRect(TRect{0, 0, 10, 10});
    Canvas()->Brush().SetColor(clBlue);
    Canvas()->FillRect(TRect{0, 10, 10, 20});
  }

 private:
  bool painted_ = false;
};

TEST_F(UiRenderTest, ScrollingMovesPixelsAndMarksTheUncoveredStrip) {
  auto form = MakeForm(0, 0, 100, 60);
  Halves h;
  h.SetParent(form.get());
  h.SetBounds(0, 0, 10, 20);
  H().Pump();
  // Moves the blue rows 10 to 20 up to 0 to 10 and leaves rows 10 to 20 to be painted. The update
  // rectangle is read before the Pump, since painting clears it.
  h.ScrollClient(0, -10);
  EXPECT_EQ(h.BackBuffer().GetPixel(5, 2), clBlue);
  TRect update;
  ASSERT_TRUE(GetUpdateRect(h.Handle(), &update));
  EXPECT_EQ(update, (TRect{0, 10, 10, 20}));
  H().Pump();
  EXPECT_EQ(h.BackBuffer().GetPixel(5, 2), clBlue);   // kept: painting is clipped to the strip
  EXPECT_EQ(h.BackBuffer().GetPixel(5, 15), clLime);  // the strip was painted again
}

}  // namespace
}  // namespace platform::uitest
