/*
 * Turns the text and paragraph styles of a TZTStyle into CSS text. StyleSheetCSS walks both style
 * lists, picks a selector for each style it writes and gets the body of the rule from TextStyleCSS
 * or ParaStyleCSS. Those two gather declarations in a TDeclarations and, when given a base style,
 * compare with it to leave out what it already supplies. A result made against a base is therefore
 * complete only on elements that the base's rule reaches too. Font size, vertical alignment and
 * decoration are compared as the CSS values they lead to, not as raw style fields.
 */
#include "interchange/html/style_css.h"

#include <cstdio>

#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/text/css_lengths.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {

namespace {

constexpr const char* kLineEnd = "\r\n";

class TDeclarations {
 public:
  explicit TDeclarations(bool multiline) : multiline_(multiline) {}
  // The leading blank keeps declarations apart when they all share one line, as in a style
  // attribute.
  void Add(const std::string& property, const std::string& value) {
    text_ += " " + property + ": " + value + ";";
    if (multiline_) text_ += kLineEnd;
  }
  const std::string& Text() const { return text_; }

 private:
  bool multiline_;
  std::string text_;
};

struct TFamily {
  const char* name;
  const char* value;
};
// CSSFontFamily takes the first entry whose name matches. The value replaces the name altogether:
// the Symbol entry lists Unicode fonts and not Symbol itself.
constexpr TFamily kFamilies[] = {
    {"Arial", "'Arial', 'Helvetica', sans-serif"},
    {"Trebuchet MS", "'Trebuchet MS', 'Helvetica', sans-serif"},
    {"Times New Roman", "'Times New Roman', 'Times', serif"},
    {"Verdana", "'Verdana', 'Geneva', sans-serif"},
    {"Tahoma", "'Tahoma', 'Geneva', sans-serif"},
    {"MS Sans Serif", "'MS Sans Serif', 'Geneva', sans-serif"},
    {"Arial Black", "'Arial Black', 'Gadget', sans-serif"},
    {"MS Serif", "'MS Serif', 'New York', serif"},
    {"Book Antiqua", "'Book Antiqua', 'Palatino', serif"},
    {"Palatino Linotype", "'Palatino Linotype', 'Palatino', serif"},
    {"Georgia", "'Georgia', serif"},
    {"Lucida Console", "'Lucida Console', 'Monaco', monospace"},
    {"Courier New", "'Courier New', 'Courier', monospace"},
    {"Comic Sans MS", "'Comic Sans MS', cursive"},
    {"Impact", "'Impact', 'Charcoal', fantasy"},
    {"Arial Unicode MS", "'Arial Unicode MS', 'Arial', 'Helvetica', sans-serif"},
    {"Symbol", "'Arial Unicode MS', 'Lucida Sans Unicode', 'Arial', 'Helvetica', sans-serif"},
};

// A style name for a comment, in the output encoding, without anything that ends the comment
// or the style element.
std::string CommentName(const TZTStyle& sheet, const std::string& name, bool utf8) {
  std::string s = utf8 ? name
                       : platform::WideToAnsi(platform::UTF8ToUTF16(name),
                                              static_cast<platform::Cardinal>(sheet.DefCodePage()));
  std::string out;
  for (char c : s)
    out += (c == '*' || c == '/' || c == '<' || c == '>' || c == '&' || c == '\r' || c == '\n') ? ' ' : c;
  return out;
}

// Sub- and superscripts are written at two thirds of the size, rounded to the nearest whole point
// without floating point: 12 gives 8, 10 gives 21 / 3 = 7 and 11 gives 21 / 3 = 7.
int CSSFontSize(const TFontInfo& f) {
  const int size = f.Size();
  if (f.SubSuperScriptType() == ztsssNormal) return size;
  switch (size % 3) {
    case 0: return 2 * size / 3;
    case 1: return (2 * size + 1) / 3;
    default: return (2 * size - 1) / 3;
  }
}

// A real sub- or superscript wins over a vertical shift. Of the shift only the sign counts, so its
// amount is lost; an empty result means the baseline.
std::string VerticalAlign(const TFontInfo& f) {
  if (f.SubSuperScriptType() == ztsssSubscript) return "sub";
  if (f.SubSuperScriptType() == ztsssSuperScript) return "super";
  if (f.VShift() > 0) return "super";
  if (f.VShift() < 0) return "sub";
  return {};
}

// An underline with its own type, colour or hover colour is more than the plain "underline"
// keyword expresses, so TextDecoration leaves that keyword out for it.
bool CustomUnderline(const TFontInfo& f) {
  return f.UnderlineType() != ztutNormal || f.UnderlineColor() != platform::clNone ||
         f.HoverUnderlineColor() != platform::clNone;
}

std::string TextDecoration(const TFontInfo& f) {
  std::string v;
  // Joins the keywords with blanks, so a font both underlined and struck out gives "underline
  // line-through".
  auto add = [&v](const char* w) { v += v.empty() ? w : std::string(" ") + w; };
  if (f.Style().Contains(platform::fsUnderline) && !CustomUnderline(f)) add("underline");
  if (f.Style().Contains(platform::fsStrikeOut)) add("line-through");
  if (f.StyleEx().Contains(ztfsOverline)) add("overline");
  return v.empty() ? "none" : v;
}

const char* BiDiName(TZTBiDiMode m) {
  switch (m) {
    case ztbdLeftToRight: return "ltr";
    case ztbdRightToLeft: return "rtl";
    // Reached for an unspecified mode when the base has a direction of its own: some value must
    // then be written to replace the base's.
    default: return "inherit";
  }
}

// A border needs both a style and a colour to count. Without either, ParaStyleCSS adds neither its
// offsets to the padding nor its width to the margin calculation.
bool HasBorder(const TParaInfo& p) {
  return p.Border()->Style() != ztbNone && p.Border()->Color() != platform::clNone;
}

}  // namespace

