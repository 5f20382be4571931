// The navigator of the HTML engines' per-page files: links to the table-of-contents page and to
// the first, previous, next and last page, as texts in a font of their own (Wingdings arrows by
// default) or as pictures, in a block that a script keeps at a place of the browser window or
// that sits at a place of the page.
//
// What holds: a copy keeps every setting and its own link font; the engine's Navigator is a
// value, so assigning one copies every setting.
#pragma once

#include <string>

#include "export/core/engine_types.h"
#include "platform/graphics/graphics_objects.h"

namespace ox {

enum ToxHTMLNavigatorOrientation { noHorizontal, noVertical };
enum ToxHTMLNavigatorPosition {
  npTopLeft,
  npTopCenter,
  npTopRight,
  npCenterLeft,
  npCenter,
  npCenterRight,
  npBottomLeft,
  npBottomCenter,
  npBottomRight
};
enum ToxHTMLNavigatorType { ntFixedToScreen, ntFixedToPage };
enum ToxHTMLNavBtn { hnbTOC, hnbFirst, hnbPrev, hnbNext, hnbLast };

class ToxHTMLNavigator {
 public:
  ToxHTMLNavigator();
  ToxHTMLNavigator(const ToxHTMLNavigator& source) { *this = source; }
  ToxHTMLNavigator& operator=(const ToxHTMLNavigator& source);

  platform::TFont& LinkFont() { return linkFont_; }
  const platform::TFont& LinkFont() const { return linkFont_; }
  void SetLinkFont(const platform::TFont& Font) { linkFont_.Assign(Font); }

  TColor LinkBackColor = 0xFFFFFF;
  TColor LinkHoverBackColor = 0xFF0000;  // blue: colours are stored blue, green, red
  TColor LinkHoverForeColor = 0xFFFFFF;
  // Picture files of the image links.
  std::string LinkImageTOC, LinkImageFirst, LinkImageLast, LinkImageNext, LinkImagePrev;
  // Texts of the text links: in Wingdings the contents symbol and the up, down, right and left
  // arrowheads.
  UnicodeString LinkTextTOC = u"]", LinkTextFirst = u"\u00D9", LinkTextLast = u"\u00DA", LinkTextNext = u"\u00D8",
                LinkTextPrev = u"\u00D7";
  ToxHTMLNavigatorOrientation NavigatorOrientation = noHorizontal;
  ToxHTMLNavigatorPosition NavigatorPosition = npBottomRight;
  ToxHTMLNavigatorType NavigatorType = ntFixedToScreen;
  bool UseTextLinks = true;
  bool Enabled = true;

 private:
  platform::TFont linkFont_;
};

}  // namespace ox
