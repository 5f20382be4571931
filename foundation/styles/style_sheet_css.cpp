// The style sheet's CSS block.
#include "foundation/styles/para_styles.h"
#include "foundation/styles/style_css.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/css_lengths.h"
#include "foundation/text/html_text.h"
#include "platform/rtl/exceptions.h"

namespace zt {

namespace {

// Writes the style sheet as CSS text: rules for the text styles first, then rules for the
// paragraph styles. Each rule is written against an optional base style, picked from the options,
// so that a style can leave out what its base already gives. Style 0 doubles as the page default
// when it qualifies, which changes both its selector and the base of later styles. A jump style
// gets a second rule for its hover look, written against the same base. SaveCSS runs the same path
// into memory and then puts the result in a file.
constexpr Integer kMaxHeadingLevel = 6;

// Style 0 gives the defaults of the body when it is an ordinary style.
bool TextStyle0IsDefault(const TFontInfos& styles, TZTSaveCSSOptions options) {
  // Must come first: an empty collection has no item 0 to look at.
  if (styles.Count() == 0) return false;
  const TFontInfo& s0 = *styles.Items(0);
  return !s0.Jump() && s0.BackColor() == platform::clNone &&
         !options.Contains(ztcssNoDefCSSStyle);
}

void WriteHoverRule(platform::TStream& stream, const TZTStyle& sheet, Integer i, const TFontInfo* b) {
  const TFontInfo& s = *sheet.TextStyles()->Items(i);
  const TColor hover = sheet.GetHoverColor(i);
  // With no hover colour, background or effect there is nothing to change, so not even an empty
  // rule is written.
  if (hover == platform::clNone && s.HoverBackColor() == platform::clNone && s.HoverEffects().Empty()) return;
  // A base that is not a jump has no hover rule of its own, so its hover values cannot be relied
  // on and this style's are written whenever set.
  const bool plainBase = !b || !b->Jump();
  const TColor baseHover = b ? sheet.GetHoverColor(b->Index()) : platform::clNone;
  WriteStr(stream, "a.ztts" + std::to_string(i) + ":hover {");
  // With a jump base, only a difference is written: base red and style red gives nothing, base red
  // and style blue gives blue.
  if ((plainBase && hover != platform::clNone) || (b && baseHover != hover))
    WriteStr(stream, " color: " + ColorToHTMLA(hover, false) + ";");
  if ((plainBase && s.HoverBackColor() != platform::clNone) || (b && b->HoverBackColor() != s.HoverBackColor()))
    WriteStr(stream, " background-color: " + ColorToCSSA(s.HoverBackColor()) + ";");
  const bool hoverUnderline = s.HoverEffects().Contains(ztheUnderline);
  const std::string decoration = s.CSSTextDecoration(true);
  // The text comes from CSSTextDecoration, which may return nothing; the check keeps out a
  // property without a value.
  if (((plainBase && hoverUnderline) || (b && b->HoverEffects().Contains(ztheUnderline) != hoverUnderline)) &&
      !decoration.empty())
    WriteStr(stream, " text-decoration: " + decoration + ";");
  if ((s.Style().Contains(platform::fsUnderline) || hoverUnderline) && s.HoverUnderlineColor() != platform::clNone)
    WriteStr(stream, " border-bottom: " + s.CSSCustomUnderline(true) + ";");
  WriteLine(stream, " }");
}

}  // namespace

std::string TZTStyle::GetCSSSize(TZTStyleLength Value) const { return ZTCSSSize(this, Value); }

void TZTStyle::SaveCSSToStream(platform::TStream& Stream, TZTSaveCSSOptions AOptions) const {
  const bool utf8 = AOptions.Contains(ztcssUTF8);
  auto comment = [&](const TCustomZTInfo& s) {
    return s.Standard() ? CSSText(CSSComment(s.StyleName()), utf8, defCodePage_) : std::string();
  };

  const TFontInfos& texts = *textStyles_;
  const bool default0 = TextStyle0IsDefault(texts, AOptions);
  WriteLine(Stream, "/* ========== Text Styles ========== */");
  if (texts.Count() > 0) WriteLine(Stream, "hr { color: " + ColorToHTMLA(texts.Items(0)->Color(), false) + "}");
  for (Integer i = 0; i < texts.Count(); ++i) {
    // The skipped style 0 can still be the base of the styles after it.
    if (i == 0 && AOptions.Contains(ztcssDefault0Style)) continue;
    const TFontInfo& s = *texts.Items(i);
    const std::string n = std::to_string(i);
    if (i == 0 && default0) WriteLine(Stream, "body, table, span.ztts0" + comment(s));
    else if (s.Jump()) WriteLine(Stream, "a.ztts" + n + ", span.ztts" + n + comment(s));
    else WriteLine(Stream, "span.ztts" + n + comment(s));
    const TFontInfo* base = nullptr;
    // Example with five styles: style 3 based on 1 is compared with 1 under ztcssOnlyDifference,
    // and with 0 otherwise if default0 holds. A base number of -1 or 5 is out of range and also
    // falls through to style 0.
    if (AOptions.Contains(ztcssOnlyDifference) && s.BaseStyleNo() >= 0 && s.BaseStyleNo() < texts.Count())
      base = texts.Items(s.BaseStyleNo());
    else if (i > 0 && default0)
      base = texts.Items(0);
    WriteLine(Stream, "{");
    s.SaveCSSToStream(Stream, base, true, utf8);
    WriteLine(Stream, "}");
    if (s.Jump()) WriteHoverRule(Stream, *this, i, base);
  }

  const TParaInfos& paras = *paraStyles_;
  const bool noDefault = AOptions.Contains(ztcssNoDefCSSStyle);
  WriteLine(Stream, "/* ========== Para Styles ========== */");
  for (Integer i = 0; i < paras.Count(); ++i) {
    const TParaInfo& s = *paras.Items(i);
    WriteLine(Stream, (i == 0 && !noDefault ? std::string("p,ul,ol") : ".ztps" + std::to_string(i)) + comment(s));
    const TParaInfo* base = nullptr;
    if (AOptions.Contains(ztcssOnlyDifference) && s.BaseStyleNo() >= 0 && s.BaseStyleNo() < paras.Count())
      base = paras.Items(s.BaseStyleNo());
    else if (i > 0 && !noDefault)
      base = paras.Items(0);
    // Headings are written whole: a reader may style the heading element itself.
    if (s.IsHeading(kMaxHeadingLevel)) base = nullptr;
    WriteLine(Stream, "{");
    s.SaveCSSToStream(Stream, base, true, AOptions.Contains(ztcssIgnoreLeftAlignment), false);
    WriteLine(Stream, "}");
  }
}

bool TZTStyle::SaveCSS(const std::string& FileName, TZTSaveCSSOptions AOptions) const {
  try {
    platform::TStringStream stream;
    SaveCSSToStream(stream, AOptions);
    // The text is complete before the file is touched, so an exception while building it leaves
    // the file as it was.
    platform::WriteFileReplacing(FileName, stream.DataString());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace zt