std::string CSSFontFamily(const std::string& fontName) {
  for (const TFamily& f : kFamilies)
    if (platform::SameText(fontName, f.name)) return f.value;
  // An unlisted name stands alone, with no generic family after it.
  return "'" + CSSEscapeString(fontName) + "'";
}

std::string TextStyleCSS(const TZTStyle& sheet, const TFontInfo& f, const TFontInfo* b, bool multiline, bool utf8) {
  TDeclarations d(multiline);
  // Compares the computed sizes: a 12 point subscript on an 8 point normal base needs no
  // font-size, as both come to 8pt.
  if (!b || CSSFontSize(*b) != CSSFontSize(f)) d.Add("font-size", std::to_string(CSSFontSize(f)) + "pt");
  const bool hidden = f.Options().Contains(ztteoHidden);
  if (hidden && (!b || !b->Options().Contains(ztteoHidden))) d.Add("display", "none");
  if ((!b && f.BiDiMode() != ztbdUnspecified) || (b && b->BiDiMode() != f.BiDiMode()))
    d.Add("direction", BiDiName(f.BiDiMode()));
  // The family is converted to the sheet's code page unless UTF-8 is asked for, so that its bytes
  // agree with the encoding of the surrounding output.
  if (!b || !platform::SameText(b->FontName(), f.FontName())) {
    std::string family = CSSFontFamily(f.FontName());
    if (!utf8)
      family = platform::WideToAnsi(platform::UTF8ToUTF16(family),
                                    static_cast<platform::Cardinal>(sheet.DefCodePage()));
    d.Add("font-family", family);
  }
  const bool italic = f.Style().Contains(platform::fsItalic), bold = f.Style().Contains(platform::fsBold);
  if (!b || b->Style().Contains(platform::fsItalic) != italic) d.Add("font-style", italic ? "italic" : "normal");
  if (!b || b->Style().Contains(platform::fsBold) != bold) d.Add("font-weight", bold ? "bold" : "normal");
  if (!b || b->Color() != f.Color()) d.Add("color", ColorToHTMLA(f.Color(), false));
  if ((!b && f.CharSpacing() != 0) || (b && b->CharSpacing() != f.CharSpacing()))
    d.Add("letter-spacing", ZTCSSSize(&sheet, f.CharSpacing()));
  const bool caps = f.StyleEx().Contains(ztfsAllCaps);
  if (caps && (!b || !b->StyleEx().Contains(ztfsAllCaps))) d.Add("text-transform", "uppercase");
  // Upper-casing is inherited in CSS, so a base in all caps has to be cancelled explicitly.
  if (!caps && b && b->StyleEx().Contains(ztfsAllCaps)) d.Add("text-transform", "none");
  // Without a base, an absent background is left out of multi-line rules but still written in the
  // one-line form.
  if ((!b && (f.BackColor() != platform::clNone || !multiline)) || (b && b->BackColor() != f.BackColor()))
    d.Add("background-color", ColorToCSSA(f.BackColor()));
  const std::string va = VerticalAlign(f);
  // The empty string stands for no alignment; "baseline" is written only to undo a base that is
  // raised or lowered.
  if ((!b && !va.empty()) || (b && VerticalAlign(*b) != va)) d.Add("vertical-align", va.empty() ? "baseline" : va);
  const std::string deco = TextDecoration(f);
  // A link without decoration gets "none" even when the base has the same value, because browsers
  // underline links by default.
  if (!b || TextDecoration(*b) != deco || (f.Jump() && deco == "none")) d.Add("text-decoration", deco);
  return d.Text();
}

