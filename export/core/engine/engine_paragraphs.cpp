// Flowing paragraphs: word-wrapped at the current vertical offset of the page or band, with
// continuation pieces for what does not fit, and the base rendering of paragraph and text-box
// items line by line.
#include <algorithm>
#include <cmath>

#include "export/core/engine/document_engine.h"
#include "export/core/support/doc_utils.h"
#include "export/core/support/font_services.h"
#include "export/core/support/right_to_left.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

// The text of the last `count` lines, which are removed.
UnicodeString TakeLastLines(TWideStrings& Lines, Integer count) {
  count = std::min(count, Lines.Count());
  UnicodeString text;
  for (Integer i = Lines.Count() - count; i < Lines.Count(); ++i) text += Lines.Get(i);
  for (Integer i = 0; i < count; ++i) Lines.Delete(Lines.Count() - 1);
  return text;
}

UnicodeString TrimSpaces(const UnicodeString& Text) {
  std::size_t first = 0, last = Text.size();
  while (first < last && Text[first] <= u' ') ++first;
  while (last > first && Text[last - 1] <= u' ') --last;
  return Text.substr(first, last - first);
}

// Moves X within `available` pixels by the alignment (the width measured from `measured`), or
// pads the text to fill them when justified (not the last line).
UnicodeString AlignLine(UnicodeString text, const UnicodeString& measured, ToxHAlignment alignment, bool lastLine,
                        double available, platform::TFont& font, double& X) {
  switch (alignment) {
    case haRight: X += available - GetTextExtent(measured, font).cx; break;
    case haCenter: X += (available - GetTextExtent(measured, font).cx) / 2; break;
    case haJustify:
      if (!lastLine) text = JustifyText(text, font, available);
      break;
    default: break;
  }
  return text;
}

// Where line i of a paragraph at X of Width starts, and the room it has: the first line is
// indented further.
double LineStart(const ToxTextFormatting& s, double X, double Width, Integer i, double& available) {
  available = i == 0 ? Width - s.FirstLineIndent() : Width;
  return X + s.LeftIndent() + (i == 0 ? s.FirstLineIndent() : 0);
}

}  // namespace

std::shared_ptr<ToxParagraphItem> ToxCustomDocumentEngine::NewParagraphPiece(double Y) {
  auto piece = std::make_shared<ToxParagraphItem>();
  piece->X = bandRect_.Left;
  piece->Y = Y;
  piece->Settings.Assign(textFormatting_);
  piece->Font.Assign(font_);
  piece->Brush.Assign(brush_);
  piece->TextEffects.Assign(textEffects_);
  piece->BiDiMode = biDiMode_;
  piece->Width = bandRect_.Right - piece->X - piece->Settings.RightIndent() - piece->Settings.LeftIndent();
  piece->Height = bandRect_.Bottom - Y;
  return piece;
}

void ToxCustomDocumentEngine::BeginPara() {
  if (!isDocumentStarted_) return;
  if (paragraphItem_) EndPara();
  // A band without height would send the paragraph from page to page for ever.
  if (bandRect_.Bottom <= bandRect_.Top) return;
  currentOffsetY_ += textFormatting_.BeforeSpace() * textFormatting_.NativeFactor();
  double Y = bandRect_.Top + currentOffsetY_;
  while (!IsInBandRect(bandRect_.Left, Y) && isDocumentStarted_) {
    const double oldBottom = bandRect_.Bottom;
    NewPage();
    // What did not fit continues at the top of the next page.
    Y = std::abs(Y - oldBottom) + bandRect_.Top + currentOffsetY_;
  }
  if (!isDocumentStarted_) return;
  paragraphItem_ = NewParagraphPiece(Y);
  paraItems_.clear();
}

double ToxCustomDocumentEngine::WrapIntoPiece(ToxParagraphItem& Piece, const UnicodeString& Text) {
  const double firstWidth = Piece.Width - Piece.Settings.FirstLineIndent();
  WordWrapWide(Text, Piece.Lines, Piece.Width, firstWidth, false, Piece.Font);
  return Piece.Height - LineHeight(Piece.Font) * Piece.Lines.Count() * Piece.Settings.LineSpacing;
}

