// Fixture of the standard-control tests: a shown form, clicks and keys at controls, and
// golden-image comparison of rendered forms.
#pragma once

#include <string>

#include "platform/ui/form_render.h"
#include "platform/ui/std_buttons.h"
#include "platform/ui/std_edit.h"
#include "platform/ui/std_panels.h"
#include "platform/ui/window_registry.h"
#include "tests/platform/ui_test_support.h"
#include "tests/support/golden_image.h"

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

// Compares `shot` with tests/<folder>/golden/<name>.png (see ExpectMatchesGoldenFile).
inline void ExpectMatchesGolden(const TBitmap& shot, const std::string& name, const std::string& folder = "platform") {
  zt_test::ExpectMatchesGoldenFile(shot, zt_test::GoldenPath(folder, name));
}

}  // namespace platform::uitest
