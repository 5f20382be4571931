// Whether the installed faces that layout tests in real metrics rely on are present.
#pragma once

#include "platform/gdi/font_catalog.h"

namespace zt::fmt_test {

// DejaVu Sans (with Hebrew and Arabic) is installed and is what its name matches.
inline bool DejaVuInstalled() {
  const platform::TFaceMatch m = platform::MatchFontFace(u"DejaVu Sans", 400, false, 1);
  return m.face && m.face->FamilyName() == u"DejaVu Sans";
}

}  // namespace zt::fmt_test
