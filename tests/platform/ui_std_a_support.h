// Fixture of the standard-control tests: a shown form, clicks and keys at controls, and
// golden-image comparison of rendered forms.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/graphics/png_image.h"
#include "platform/ui/form_render.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/window_registry.h"
#include "ui_test_support.h"

namespace platform::uitest {

class StdControlTest : public UiTest {
 protected:
  // Screen point of client point `p` of `c`.
  static TPoint At(TControl& c, TPoint p) { return c.ClientToScreen(p); }
  static TPoint Middle(TControl& c) { return At(c, TPoint{c.Width() / 2, c.Height() / 2}); }
  void ClickAt(TControl& c, TPoint p) {
    H().Click(mbLeft, At(c, p));
    H().Pump();
  }
  void Click(TControl& c) { ClickAt(c, TPoint{c.Width() / 2, c.Height() / 2}); }
  void Key(Word vk, WideChar ch = 0) {
    H().PressKey(vk, ch);
    H().Pump();
  }
  // A key with modifiers held (VK_SHIFT / VK_CONTROL).
  void KeyWith(Word mod, Word vk) {
    H().KeyDown(mod);
    H().PressKey(vk);
    H().KeyUp(mod);
    H().Pump();
  }
  void Type(const std::u16string& text) {
    for (WideChar ch : text) H().PressKey(ch >= u'a' && ch <= u'z' ? ch - 32 : ch, ch);
    H().Pump();
  }
  static std::string FocusedName() {
    TWinControl* f = FindControl(GetFocus());
    return f ? f->Name() : "";
  }
};

// Compares `shot` with tests/platform/golden/<name>.png. With ZT_UPDATE_GOLDEN=1 in the
// environment the file is (re)written instead. Pixels may differ by up to 40 per channel
// (font smoothing); at most 0.2% of them may differ more.
inline void ExpectMatchesGolden(const TBitmap& shot, const std::string& name) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(ZT_TEST_DATA_DIR).parent_path() / "platform" / "golden";
  fs::path file = dir / (name + ".png");
  const char* update = std::getenv("ZT_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    fs::create_directories(dir);
    TPngImage png;
    png.Assign(shot);
    png.SaveToFile(file.string());
    return;
  }
  ASSERT_TRUE(fs::exists(file)) << file << " is missing; run with ZT_UPDATE_GOLDEN=1 to make it";
  TPngImage png;
  png.LoadFromFile(file.string());
  ASSERT_EQ(png.Width(), shot.Width()) << name;
  ASSERT_EQ(png.Height(), shot.Height()) << name;
  Integer bad = 0;
  for (Integer y = 0; y < shot.Height(); ++y) {
    for (Integer x = 0; x < shot.Width(); ++x) {
      std::uint32_t a = static_cast<std::uint32_t>(shot.GetPixel(x, y));
      std::uint32_t b = png.Surface().GetPixel(x, y);
      for (int shift = 0; shift < 24; shift += 8) {
        int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 40 || d < -40) {
          ++bad;
          break;
        }
      }
    }
  }
  EXPECT_LE(bad, shot.Width() * shot.Height() / 500) << name << ": " << bad << " pixels differ";
}

}  // namespace platform::uitest
