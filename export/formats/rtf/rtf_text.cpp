// The RTF engine's text: positioned one-line frames, lines of sorted text with tab stops,
// paragraphs, text boxes, tab blocks and bookmarks.
#include <algorithm>
#include <cmath>
#include <string>

#include "export/core/support/export_utils.h"
#include "export/core/support/font_services.h"
#include "export/core/support/image_support.h"
#include "export/formats/rtf/rtf_engine.h"
#include "foundation/text/rtf_text.h"
#include "platform/rtl/sysutils.h"

namespace ox {
namespace {

// The text items here are one line each; an item without lines gives an empty text, so the callers
// need no check of their own.
UnicodeString FirstLine(const ToxTextItem& Item) { return Item.Lines.Count() > 0 ? Item.Lines.Get(0) : UnicodeString(); }

// The stretch the page drew a text's glyphs with, in whole percent (nothing for their own width).
std::string CharacterScaleWord(const ToxTextItem& Item) {
  // A stretch of 0.85 gives \charscalex85. The test is made after rounding, so 1.004 counts as no
  // stretch, and zero or a negative scale writes nothing.
  const long long percent = std::llround(Item.HorizontalScale * 100);
  return percent == 100 || percent <= 0 ? std::string() : "\\charscalex" + zt::RTFNum(percent);
}

// One name and value of a \shp group. Name goes in as it stands, so it must hold no braces or
// backslashes.
std::string ShapeProperty(const char* Name, long long Value) {
  return std::string("{\\sp{\\sn ") + Name + "}{\\sv " + zt::RTFNum(Value) + "}}";
}

}  // namespace

// ---- tab blocks and bookmarks ----

void ToxRTFEngine::BeginTab() {
  // A tab block runs from BeginTab through InsertTabStop and TextOut to EndTab. It cannot be
  // nested or opened inside a paragraph or before the document starts; such a call does nothing.
  // The font and spacing are noted now, so later changes to them do not alter what this item
  // holds.
  if (!IsDocumentStarted() || isTabStarted_ || IsParagraphStarted()) return;
  tabItem_ = std::make_unique<ToxTabItem>();
  tabItem_->FFont.Assign(Font());
  tabItem_->FBeforeSpace = TextFormatting().BeforeSpace() * TextFormatting().NativeFactor();
  tabItem_->FLineSpacing = TextFormatting().LineSpacing;
  isTabStarted_ = true;
}

void ToxRTFEngine::InsertTabStop(const std::vector<double>& Stops) {
  if (!isTabStarted_) return;
  // Stops are kept in whole pixels and in the order given; a second call adds to the first.
  // RenderTabItem writes them in that order.
  for (const double stop : Stops) tabItem_->FTabStopList.push_back(static_cast<Integer>(platform::Round(UnitToPixelsX(stop))));
}

double ToxRTFEngine::TextOut(const UnicodeString& Text) {
  // Inside a tab block the text is collected, not drawn, and becomes one column of the line that
  // RenderTabItem builds. It has not been measured, hence the -1.
  if (!isTabStarted_) return ToxCustomPlainSheetEngine::TextOut(Text);
  tabItem_->FTextList.push_back(Text);
  return -1;
}

void ToxRTFEngine::BeginPara() {
  // No paragraph may open inside a tab block, just as BeginTab refuses to open inside a paragraph.
  if (!isTabStarted_) ToxCustomPlainSheetEngine::BeginPara();
}

void ToxRTFEngine::EndTab() {
  if (!isTabStarted_) return;
  isTabStarted_ = false;
  // The default tab stop is read at the end of the block, unlike the font and spacing noted in
  // BeginTab, so a change made during the block still counts.
  tabItem_->FDefaultTabStop = defaultTabStop_;
  // The item is moved into the document's list, which leaves tabItem_ empty; the next BeginTab
  // makes a new one.
  AddDocumentItem(std::shared_ptr<ToxDocumentItem>(std::move(tabItem_)));
}

void ToxRTFEngine::InsertBookmark(const UnicodeString& BookmarkName, double X, double Y) {
  if (!IsDocumentStarted()) return;
  auto item = std::make_shared<ToxBookmarkItem>();
  item->FName = BookmarkName;
  // The place is turned into pixels now, with the units in force at the call, and becomes twips
  // when the item is rendered.
  item->FX = UnitToPixelsX(X);
  item->FY = UnitToPixelsY(Y);
  AddDocumentItem(item);
}

void ToxRTFEngine::RenderCustomItem(ToxDocumentItem& Item) {
  // The base engine sees the item first; the bookmarks and tab blocks of this engine are then told
  // apart by their type.
  ToxCustomPlainSheetEngine::RenderCustomItem(Item);
  if (auto* bookmark = dynamic_cast<ToxBookmarkItem*>(&Item))
    RenderBookmarkItem(*bookmark);
  else if (auto* tab = dynamic_cast<ToxTabItem*>(&Item))
    RenderTabItem(*tab);
}

void ToxRTFEngine::RenderBookmarkItem(const ToxBookmarkItem& Item) {
  const std::string name = EncodeText(Item.FName);
  // The name is encoded once and written in both marks, as a reader pairs the start and end of a
  // bookmark by name.
  WriteText("{\\*\\bkmkstart " + name + "}\\plain\\pvpg\\phpg\\posy" + zt::RTFNum(Twips(Item.FY)) + "\\posx" +
            zt::RTFNum(Twips(Item.FX)) + "\\absw0\\absh0{\\*\\bkmkend " + name + "}");
}

void ToxRTFEngine::RenderTabItem(const ToxTabItem& Item) {
  std::string stops = "\\tqr";
  Integer greatest = 0;
  for (const Integer stop : Item.FTabStopList) {
    stops += "\\tx" + zt::RTFNum(Twips(stop));
    greatest = std::max(greatest, stop);
  }
  const double d = Item.FDefaultTabStop;
  // A default stop below one pixel is left out: the division and the rounded step need a value
  // that is not zero, or the loop would not end. Without page settings there is no text width to
  // stop at.
  if (const ToxPageSettings* s = CurrentPageSettings(); s && d >= 1) {
    const double textWidth = s->PixelWidth() - s->PixelLeftMargin() - s->PixelRightMargin();
    const double step = static_cast<double>(platform::Round(d));
    // Default stops are added after the greatest of the block's own, up to the width between the
    // margins. With a default of 50 and the greatest stop at 130, they begin at 150 and go on in
    // steps of 50.
    for (double p = static_cast<double>(platform::Round(std::ceil(greatest / d) * d)); p < textWidth; p += step)
      stops += "\\tx" + zt::RTFNum(Twips(p));
  }
  // The line break ends the last \tx, so that a text starting with a digit is not read into its
  // number; readers skip the break itself.
  stops += "\r\n";
  for (std::size_t i = 0; i < Item.FTextList.size(); ++i) {
    stops += EncodeText(TextForReaders(Item.FTextList[i], Item.FFont));
    // Tabs stand between the texts, not after the last one: three texts take two tabs.
    if (i + 1 < Item.FTextList.size()) stops += "\\tab ";
  }
  const double h = LineHeight(Font());
  const std::string spacing = "\\sb" + zt::RTFNum(Twips(Item.FBeforeSpace)) + "\\sl" + zt::RTFNum(Twips(h * Item.FLineSpacing)) + "\\slmult0";
  WriteBody("{\\pard\\keep\\keepn" + spacing + GetFontFormatting(Item.FFont) + GetParagraphShading(Brush()) +
            MarkHyperlinks(stops) + "\\par}");
}

// ---- positioned text ----

void ToxRTFEngine::RenderTextItem(ToxTextItem& Item) {
  // A text passes two checks for repeats, then goes out either as a picture, when it is rotated,
  // or as a one-line frame placed on the page. The line is kept here unaltered, since the checks
  // and the restoring further down need it as it was before variables were filled in.
  const UnicodeString line = FirstLine(Item);
  if (RemoveDuplicates) {
    if (countTextItem_ != 1) {
      for (const auto& kept : repeatedText_) {
        // The same first line at exactly the same place is a duplicate. Font and colour are not
        // compared, and a text half a pixel away is kept.
        if (FirstLine(*kept) == line && kept->X == Item.X && kept->Y == Item.Y) {
          ++countTextItem_;
          return;
        }
      }
    }
    auto copy = std::make_shared<ToxTextItem>();
    copy->Lines.Add(line);
    copy->X = Item.X;
    copy->Y = Item.Y;
    repeatedText_.push_back(std::move(copy));
    ++countTextItem_;
  }
  ToxCustomPlainSheetEngine::RenderTextItem(Item);
  // Drops a text equal to the last one written at the same place, whatever RemoveDuplicates says.
  // It knows just that one text, so a repeat with another text in between gets past it.
  if (line == checkRepeatText_ && Item.X == repeatTextX_ && Item.Y == repeatTextY_) return;

  if (Item.RotationAngle != 0) {
    // A picture shows the digits, also in the bands.
    if (Item.Lines.Count() > 0 && !Item.IsFromMetafile)
      Item.Lines.Put(0, ToxCustomPlainSheetEngine::ReplacePageVariables(ReplaceTextVariables(line, true)));
    std::unique_ptr<platform::TBitmap> bitmap = GetTextBitmap(Item);
    if (bitmap && !bitmap->Empty()) RenderBitmap(*bitmap, Item.X, Item.Y);
    // Puts the line with its variables back, so that the item is left as it came and can be filled
    // in again if it is rendered once more.
    if (Item.Lines.Count() > 0) Item.Lines.Put(0, line);
  } else {
    // A text that reads right to left is a right-to-left paragraph of right-to-left characters.
    const bool rtl = ReadsRightToLeft(Item.BiDiMode);
    std::string frame = std::string(rtl ? "{\\pard\\rtlpar" : "{\\pard") + "\\pvpg\\phpg\\posy" + zt::RTFNum(Twips(Item.Y)) +
                        "\\posx" + zt::RTFNum(Twips(Item.X)) + "\\overlay" + (rtl ? "\\rtlch" : "") +
                        GetFontFormatting(Item.Font) + CharacterScaleWord(Item) + GetCharacterShading(Item.Brush) + " ";
    UnicodeString shown = line;
    const ToxWordCut* cut = Item.WordCut.get();
    if (Item.IsClipRect()) {
      const ToxRect& clip = Item.ClipRect;
      // The minus sign makes the height exact, so the frame does not grow with its text. The width
      // has 10 pixels to spare for the character that crosses the edge.
      frame += "\\absh-" + zt::RTFNum(Twips(clip.Bottom - clip.Top)) + "\\absw" + zt::RTFNum(Twips(clip.Right - clip.Left + 10)) + " ";
      // The characters that fit the clip width (and the one that crosses it).
      const double width = clip.Right - clip.Left;
      std::size_t taken = 0;
      // Measures ever longer beginnings of the line until one is wider than the clip. With
      // characters 8 pixels wide and a clip of 20, the widths 0, 8 and 16 fit and 24 does not, so
      // three characters stay, the third crossing the edge.
      while (taken < shown.size() &&
             GetTextExtent(std::u16string_view(shown).substr(0, taken), Font()).cx * Item.HorizontalScale <= width)
        ++taken;
      shown.resize(taken);
      if (taken < line.size()) cut = nullptr;  // the line's end is not shown
    }
    // A document's text (from a played metafile) is written as the page shows it; a symbol font's
    // codes as what they mean, which the reader's faces show (its own Symbol face may not).
    shown = TextForReaders(shown, Item.Font);
    const std::string text = Item.IsFromMetafile ? EncodeText(shown) : EncodeWithPageFields(ReplaceTextVariables(shown, true));
    WriteText(frame + MarkHyperlinks(text, cut) + "\\par}");
  }
  checkRepeatText_ = line;
  repeatTextX_ = Item.X;
  repeatTextY_ = Item.Y;
}

// ---- sorted lines ----

void ToxRTFEngine::SortTextItems(ToxTextItemList& List) {
  // Gathers texts of nearly equal height on the page into lines by changing their Y, then puts
  // each line in order from left to right. RenderTextItems relies on that order. The first sort is
  // stable, so texts with the same Y keep the order they were added in, which decides the one that
  // starts a line.
  const auto byY = [](const auto& a, const auto& b) { return a->Y < b->Y; };
  std::stable_sort(List.begin(), List.end(), byY);
  if (List.empty()) return;
  double top = 0, height = 0, threshold = 0, bottom = 0;
  const auto startLine = [&](ToxTextItem& item) {
    top = std::max(item.Y, bottom);
    height = std::abs(item.Font.Height());
    // A text joins the line while it begins within 70 percent of the height of the line's first
    // text. A text 20 high at 100 sets the limit at 114 and the bottom at 120. The limit is not
    // moved when a taller text joins later.
    threshold = std::abs(0.7 * height + top);
    bottom = top + height;
  };
  startLine(*List[0]);
  for (std::size_t i = 1; i < List.size(); ++i) {
    ToxTextItem& item = *List[i];
    const double h = std::abs(item.Font.Height());
    if (item.Y <= threshold) {
      // With the line at 100 and its limit at 114, a text at 110 is moved up to 100. A taller one
      // also pushes the line's bottom down, for the texts that follow.
      item.Y = top;
      if (h > height) height = h, bottom = top + h;
    } else if (item.Y < bottom) {
      if (h > height) height = h, bottom = top + h;
      // Too low for the line but still overlapping it, as with a text at 117 over a bottom of 120:
      // it is moved down to the bottom. The bottom is brought up to date first, so a taller text
      // lands below its own height.
      item.Y = bottom;
    } else if (item.Y > bottom) {
      startLine(item);
    }
  }
  // A second sort is needed because the Y values have changed: texts now on one line may stand in
  // the order of their old heights.
  std::stable_sort(List.begin(), List.end(), [](const auto& a, const auto& b) { return a->Y < b->Y || (a->Y == b->Y && a->X < b->X); });
}

// Writes the page's content as flowing paragraphs, one for each line, with a tab stop for each
// text on it; other bands go to the base engine. A line is collected in tabs and content and
// written when the next one begins, and the result goes out in a single call. The items' X values
// are changed on the way.
void ToxRTFEngine::RenderTextItems(ToxTextItemList& List) {
  if (BandType() != btContent) {
    ToxCustomPlainSheetEngine::RenderTextItems(List);
    return;
  }
  if (List.empty()) return;
  const ToxPageSettings* s = CurrentPageSettings();
  const double leftMargin = s ? s->PixelLeftMargin() : 0, topMargin = s ? s->PixelTopMargin() : 0;
  const double grid = yFactor_ > 0 ? yFactor_ : 1;
  std::string result, tabs, content, previousText;
  bool first = true;
  double lineGrid = 0, lineMinY = 0, previousX = 0, previousY = 0, lastX = 0, lastWidth = 0, lastGap = 0;
  double previousLineHeight = 0;
  double lineHeight = GetTextExtent(FirstLine(*List[0]), List[0]->Font).cy;
  const auto spacer = [&] {
    // An empty paragraph of exact height fills the space between two lines, less the height of the
    // upper one. With a gap of 40 pixels and a line of 20, the remaining 20 pixels are written,
    // plus 8 twips. A difference of 45 twips or less is not worth a paragraph.
    if (lastGap - previousLineHeight != 0) {
      const long long t = std::llabs(Twips(lastGap - previousLineHeight));
      if (t > 45) result += "{\\pard \\sl-" + zt::RTFNum(t + 8) + "\\par}";
    }
  };
  for (std::size_t i = 0; i < List.size(); ++i) {
    ToxTextItem& item = *List[i];
    const UnicodeString line = FirstLine(item);
    // The line is a left-to-right paragraph: a run that reads right to left is set off by
    // right-to-left marks, so that its neutrals and digits stand as the page shows them.
    const bool rtl = ReadsRightToLeft(item.BiDiMode);
    const UnicodeString meant = TextForReaders(line, item.Font);
    const std::string marked = MarkHyperlinks(EncodeText(meant), item.WordCut.get());
    const std::string text = rtl ? EncodeText(u"\u200F") + marked + EncodeText(u"\u200F") : marked;
    if (std::abs(previousX - item.X) < 8 && item.Y == previousY && text == previousText && i > 0) continue;
    const double itemHeight = GetTextExtent(line, item.Font).cy;
    if (item.Y > lineGrid) {
      // Every finished line is written, the one in the page's first grid row too.
      const double gap = std::abs(item.Y - (first ? topMargin : lineMinY));
      if (!tabs.empty() || !content.empty()) {
        // The spacer belongs above the finished line and works with the height of the line before
        // it, so it must run before previousLineHeight takes the finished line's height. For the
        // same reason lastGap is set after this block.
        spacer();
        previousLineHeight = lineHeight;
        result += "{\\pard \\sl-0" + tabs + content + "\\par}";
      }
      lastGap = gap;
      lineHeight = itemHeight;
      first = false;
      tabs.clear();
      content.clear();
      lastX = lastWidth = 0;
      // The line reaches to the next grid step: with a grid of 10, a text at 43 sets the limit at
      // 50, so one at 50 still joins and one at 51 starts a new line.
      lineGrid = std::ceil(item.Y / grid) * grid;
      lineMinY = lineGrid;
    }
    // lineMinY begins at the grid step and falls to the highest text of the line, from which the
    // gap to the next line is measured.
    if (item.Y < lineMinY) lineMinY = item.Y;
    lineHeight = std::max(lineHeight, itemHeight);
    // Kept because item.X is about to change, while the choice of a \tab below compares the place
    // on the page with the margin.
    const double originalX = item.X;
    item.X = item.X - leftMargin + 1;
    // A stop inside the text before it would be passed over by \tab, so it is moved one pixel past
    // that text's end: after a text at 10 with a width of 50, a stop wanted at 55 goes to 61.
    if (lastX + lastWidth >= item.X) item.X = lastX + lastWidth + 1;
    tabs += "\\tx" + zt::RTFNum(Twips(item.X));
    content += "{" + std::string(originalX > leftMargin ? "\\tab" : "") + (rtl ? "\\rtlch" : "") +
               GetCharacterShading(item.Brush) + GetFontFormatting(item.Font) + CharacterScaleWord(item) + " " + text + "}";
    lastX = item.X;
    // The width as stretched, to match the \charscalex written with the text; the next text's stop
    // depends on it.
    lastWidth = GetTextExtent(line, item.Font).cx * item.HorizontalScale;
    previousX = item.X;
    previousY = item.Y;
    previousText = text;
  }
  // Lines are written when the next one begins, so the last one is still waiting here.
  if (!tabs.empty() && !content.empty()) {
    spacer();
    result += "{\\pard \\sl-0" + tabs + content + "\\par }";
  }
  WriteText(result);
}

// ---- paragraphs and text boxes ----

std::string ToxRTFEngine::JoinLines(const TWideStrings& Lines, const platform::TFont& Font, const std::string& Separator,
                                    bool PageFields) {
  // Joins the encoded lines and turns the line breaks found in them into Separator. With one line
  // or none the text is returned without this step. PageFields decides whether page numbers are
  // written as fields or left as text.
  std::string text;
  for (Integer i = 0; i < Lines.Count(); ++i) {
    const UnicodeString line = TextForReaders(Lines.Get(i), Font);
    text += PageFields ? EncodeWithPageFields(line) : EncodeText(line);
  }
  if (Lines.Count() > 1) {
    // A break at the very end is cut off first, so that no empty paragraph follows the last line:
    // a and b, both ended by a break, give a, the separator and b.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    // The result is built apart from the text searched, because a separator may hold a line break
    // itself, as the one of RenderTextBoxItem does, and must not be replaced again.
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", from)) {
      out.append(text, from, at - from).append(Separator);
      from = at + 2;
    }
    text = out.append(text, from, std::string::npos);
  }
  return text;
}

