// Notes of the words that soft line breaks cut (platform/metafile/word_cut_note.h), written
// into a recording beside the text on either side of the break. A reader of the recording gets
// the page's text one run at a time; the notes tell it the whole word of a piece, so that a web
// address on two lines (or two pages) can lead to the whole address from both.
#include <algorithm>

#include "foundation/text/item_text.h"
#include "layout/paint/paint_formatted.h"
#include "layout/selection.h"
#include "platform/gdi/gdi_dc.h"
#include "platform/graphics/canvas.h"
#include "platform/metafile/word_cut_note.h"
#include "platform/rtl/charset.h"

namespace zt {
namespace {

// A character that ends a word: a space of any width, a control character.
bool IsWordGap(char16_t c) {
  return c <= 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 ||
         c == 0x202F || c == 0x205F || c == 0x3000;
}

}  // namespace

std::optional<std::u16string> TZTFormattedPainter::DrawnText(Integer i) const {
  const Integer styleNo = data_.GetActualStyle(*data_.GetItem(D(i)->ItemNo));
  const TFontInfo* font = style_->TextStyles()->Items(styleNo);
  // A symbol face's codes are no letters.
  if (font->Charset() == platform::SYMBOL_CHARSET) return std::nullopt;
  return ItemTextToString(PieceText(i, styleNo), font->Unicode(), CharsetToCodePage(font->Charset()));
}

bool TZTFormattedPainter::PiecesJoin(Integer i) const {
  const TZTDrawLineInfo* d = D(i);
  const TZTDrawLineInfo* next = D(i + 1);
  if (next->ItemNo == d->ItemNo) return next->Offs == d->Offs + d->Length;
  // A line that starts with the next item leaves out the spaces it starts with.
  return next->ItemNo == d->ItemNo + 1 && next->Offs <= 1 && d->Offs + d->Length > data_.ItemLength(d->ItemNo);
}

bool TZTFormattedPainter::WordGoesOnAfter(Integer i) const {
  if (!IsLineWrappedAfterDrawItem(data_, i) || !data_.IsTextDrawItem(i) || !data_.IsTextDrawItem(i + 1) ||
      !PiecesJoin(i))
    return false;
  const std::optional<std::u16string> end = DrawnText(i), start = DrawnText(i + 1);
  return (!end || (!end->empty() && !IsWordGap(end->back()))) &&
         (!start || (!start->empty() && !IsWordGap(start->front())));
}

TZTFormattedPainter::TWordPart TZTFormattedPainter::WordPart(Integer i, bool forwards, bool across) const {
  TWordPart part;
  const Integer count = data_.DrawItems.Count();
  for (Integer j = i; j >= 0 && j < count; j += forwards ? 1 : -1) {
    if (!data_.IsTextDrawItem(j)) break;
    const std::optional<std::u16string> text = DrawnText(j);
    if (!text) {
      part.Whole = false;
      break;
    }
    const auto take = [&part](char16_t c) {
      if (IsWordGap(c)) return false;
      if (!platform::IsWordCutCharacter(c) || part.Chars.size() == platform::WordCutLongestPart) {
        part.Whole = false;
        return false;
      }
      part.Chars += static_cast<char>(c);
      return true;
    };
    const bool wholePiece = forwards ? std::all_of(text->begin(), text->end(), take)
                                     : std::all_of(text->rbegin(), text->rend(), take);
    if (!wholePiece || !across) break;
    // The word goes on into the next piece only where no space or line start parts them.
    const Integer first = forwards ? j : j - 1, second = forwards ? j + 1 : j;
    if (first < 0 || second >= count || IsDrawItemLineStart(data_, second) || !PiecesJoin(first)) break;
  }
  if (!forwards) std::reverse(part.Chars.begin(), part.Chars.end());
  return part;
}

void TZTFormattedPainter::NoteWordCut(Integer i, platform::TWordCutNote::TSide side) {
  const bool atEnd = side == platform::TWordCutNote::wcsEnd;
  const Integer beforeBreak = atEnd ? i : i - 1;
  if (beforeBreak < 0 || !WordGoesOnAfter(beforeBreak)) return;
  const TWordPart rest = WordPart(atEnd ? i + 1 : i - 1, atEnd, true);
  platform::TWordCutNote note;
  note.Side = side;
  note.Drawn = WordPart(i, !atEnd, false).Chars;
  note.Rest = rest.Chars;
  note.RestWhole = rest.Whole;
  platform::GdiComment(canvas_->Handle(), platform::WordCutComment(note));
}

}  // namespace zt
