// The CSS writer: HTML 4.01 Transitional or XHTML 1.1 with style classes or inline CSS.
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "foundation/zt_helpers.h"
#include "interchange/html/html_writer.h"
#include "interchange/writer_line_end.h"
#include "model/items/list_marker_items.h"
#include "model/zt_checkpoints.h"
#include "model/zt_data.h"
#include "platform/rtl/streams.h"

namespace zt {

namespace {


// Values for the three background properties; the pointers refer to string literals, so nothing is
// owned or freed.
struct TBackgroundCSS {
  const char* repeat;
  const char* attachment;
  const char* position;  // nullptr: none
};

// Stretched and centred backgrounds share the same rules, and only bsTiledAndScrolled moves with
// the page. A style not listed falls to the default, bottom right.
TBackgroundCSS BackgroundCSS(TBackgroundStyle style) {
  switch (style) {
    case bsStretched: return {"no-repeat", "fixed", "center center"};
    case bsTiled: return {"repeat", "fixed", nullptr};
    case bsTiledAndScrolled: return {"repeat", "scroll", nullptr};
    case bsCentered: return {"no-repeat", "fixed", "center center"};
    case bsTopLeft: return {"no-repeat", "fixed", "top left"};
    case bsTopRight: return {"no-repeat", "fixed", "top right"};
    case bsBottomLeft: return {"no-repeat", "fixed", "bottom left"};
    default: return {"no-repeat", "fixed", "bottom right"};
  }
}

// The declarations of a style for a style attribute: one line, without the leading space.
std::string InlineTextCSS(const TFontInfo& style, bool utf8) {
  platform::TStringStream css;
  style.SaveCSSToStream(css, nullptr, false, utf8);
  // The empty test comes first because substr(1) on an empty string throws std::out_of_range.
  return css.DataString().empty() ? std::string() : css.DataString().substr(1);
}

// Like InlineTextCSS, but ignoreLeftIndents leaves out the left indents where a list level
// supplies them instead.
std::string InlineParaCSS(const TParaInfo& style, bool ignoreLeftIndents) {
  platform::TStringStream css;
  style.SaveCSSToStream(css, nullptr, false, false, ignoreLeftIndents);
  return css.DataString().empty() ? std::string() : css.DataString().substr(1);
}

}  // namespace

// Collects the body declarations and joins them with spaces for a style attribute, or with a line
// end and two spaces for the rule in the style element.
std::string TZTHTMLWriter::BodyCSS(bool inlineForm) {
  std::vector<std::string> parts;
  // CSS reads four margins as top, right, bottom, left, so margins of 1, 2, 3 and 4 in that order
  // give "margin: 1px 2px 3px 4px;".
  parts.push_back("margin: " + std::to_string(args_.TopMargin) + "px " + std::to_string(args_.RightMargin) + "px " +
                  std::to_string(args_.BottomMargin) + "px " + std::to_string(args_.LeftMargin) + "px;");
  if (args_.Color != platform::clNone) parts.push_back("background-color: " + ColorToHTMLA(args_.Color, false) + ";");
  const std::string location = BackgroundLocation();
  // Background is dereferenced only in here, so BackgroundLocation must return an empty string
  // when there is no background.
  if (!location.empty()) {
    const TBackgroundCSS css = BackgroundCSS(args_.Background->Style);
    parts.push_back("background-image: url('" + CSSEscapeString(location) + "');");
    parts.push_back(std::string("background-repeat: ") + css.repeat + ";");
    parts.push_back(std::string("background-attachment: ") + css.attachment + ";");
    if (css.position) parts.push_back(std::string("background-position: ") + css.position + ";");
  }
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += inlineForm ? " " : std::string(kWriterLineEnd) + "  ";
    out += p;
  }
  return out;
}

