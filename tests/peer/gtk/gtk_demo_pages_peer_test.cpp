// The demo's pages on a real X display as a user meets them: an animated picture of the
// document the demo opens at start (or loads later) changes its frames on the page, and the
// wheel over the pages scrolls them while the keyboard focus is on a button.
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "app/demo_form.h"
#include "foundation/styles/zt_style.h"
#include "layout/draw_item_lookup.h"
#include "model/items/picture_items.h"
#include "platform/graphics/bitmap.h"
#include "tests/peer/gtk/gtk_demo_fixture.h"
#include "viewer/viewer.h"

namespace platform {
namespace {

// Two frames of 60 x 60 pixels side by side, red and blue.
const TColor kFrames[] = {static_cast<TColor>(RGB(0xFF, 0, 0)), static_cast<TColor>(RGB(0, 0, 0xFF))};

// Writes a native-format document to `file`: a line of text, the animated picture changing
// frames every `interval` hundredths of a second, and text below.
bool WriteAnimatedDocument(const std::string& file, Integer interval) {
  auto bitmap = std::make_unique<TBitmap>(120, 60, pf24bit);
  for (Integer y = 0; y < 60; ++y)
    for (Integer x = 0; x < 120; ++x) bitmap->SetPixel(x, y, kFrames[x / 60]);
  zt::TZTStyle style;
  zt::TZentrova viewer;
  viewer.SetStyle(&style);
  viewer.AddNL(u"An animated picture:", 0, 0);
  auto picture = std::make_unique<zt::TZTGraphicItemInfo>(viewer.ZTData, std::move(bitmap), zt::ztvaBaseline);
  picture->ImageWidth = 60;
  picture->ImageHeight = 60;
  picture->Interval = interval;
  viewer.AddItem(u"", std::move(picture));
  for (int i = 0; i < 80; ++i) viewer.AddNL(u"Text below the picture, line " + std::u16string(1, u'0' + i % 10), 0, 0);
  viewer.Format();
  return viewer.SaveZTF(file, false);
}

class GtkDemoPagesPeer : public GtkDemoFormTest {
 protected:
  // The demo made with `folder` as its program folder, once its pages show.
  void StartDemo(const std::string& folder) {
    ShowDemo(folder);
    ASSERT_TRUE(PumpUntil([&] { return form->NimbaraEdit1->PageCount() >= 1 && form->NimbaraEdit1->Showing(); }));
  }
  // The middle of the main document's first picture on the screen.
  TPoint PictureMiddle() {
    nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
    zt::TZentrovaEdit& main = *edit.ZentrovaEdit();
    zt::TCustomZTFormattedData& data = *main.ZTData;
    for (Integer i = 0; i < data.ItemCount(); ++i) {
      if (!dynamic_cast<zt::TZTGraphicItemInfo*>(data.GetItem(i))) continue;
      Integer drawNo = -1;
      zt::Item2FirstDrawItem(data, i, drawNo);
      if (drawNo < 0) break;
      const zt::TZTDrawLineInfo& d = *data.DrawItems[drawNo];
      const TPoint centre{d.GetObjectLeft() + d.GetObjectWidth() / 2, d.GetObjectTop() + d.GetObjectHeight() / 2};
      return edit.ClientToScreen(edit.ConvertZTtoNMB(main.DocumentToClient(centre)));
    }
    ADD_FAILURE() << "no picture in the document";
    return TPoint{-1, -1};
  }
  // The colours the screen shows at `at` over about `ms`, shots taken at times that no whole
  // number of frame periods separates; stops once both frames were seen.
  std::set<TColor> SeenAt(TPoint at, Int64 ms) {
    std::set<TColor> seen;
    const Int64 until = UiBackend().Now() + ms;
    for (int i = 0; UiBackend().Now() < until && !(seen.count(kFrames[0]) && seen.count(kFrames[1])); ++i) {
      Pump(130 + 40 * (i % 3));
      const Shot s = TakeShot();
      if (s.valid) seen.insert(s.At(at));
    }
    return seen;
  }
};

TEST_F(GtkDemoPagesPeer, AnAnimatedPictureChangesOnThePageOpenedAtStartAndLoadedLater) {
  peer::TempDir dir;
  // Half a second a frame: a shot (which takes a while on a loaded machine) falls in each.
  ASSERT_TRUE(WriteAnimatedDocument(dir.File("Nimbara.ztf"), 50));
  StartDemo(dir.Path());
  const TPoint middle = PictureMiddle();
  std::set<TColor> seen = SeenAt(middle, 12000);
  EXPECT_EQ(seen.count(kFrames[0]), 1u) << "the first frame never showed";
  EXPECT_EQ(seen.count(kFrames[1]), 1u) << "the picture never changed on the page";

  // Loaded as "Load ZTF/RTF File..." loads it, another one (0.3 s a frame).
  ASSERT_TRUE(WriteAnimatedDocument(dir.File("other.ztf"), 30));
  ASSERT_TRUE(form->NimbaraEdit1->LoadZTF(dir.File("other.ztf")));
  Pump(500);
  seen = SeenAt(PictureMiddle(), 12000);
  EXPECT_EQ(seen.count(kFrames[0]), 1u) << "the first frame never showed after loading";
  EXPECT_EQ(seen.count(kFrames[1]), 1u) << "the loaded picture never changed on the page";
}

TEST_F(GtkDemoPagesPeer, TheWheelOverThePagesScrollsThemWhileAButtonHasTheFocus) {
  peer::TempDir dir;
  ASSERT_TRUE(WriteAnimatedDocument(dir.File("Nimbara.ztf"), 0));
  StartDemo(dir.Path());
  nmb::TNimbaraEdit& edit = *form->NimbaraEdit1;
  ASSERT_GE(edit.PageCount(), 2);
  form->Button1->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return form->Button1->Focused(); }));
  const Integer top = edit.GetPageClientRect(1).top;
  const TRect client = edit.GetClientRect();
  const TPoint over = edit.ClientToScreen({(client.left + client.right) / 2, (client.top + client.bottom) / 2});
  // Three notches towards the user (button 5), through the X server.
  ASSERT_TRUE(Xdotool({"mousemove", "--sync", std::to_string(over.x), std::to_string(over.y), "click", "--repeat", "3",
                       "--delay", "50", "5"}));
  EXPECT_TRUE(PumpUntil([&] { return edit.GetPageClientRect(1).top < top; })) << "the wheel did not scroll the pages";
  EXPECT_TRUE(form->Button1->Focused()) << "the wheel took the focus";
  const Integer scrolled = edit.GetPageClientRect(1).top;
  // And back up.
  ASSERT_TRUE(Xdotool({"click", "--repeat", "3", "--delay", "50", "4"}));
  EXPECT_TRUE(PumpUntil([&] { return edit.GetPageClientRect(1).top > scrolled; }));
}

}  // namespace
}  // namespace platform
