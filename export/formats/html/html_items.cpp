// The HTML markup of text items, paragraphs, lines along an axis, rectangles and the bitmaps
// into which the engine base rasterises every other figure.
#include <algorithm>
#include <cmath>

#include "export/core/items/page_items.h"
#include "export/core/support/export_utils.h"
#include "export/core/support/font_services.h"
#include "export/core/support/image_support.h"
#include "export/formats/html/html_engine.h"
#include "export/formats/html/html_markup.h"
#include "export/formats/svg/svg_markup.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/sysutils.h"

namespace ox {
UnicodeString ToxCustomHTMLEngine::EscapeText(std::u16string_view Text) const {
  return EscapeHTMLText(Text, LineBreak(), Space());
}

// Text that keeps its spaces, with links when ActiveHyperLinks asks for them, or every unit as
// a character reference in a font that needs them.
UnicodeString ToxCustomHTMLEngine::TextContent(const UnicodeString& Text, const platform::TFont& Font,
                                               const ToxWordCut* Cut) {
  if (FontNeedsUnicode(Font)) return CharacterReferences(Text, -1);
  if (!Preferences().ActiveHyperLinks) return TrimText(EscapeText(Text));
  const auto escape = [this](std::u16string_view part) { return EscapeText(part); };
  return TrimText(InsertLinks(Text, [this, &Font] { return FontCSS(Font); }, escape, Cut));
}

void ToxCustomHTMLEngine::RenderTextItem(ToxTextItem& Item) {
  ToxCustomPlainSheetEngine::RenderTextItem(Item);
  if (Item.Lines.Count() == 0) return;
  const UnicodeString stored = Item.Lines.Get(0);
  const UnicodeString line = ReplaceTextVariables(stored, true);
  if (Item.RotationAngle % 360 != 0) {
    Item.Lines.Put(0, line);
    const std::unique_ptr<platform::TBitmap> bitmap = GetTextBitmap(Item);
    Item.Lines.Put(0, stored);
    if (bitmap && !bitmap->Empty()) RenderBitmap(*bitmap, Item.X, Item.Y);
    return;
  }
  // The line never wraps: a browser's face may be a little wider than the measured one.
  // A text that reads right to left is laid out so by the browser, from the right end of its box.
  const UnicodeString direction = ReadsRightToLeft(Item.BiDiMode) ? u" dir=\"rtl\"" : u"";
  UnicodeString markup = u"<div" + direction + u" style=\"" + positionAbsolute_ + u"top: " + PxText(GetPageTopOffset() + Item.Y) +
                         u"; left: " + PxText(Item.X) + u"; white-space: nowrap; ";
  // Glyphs the page drew narrower or wider than their face's own are stretched alike, the box
  // with them from its left edge: its width is given unstretched.
  double stretch = 1;
  if (Item.HorizontalScale != 1) {
    platform::TSize natural;
    TextExtent(stored, Item.Font, natural);
    stretch = ReaderStretch(Item, stored.size(), natural.cx);
    markup += u"transform: scaleX(" + Ascii(FloatToStrDot(stretch)) + u"); transform-origin: 0 0; ";
  }
  UnicodeString content;
  if (Item.IsClipRect()) {
    const double limit = (Item.ClipRect.Right - Item.ClipRect.Left) / stretch;
    markup += u"width:" + Ascii(FloatToStrDot(limit)) + u"px; ";
    // The characters up to the first one at which the text passes the clip's width.
    UnicodeString fitted;
    for (const char16_t c : stored) {
      platform::TSize size;
      if (!fitted.empty()) {
        TextExtent(fitted, Font(), size);
        if (size.cx > limit) break;
      }
      fitted += c;
    }
    content = EscapeText(TextForReaders(ReplaceTextVariables(fitted, true), Item.Font));
  } else {
    platform::TSize size;
    TextExtent(stored, Item.Font, size);
    // Right to left the box ends where the page ended the text.
    const double width = direction.empty() ? size.cx : PageTextWidth(Item, stored.size(), size.cx * stretch) / stretch;
    markup += u"width:" + PxText(width) + u"; ";
    content = TextContent(TextForReaders(line, Item.Font), Item.Font, Item.WordCut.get());
  }
  if (Item.Brush.Style() == platform::bsSolid)
    markup += u"background-color: #" + Ascii(ColorToHex(Item.Brush.Color())) + u"; ";
  Write(markup + GetFontStyle(Item.Font) + u"\">" + content + u"</div>\r\n");
}

void ToxCustomHTMLEngine::RenderParagraphItem(ToxParagraphItem& Item) {
  UnicodeString text;
  for (const UnicodeString& line : Item.Lines.Strings()) text += line;
  text = ReplaceTextVariables(text, true);
  UnicodeString tail;
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, u"\r\n") == 0) {
    text.resize(text.size() - 2);
    tail = u"\r\n";
  }
  if (FontNeedsUnicode(Item.Font))
    text = CharacterReferences(text, 256);
  else if (Preferences().ActiveHyperLinks)
    text = InsertLinks(TrimText(text), [this, &Item] { return FontCSS(Item.Font); },
                       [](std::u16string_view part) { return EscapeMarkupText(part); });
  else
    text = EscapeMarkupText(TrimText(text));
  text += tail;
  UnicodeString body;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      body += LineBreak();
      body += u"\r\n";
      ++i;
    } else {
      body += text[i];
    }
  }
  const ToxTextFormatting& f = Item.Settings;
  platform::TSize w;
  TextExtent(UnicodeString(u"W"), Item.Font, w);
  // A paragraph that reads right to left is laid out so by the browser; its alignment stays as
  // given.
  const UnicodeString direction = ReadsRightToLeft(Item.BiDiMode) ? u" dir=\"rtl\"" : u"";
  UnicodeString markup = u"<div" + direction + u" style=\"" + positionAbsolute_ + u"top: " + PxText(GetPageTopOffset() + Item.Y) +
                         u"; left: " + PxText(Item.X) + u"; margin-left: " + PxText(f.LeftIndent()) + u"; margin-right: " +
                         PxText(f.RightIndent()) + u"; width: " + PxText(Item.Width) + u"; height: " + PxText(Item.Height) +
                         u"\">\r\n<p style=\"position: relative; text-indent: " + PxText(f.FirstLineIndent()) +
                         u"; line-height: " + PxText(w.cy * f.LineSpacing) + u"; ";
  if (Item.Brush.Style() == platform::bsSolid)
    markup += u"background-color: #" + Ascii(ColorToHex(Item.Brush.Color())) + u"; ";
  // "general" is no CSS value: such text starts at the left.
  const ToxHAlignment alignment = f.Alignment == haGeneral ? haLeft : f.Alignment;
  Write(markup + u"text-align: " + AlignmentName(alignment) + u"; " + GetFontStyle(Item.Font) + u"\">" +
        TrimText(body) + u"</p>\r\n</div>\r\n");
}

