// Scroll bars under the desktop's GTK theme on a real X display: a page-layout editor whose bars
// use the theme shows them as GTK draws a GtkScrollbar (the screen's track and slider have the
// colours of a real GtkScrollbar drawn by GTK beside it, and differ from the classic look of a
// second editor whose bars do not use the theme); the slider under the pointer and pressed takes
// the theme's hover and pressed colours; turning UseXPThemes off brings the classic look back
// and on again the theme's; switching GTK to the dark variant reaches every window as
// WM_THEMECHANGED and the bars repaint dark.
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "pageeditor/nimbara_edit.h"
#include "platform/ui/forms.h"
#include "tests/peer/gtk/gtk_peer_support.h"
#include "tests/support/theme_watcher.h"

namespace platform {
namespace {

using GtkThemePeer = GtkPeerTest;

TColor Rgb(std::uint32_t pixel) {  // cairo's 0xAARRGGBB
  return static_cast<TColor>(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
}

// A colour as screenshots give it.
TColor Shown(TColor c) { return static_cast<TColor>(ColorToRGB(c)); }

int Luma(TColor c) {
  const std::uint32_t v = ColorToRGB(c);
  return (GetRValue(v) * 3 + GetGValue(v) * 6 + GetBValue(v)) / 10;
}

// A real GtkScrollbar of the bar's size drawn by GTK itself in an offscreen window: the colour
// in the middle of its track (far from the slider at the end) and of its slider.
struct GtkReference {
  TColor track = 0, slider = 0;
};

GtkReference DrawRealScrollbar(int width, int height) {
  GtkAdjustment* adjustment = gtk_adjustment_new(100, 0, 110, 1, 10, 10);  // the slider at the end
  GtkWidget* window = gtk_offscreen_window_new();
  GtkWidget* bar = gtk_scrollbar_new(GTK_ORIENTATION_VERTICAL, adjustment);
  gtk_widget_set_size_request(bar, width, height);
  gtk_container_add(GTK_CONTAINER(window), bar);
  gtk_widget_show_all(window);
  // An offscreen window never has the focus; the editor's form has it.
  gtk_widget_unset_state_flags(bar, GTK_STATE_FLAG_BACKDROP);
  while (gtk_events_pending()) gtk_main_iteration();
  const int w = gtk_widget_get_allocated_width(bar), h = gtk_widget_get_allocated_height(bar);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(image);
  gtk_widget_draw(bar, cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  auto at = [&](int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
    return Rgb(reinterpret_cast<const std::uint32_t*>(row)[x]);
  };
  GtkReference out{at(w / 2, h / 3), at(w / 2, h - h / 20)};
  cairo_surface_destroy(image);
  gtk_widget_destroy(window);
  return out;
}

using zt_test::ThemeWatcher;

class ThemedEditors : public GtkThemePeer {
 protected:
  void SetUp() override {
    GtkThemePeer::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    form = std::make_unique<TForm>();
    form->SetBounds(30, 30, 900, 480);
    form->SetCaption(u"Themed scroll bars");
    for (int i = 0; i < 2; ++i) {
      auto edit = std::make_unique<nmb::TNimbaraEdit>();
      edit->SetParent(form.get());
      edit->SetBounds(10 + i * 440, 10, 420, 440);
      for (int line = 0; line < 120; ++line) edit->ZentrovaEdit()->AddNL(u"A line of the page editor's text", 0, 0);
      edit->ZentrovaEdit()->Format();
      edits.push_back(std::move(edit));
    }
    for (nmb::TNMBScrollBar* bar : {classic().ScrollBarV(), classic().ScrollBarH()}) bar->SetUseXPThemes(false);
    watcher = std::make_unique<ThemeWatcher>(nullptr);
    watcher->SetParent(form.get());
    watcher->SetBounds(880, 460, 8, 8);
    form->Show();
  }
  void TearDown() override {
    watcher.reset();
    edits.clear();
    form.reset();
    GtkThemePeer::TearDown();
  }
  nmb::TNimbaraEdit& themed() { return *edits[0]; }
  nmb::TNimbaraEdit& classic() { return *edits[1]; }
  // A point of a bar (its client coordinates) on the screen.
  static TPoint OnScreen(nmb::TNMBScrollBar& bar, TPoint p) { return bar.ClientToScreen(p); }
  static TPoint Middle(const TRect& r) { return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  std::unique_ptr<TForm> form;
  std::vector<std::unique_ptr<nmb::TNimbaraEdit>> edits;
  std::unique_ptr<ThemeWatcher> watcher;
};

TEST_F(ThemedEditors, TheBarsShowGtksScrollbarAndFollowItsStatesAndThemeChanges) {
  nmb::TNMBScrollBar& bar = *themed().ScrollBarV();
  nmb::TNMBScrollBar& plain = *classic().ScrollBarV();
  ASSERT_NE(bar.Theme(), nullptr);
  ASSERT_EQ(plain.Theme(), nullptr);
  ASSERT_TRUE(bar.Enabled()) << "the document should not fit the view";
  ASSERT_GE(bar.ThumbSize(), 20);
  ASSERT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.valid && s.At(OnScreen(plain, Middle(plain.ThumbRect()))) == Shown(clBtnFace);
  })) << "the editors never showed";

  const Shot shot = TakeShot();
  // The themed bar differs from the classic one over most of its pixels.
  int differing = 0, all = 0;
  for (Integer y = 0; y < bar.Height(); ++y)
    for (Integer x = 0; x < bar.Width(); ++x, ++all)
      differing += shot.At(OnScreen(bar, {x, y})) != shot.At(OnScreen(plain, {x, y}));
  EXPECT_GT(differing, all * 3 / 4);

  // Track and slider as GTK draws its own scroll bar.
  const GtkReference gtk = DrawRealScrollbar(bar.Width(), 200);
  const TRect track = bar.IncAreaRect();
  const TPoint trackPoint = OnScreen(bar, TPoint{bar.Width() / 2, (track.top + track.bottom) / 2});
  const TPoint sliderPoint = OnScreen(bar, Middle(bar.ThumbRect()));
  EXPECT_EQ(shot.At(trackPoint), Shown(gtk.track));
  EXPECT_EQ(shot.At(sliderPoint), Shown(gtk.slider));
  EXPECT_NE(gtk.track, gtk.slider);

  // Under the pointer the slider lights up as GTK's does; pressed it takes the pressed colour.
  ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(sliderPoint.x), std::to_string(sliderPoint.y)}));
  TColor hot = 0;
  EXPECT_TRUE(PumpUntil([&] {
    hot = TakeShot().At(sliderPoint);
    return hot != Shown(gtk.slider);
  })) << "the slider did not change under the pointer";
  ASSERT_TRUE(Xdotool({"mousedown", "1"}));
  TColor pressed = 0;
  EXPECT_TRUE(PumpUntil([&] {
    pressed = TakeShot().At(sliderPoint);
    return pressed != hot;
  })) << "the slider did not change when pressed";
  ASSERT_TRUE(Xdotool({"mouseup", "1"}));
  ASSERT_TRUE(Xdotool({"mousemove", "--sync", "5", "5"}));
  Pump(300);

  // UseXPThemes off: the bar shows the classic look, pixel for pixel as the other editor's;
  // on again: GTK's track and slider.
  const TPoint plainThumb = OnScreen(plain, Middle(plain.ThumbRect()));
  const TRect plainArea = plain.IncAreaRect();
  const TPoint plainTrack = OnScreen(plain, TPoint{plain.Width() / 2, (plainArea.top + plainArea.bottom) / 2});
  bar.SetUseXPThemes(false);
  EXPECT_EQ(bar.Theme(), nullptr);
  EXPECT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.At(sliderPoint) == s.At(plainThumb) && s.At(trackPoint) == s.At(plainTrack);
  })) << "the bar did not take the classic look";
  EXPECT_EQ(TakeShot().At(sliderPoint), Shown(clBtnFace));
  bar.SetUseXPThemes(true);
  ASSERT_NE(bar.Theme(), nullptr);
  EXPECT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.At(sliderPoint) == Shown(gtk.slider) && s.At(trackPoint) == Shown(gtk.track);
  })) << "the bar did not take GTK's look again";

  // The dark variant: every window is told of the change (WM_THEMECHANGED), the bars open their
  // theme again and repaint.
  GtkSettings* settings = gtk_settings_get_default();
  const int changesBefore = watcher->changes;
  g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
  const bool dark = PumpUntil([&] { return Luma(TakeShot().At(trackPoint)) < Luma(gtk.track) - 60; });
  const int changesDark = watcher->changes;
  g_object_set(settings, "gtk-application-prefer-dark-theme", FALSE, nullptr);
  EXPECT_TRUE(dark) << "the track did not turn dark";
  EXPECT_GT(changesDark, changesBefore) << "no WM_THEMECHANGED came with the dark variant";
  EXPECT_TRUE(PumpUntil([&] { return TakeShot().At(trackPoint) == Shown(gtk.track); }))
      << "the track did not come back";
  EXPECT_GT(watcher->changes, changesDark) << "no WM_THEMECHANGED came with the light variant";
  // The classic bar stays as it was.
  EXPECT_EQ(TakeShot().At(OnScreen(plain, Middle(plain.ThumbRect()))), Shown(clBtnFace));
}

}  // namespace
}  // namespace platform
