// The viewer's border under the desktop's GTK theme on a real X display: a viewer with
// UseXPThemes on shows its frame as GTK draws a GtkEntry's (the screen's frame pixels have the
// colours of a real GtkEntry drawn by GTK at the same size), while a viewer beside it with
// UseXPThemes off shows the plain frame; inside their frames both show the same pixels.
#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "foundation/styles/zt_style.h"
#include "platform/ui/forms.h"
#include "tests/peer/gtk/gtk_peer_support.h"
#include "viewer/viewer.h"

namespace platform {
namespace {

TColor CairoPixel(std::uint32_t pixel) {  // cairo's 0xAARRGGBB
  return static_cast<TColor>(RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF));
}

// A real GtkEntry of `width` x `height` drawn by GTK in an offscreen window: its two outer
// columns of pixels at half its height.
std::vector<TColor> DrawRealEntryEdge(int width, int height) {
  GtkWidget* window = gtk_offscreen_window_new();
  GtkWidget* entry = gtk_entry_new();
  gtk_widget_set_size_request(entry, width, height);
  gtk_container_add(GTK_CONTAINER(window), entry);
  gtk_widget_show_all(window);
  // An offscreen window never has the focus; the viewers' form has it.
  gtk_widget_unset_state_flags(entry, GTK_STATE_FLAG_BACKDROP);
  while (gtk_events_pending()) gtk_main_iteration();
  const int w = gtk_widget_get_allocated_width(entry), h = gtk_widget_get_allocated_height(entry);
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(image);
  gtk_widget_draw(entry, cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  const unsigned char* row = cairo_image_surface_get_data(image) + (h / 2) * cairo_image_surface_get_stride(image);
  std::vector<TColor> edge{CairoPixel(reinterpret_cast<const std::uint32_t*>(row)[0]),
                           CairoPixel(reinterpret_cast<const std::uint32_t*>(row)[1])};
  cairo_surface_destroy(image);
  gtk_widget_destroy(window);
  return edge;
}

class GtkViewerBorderPeer : public GtkPeerTest {
 protected:
  void SetUp() override {
    GtkPeerTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    form = std::make_unique<TForm>();
    form->SetBounds(40, 40, 700, 300);
    form->SetCaption(u"Viewer borders");
    for (int i = 0; i < 2; ++i) {
      auto viewer = std::make_unique<zt::TZentrova>();
      viewer->SetStyle(&style);
      viewer->SetParent(form.get());
      viewer->SetBounds(20 + i * 340, 20, 300, 200);
      viewer->SetUseXPThemes(i == 0);
      viewer->AddNL(u"A line of the viewer's text", 0, 0);
      viewer->Format();
      viewers.push_back(std::move(viewer));
    }
    form->Show();
  }
  void TearDown() override {
    viewers.clear();
    form.reset();
    GtkPeerTest::TearDown();
  }
  // A point of the viewer's window (its top-left corner 0, 0) on the screen.
  static TPoint OnScreen(zt::TZentrova& v, TPoint p) {
    const Integer b = v.BorderWidth();
    return v.ClientToScreen(TPoint{p.x - b, p.y - b});
  }

  zt::TZTStyle style;
  std::unique_ptr<TForm> form;
  std::vector<std::unique_ptr<zt::TZentrova>> viewers;
};

TEST_F(GtkViewerBorderPeer, AThemedViewerShowsGtksEntryFrameAndAPlainOneItsOwn) {
  zt::TZentrova& themed = *viewers[0];
  zt::TZentrova& plain = *viewers[1];
  ASSERT_NE(themed.Theme(), nullptr);
  ASSERT_EQ(plain.Theme(), nullptr);
  ASSERT_EQ(themed.BorderWidth(), 2);
  const TColor plainFrame = static_cast<TColor>(ColorToRGB(clBtnShadow));
  ASSERT_TRUE(PumpUntil([&] {
    const Shot s = TakeShot();
    return s.valid && s.At(OnScreen(plain, TPoint{0, 100})) == plainFrame;
  })) << "the viewers never showed";

  const Shot shot = TakeShot();
  const std::vector<TColor> gtk = DrawRealEntryEdge(themed.Width(), themed.Height());
  EXPECT_EQ(shot.At(OnScreen(themed, TPoint{0, 100})), static_cast<TColor>(ColorToRGB(gtk[0])));
  EXPECT_EQ(shot.At(OnScreen(themed, TPoint{1, 100})), static_cast<TColor>(ColorToRGB(gtk[1])));
  EXPECT_NE(shot.At(OnScreen(themed, TPoint{0, 100})), plainFrame);
  EXPECT_EQ(shot.At(OnScreen(plain, TPoint{1, 100})), plainFrame);

  // The frame is all that differs: the frames of the two differ, their insides do not.
  int frameDiffers = 0, insideDiffers = 0;
  for (Integer y = 0; y < themed.Height(); ++y)
    for (Integer x = 0; x < themed.Width(); ++x) {
      const bool frame = x < 2 || y < 2 || x >= themed.Width() - 2 || y >= themed.Height() - 2;
      const bool differs = shot.At(OnScreen(themed, {x, y})) != shot.At(OnScreen(plain, {x, y}));
      (frame ? frameDiffers : insideDiffers) += differs;
    }
  EXPECT_GT(frameDiffers, 2 * (themed.Width() + themed.Height()));
  EXPECT_EQ(insideDiffers, 0);
}

}  // namespace
}  // namespace platform
