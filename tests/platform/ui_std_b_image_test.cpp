// TImage: where the picture goes for each sizing option, and what a form with images shows
// (golden image tests/platform/golden/std_b_image.png; run with ZT_UPDATE_GOLDEN=1 to write
// it again).
#include "platform/ui/std_draw.h"
#include "platform/ui/std_image.h"
#include "tests/platform/ui_std_a_support.h"

namespace platform::uitest {
namespace {

using StdBImageTest = StdControlTest;

// Left half red, right half blue; with `frame`, a white border one pixel wide.
std::unique_ptr<TBitmap> MakePicture(Integer w, Integer h, bool frame = false) {
  auto b = std::make_unique<TBitmap>(w, h, pf24bit);
  for (Integer y = 0; y < h; ++y)
    for (Integer x = 0; x < w; ++x) {
      bool edge = frame && (x == 0 || y == 0 || x == w - 1 || y == h - 1);
      b->SetPixel(x, y, edge ? clWhite : (x < w / 2 ? clRed : clBlue));
    }
  return b;
}

TEST_F(StdBImageTest, DestRectForEachOption) {
  struct Case {
    Integer pw, ph;
    bool stretch, proportional, center;
    TRect dest;
  };
  // The control is 100 x 80.
  const Case cases[] = {
      {40, 20, false, false, false, {0, 0, 40, 20}},
      {40, 20, true, false, false, {0, 0, 100, 80}},
      {40, 20, true, true, false, {0, 0, 100, 50}},
      {40, 20, false, false, true, {30, 30, 70, 50}},
      {40, 20, true, true, true, {0, 15, 100, 65}},
      {40, 20, false, true, false, {0, 0, 40, 20}},   // small pictures stay as they are
      {200, 100, false, true, true, {0, 15, 100, 65}},  // large ones shrink
      {20, 160, true, true, true, {45, 0, 55, 80}},   // tall: fits the height
      {300, 50, false, false, true, {-100, 15, 200, 65}},
  };
  TImage image;
  image.SetBounds(0, 0, 100, 80);
  for (const Case& c : cases) {
    image.Picture().SetGraphic(MakePicture(c.pw, c.ph));
    image.SetStretch(c.stretch);
    image.SetProportional(c.proportional);
    image.SetCenter(c.center);
    EXPECT_EQ(image.DestRect(), c.dest) << c.pw << "x" << c.ph << " " << c.stretch << c.proportional << c.center;
  }
  image.Picture().SetGraphic(std::unique_ptr<TGraphic>());
  EXPECT_EQ(image.DestRect(), TRect{});
}

TEST_F(StdBImageTest, FormWithImagesRenders) {
  auto form = MakeForm(50, 50, 200, 100);
  form->SetColor(clLime);
  TImage plain, stretched, transparent;
  for (TImage* im : {&plain, &stretched, &transparent}) im->SetParent(form.get());
  plain.SetBounds(10, 10, 50, 50);
  plain.SetCenter(true);
  auto small = MakePicture(20, 10);
  plain.Picture().SetGraphic(small.get());

  stretched.SetBounds(70, 10, 60, 60);
  stretched.SetStretch(true);
  stretched.Picture().SetGraphic(small.get());

  // White frame made transparent (the bottom-left pixel picks the colour): the form shows.
  transparent.SetBounds(140, 10, 40, 40);
  transparent.Picture().SetGraphic(MakePicture(40, 40, true));
  transparent.SetTransparent(true);
  EXPECT_TRUE(transparent.Picture().Graphic()->Transparent());

  TBitmap shot;
  RenderControl(*form, shot);
  ExpectMatchesGolden(shot, "std_b_image");
  struct Probe {
    Integer x, y;
    TColor color;
  };
  const Probe probes[] = {
      {10 + 15, 10 + 20, clRed},  {10 + 34, 10 + 29, clBlue},  {10 + 14, 10 + 20, clLime},  // centred 20 x 10
      {10 + 25, 10 + 19, clLime}, {70, 10, clRed},             {129, 69, clBlue},            // stretched
      {140, 10, clLime},          {141, 11, clRed},            {178, 48, clBlue},            // transparent frame
  };
  for (const Probe& p : probes) EXPECT_EQ(shot.GetPixel(p.x, p.y), p.color) << p.x << "," << p.y;

  // AutoSize takes the picture's size.
  plain.SetAutoSize(true);
  EXPECT_EQ(plain.Width(), 20);
  EXPECT_EQ(plain.Height(), 10);
}

}  // namespace
}  // namespace platform::uitest
