// HTML list tags and CSS indents of list levels.
#include "foundation/styles/list_levels.h"
#include "foundation/text/css_lengths.h"
#include "platform/rtl/format.h"

namespace zt {

// Builds the style attribute first, with its own leading space and closing quote, so that it can
// be joined to either tag as it is.
void TZTListLevel::HTMLOpenTag(platform::TStream& Stream, bool UseCSS, const IZTStyleSheet* ZTStyle,
                               bool XHTML) const {
  std::string style;
  if (UseCSS) {
    const Integer index = Index();
    // HTML nests each level inside the one before, so the margin is the step from that level: with
    // left indents 24 and 48 the second gets 24. The first level counts from 0.
    const TZTStyleLength previous =
        index > 0 ? static_cast<const TZTListLevel*>(Collection()->Items(index - 1))->FLeftIndent : 0;
    const bool outside = FMarkerIndent < FLeftIndent;
    // The margin places the level's text: the padding browsers give lists by default would
    // move it further.
    style = platform::Format(
        outside ? " style=\"text-indent: %s; margin-left: %s; padding-left: 0; list-style-position: outside;\""
                : " style=\"text-indent: %s; margin-left: %s; padding-left: 0; list-style-position: inside;\"",
        {ZTCSSSize(ZTStyle, outside ? FFirstIndent : FMarkerIndent - FLeftIndent),
         ZTCSSSize(ZTStyle, FLeftIndent - previous)});
  }
  if (!HasNumbering()) {
    Stream.WriteString("<ul" + style + ">");
    return;
  }
  const char* type = "";
  const char* cssType = "";
  switch (FListType) {
    case ztlstLowerAlpha: type = " type=\"a\"", cssType = "lower-alpha"; break;
    case ztlstUpperAlpha: type = " type=\"A\"", cssType = "upper-alpha"; break;
    case ztlstLowerRoman: type = " type=\"i\"", cssType = "lower-roman"; break;
    case ztlstUpperRoman: type = " type=\"I\"", cssType = "upper-roman"; break;
    default: break;
  }
  // The decimal and image list counter kinds have no cssType, so XHTML leaves their tag unchanged.
  if (XHTML && *cssType) {
    type = "";
    const std::string declaration = std::string("list-style-type: ") + cssType + ";";
    // An existing attribute ends in its closing quote, so the declaration goes in just before that
    // last character.
    style = style.empty() ? " style=\"" + declaration + "\"" : style.insert(style.size() - 1, " " + declaration);
  }
  Stream.WriteString(std::string("<ol") + type + style + ">");
}

void TZTListLevel::HTMLCloseTag(platform::TStream& Stream, bool /*UseCSS*/) const {
  Stream.WriteString(HasNumbering() ? "</ol>" : "</ul>");
}

std::string TZTListLevel::GetIndentCSSForTextVersion(const IZTStyleSheet* ZTStyle) const {
  // With the marker at 10 and the text at 24, d is -14: the first line starts at 10 and later ones
  // at 24, the sum of margin 10 and padding 14.
  const TZTStyleLength d = FMarkerIndent - FLeftIndent;
  if (d < 0) {
    return platform::Format("text-indent: %s; padding-left: %s; margin-left: %s;",
                            {ZTCSSSize(ZTStyle, d), ZTCSSSize(ZTStyle, -d), ZTCSSSize(ZTStyle, FMarkerIndent)});
  }
  // Here the marker is level with the text or to its right: 30 and 24 indent the first line by 6.
  return platform::Format("text-indent: %s; margin-left: %s;", {ZTCSSSize(ZTStyle, d), ZTCSSSize(ZTStyle, FLeftIndent)});
}

}  // namespace zt