void ToxRTFEngine::RenderParagraphItem(ToxParagraphItem& Item) {
  TWideStrings lines;
  // The variables are filled in on a copy, so the item keeps its own lines.
  for (Integer i = 0; i < Item.Lines.Count(); ++i) lines.Add(ReplaceTextVariables(Item.Lines.Get(i), true));
  const std::string text = JoinLines(lines, Item.Font, "\\par ", true);
  if (text.empty()) return;
  const ToxTextFormatting& f = Item.Settings;
  const double factor = f.NativeFactor();
  const double h = LineHeight(Item.Font);
  // The settings are turned into pixels by factor and then into twips. The minus sign after \sl
  // makes the line height exact, and \slmult0 has it read as a height and not as a multiple of
  // single spacing.
  std::string words = "\\fi" + zt::RTFNum(Twips(f.FirstLineIndent() * factor)) + "\\li" + zt::RTFNum(Twips(f.LeftIndent() * factor)) +
                      "\\ri" + zt::RTFNum(Twips(f.RightIndent() * factor)) + "\\sb" + zt::RTFNum(Twips(f.BeforeSpace() * factor)) +
                      "\\sl-" + zt::RTFNum(Twips(h * f.LineSpacing)) + "\\slmult0";
  const ToxParaBorder& border = f.Border();
  const std::string d = GetBorderProperties(border.Width, border.Color, border.Style) + "\\brsp" + zt::RTFNum(Twips(border.SpaceFromText));
  if (border.DrawLeft) words += "\\brdrl" + d;
  if (border.DrawRight) words += "\\brdrr" + d;
  if (border.DrawTop) words += "\\brdrt" + d;
  if (border.DrawBottom) words += "\\brdrb" + d;
  // Readers draw neighbouring paragraphs with equal borders as one box and leave out the lines
  // between them; \brdrbtw asks for those lines.
  if (border.DrawTop || border.DrawBottom) words += "\\brdrbtw" + d;
  // A paragraph that reads right to left is a right-to-left paragraph of right-to-left characters.
  const bool rtl = ReadsRightToLeft(Item.BiDiMode);
  WriteText(std::string(rtl ? "{\\pard\\rtlpar" : "{\\pard") + GetAlignment(f.Alignment) + words + GetCharacterShading(Item.Brush) +
            (rtl ? "\\rtlch" : "") + GetFontFormatting(Item.Font) + " " + MarkHyperlinks(text) + "\\par}");
}

