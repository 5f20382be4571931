// The fixture of the viewer tests: a viewer named "Viewer1" on a shown form of the headless
// back end, with a style sheet, screenshots of it and pixel comparisons.
#pragma once

#include <memory>
#include <string>

#include "foundation/styles/zt_style.h"
#include "platform/graphics/bitmap.h"
#include "tests/platform/ui_std_a_support.h"
#include "tests/platform/ui_test_support.h"
#include "tests/viewer/viewer_test_support.h"
#include "viewer/viewer.h"
#include "tests/support/source_paths.h"

namespace zt::viewer_test {

using platform::TBitmap;

class ViewerTest : public platform::uitest::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    form = MakeForm(0, 0, 700, 900);
    viewer = std::make_unique<TZentrova>();
    viewer->SetName("Viewer1");
    viewer->SetStyle(&style);
    viewer->SetParent(form.get());
  }
  void TearDown() override {
    viewer.reset();
    form.reset();
    UiTest::TearDown();
  }
  // The sample loaded and formatted in a window of width x height.
  void LoadSample(Integer width = 600, Integer height = 800) {
    viewer->SetBounds(0, 0, width, height);
    viewer->HandleNeeded();
    ASSERT_TRUE(viewer->LoadZTF(SamplePath()));
    viewer->Format();
  }
  std::unique_ptr<TBitmap> Shot() {
    auto shot = std::make_unique<TBitmap>();
    platform::RenderControl(*viewer, *shot);
    return shot;
  }
  // Pixels darker than mid grey in the client area: text drawn there.
  Integer InkPixels(const TBitmap& shot) {
    Integer ink = 0;
    for (Integer y = 0; y < shot.Height(); ++y)
      for (Integer x = 0; x < shot.Width(); ++x) {
        const auto c = static_cast<std::uint32_t>(shot.GetPixel(x, y));
        if ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF) < 3 * 100) ++ink;
      }
    return ink;
  }
  static bool SameImage(const TBitmap& a, const TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (Integer y = 0; y < a.Height(); ++y)
      for (Integer x = 0; x < a.Width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
  }

  TZTStyle style;  // outlives the viewer
  std::unique_ptr<platform::TForm> form;
  std::unique_ptr<TZentrova> viewer;
};

}  // namespace zt::viewer_test
