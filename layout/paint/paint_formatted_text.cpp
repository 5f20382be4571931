// Text runs with their selection and hover states, and the marks at line and paragraph ends.
#include <algorithm>
#include <cctype>

#include "foundation/graphics/text_measuring.h"
#include "foundation/graphics/text_run_drawing.h"
#include "foundation/styles/para_styles.h"
#include "foundation/text/display_text.h"
#include "foundation/text/item_text.h"
#include "foundation/zt_settings.h"
#include "layout/paint/paint_formatted.h"
#include "layout/selection.h"
#include "model/word_painters.h"
#include "platform/graphics/canvas.h"

namespace zt {

namespace {

constexpr platform::Byte kDefaultCharset = 1;
// Text in this charset skips the display conversion in PieceText, and the line-end mark may not be
// drawn in such a font.
constexpr platform::Byte kSymbolCharset = 2;

bool SameNoCase(const std::string& a, const char* b) {
  std::string s(b);
  // The lengths are compared first, so the walk over a never runs past the end of s.
  return a.size() == s.size() &&
         std::equal(a.begin(), a.end(), s.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// Measuring on the format canvas with the drawing canvas's font, alignment and spacing; the
// format canvas gets its font back afterwards (also on an error).
class TZTMeasureOnFormatCanvas {
 public:
  // Does nothing when active is false, or when there is no separate format canvas; the destructor
  // then leaves the font alone too.
  TZTMeasureOnFormatCanvas(TCanvas* canvas, TCanvas* formatCanvas, bool active, TZTGraphicInterface* gi)
      : formatCanvas_(formatCanvas), active_(active && formatCanvas && formatCanvas != canvas) {
    if (!active_) return;
    // The font is saved before canvas's font overwrites it. Alignment and character spacing are
    // copied as well, but only the font is put back.
    savedFont_.Assign(formatCanvas->Font());
    gi->SetTextAlign(formatCanvas, gi->GetTextAlign(canvas));
    gi->SetTextCharacterExtra(formatCanvas, gi->GetTextCharacterExtra(canvas));
    formatCanvas->Font().Assign(canvas->Font());
  }
  ~TZTMeasureOnFormatCanvas() {
    if (active_) formatCanvas_->Font().Assign(savedFont_);
  }
  // A copy would put the saved font back a second time, at the end of its own lifetime.
  TZTMeasureOnFormatCanvas(const TZTMeasureOnFormatCanvas&) = delete;
  TZTMeasureOnFormatCanvas& operator=(const TZTMeasureOnFormatCanvas&) = delete;

 private:
  TCanvas* formatCanvas_;
  bool active_;
  platform::TFont savedFont_;
};

}  // namespace

// The drawing item's characters in the text style's encoding, as displayed.
std::string TZTFormattedPainter::PieceText(Integer i, Integer styleNo) const {
  const TFontInfo* font = style_->TextStyles()->Items(styleNo);
  const TCustomZTItemInfo* item = data_.GetItem(D(i)->ItemNo);
  std::string raw = data_.DrawItems.GetString(i, data_);
  // The item's own flag tells how its bytes are encoded, and the style's flag tells how they are
  // drawn. Conversion, by the code page of the style's charset, happens only when the two differ.
  const bool itemUnicode = item->ItemOptions.IsUnicode();
  if (itemUnicode != font->Unicode()) {
    const platform::Cardinal codePage = CharsetToCodePage(font->Charset());
    raw = itemUnicode ? RawUnicodeToAnsi(codePage, raw) : AnsiToRawUnicode(codePage, raw);
  }
  // As the formatting pass shows them: a symbol face's codes as they are.
  if (font->Charset() == kSymbolCharset) return raw;
  return GetDisplayText(raw, font->StyleEx().Contains(ztfsAllCaps), font->Unicode(),
                        IsLineWrappedAfterDrawItem(data_, i), false, showSpecial_);
}

// Draws the whole drawing item first. If it is partly selected, the selected characters are then
// drawn again over it as a second piece, so the unselected characters need no pieces of their own.
void TZTFormattedPainter::PaintText(Integer i) {
  TZTDrawLineInfo* d = D(i);
  TCustomZTItemInfo* item = data_.GetItem(d->ItemNo);
  const Integer styleNo = data_.GetActualStyle(*item);
  // lastStyle_ names the style whose font the canvas holds, so runs of one style apply it once.
  // Any step that changes the canvas font must set it to -1, or the next run is drawn in the wrong
  // font.
  if (styleNo != lastStyle_) {
    lastStyle_ = styleNo;
    const TZTBiDiMode paraBiDi = data_.GetParaBiDiMode(ParaNoOf(i));
    style_->ApplyStyle(canvas_, styleNo, paraBiDi, true, nullptr, false, formatCanvas_ != canvas_);
  }
  const TZTBiDiMode biDi = data_.GetItemBiDiMode(d->ItemNo);
  const bool hover = style_->TextStyles()->Items(styleNo)->Jump() && InHoverRange(i);

  bool whole = false, partly = false;
  if (!print_) {
    // Selection offsets are 1-based positions between characters, the end being exclusive. With
    // Length 5, a selection ending here covers the item from end offset 6 on, while 5 leaves the
    // last character out. With both item numbers at -1, neither whole nor partly holds.
    whole = completelySelected_ ||
            ((selStartNo_ < i || (selStartNo_ == i && selStartOffs_ <= 1)) &&
             (selEndNo_ > i || (selEndNo_ == i && d->Length < selEndOffs_)));
    partly = !whole && selStartNo_ <= i && i <= selEndNo_;
  }
  TPiece piece;
  piece.Left = d->Left;
  piece.Width = d->Width;
  piece.Selected = whole;
  piece.StartsDrawItem = piece.EndsDrawItem = true;
  piece.Text = PieceText(i, styleNo);
  NoteWordCut(i, platform::TWordCutNote::wcsStart);
  PaintPiece(i, styleNo, piece, hover);
  NoteWordCut(i, platform::TWordCutNote::wcsEnd);
  if (!partly) return;

  // s and e are the first and last selected characters, 1-based and inclusive. With Length 10,
  // start offset 4 and end offset 8 in the same item, s is 4 and e is 7: four characters.
  const Integer s = (i == selStartNo_ && selStartOffs_ > 1) ? selStartOffs_ : 1;
  const Integer e = (i == selEndNo_ && selEndOffs_ <= d->Length) ? selEndOffs_ - 1 : d->Length;
  // A selection that ends before the item's first character gives e = 0, and there is nothing to
  // draw over.
  if (e < s) return;
  const bool unicode = style_->TextStyles()->Items(styleNo)->Unicode();
  const TZTItemOptions flags = unicode ? TZTItemOptions{ztioUnicode} : TZTItemOptions{};
  const std::string& text = piece.Text;
  const std::size_t unit = unicode ? 2 : 1;
  // Cuts count characters starting at 1-based character from, clamped to the text. In Unicode text
  // a character takes two bytes, so chars(4, 4) takes eight bytes from byte 6 on.
  auto chars = [&](Integer from, Integer count) {
    const std::size_t a = std::min(text.size(), static_cast<std::size_t>(from - 1) * unit);
    return text.substr(a, std::min(text.size() - a, static_cast<std::size_t>(std::max<Integer>(count, 0)) * unit));
  };
  const bool scaled = formatCanvas_ != canvas_;
  // The selected characters are placed in the drawing item's direction, also on the format
  // canvas, which takes the alignment over.
  const TZTRunDirection reading(canvas_, biDi, gi_);
  // Must come after reading, because the constructor copies the alignment canvas_ has at that
  // moment.
  TZTMeasureOnFormatCanvas measuring(canvas_, formatCanvas_, inplace_, gi_);
  TCanvas* measureCanvas = inplace_ ? formatCanvas_ : canvas_;
  // In bidirectional text, characters may not be shown in their stored order, so the width of the
  // preceding characters need not tell where the selection starts. The part is therefore tried in
  // one call first; if that returns false, the prefix measuring below is used.
  if (biDi != ztbdUnspecified) {
    TZTTextDrawStates state{zttsSelected};
    if (focused_) state.Include(zttsControlFocused);
    if (hover) state.Include(zttsHover);
    // The colours go onto the canvas beforehand, as the call below is given neither a style number
    // nor a state.
    style_->ApplyStyleColor(canvas_, styleNo, state, false, ztcmColor);
    if (TryDrawTextPart(measureCanvas, canvas_, text, flags, s, e, d->GetSpaceAtLeft() + d->Left - xOffs_,
                        d->Top - yOffs_, scaled, true, gi_)) {
      canvas_->Brush().SetStyle(platform::bsClear);
      return;
    }
  }
  auto measure = [&](const std::string& part) {
    return DivideByCanvasScale(GetItemTextWidth(part, measureCanvas, flags, gi_), scaled);
  };
  // With s = 4 and e = 7, prefix is the width of characters 1 to 3 and width that of characters 4
  // to 7.
  const Integer prefix = s < 2 ? 0 : measure(chars(1, s - 1));
  const Integer width = measure(chars(s, e - s + 1));
  TPiece sel;
  // The space at the item's left is not included here; PaintPiece adds it, depending on
  // StartsDrawItem.
  sel.Left = d->Left + prefix;
  sel.Width = width;
  sel.Selected = true;
  sel.Part = true;
  sel.StartsDrawItem = s < 2;
  sel.EndsDrawItem = e >= d->Length;
  sel.FirstChar = s;
  sel.Text = chars(s, e - s + 1);
  PaintPiece(i, styleNo, sel, hover);
}

void TZTFormattedPainter::PaintWordMarks(Integer i) {
  TZTDrawLineInfo* d = D(i);
  TCustomZTItemInfo* item = data_.GetItem(d->ItemNo);
  const Integer styleNo = data_.GetActualStyle(*item);
  const bool unicode = style_->TextStyles()->Items(styleNo)->Unicode();
  const TZTItemOptions flags = unicode ? TZTItemOptions{ztioUnicode} : TZTItemOptions{};
  const std::string text = PieceText(i, styleNo);
  const std::size_t unit = unicode ? 2 : 1;
  const bool scaled = formatCanvas_ != canvas_;
  // Measures with the font canvas_ holds now. No style is applied here, so the item's own must
  // still be on the canvas when this is called.
  TZTMeasureOnFormatCanvas measuring(canvas_, formatCanvas_, inplace_, gi_);
  TCanvas* measureCanvas = inplace_ ? formatCanvas_ : canvas_;
  // Width of the first `count` characters of the drawing item.
  auto widthOf = [&](Integer count) {
    if (count <= 0) return Integer{0};
    const std::size_t bytes = std::min(text.size(), static_cast<std::size_t>(count) * unit);
    return DivideByCanvasScale(GetItemTextWidth(text.substr(0, bytes), measureCanvas, flags, gi_), scaled);
  };
  const Integer left = d->Left + d->GetSpaceAtLeft() - xOffs_;
  TZTWordPainterList& painters = *item->WordPaintList;
  for (Integer k = 0; k < painters.Count(); ++k) {
    TZTWordPainter* p = painters.GetItems(k);
    // The word's characters on this drawing item, relative to its first character.
    const Integer from = std::max(p->StartOffs, d->Offs) - d->Offs;
    // A word that runs over several drawing items is marked on each with its share. For a word
    // from offset 8 to 14 and a drawing item at offset 11 with Length 10, from is 0 and to is 3.
    const Integer to = std::min(p->EndOffs(), d->Offs + d->Length) - d->Offs;
    // The word lies wholly on other drawing items.
    if (to <= from) continue;
    const TRect r{left + widthOf(from), d->Top - yOffs_, left + widthOf(to), d->Top - yOffs_ + d->Height};
    p->Draw(canvas_, d, &data_, r, i);
  }
}

void TZTFormattedPainter::PaintPiece(Integer i, Integer styleNo, const TPiece& piece, bool hover) {
  TZTDrawLineInfo* d = D(i);
  TZTTextDrawStates state = textState_;
  if (piece.Selected) state.Include(zttsSelected);
  if (hover) state.Include(zttsHover);
  // The start and end states are worked out only when a handler is set for drawing the text.
  if (style_->OnDrawStyleText) {
    if (piece.StartsDrawItem) {
      state.Include(zttsDrawItemStart);
      if (d->Offs == 1) state.Include(zttsItemStart);
    }
    if (piece.EndsDrawItem) {
      state.Include(zttsDrawItemEnd);
      // Offs is 1-based: in an item of 10 characters, a drawing item at 6 with Length 5 gives 11,
      // which is the item's length plus one, so it ends the item.
      if (d->Offs + d->Length == data_.ItemLength(d->ItemNo) + 1) state.Include(zttsItemEnd);
    }
  }
  // With the other background kinds an unselected piece sets its text colour only and clears the
  // brush, so that it doesn't cover the background already under it.
  if (style_->TextBackgroundKind() == zttbkSimple || piece.Selected) {
    style_->ApplyStyleColor(canvas_, styleNo, state, false, ztcmColor);
  } else {
    style_->ApplyStyleTextColor(canvas_, styleNo, state, false, ztcmColor);
    canvas_->Brush().SetStyle(platform::bsClear);
  }
  // A selected part's width was measured from its characters alone. At the item's start the box
  // begins at the item's left edge and is widened by the space; further in, it is moved past it.
  // With Left 100, space 4 and prefix 30, the box starts at 134.
  Integer left = piece.Left, width = piece.Width, spaceBefore = 0;
  if (piece.StartsDrawItem) {
    spaceBefore = d->GetSpaceAtLeft();
    if (piece.Part) width += spaceBefore;
  } else {
    left += d->GetSpaceAtLeft();
  }
  std::string text = piece.Text;
  if (showSpecial_) {
    state.Include(zttsSpecialCharacters);
    // Shows the space that wrapping dropped at the line's end. A selected piece shows it only if
    // the selection goes on past this drawing item or covers everything. The Unicode space is
    // built with an explicit length, since its second byte is zero and would end a plain literal.
    if (piece.EndsDrawItem && ZTVisibleSpecialCharacters.Contains(ztvcSpace) &&
        IsSpaceDroppedAfterDrawItem(data_, i) && (!piece.Selected || completelySelected_ || i != selEndNo_))
      text += style_->TextStyles()->Items(styleNo)->Unicode() ? std::string(" \0", 2) : std::string(" ");
  }
  if (piece.Selected && style_->SelectionStyle() == ztssLines && width > 0)
    gi_->FillRect(canvas_,
                  TRect{left - xOffs_ - 1, line_.Top - yOffs_, left - xOffs_ + width + 1, line_.Bottom - yOffs_});
  // A selected piece's box is filled, and its text drawn over it without a background of its
  // own. Neighbouring pieces' boxes share their edges (a justified line's pieces abut), so the
  // fills meet exactly on any canvas; the text's background would cover the text's extent on
  // this canvas instead, which on a scaled or zoomed canvas may fall a pixel short of the box,
  // leaving a slit before the next piece, or reach a row below it.
  if (piece.Selected && style_->SelectionStyle() == ztssItems && width > 0) {
    gi_->FillRect(canvas_, TRect{left - xOffs_, d->Top - yOffs_, left - xOffs_ + width, d->Top - yOffs_ + d->Height});
    canvas_->Brush().SetStyle(platform::bsClear);
  }
  // The offset passed is the piece's place in the whole item: Offs 11 and FirstChar 4 give 14.
  style_->DrawStyleText(text, canvas_, d->ItemNo, d->Offs + piece.FirstChar - 1, styleNo, &data_, spaceBefore,
                        left - xOffs_, d->Top - yOffs_, width, d->Height, 0, state, inplace_, inplace_, ztcmColor,
                        data_.GetItemBiDiMode(d->ItemNo), formatCanvas_);
}

// ---- Line-end marks

void TZTFormattedPainter::PaintLineEndMark(Integer i) {
  if (!showSpecial_ || !ZTVisibleSpecialCharacters.Contains(ztvcParagraphMark)) return;
  const Integer count = data_.DrawItems.Count();
  const bool lastDI = i == count - 1;
  // A line that was merely wrapped gets no mark: the next item must be a different one and start a
  // new line.
  if (!lastDI && !(D(i + 1)->ItemNo != D(i)->ItemNo && data_.IsShownFromNewLine(D(i + 1)->ItemNo))) return;
  TZTDrawLineInfo* d = D(i);
  TCustomZTItemInfo* item = data_.GetItem(d->ItemNo);
  const Integer paraNo = ParaNoOf(i);
  const TZTBiDiMode paraBiDi = data_.GetParaBiDiMode(paraNo);
  // The canvas font is unknown here, so the item's style is applied, or style 0 after a non-text
  // item. Otherwise the mark takes the font of the text just drawn.
  if (lastStyle_ == -1) {
    lastStyle_ = item->StyleNo >= 0 ? data_.GetActualStyle(*item) : 0;
    style_->ApplyStyle(canvas_, lastStyle_, paraBiDi, true, nullptr, false, formatCanvas_ != canvas_);
    if (style_->TextBackgroundKind() == zttbkSimple) {
      style_->ApplyStyleColor(canvas_, lastStyle_, {}, false, ztcmColor);
    } else {
      style_->ApplyStyleTextColor(canvas_, lastStyle_, {}, false, ztcmColor);
      canvas_->Brush().SetStyle(platform::bsClear);
    }
    if (formatCanvas_ != canvas_) lastStyle_ = -1;
  }
  platform::TFont& font = canvas_->Font();
  // This needs no reset of lastStyle_, because PaintPiece sets the text colour for every piece.
  if (style_->SpecialCharactersColor() != platform::clNone) font.SetColor(style_->SpecialCharactersColor());
  // In a symbol face the mark's character code would show some other glyph.
  if (font.Charset() == kSymbolCharset || SameNoCase(font.Name(), "Symbol") || SameNoCase(font.Name(), "Wingdings")) {
    font.SetName("Arial");
    font.SetCharset(kDefaultCharset);
    lastStyle_ = -1;
  }
  const bool paraEnd = lastDI || data_.IsShownParaStart(D(i + 1)->ItemNo);
  char glyph = '\xB6';
  // A paragraph end keeps the first glyph in the current font unless alternative marks are on.
  // Symbol's \xBF serves for a line break with ordinary marks and for a paragraph end with
  // alternative ones; \xAF is the line break with alternative marks.
  if (!paraEnd || ZTAlternativeBreakMarks) {
    font.SetName("Symbol");
    font.SetCharset(kSymbolCharset);
    lastStyle_ = -1;
    glyph = (paraEnd || !ZTAlternativeBreakMarks) ? '\xBF' : '\xAF';
  }
  TSize size{};
  gi_->GetTextExtentPoint32_A(canvas_, &glyph, 1, size);
  // x is still in document coordinates, while y already has the offset taken off. The mark follows
  // the text in reading direction, so it stands left of the item in a right-to-left paragraph.
  const Integer x = paraBiDi == ztbdRightToLeft ? d->Left - size.cx : d->Left + d->Width;
  const Integer y = d->Top + d->Height - yOffs_ - size.cy;
  gi_->TextOut_A(canvas_, x - xOffs_, y, &glyph, 1);
  if (paraEnd && ZTVisibleSpecialCharacters.Contains(ztvcParagraphAttributes))
    PaintParaAttributeMarks(i, x - xOffs_, y, size.cx, size.cy);
}

void TZTFormattedPainter::PaintParaAttributeMarks(Integer i, Integer x, Integer y, Integer cx, Integer cy) {
  const TParaInfo* para = style_->ParaStyles()->Items(ParaNoOf(i));
  const bool rtl = data_.GetParaBiDiMode(ParaNoOf(i)) == ztbdRightToLeft;
  // The marks are sized from the height of the paragraph mark: a cy of 20 gives 8.
  const Integer d = cy * 2 / 5;
  const platform::TColor color = canvas_->Font().Color();
  canvas_->Pen().SetStyle(platform::psSolid);
  canvas_->Pen().SetWidth(1);
  canvas_->Pen().SetColor(color);
  canvas_->Brush().SetStyle(platform::bsSolid);
  canvas_->Brush().SetColor(color);
  Integer markY = y;
  bool marked = false;
  if (para->BiDiMode() != ztbdUnspecified) {
    const Integer x0 = rtl ? x - 2 : x + cx + 2;
    // The triangle points away from the paragraph mark, in the paragraph's reading direction.
    const Integer tip = rtl ? x0 - d / 2 : x0 + d / 2;
    gi_->Polygon(canvas_, {{x0, markY}, {x0, markY + d}, {tip, markY + d / 2}});
    // The square goes below the triangle with a gap of two pixels; without a triangle it starts at
    // y.
    markY += d + 2;
    marked = true;
  }
  const TZTParaOptions options = para->Options();
  // A paragraph that passes the heading test gets the outline digit below instead of the square.
  if (!para->IsHeading(9) && (options.Contains(ztpaoKeepLinesTogether) || options.Contains(ztpaoKeepWithNext) ||
                              options.Contains(ztpaoWidowOrphanControl))) {
    const Integer x0 = rtl ? x - 2 - d : x + cx + 2;
    gi_->Rectangle(canvas_, x0, markY, x0 + d, markY + d);
    marked = true;
  }
  canvas_->Brush().SetStyle(platform::bsClear);
  if (para->IsHeading(9)) {
    platform::TFont& font = canvas_->Font();
    font.SetName("Wingdings");
    font.SetCharset(kSymbolCharset);
    font.SetStyle({});
    const char digit = static_cast<char>(para->OutlineLevel() + 0x8B);
    TSize size{};
    gi_->GetTextExtentPoint32_A(canvas_, &digit, 1, size);
    // Only the triangle can have set marked for a heading, so the digit moves sideways by the
    // triangle's size and stays at y.
    const Integer shift = marked ? d : 0;
    const Integer dx = rtl ? x - size.cx - shift : x + cx + shift;
    gi_->TextOut_A(canvas_, dx, y, &digit, 1);
    // The canvas now holds the Wingdings font, so the next text run has to apply its style again.
    lastStyle_ = -1;
  }
}

}  // namespace zt