std::string ToxRTFEngine::ShapeLineAndFill(const platform::TPen& Pen, const platform::TBrush& Brush) {
  std::string words;
  if (Pen.Style() == platform::psClear) {
    // Nothing but the switch is written for a clear pen: a reader outlines a shape unless told not
    // to, and colour or width would have no effect.
    words = ShapeProperty("fLine", 0);
  } else {
    int dashing = 0;  // the system dashes by pen style: solid, dash, dot, dash-dot, dash-dot-dot
    switch (Pen.Style()) {
      case platform::psDash: dashing = 1; break;
      case platform::psDot: dashing = 2; break;
      case platform::psDashDot: dashing = 3; break;
      case platform::psDashDotDot: dashing = 4; break;
      default: break;
    }
    // The colour is a single number with red in its lowest byte, so pure red is 255. The width is
    // in EMU, unlike the twips of the drawing objects.
    words = ShapeProperty("lineColor", platform::ColorToRGB(Pen.Color())) + ShapeProperty("lineWidth", Emu(Pen.Width())) +
            ShapeProperty("lineDashing", dashing);
  }
  // A shape has no hatches without a picture of them: a hatched brush leaves the box clear.
  if (Brush.Style() == platform::bsSolid)
    return words + ShapeProperty("fillColor", platform::ColorToRGB(Brush.Color()));
  // The fill has to be switched off in words, since a shape without them is filled by default.
  return words + ShapeProperty("fFilled", 0);
}