std::string ParaStyleCSS(const TZTStyle& sheet, const TParaInfo& p, const TParaInfo* b, bool multiline,
                         bool ignoreLeftAlignment, bool ignoreLeftIndents) {
  TDeclarations d(multiline);
  auto size = [&sheet](TZTStyleLength v) { return ZTCSSSize(&sheet, v); };
  // The alignment value is the index here, so the order of these entries has to follow the
  // enumeration.
  static const char* const kAlign[] = {"left", "right", "center", "justify"};
  if ((!b && (!ignoreLeftAlignment || p.Alignment() != ztaLeft)) || (b && b->Alignment() != p.Alignment()))
    d.Add("text-align", kAlign[p.Alignment()]);
  if ((!b && p.BiDiMode() != ztbdUnspecified) || (b && b->BiDiMode() != p.BiDiMode()))
    d.Add("direction", BiDiName(p.BiDiMode()));
  if (!ignoreLeftIndents && (!b || b->FirstIndent() != p.FirstIndent())) d.Add("text-indent", size(p.FirstIndent()));
  const bool spacingDiffers = b && (b->LineSpacingType() != p.LineSpacingType() || b->LineSpacing() != p.LineSpacing());
  if (p.LineSpacingType() == ztlsPercent) {
    if ((!b && p.LineSpacing() != 100) || spacingDiffers) {
      char buf[32];
      // Percent becomes a unitless factor with two decimals: 150 gives "1.50" and 105 gives
      // "1.05". Integer arithmetic keeps the decimal point independent of the locale.
      std::snprintf(buf, sizeof buf, "%d.%.2d", p.LineSpacing() / 100, p.LineSpacing() % 100);
      d.Add("line-height", buf);
    }
  } else if (p.LineSpacingType() != ztlsSpaceBetween && (!b || spacingDiffers)) {
    d.Add("line-height", size(p.LineSpacing()));
  }
  // The "on" value is written whenever the option is set, even if the base has it as well; the
  // "off" value only when the base has the option and this style lacks it.
  auto option = [&](TZTParaOption o, const char* property, const char* on, const char* off) {
    if (p.Options().Contains(o))
      d.Add(property, on);
    else if (b && b->Options().Contains(o))
      d.Add(property, off);
  };
  option(ztpaoNoWrap, "white-space", "nowrap", "normal");
  option(ztpaoKeepLinesTogether, "page-break-inside", "avoid", "auto");
  option(ztpaoKeepWithNext, "page-break-after", "avoid", "auto");
  // Stays 0 without a border; the margins below subtract it.
  TZTStyleLength bw = 0;
  if (HasBorder(p)) {
    const TZTBorder& border = *p.Border();
    bw = border.GetTotalWidth();
    d.Add("border-color", ColorToHTMLA(border.Color(), false));
    d.Add("border-style", border.Style() == ztbSingle ? "solid" : "double");
    d.Add("border-width", size(bw));
    const TZTBooleanRect& v = *border.VisibleBorders();
    // These must come after border-style and border-width: a later declaration wins, so each
    // "none" takes away one side of the box just declared.
    if (!v.Top()) d.Add("border-top", "none");
    if (!v.Right()) d.Add("border-right", "none");
    if (!v.Bottom()) d.Add("border-bottom", "none");
    if (!v.Left()) d.Add("border-left", "none");
  } else if (b && HasBorder(*b)) {
    d.Add("border", "none");
  }
  if ((!b && p.Background()->Color() != platform::clNone) || (b && b->Background()->Color() != p.Background()->Color()))
    d.Add("background", ColorToCSSA(p.Background()->Color()));
  // Paddings: the border's offsets, raised to the background's where it is painted.
  auto padding = [](const TParaInfo& s, TZTStyleLength out[4]) {
    out[0] = out[1] = out[2] = out[3] = 0;
    if (HasBorder(s)) {
      const TZTRect& r = *s.Border()->BorderOffsets();
      out[0] = r.Top(), out[1] = r.Right(), out[2] = r.Bottom(), out[3] = r.Left();
    }
  };
  TZTStyleLength pp[4], q[4];
  padding(p, pp);
  padding(b ? *b : p, q);
  if (!b) q[0] = q[1] = q[2] = q[3] = 0;
  if (p.Background()->Color() != platform::clNone) {
    const TZTRect& r = *p.Background()->BorderOffsets();
    const TZTStyleLength bg[4] = {r.Top(), r.Right(), r.Bottom(), r.Left()};
    // The larger offset wins for each side: a border offset of 5 and a background offset of 8 give
    // a padding of 8.
    for (int i = 0; i < 4; ++i) pp[i] = std::max(pp[i], bg[i]);
  }
  if (!b || q[0] != pp[0] || q[1] != pp[1] || q[2] != pp[2] || q[3] != pp[3])
    d.Add("padding", size(pp[0]) + " " + size(pp[1]) + " " + size(pp[2]) + " " + size(pp[3]));
  // CSS places the margin outside padding and border, whereas the style's indents and spacing are
  // taken to include them, so both are subtracted. A space before of 10 with padding 3 and border
  // width 1 leaves 6; a space of 2 would give -2 and becomes 0. The order is top, right, bottom,
  // left, as the CSS shorthand expects.
  auto margins = [&](const TParaInfo& s, const TZTStyleLength pad[4], TZTStyleLength w, TZTStyleLength out[4]) {
    const TZTStyleLength raw[4] = {s.SpaceBefore(), s.RightIndent(), s.SpaceAfter(), s.LeftIndent()};
    for (int i = 0; i < 4; ++i) out[i] = std::max<TZTStyleLength>(0, raw[i] - pad[i] - w);
  };
  TZTStyleLength m[4], n[4] = {0, 0, 0, 0};
  margins(p, pp, bw, m);
  if (b) margins(*b, q, HasBorder(*b) ? b->Border()->GetTotalWidth() : 0, n);
  if (!b || m[0] != n[0] || m[1] != n[1] || m[2] != n[2] || m[3] != n[3]) {
    // The sides are written one by one here because the margin shorthand would also set the left
    // margin, which the caller asked to leave alone.
    if (ignoreLeftIndents) {
      d.Add("margin-top", size(m[0]));
      d.Add("margin-right", size(m[1]));
      d.Add("margin-bottom", size(m[2]));
    } else {
      d.Add("margin", size(m[0]) + " " + size(m[1]) + " " + size(m[2]) + " " + size(m[3]));
    }
  }
  return d.Text();
}

