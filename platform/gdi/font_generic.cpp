/*
 * Both functions run the same face match, with no requested weight, no italic and the default
 * character set, so the generic family and the installed family describe the same face. One
 * reduces that face's tables to a CSS keyword, the other reports its family name.
 */
#include "platform/gdi/font_generic.h"

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/font_metrics.h"
#include "platform/gdi/gdi_types.h"
#include "platform/rtl/charset.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/codepage.h"

namespace platform {

const char* GenericFontFamily(std::u16string_view faceName, Byte familyClass) {
  const TFaceMatch match = MatchFontFace(faceName, 0, false, DEFAULT_CHARSET, familyClass);
  if (!match.face) return "sans-serif";
  switch (FontFamilyBits(match.face->Tables())) {
    case FF_MODERN: return "monospace";
    case FF_ROMAN: return "serif";
    default: return "sans-serif";
  }
}

std::u16string InstalledFontFamily(std::u16string_view faceName, Byte familyClass) {
  const TFaceMatch match = MatchFontFace(faceName, 0, false, DEFAULT_CHARSET, familyClass);
  if (!match.face) return {};
  const std::u16string& family = match.face->FamilyName();
  // An empty result tells the caller that there is no second name to add.
  if (family.empty() || SameText(UTF16ToUTF8(family), UTF16ToUTF8(faceName))) return {};
  return family;
}

}  // namespace platform