// Builds the whole \shp group for a text box. Text must be encoded already, as it is put in
// unchanged. Right and bottom are edges, not sizes: a box 100 wide at 10 ends at 110.
std::string ToxRTFEngine::ShapeTextBox(const ToxTextBoxItem& Item, const std::string& Text) {
  // The item's place is on the page: a shape placed from its column and anchor paragraph (the
  // reader's default) would move by the margins and by the flowing text above its anchor.
  std::string words = "{\\shp{\\*\\shpinst\\shpleft" + zt::RTFNum(Twips(Item.X)) + "\\shptop" + zt::RTFNum(Twips(Item.Y)) +
                      "\\shpright" + zt::RTFNum(Twips(Item.X + Item.BoxWidth)) + "\\shpbottom" +
                      zt::RTFNum(Twips(Item.Y + Item.BoxHeight)) +
                      "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0" +
                      ShapeProperty("shapeType", 1) + ShapeProperty("posrelh", 1) + ShapeProperty("posrelv", 1) +
                      ShapeProperty("fLayoutInCell", 1);
  // The text stands as far inside the box as the frame's internal margin says; the reader's own
  // inset would move it.
  const ToxRect& m = Item.Frame.PixelInternalMargin();
  words += ShapeProperty("dxTextLeft", Emu(m.Left)) + ShapeProperty("dyTextTop", Emu(m.Top)) +
           ShapeProperty("dxTextRight", Emu(m.Right)) + ShapeProperty("dyTextBottom", Emu(m.Bottom));
  words += ShapeLineAndFill(Item.Pen, Item.Brush);
  // The braces close the text's own group, \shptxt and \shpinst; the last one, after \par, closes
  // \shp.
  return words + "{\\shptxt \\ltrpar \\pard\\plain{\\pard" + GetAlignment(Item.HAlign) + GetFontFormatting(Item.Font) + " " +
         Text + "\\par}}}\\par}";
}