UnicodeString ToxCustomHTMLEngine::BorderDeclaration(const platform::TPen& Pen) const {
  return IntText(Pen.Width()) + u"px " + PenStyleName(Pen.Style()) + u" #" + Ascii(ColorToHex(Pen.Color()));
}

void ToxCustomHTMLEngine::RenderLine(platform::TPen& Pen, double X1, double Y1, double X2, double Y2) {
  if (X1 != X2 && Y1 != Y2) {
    ToxCustomPlainSheetEngine::RenderLine(Pen, X1, Y1, X2, Y2);
    return;
  }
  if (Pen.Style() == platform::psClear) return;
  platform::TPen pen;
  pen.Assign(Pen);
  pen.SetWidth(DrawnPenWidth(Pen));
  const double pw = pen.Width();
  const double left = std::min(X1, X2);
  double top = std::min(Y1, Y2), width = std::fabs(X1 - X2), height = std::fabs(Y1 - Y2);
  UnicodeString declaration;
  if (width == 0) {
    width = pw;
    declaration = u"; border-left: ";
  } else {
    height = pw;
    declaration = u"; border-top: ";
  }
  top = GetPageTopOffset() + top + pw - 1;
  Write(u"<div style=\"font: 0pt; " + positionAbsolute_ + u"top: " + PxText(top) + u"; left: " + PxText(left) + u"; width: " +
        PxText(width) + u"; height: " + PxText(height) + declaration + BorderDeclaration(pen) + u"\"></div>\r\n");
}

void ToxCustomHTMLEngine::RenderRectangle(platform::TPen& Pen, platform::TBrush* Brush, double X1, double Y1, double X2,
                                          double Y2) {
  const double pw = Pen.Style() == platform::psClear ? 0 : Pen.Width();
  // The outline where the page draws it: a pen of width 1 on the rectangle's first and last
  // pixels (X1 and X2 - 1), a wider one inside them or centred on them. The box's border lies
  // outside its width and height.
  const double outside = pw > 1 && Pen.Style() != platform::psInsideFrame ? std::floor((pw - 1) / 2) : 0;
  double left = std::min(X1, X2) - outside, top = std::min(Y1, Y2) - outside;
  const double width = std::max(std::fabs(X2 - X1) + 2 * outside - 2 * pw, 1.0);
  const double height = std::max(std::fabs(Y2 - Y1) + 2 * outside - 2 * pw, 0.0);
  UnicodeString markup = u"<div style=\"" + positionAbsolute_ + u"font: 0pt; top: " + PxText(GetPageTopOffset() + top) +
                         u"; left: " + PxText(left) + u"; width: " + PxText(width) + u"; height: " + PxText(height) + u"; ";
  if (Brush && Brush->Style() == platform::bsSolid)
    markup += u"background-color: #" + Ascii(ColorToHex(Brush->Color()));
  if (Pen.Style() != platform::psClear) {
    // A box one pixel wide or high draws its border one pixel thinner.
    platform::TPen pen;
    pen.Assign(Pen);
    if (X2 - X1 == 1 || Y2 - Y1 == 1) pen.SetWidth(std::max<Integer>(pen.Width() - 1, 0));
    const UnicodeString declaration = u"border: " + BorderDeclaration(pen);
    if (Preferences().OptimizeForIE)
      markup += u"\" class=\"" + ClassOf(declaration);
    else
      markup += u"; " + declaration;
  }
  Write(markup + u"\"></div>\r\n");
}

void ToxCustomHTMLEngine::RenderBitmap(platform::TBitmap& Bitmap, double X, double Y) {
  if (Bitmap.Empty()) return;
  // PNG keeps the figure's surroundings transparent, as the engine base drew them.
  const std::string name = FileName() + "_" + std::to_string(imageCount_++) + "_S.png";
  WriteSideFile(name, *BitmapToPNGStream(Bitmap, Bitmap.TransparentColor()));
  const UnicodeString w = IntText(Bitmap.Width()), h = IntText(Bitmap.Height());
  Write(u"<div style=\"" + positionAbsolute_ + u"top: " + PxText(GetPageTopOffset() + Y) + u"; left: " + PxText(X) +
        u"; width: " + w + u"px; height: " + h + u"px;\"><img src=\"" + SideFileReference(name, FileName()) +
        u"\" alt=\"\" width=\"" + w + u"\" height=\"" + h + u"\"" + EmptyEnd() + u"</div>\r\n");
}

}  // namespace ox
