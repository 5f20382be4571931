/*
 * Holds the screen resolution as two globals that SetScreenResolution changes together, and a font
 * list built once, so fonts installed later in the run do not show up in it.
 */
#include "export/core/support/screen_values.h"

#include <algorithm>

#include "platform/gdi/font_catalog.h"
#include "platform/rtl/sysutils.h"
#include "platform/ui/forms.h"

namespace ox {

int ScreenPixelsPerInch = platform::Screen().PixelsPerInch();
// Initialised after ScreenPixelsPerInch, which it reads, so the two definitions keep this order;
// 96 gives 1.333.
double ScreenPixelsPerPoint = ScreenPixelsPerInch / 72.0;

void SetScreenResolution(int pixelsPerInch) {
  ScreenPixelsPerInch = pixelsPerInch;
  ScreenPixelsPerPoint = pixelsPerInch / 72.0;
}

const std::vector<platform::UnicodeString>& SystemFontList() {
  static const std::vector<platform::UnicodeString> list = [] {
    std::vector<platform::UnicodeString> names = platform::InstalledFontFamilies();
    const auto arialUnicode = std::find_if(names.begin(), names.end(), [](const platform::UnicodeString& name) {
      return platform::UpperCaseW(name) == u"ARIAL UNICODE MS";
    });
    if (arialUnicode != names.end()) std::rotate(arialUnicode, arialUnicode + 1, names.end());
    return names;
  }();
  return list;
}

}  // namespace ox