void ToxRTFEngine::RenderTextBoxItem(ToxTextBoxItem& Item) {
  std::string text = MarkHyperlinks(JoinLines(Item.Lines, Item.Font, "\r\n\\par ", false));
  const double h = LineHeight(Item.Font);
  const double n = Item.Lines.Count();
  double offset = 0;
  // Neither form of the box gets a word for vertical alignment, so empty paragraphs push the text
  // down. With a box 100 high and two lines of 20, centring leaves 30 and bottom alignment 60.
  if (Item.VAlign == vaCenter) offset = (Item.BoxHeight - h * n) / 2;
  if (Item.VAlign == vaBottom) offset = Item.BoxHeight - h * n;
  // Whole lines are inserted, so 30 over a height of 20 gives one paragraph and 60 gives three. A
  // text taller than the box has a negative offset and gets none. A line height of zero would
  // divide by zero.
  if (h > 0)
    for (long long k = static_cast<long long>(std::trunc(offset / h)); k > 0; --k) text = "\\par " + text;
  std::string words;
  // Text in a font that needs Unicode goes into a \shp shape; the rest, and a box without lines,
  // goes into the older drawing object below. That form has a single margin value, so the left
  // margin stands for the four sides.
  if (FontNeedsUnicode(Item.Font) && Item.Lines.Count() > 0) {
    WriteBody("{\\lang1024 " + ShapeTextBox(Item, text) + "}");
    return;
  }
  // The drawing-object text box keeps the item's alignment and frame.
  words = "{\\*\\do\\dobxpage\\dobypage\\dptxbx\\dptxbxmar" + zt::RTFNum(Twips(Item.Frame.PixelInternalMargin().Left)) + "\\dpx" +
          zt::RTFNum(Twips(Item.X)) + "\\dpy" + zt::RTFNum(Twips(Item.Y)) + "\\dpxsize" + zt::RTFNum(Twips(Item.BoxWidth)) + "\\dpysize" +
          zt::RTFNum(Twips(Item.BoxHeight)) + "{\\dptxbxtext\\pard" + GetAlignment(Item.HAlign) + GetFontFormatting(Item.Font) +
          " " + text + "\\par}";
  // The line and fill words come after the text's group but still inside \do; the two braces at
  // the end close \do and the \lang1024 group.
  words += GetLineProperties(Item.Pen);
  words += GetFillProperties(Item.Brush);
  WriteBody("{\\lang1024 " + words + "}}");
}

}  // namespace ox
