#include "foundation/graphics/theme_functions.h"

namespace zt {

bool TZTThemeFunctions::Loaded() const {
  return IsThemeActive && IsAppThemed && OpenThemeData && CloseThemeData && DrawThemeParentBackground &&
         DrawThemeText && DrawThemeEdge && DrawThemeBackground && IsThemeBackgroundPartiallyTransparent &&
         GetThemeRect && GetThemePartSize;
}

const TZTThemeFunctions& ZTThemeFunctions() {
  // No visual-style library exists here, so nothing is looked up.
  static const TZTThemeFunctions functions;
  return functions;
}

}  // namespace zt