// Writes everything from the document type to the opened body tag. The WriteExtra calls depend on
// their place: the head one before </head>, the attribute one while the body tag is still
// unclosed, the body one after it.
void TZTHTMLWriter::CSSHead() {
  const std::string charset = CharsetName();
  // An XML declaration must be the very first thing in the document, so nothing may be written
  // before it.
  if (XHTML()) {
    Out("<?xml version=\"1.0\"" + (charset.empty() ? std::string() : " encoding=\"" + charset + "\"") + "?>" +
        kWriterLineEnd);
    Out(std::string("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                    "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">") + kWriterLineEnd);
    Out(std::string("<html xmlns=\"http://www.w3.org/1999/xhtml\">") + kWriterLineEnd);
  } else {
    Out(std::string("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">") + kWriterLineEnd + "<html>");
  }
  Out("<head><title>" + Encode(MakeHTMLAttrValue(args_.Title)) + "</title>");
  if (!charset.empty())
    Out("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\"" + EmptyTagEnd() + ">");
  Out("<meta http-equiv=\"Content-Style-Type\" content=\"text/css\"" + EmptyTagEnd() + ">");
  const bool inlineCSS = Has(ztsoInlineCSS);
  // With inline CSS the style element is written only to carry ExtraStyles.
  if (!inlineCSS || !args_.ExtraStyles.empty()) {
    // The comment marks hide the rules from browsers that don't know the style element. XHTML goes
    // without them, since an XML parser may drop the commented text, rules included.
    Out(std::string("<style type=\"text/css\">") + (XHTML() ? "" : "<!--") + kWriterLineEnd);
    if (!inlineCSS) {
      Out("body {" + std::string(kWriterLineEnd) + "  " + BodyCSS(false) + kWriterLineEnd + "}" + kWriterLineEnd);
      // With an external sheet only the body rule stays here; the class rules are expected from
      // the linked file.
      if (args_.ExternalCSS.empty()) {
        TZTSaveCSSOptions options;
        if (Has(ztsoNoDefCSSStyle)) options.Include(ztcssNoDefCSSStyle);
        if (Has(ztsoUTF8)) options.Include(ztcssUTF8);
        if (Has(ztsoDefault0Style)) options.Include(ztcssDefault0Style);
        platform::TStringStream css;
        style_->SaveCSSToStream(css, options);
        Out(css.DataString());
      }
    }
    if (!args_.ExtraStyles.empty()) Out(Encode(args_.ExtraStyles) + kWriterLineEnd);
    Out(std::string(XHTML() ? "" : "-->") + "</style>");
  }
  // The link follows the style element, so at equal specificity the external sheet's rules win
  // over those above.
  if (!args_.ExternalCSS.empty() && !inlineCSS)
    Out("<link type=\"text/css\" href=\"" + AttrText(args_.ExternalCSS) + "\" rel=\"stylesheet\"" + EmptyTagEnd() +
        ">");
  WriteExtra(zt_thms_Head);
  Out("</head><body");
  if (inlineCSS) Out(" style=\"" + MakeHTMLAttrValue(BodyCSS(true)) + "\"");
  WriteExtra(zt_thms_BodyAttribute);
  Out(std::string(">") + kWriterLineEnd);
  WriteExtra(zt_thms_Body);
}

// Returns a whole attribute, not just its value: style 3 gives class ztts3, or its declarations
// with inline CSS. An external sheet has to define the same class names.
std::string TZTHTMLWriter::TextStyleAttr(Integer styleNo) const {
  if (Has(ztsoInlineCSS)) {
    return "style=\"" + MakeHTMLAttrValue(InlineTextCSS(TextStyle(styleNo), Has(ztsoUTF8))) + "\"";
  }
  return "class=" + GetHTMLStrAttrValue("ztts" + std::to_string(styleNo), args_.Options);
}

// Returns an empty string when the item has neither a page break nor a clear, which lets ParaAttr
// leave the attribute out. Clearing both sides gives the single "clear: both;".
std::string TZTHTMLWriter::PageBreakAndClearCSS(Integer i) const {
  std::string css;
  if (data_.GetItemPageBreakBefore(i)) css = "page-break-before: always;";
  const TCustomZTItemInfo& item = *data_.GetItem(i);
  const char* clear = item.ClearLeft() && item.ClearRight() ? "clear: both;"
                      : item.ClearLeft()                     ? "clear: left;"
                      : item.ClearRight()                    ? "clear: right;"
                                                             : nullptr;
  if (clear) AppendWithSpaceA(css, clear);
  return css;
}

// The direction goes into the markup as well as into the style: user agents may ignore the CSS
// direction of HTML, and readers without style sheets see only the markup.
std::string TZTHTMLWriter::DirAttr(const TParaInfo& para) const {
  switch (para.BiDiMode()) {
    case ztbdLeftToRight: return "dir=" + GetHTMLStrAttrValue("ltr", args_.Options);
    case ztbdRightToLeft: return "dir=" + GetHTMLStrAttrValue("rtl", args_.Options);
    default: return {};
  }
}

// Builds the class or style and the direction for a paragraph tag. The listItem flag matters only
// for inline CSS, where it drops the left indents; the class form ignores it.
std::string TZTHTMLWriter::ParaAttr(Integer i, bool listItem) const {
  const Integer paraNo = data_.GetItemPara(i);
  const std::string extra = PageBreakAndClearCSS(i);
  std::string attr;
  if (Has(ztsoInlineCSS)) {
    std::string css = InlineParaCSS(ParaStyle(paraNo), listItem);
    // An element may have only one style attribute, so page break and clear join the paragraph's
    // declarations here, while in class mode they get a style attribute of their own.
    AppendWithSpaceA(css, extra);
    if (!css.empty()) attr = "style=\"" + css + "\"";
  } else {
    // Paragraph style 0 gets no class unless ztsoNoDefCSSStyle is set, so a plain paragraph in it
    // can end up as a bare tag.
    if (paraNo > 0 || Has(ztsoNoDefCSSStyle))
      attr = "class=" + GetHTMLStrAttrValue("ztps" + std::to_string(paraNo), args_.Options);
    if (!extra.empty()) AppendWithSpaceA(attr, "style=\"" + extra + "\"");
  }
  AppendWithSpaceA(attr, DirAttr(ParaStyle(paraNo)));
  return attr;
}

// Tells CSSItem when text in style 0 can stand without a span. A link style, a text background or
// ztsoNoDefCSSStyle each still require one.
bool TZTHTMLWriter::Style0NeedsNoSpan() const {
  const TFontInfo& f0 = TextStyle(0);
  return !f0.Jump() && f0.BackColor() == platform::clNone && !Has(ztsoNoDefCSSStyle);
}

// Closes whatever CSSItem recorded in paraTag_; with nothing open it does nothing. When alignDiv_
// is set, a second div lies inside the first, so two end tags are written.
void TZTHTMLWriter::CloseCSSParagraph() {
  if (!paraOpen_) return;
  if (paraTag_ == "div") {
    if (alignDiv_) Out("</div>");
    Out(std::string("</div>") + kWriterLineEnd);
  } else {
    Out("</" + paraTag_ + ">" + kWriterLineEnd);
  }
  alignDiv_ = false;
  paraOpen_ = false;
}

void TZTHTMLWriter::CSSBody() {
  data_.DoBeforeSaving();
  for (Integer i = 0; i < data_.ItemCount(); ++i) CSSItem(i);
  // This is -1 for an empty document, hence the test before WriteParaCode below.
  const Integer last = data_.ItemCount() - 1;
  CloseListAtEnd();
  if (paraOpen_) {
    CloseCSSParagraph();
    if (last >= 0) WriteParaCode(last, false);
  }
  if (TZTCPInfo* end = data_.NotAddedCP()) WriteAnchor(end->Name);
  WriteNotes();
}

// Works in two stages. An item that starts a paragraph first closes the previous block and opens
// its own; then any item writes its anchor and content into what is open. The state between calls
// is paraOpen_, paraTag_, alignDiv_ and openLevels_.
void TZTHTMLWriter::CSSItem(Integer i) {
  TCustomZTItemInfo& item = *data_.GetItem(i);
  const bool marker = item.StyleNo == ztsnListMarker;
  auto* markerItem = marker ? static_cast<TZTMarkerItemInfo*>(&item) : nullptr;
  // May be null even for a marker; such a marker is then handled as an ordinary paragraph.
  const TZTListLevel* level = markerItem ? markerItem->GetLevelInfo(style_) : nullptr;
  const bool listItem = level && !Has(ztsoMarkersAsText);
  const TParaInfo& para = ParaStyle(item.ParaNo);
  if (!item.SameAsPrev()) {
    const bool listItemOpen = !openLevels_.empty() && openLevels_.back().itemOpen;
    if (i > 0 && !paraOpen_ && !listItemOpen) Out(kWriterLineEnd);
    // A BR item stays in the current block: it writes only a line break, styled if a side is to be
    // cleared, and leaves the open paragraph alone.
    if (item.BR()) {
      const std::string clear = PageBreakAndClearCSS(i);
      Out("<br" + (item.ClearLeft() || item.ClearRight() ? " style=\"" + clear + "\"" : std::string()) +
          EmptyTagEnd() + ">");
    } else {
      if (listItemOpen) {
        // Only a paragraph that isn't a list item ends the open one here; for a list item the move
        // to its level comes further down.
        if (!listItem) {
          CloseListItemIfOpen();
          Out(kWriterLineEnd);
        }
        WriteParaCode(i, false);
      } else if (paraOpen_) {
        CloseCSSParagraph();
        WriteParaCode(i, false);
      }
      *args_.CurrentFileColor =
          para.Background()->Color() != platform::clNone ? para.Background()->Color() : args_.Color;
      // The || binds tighter than the conditional, so either div condition wins over a heading.
      // Otherwise outline level 2, for example, gives h2.
      const std::string tag = item.GetBoolValue(ztbpNoHTML_P) || ZTHTMLCSSUseDiv ? "div"
                              : para.IsHeading(6) ? "h" + std::to_string(para.OutlineLevel())
                                                  : "p";
      if (marker && level && Has(ztsoMarkersAsText)) {
        WriteParaCode(i, true);
        paraTag_ = para.IsHeading(6) ? "h" + std::to_string(para.OutlineLevel()) : ZTHTMLCSSUseDiv ? "div" : "p";
        // Without a class to lean on, the paragraph's declarations are written out and the level's
        // indent joins them. The paragraph's own left indents are dropped so that the level's
        // apply.
        if ((item.ParaNo == 0 && !Has(ztsoNoDefCSSStyle)) || Has(ztsoInlineCSS)) {
          std::string css = InlineParaCSS(para, true);
          AppendWithSpaceA(css, level->GetIndentCSSForTextVersion(style_));
          std::string attr = "style=\"" + css + "\"";
          AppendWithSpaceA(attr, DirAttr(para));
          Out("<" + paraTag_ + " " + attr + ">");
        } else {
          Out("<" + paraTag_ + " " + ParaAttr(i, true) + " style=\"" + level->GetIndentCSSForTextVersion(style_) +
              "\">");
        }
        paraOpen_ = true;
        paraItem_ = i;
      } else if (listItem) {
        // Has to come before the li tag and must leave a level open, because openLevels_.back() is
        // used below.
        MoveToListLevel(markerItem, true);
        WriteParaCode(i, true);
        // XHTML 1.1 has no value attribute on li, and a level without numbering has no number to
        // give.
        std::string li = XHTML() || !level->HasNumbering()
                             ? std::string("<li")
                             : "<li value=" + GetHTMLIntAttrValue(markerItem->Counter, args_.Options);
        const std::string attr = ParaAttr(i, true);
        std::string liCSS = markerItem->GetLICSS(&data_, i, args_.Path, args_.ImagesPrefix, *args_.imgSaveNo,
                                                 *args_.CurrentFileColor, args_.Options, args_.Bullets);
        // One style attribute: the list item's own declarations join the paragraph's.
        if (!liCSS.empty() && attr.find("style=\"") != std::string::npos) {
          std::string merged = attr;
          const std::size_t at = merged.find("style=\"") + 7;
          // liCSS starts with a space and style=" (8 characters) and ends with a quote, so substr
          // strips 9 in all. With "a: b" inside it is 13 long and substr(8, 4) gives "a: b", which
          // goes in front of the paragraph's declarations.
          merged.insert(at, liCSS.substr(8, liCSS.size() - 9) + "; ");
          li += " " + merged;
        } else {
          if (!attr.empty()) li += " " + attr;
          li += liCSS;
        }
        Out(li + ">");
        openLevels_.back().itemOpen = true;
      } else if (item.StyleNo != ztsnBreak) {
        CloseList();
        WriteParaCode(i, true);
        const std::string attr = ParaAttr(i, false);
        if (item.GetBoolValue(ztbpNoHTML_P)) {
          Out("<div" + (attr.empty() ? std::string() : " " + attr) + ">");
          paraTag_ = "div";
          // The align attribute isn't part of XHTML 1.1, so the inner div is written for HTML
          // only; alignDiv_ makes CloseCSSParagraph end it too.
          if (!XHTML() && (para.Alignment() == ztaRight || para.Alignment() == ztaCenter)) {
            Out(std::string("<div align=") + (para.Alignment() == ztaRight ? "right" : "center") + ">");
            alignDiv_ = true;
          }
        } else {
          paraTag_ = tag;
          Out("<" + tag + (attr.empty() ? std::string() : " " + attr) + ">");
        }
        paraOpen_ = true;
        paraItem_ = i;
      }
    }
  }
  if (item.Checkpoint) WriteAnchor(item.Checkpoint->Name);
  const bool isText = item.StyleNo >= 0;
  // An item that isn't text may still have a text style; a negative number means none, and it is
  // then written without a span or hint.
  const Integer styleNo = isText ? data_.GetActualStyle(item) : item.GetAssociatedTextStyleNo();
  if (!isText && styleNo < 0) {
    const std::string link = LinkOpenTag(i, "");
    Out(link);
    WriteNonText(i, item);
    if (!link.empty()) Out("</a>");
    return;
  }
  const bool heading = para.IsHeading(6);
  // Browsers give headings a font of their own; this span sets text style 0 as the base, which
  // matters as style 0 text may get no span below.
  if (heading) Out("<span " + TextStyleAttr(0) + ">");
  const TFontInfo& font = TextStyle(styleNo);
  // Text in an RTF code style is left out unless the style is HTML code as well; its paragraph and
  // anchor have already been written.
  if (!font.Options().Contains(ztteoRTFCode) || font.Options().Contains(ztteoHTMLCode)) {
    // The link tag carries the text style itself, so a linked item needs no span.
    const std::string link = LinkOpenTag(i, TextStyleAttr(styleNo));
    bool span = false;
    if (!link.empty()) {
      Out(link);
    } else if (styleNo != 0 || !Style0NeedsNoSpan()) {
      Out("<span " + TextStyleAttr(styleNo) + ">");
      span = true;
    }
    const std::string hint = link.empty() ? HintOpenTag(i) : std::string();
    Out(hint);
    if (isText)
      Out(TextContent(i, styleNo));
    else
      WriteNonText(i, item);
    // The hint was opened last, so it closes before the style span.
    if (!hint.empty()) Out("</span>");
    if (!link.empty())
      Out("</a>");
    else if (span)
      Out("</span>");
  }
  if (heading) Out("</span>");
}

}  // namespace zt