std::string StyleSheetCSS(const TZTStyle& sheet, const TZTStyleSheetCSSOptions& options) {
  std::string out = std::string("/* ========== Text Styles ========== */") + kLineEnd;
  const TFontInfos& fonts = *sheet.TextStyles();
  // Style 0 is read right below, so an empty list has to end here; the paragraph rules are then
  // not written either.
  if (fonts.Count() == 0) return out;
  const TFontInfo& f0 = *fonts.Items(0);
  out += "hr { color: " + ColorToHTMLA(f0.Color(), false) + "}" + kLineEnd;
  // Style 0 may serve as the rule for body and tables only if it is no link and has no background,
  // which would otherwise colour the whole page.
  const bool zeroIsDefault = !f0.Jump() && f0.BackColor() == platform::clNone && !options.NoDefCSSStyle;
  auto comment = [&](const TCustomZTInfo& s) {
    return s.Standard() ? " /* " + CommentName(sheet, s.StyleName(), options.UTF8) + " */" : std::string();
  };
  // Skipping style 0 drops only its rule: f0 can still be the base that later styles are compared
  // with.
  for (Integer i = options.Default0Style ? 1 : 0; i < fonts.Count(); ++i) {
    const TFontInfo& f = *fonts.Items(i);
    const std::string n = std::to_string(i);
    if (i == 0 && zeroIsDefault)
      out += "body, table, span.ztts0" + comment(f) + kLineEnd;
    else if (f.Jump())
      out += "a.ztts" + n + ", span.ztts" + n + comment(f) + kLineEnd;
    else
      out += "span.ztts" + n + comment(f) + kLineEnd;
    // With no default rule for the page there is nothing to inherit from, so each style is then
    // written in full.
    const TFontInfo* base = i > 0 && zeroIsDefault ? &f0 : nullptr;
    out += std::string("{") + kLineEnd + TextStyleCSS(sheet, f, base, true, options.UTF8) + "}" + kLineEnd;
    const platform::TColor hover = sheet.GetHoverColor(i);
    // Only the "a" selector gets a hover rule, so the same style on a span does not react to the
    // pointer.
    if (f.Jump() && (hover != platform::clNone || f.HoverBackColor() != platform::clNone)) {
      out += "a.ztts" + n + ":hover {";
      if (hover != platform::clNone) out += " color: " + ColorToHTMLA(hover, false) + ";";
      if (f.HoverBackColor() != platform::clNone)
        out += " background-color: " + ColorToHTMLA(f.HoverBackColor(), false) + ";";
      out += std::string(" }") + kLineEnd;
    }
  }
  out += std::string("/* ========== Para Styles ========== */") + kLineEnd;
  const TParaInfos& paras = *sheet.ParaStyles();
  for (Integer i = 0; i < paras.Count(); ++i) {
    const TParaInfo& p = *paras.Items(i);
    const bool defaults = i == 0 && !options.NoDefCSSStyle;
    out += (defaults ? std::string("p,ul,ol") : ".ztps" + std::to_string(i)) + comment(p) + kLineEnd;
    // Styles for which IsHeading(6) holds are written in full, since the "p,ul,ol" rule that
    // carries style 0 does not match heading elements.
    const TParaInfo* base = i > 0 && !options.NoDefCSSStyle && !p.IsHeading(6) ? paras.Items(0) : nullptr;
    out += std::string("{") + kLineEnd + ParaStyleCSS(sheet, p, base, true, false, false) + "}" + kLineEnd;
  }
  return out;
}

}  // namespace zt