double ToxCustomDocumentEngine::TextOut(const UnicodeString& Text) {
  if (!paragraphItem_ || !Accepts(ckText, irText)) return 0;
  ToxParagraphItem* target = paraItems_.empty() ? paragraphItem_.get() : paraItems_.back().get();
  double remaining = WrapIntoPiece(*target, ReplaceTextVariables(Text, false));
  const double step = LineHeight(target->Font) * target->Settings.LineSpacing;
  // A band lower than one line cannot take the overflow on any page: the lines stay where
  // they are instead of moving on for ever.
  const bool canContinue = step > 0 && bandRect_.Bottom - bandRect_.Top >= step;
  while (remaining <= 0 && canContinue) {
    const auto overflow = static_cast<Integer>(std::ceil(std::abs(remaining) / step));
    if (bandType_ == btFooter) {
      // A footer has no next page to continue on: the overflowing lines are cut off.
      TakeLastLines(target->Lines, overflow);
      remaining = -1;
      break;
    }
    // A continuation piece gives up one line more, so the next piece starts on a full line.
    const UnicodeString moved = TakeLastLines(target->Lines, target == paragraphItem_.get() ? overflow : overflow + 1);
    paraItems_.push_back(NewParagraphPiece(bandRect_.Top));
    target = paraItems_.back().get();
    remaining = WrapIntoPiece(*target, moved);
  }
  return remaining / nativeConversionFactor_;
}

double ToxCustomDocumentEngine::CloseParagraphPiece(ToxParagraphItem& Piece) {
  Piece.Height = LineHeight(Piece.Font) * Piece.Lines.Count() * Piece.Settings.LineSpacing;
  return Piece.Height;
}

std::vector<std::shared_ptr<ToxParagraphItem>> ToxCustomDocumentEngine::CloseParagraph() {
  currentOffsetY_ += CloseParagraphPiece(*paragraphItem_);
  std::vector<std::shared_ptr<ToxParagraphItem>> pieces;
  pieces.swap(paraItems_);
  if (!autoPaginate_) pieces.clear();
  return pieces;
}

void ToxCustomDocumentEngine::EndPara() {
  if (!paragraphItem_) return;
  auto pieces = CloseParagraph();
  AddDocumentItem(std::move(paragraphItem_));
  paragraphItem_.reset();
  for (auto& piece : pieces) {
    NewPage();
    if (!isDocumentStarted_) return;
    currentOffsetY_ += CloseParagraphPiece(*piece);
    AddDocumentItem(std::move(piece));
  }
}

void ToxCustomDocumentEngine::FlushParagraph() {
  if (!paragraphItem_) return;
  auto pieces = CloseParagraph();
  AddParagraphLines(*paragraphItem_);
  paragraphItem_.reset();
  // The overflow continues on the next pages as it does with EndPara.
  for (auto& piece : pieces) {
    NewPage();
    if (!isDocumentStarted_) return;
    currentOffsetY_ += CloseParagraphPiece(*piece);
    AddParagraphLines(*piece);
  }
}

void ToxCustomDocumentEngine::AddParagraphLines(const ToxParagraphItem& Paragraph) {
  const ToxTextFormatting& s = Paragraph.Settings;
  const Integer count = Paragraph.Lines.Count();
  for (Integer i = 0; i < count; ++i) {
    auto item = std::make_shared<ToxTextItem>();
    item->Font.Assign(Paragraph.Font);
    item->Brush.Assign(Paragraph.Brush);
    item->TextEffects.Assign(Paragraph.TextEffects);
    item->BiDiMode = Paragraph.BiDiMode;
    const UnicodeString line = Paragraph.Lines.Get(i);
    double available = 0;
    double X = LineStart(s, Paragraph.X, Paragraph.Width, i, available);
    const UnicodeString text = AlignLine(TrimSpaces(line), line, s.Alignment, i == count - 1, available, item->Font, X);
    item->X = X;
    item->Y = Paragraph.Y + i * GetTextExtent(line, item->Font).cy * s.LineSpacing;
    item->Lines.Add(text);
    AddTextItem(std::move(item));
  }
}

