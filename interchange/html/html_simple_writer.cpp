// The simple writer: formatting in old-style tags and attributes.
#include "foundation/graphics/zt_background.h"
#include "foundation/styles/list_levels.h"
#include "foundation/styles/para_styles.h"
#include "foundation/styles/text_styles.h"
#include "foundation/styles/zt_style.h"
#include "interchange/html/html_writer.h"
#include "interchange/writer_line_end.h"
#include "model/items/list_marker_items.h"
#include "model/items/picture_writers.h"
#include "model/zt_checkpoints.h"
#include "model/zt_data.h"

namespace zt {

// Writes a document as HTML with old-style tags, where text formatting is given as differences
// from text style 0. SimpleHead writes everything up to the end of the body's opening tag, and
// SimpleBody then passes the items in order to SimpleItem. A paragraph or list item stays open
// until a later item starts a new paragraph or SimpleBody reaches the end, so paraOpen_,
// paraItem_, paraTag_ and openLevels_ carry what must still be closed from one item to the next.
std::string TZTHTMLWriter::Style0OpenTags() const {
  const TZTHTMLFontAttrs s0 = TextStyleHTMLAttrs(TextStyle(0));
  return GetTextStyleHTMLOpenTags(s0, s0, false, args_.Options);
}

// Takes the same attributes and the same false flag as Style0OpenTags; the two must change
// together, or the tags no longer pair up.
std::string TZTHTMLWriter::Style0CloseTags() const {
  const TZTHTMLFontAttrs s0 = TextStyleHTMLAttrs(TextStyle(0));
  return GetTextStyleHTMLCloseTags(s0, s0, false);
}

void TZTHTMLWriter::SimpleHead() {
  const std::string charset = CharsetName();
  if (XHTML()) {
    Out("<?xml version=\"1.0\"" + (charset.empty() ? std::string() : " encoding=\"" + charset + "\"") + "?>" +
        kWriterLineEnd);
  }
  Out("<html><head><title>" + Encode(MakeHTMLAttrValue(args_.Title)) + "</title>" + kWriterLineEnd);
  if (!charset.empty())
    Out("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\"" + EmptyTagEnd() + ">");
  WriteExtra(zt_thms_Head);
  // The body tag is left unfinished here, so that the colour, the background, the extra attribute
  // code and the margins can all still go into it.
  Out(std::string("</head>") + kWriterLineEnd + "<body");
  if (args_.Color != platform::clNone) Out(" bgcolor=" + ColorToHTMLA(args_.Color, true));
  // Fetched once and kept, because the call may itself save the picture.
  const std::string location = BackgroundLocation();
  if (!location.empty()) {
    Out(" background=\"" + MakeHTMLAttrValue(location) + "\"");
    // Background needs no null test here: a location is returned only when there is a background
    // with an image.
    if (args_.Background->Style != bsTiledAndScrolled)
      Out(" bgproperties=" + GetHTMLStrAttrValue("fixed", args_.Options));
  }
  WriteExtra(zt_thms_BodyAttribute);
  auto num = [this](Integer v) { return GetHTMLIntAttrValue(v, args_.Options); };
  Out(" leftmargin=" + num(args_.LeftMargin) + " topmargin=" + num(args_.TopMargin) +
      " rightmargin=" + num(args_.RightMargin) + " bottommargin=" + num(args_.BottomMargin) + ">" + kWriterLineEnd);
  WriteExtra(zt_thms_Body);
}

std::string TZTHTMLWriter::SimpleParaAttrs(Integer i) const {
  const TParaInfo& para = ParaStyle(data_.GetItemPara(i));
  std::string attrs;
  // Other alignments write no attribute and leave the choice to the browser.
  switch (para.Alignment()) {
    case ztaRight: attrs += " align=" + GetHTMLStrAttrValue("right", args_.Options); break;
    case ztaCenter: attrs += " align=" + GetHTMLStrAttrValue("center", args_.Options); break;
    case ztaJustify: attrs += " align=" + GetHTMLStrAttrValue("justify", args_.Options); break;
    default: break;
  }
  if (para.BiDiMode() == ztbdLeftToRight) attrs += " dir=" + GetHTMLStrAttrValue("LTR", args_.Options);
  if (para.BiDiMode() == ztbdRightToLeft) attrs += " dir=" + GetHTMLStrAttrValue("RTL", args_.Options);
  attrs += SimplePageBreakAttr(i);
  return attrs;
}

std::string TZTHTMLWriter::SimplePageBreakAttr(Integer i) const {
  return Has(ztsoForceNonTextCSS) && data_.GetItemPageBreakBefore(i) ? " style=\"page-break-before: always;\""
                                                                     : std::string();
}

// Stores the tag name in paraTag_ for SimpleParaCloseTag, so each call has to be matched by a
// close before the next paragraph opens.
std::string TZTHTMLWriter::SimpleParaOpenTag(Integer i) {
  const TCustomZTItemInfo& item = *data_.GetItem(i);
  const TParaInfo& para = ParaStyle(item.ParaNo);
  std::string out;
  if (item.ClearLeft() || item.ClearRight()) out += "<font size=1><br" + ClearAttr(item) + EmptyTagEnd() + "></font>";
  const bool heading = para.IsHeading(6);
  // A heading of outline level 2 becomes h2; other paragraphs follow the global switch.
  paraTag_ = heading ? "h" + std::to_string(para.OutlineLevel()) : ZTHTMLSimpleUseP ? "p" : "div";
  out += "<" + paraTag_ + SimpleParaAttrs(i) + ">";
  // Browsers give headings a font of their own, so style 0 is set again inside, even with
  // ztsoDefault0Style. Items then write only their difference from it.
  if (heading) out += Style0OpenTags();
  return out;
}

// paraNo must be the style the paragraph was opened with, since the heading test decides again
// whether style 0 tags are to be closed.
std::string TZTHTMLWriter::SimpleParaCloseTag(Integer paraNo) {
  if (ParaStyle(paraNo).IsHeading(6)) return Style0CloseTags() + "</" + paraTag_ + ">";
  return "</" + paraTag_ + ">";
}

void TZTHTMLWriter::SimpleBody() {
  data_.DoBeforeSaving();
  // Style 0 encloses the whole body, so items in that style need no tags. The same option is
  // tested again after the loop to close it.
  if (!Has(ztsoDefault0Style)) Out(Style0OpenTags() + kWriterLineEnd);
  for (Integer i = 0; i < data_.ItemCount(); ++i) SimpleItem(i);
  const Integer last = data_.ItemCount() - 1;
  CloseListAtEnd();
  if (paraOpen_) {
    Out(SimpleParaCloseTag(data_.GetItemPara(paraItem_)) + kWriterLineEnd);
    if (last >= 0) WriteParaCode(last, false);
    // WriteAnchorTag reads this flag: with it cleared and no list open, an XHTML anchor after the
    // last paragraph gets its own div.
    paraOpen_ = false;
  }
  if (!Has(ztsoDefault0Style)) Out(Style0CloseTags() + kWriterLineEnd);
  if (TZTCPInfo* end = data_.NotAddedCP()) WriteAnchor(end->Name);
  WriteNotes();
}

void TZTHTMLWriter::SimpleItem(Integer i) {
  TCustomZTItemInfo& item = *data_.GetItem(i);
  const bool paraStart = !item.SameAsPrev();
  const bool marker = item.StyleNo == ztsnListMarker;
  auto* markerItem = marker ? static_cast<TZTMarkerItemInfo*>(&item) : nullptr;
  // A marker that fails this test is written as ordinary paragraph content.
  const bool listItem = markerItem && !Has(ztsoMarkersAsText) && markerItem->GetLevelInfo(style_);
  if (paraStart) {
    // A line break inside a paragraph leaves the open paragraph or list item as it is.
    if (item.BR()) {
      Out("<br" + ClearAttr(item) + EmptyTagEnd() + ">");
    } else {
      if (!openLevels_.empty() && openLevels_.back().itemOpen) {
        // The list item stays open when a deeper list follows inside it.
        if (!listItem) {
          CloseListItemIfOpen();
          Out(kWriterLineEnd);
        }
        WriteParaCode(i, false);
      }
      if (paraOpen_) {
        // The style comes from paraItem_, not i, because item i already belongs to the next
        // paragraph.
        Out(SimpleParaCloseTag(data_.GetItemPara(paraItem_)) + kWriterLineEnd);
        WriteParaCode(i, false);
        paraOpen_ = false;
      }
      if (listItem) {
        // Leaves the marker's level on top of openLevels_ with its item closed. Going from level 0
        // to level 2, it opens level 1 inside the current item, then an unmarked item, then level
        // 2.
        MoveToListLevel(markerItem, false);
        WriteParaCode(i, true);
        // Alignment, direction and page breaks of the paragraph go on a div around the item.
        const std::string divAttrs = SimpleParaAttrs(i);
        if (!divAttrs.empty()) {
          Out("<div" + divAttrs + ">");
          listItemDiv_ = true;
        }
        const TZTListLevel* level = markerItem->GetLevelInfo(style_);
        const std::string pageBreak = SimplePageBreakAttr(i);
        // The number is written out because a browser would restart at 1 in each new list. If an
        // ordinary paragraph closed the list after item 3, the next marker with Counter 4 still
        // shows 4.
        if (level->HasNumbering())
          Out("<li value=" + GetHTMLIntAttrValue(markerItem->Counter, args_.Options) + pageBreak + ">");
        else
          Out("<li" + pageBreak + ">");
        openLevels_.back().itemOpen = true;
      } else if (item.StyleNo != ztsnBreak) {
        if (!marker) CloseList();
        WriteParaCode(i, true);
        Out(SimpleParaOpenTag(i));
        paraOpen_ = true;
        paraItem_ = i;
      }
    }
  }
  // The anchor comes after the paragraph is opened and before the link, since one a element must
  // not contain another.
  if (item.Checkpoint) {
    Out(kWriterLineEnd);
    WriteAnchor(item.Checkpoint->Name);
  }
  const std::string link = LinkOpenTag(i, "");
  Out(link);
  const bool isText = item.StyleNo >= 0;
  // A negative style means a non-text item without text formatting, which is written with no font
  // tags.
  const Integer styleNo = isText ? data_.GetActualStyle(item) : item.GetAssociatedTextStyleNo();
  if (!isText && styleNo < 0) {
    WriteNonText(i, item);
    if (item.StyleNo == ztsnBreak) Out(kWriterLineEnd);
  } else {
    const TFontInfo& font = TextStyle(styleNo);
    // Content in an RTF code style is left out of HTML unless the style is marked as HTML code
    // too.
    if (!font.Options().Contains(ztteoRTFCode) || font.Options().Contains(ztteoHTMLCode)) {
      const std::string hint = link.empty() ? HintOpenTag(i) : std::string();
      Out(hint);
      const TZTHTMLFontAttrs attrs = TextStyleHTMLAttrs(font), s0 = TextStyleHTMLAttrs(TextStyle(0));
      if (styleNo != 0) Out(GetTextStyleHTMLOpenTags(attrs, s0, true, args_.Options));
      if (isText)
        Out(TextContent(i, styleNo));
      else
        WriteNonText(i, item);
      // Closing runs in reverse order of opening: font tags, hint span, link.
      if (styleNo != 0) Out(GetTextStyleHTMLCloseTags(attrs, s0, true));
      if (!hint.empty()) Out("</span>");
    }
  }
  if (!link.empty()) Out("</a>");
}

}  // namespace zt
