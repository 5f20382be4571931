// Picture animation on the desktop: a viewer's document is loaded and formatted before its form
// shows (and so before its window exists), as programs load documents; once the form shows, the
// screen shows the picture's frames one after another.
#include <memory>
#include <set>

#include "foundation/styles/zt_style.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "platform/ui/forms.h"
#include "tests/peer/gtk/gtk_peer_support.h"
#include "viewer/viewer.h"

namespace platform {
namespace {

using GtkAnimationPeer = GtkPeerTest;

TEST_F(GtkAnimationPeer, AnAnimationFormattedBeforeTheFormShowsRunsOnTheScreen) {
  // Two frames of 60 x 60 pixels side by side, red and blue, changing every tenth of a second.
  const TColor frames[] = {static_cast<TColor>(RGB(0xFF, 0, 0)), static_cast<TColor>(RGB(0, 0, 0xFF))};
  auto bitmap = std::make_unique<TBitmap>(120, 60, pf24bit);
  for (Integer y = 0; y < 60; ++y)
    for (Integer x = 0; x < 120; ++x) bitmap->SetPixel(x, y, frames[x / 60]);
  zt::TZTStyle style;
  TForm form;
  form.SetBounds(60, 60, 300, 200);
  zt::TZentrova viewer;
  viewer.SetStyle(&style);
  viewer.SetParent(&form);
  viewer.SetBounds(0, 0, 300, 200);
  viewer.SetAnimationMode(zt::ztaniOnFormat);
  auto picture = std::make_unique<zt::TZTGraphicItemInfo>(viewer.ZTData, std::move(bitmap), zt::ztvaBaseline);
  picture->ImageWidth = 60;
  picture->ImageHeight = 60;
  picture->Interval = 10;
  zt::TZTGraphicItemInfo* shown = picture.get();
  viewer.AddItem(u"", std::move(picture));
  viewer.Format();
  ASSERT_FALSE(viewer.HandleAllocated());
  form.Show();

  TRect box{};
  ASSERT_TRUE(viewer.GetItemCoordsEx(viewer.ZTData, viewer.GetItemNo(shown), 0, false, box));
  const TPoint middle = viewer.ClientToScreen({box.left + box.Width() / 2, box.top + box.Height() / 2});
  // Pictures taken at times that no whole number of frame periods separates.
  std::set<TColor> seen;
  for (int i = 0; i < 60 && !(seen.count(frames[0]) && seen.count(frames[1])); ++i) {
    Pump(130 + 40 * (i % 3));
    const Shot s = TakeShot();
    if (s.valid) seen.insert(s.At(middle));
  }
  EXPECT_EQ(seen.count(frames[0]), 1u) << "the first frame never showed";
  EXPECT_EQ(seen.count(frames[1]), 1u) << "the picture never changed on the screen";
}

}  // namespace
}  // namespace platform