void ToxCustomDocumentEngine::RenderParagraphItem(ToxParagraphItem& Item) {
  ToxTextItem line;
  line.Font.Assign(Item.Font);
  line.Brush.Assign(Item.Brush);
  line.TextEffects.Assign(Item.TextEffects);
  line.BiDiMode = Item.BiDiMode;
  const ToxTextFormatting& s = Item.Settings;
  const double lineHeight = LineHeight(line.Font);
  const Integer count = Item.Lines.Count();
  for (Integer i = 0; i < count; ++i) {
    const UnicodeString text = Item.Lines.Get(i);
    double available = 0;
    double X = LineStart(s, Item.X, Item.Width, i, available);
    line.Lines.Clear();
    line.Lines.Add(AlignLine(text, text, s.Alignment, i == count - 1, available, line.Font, X));
    line.X = X;
    line.Y = i * lineHeight * s.LineSpacing + Item.Y;
    RenderTextItem(line);
  }
}

void ToxCustomDocumentEngine::RenderTextBoxItem(ToxTextBoxItem& Item) {
  const double X = Item.X, Y = Item.Y, W = Item.BoxWidth, H = Item.BoxHeight;
  // Copies: a band's box is rendered on every page and must keep its own pen and brush.
  platform::TPen pen;
  pen.Assign(Item.Pen);
  if (Item.Frame.IsLeft) RenderLine(pen, X, Y, X, Y + H);
  if (Item.Frame.IsTop) RenderLine(pen, X, Y, X + W, Y);
  if (Item.Frame.IsRight) RenderLine(pen, X + W, Y, X + W, Y + H);
  if (Item.Frame.IsBottom) RenderLine(pen, X, Y + H, X + W, Y + H);
  pen.SetStyle(platform::psClear);
  platform::TBrush brush;
  brush.Assign(Item.Brush);
  RenderRectangle(pen, &brush, X, Y, X + W, Y + H);
  // The background is painted: the lines go on without one.
  ToxTextItem text;
  text.X = X;
  text.Y = Y;
  text.Lines = Item.Lines;
  text.Font.Assign(Item.Font);
  text.Brush.Assign(Item.Brush);
  text.Brush.SetStyle(platform::bsClear);
  text.TextEffects.Assign(Item.TextEffects);
  text.RotationAngle = Item.RotationAngle;
  text.Alignment = Item.Alignment;
  text.BiDiMode = Item.BiDiMode;
  LayoutTextLines(text, Item.HAlign, Item.Frame.PixelInternalMargin(), H, W, Item.VAlign);
}

void ToxCustomDocumentEngine::LayoutTextLines(ToxTextItem& Item, ToxHAlignment HAlign, const ToxRect& Margins,
                                              double Height, double Width, ToxVAlignment VAlign) {
  ToxTextItem line;
  line.Font.Assign(Item.Font);
  line.Brush.Assign(Item.Brush);
  line.TextEffects.Assign(Item.TextEffects);
  line.RotationAngle = Item.RotationAngle;
  line.Alignment = Item.Alignment;
  line.BiDiMode = Item.BiDiMode;
  const double lineHeight = LineHeight(line.Font);
  const double available = Height - Margins.Top - Margins.Bottom;
  if (lineHeight <= 0) return;
  const Integer count = Item.Lines.Count();
  const auto visible =
      static_cast<Integer>(std::clamp<double>(platform::Round(available / lineHeight), 0, static_cast<double>(count)));
  double Y = Item.Y + Margins.Top;
  if (VAlign == vaCenter)
    Y = Item.Y + (available - visible * lineHeight) / 2;
  else if (VAlign == vaBottom)
    Y = Item.Y + available - visible * lineHeight;
  const double room = Width - Margins.Left - Margins.Right;
  for (Integer i = 0; i < visible; ++i) {
    const UnicodeString source = Item.Lines.Get(i);
    double X = Item.X + Margins.Left;
    const UnicodeString text = AlignLine(source, source, HAlign, i == count - 1, room, line.Font, X);
    line.X = X;
    line.Y = Y;
    line.Lines.Clear();
    line.Lines.Add(text);
    RenderTextItem(line);
    Y += GetTextExtent(text, line.Font).cy;
  }
}

UnicodeString ToxCustomDocumentEngine::ReorderRightToLeft(const UnicodeString& Text) {
  return ReorderRightToLeftText(Text);
}

}  // namespace ox
