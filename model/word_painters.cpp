/*
 * Draws the wavy line under misspelled words and keeps each item's list of word painters in step
 * with its text. Offsets are 1-based, and EndOffs is treated as the first position after the word.
 * Edits either shift a painter along with its word or remove it when the word itself may have
 * changed. An item without painters has no list at all, so the methods that remove painters also
 * drop a list they have emptied.
 */
#include "model/word_painters.h"

#include <algorithm>

#include "foundation/graphics/graphic_interface.h"
#include "foundation/styles/zt_style.h"
#include "model/zt_data.h"
#include "model/zt_item.h"
#include "platform/graphics/canvas.h"

namespace zt {

namespace {

constexpr std::size_t kMaxZigZagPoints = 1024;

bool IsApostrophe(char16_t ch) { return ch == u'\'' || ch == u'\u2019'; }

bool IsMisspellPainter(const TZTWordPainter* p) { return dynamic_cast<const TZTWordMisspellPainter*>(p) != nullptr; }

}  // namespace

std::vector<platform::TPoint> MisspellingZigZag(const platform::TRect& r) {
  std::vector<platform::TPoint> points;
  bool up = true;
  // Points are 2 pixels apart and alternate between bottom - 2 and bottom, up to the limit. For
  // left 10, right 15 and bottom 20 they are (10,18), (12,20) and (14,18), and the last is then
  // moved to x 15.
  for (Integer x = r.left; x < r.right && points.size() < kMaxZigZagPoints; x += 2) {
    points.push_back({x, up ? r.bottom - 2 : r.bottom});
    up = !up;
  }
  // A rectangle up to 2 pixels wide yields at most one point, which makes no line, so the result
  // is empty and Draw leaves the pen alone.
  if (points.size() < 2) return {};
  points.back().x = r.right;
  return points;
}

void TZTWordMisspellPainter::Draw(platform::TCanvas* Canvas, TZTDrawLineInfo*, platform::TPersistent* ZTData,
                                  const platform::TRect& r, Integer) {
  auto* data = dynamic_cast<TCustomZTData*>(ZTData);
  TZTStyle* style = data ? data->GetZTStyle() : nullptr;
  if (!Canvas || !style || !style->GraphicInterface()) return;
  const std::vector<platform::TPoint> points = MisspellingZigZag(r);
  if (points.empty()) return;
  platform::TPen& pen = Canvas->Pen();
  // The canvas pen is shared with other drawing, so its color, width and style are saved here and
  // put back after the line.
  const platform::TColor color = pen.Color();
  const Integer width = pen.Width();
  const platform::TPenStyle penStyle = pen.Style();
  pen.SetColor(style->LiveSpellingColor());
  pen.SetWidth(1);
  pen.SetStyle(platform::psSolid);
  style->GraphicInterface()->Polyline(Canvas, points.data(), static_cast<Integer>(points.size()));
  pen.SetColor(color);
  pen.SetWidth(width);
  pen.SetStyle(penStyle);
}

// ---- The item's painter list.

void TCustomZTItemInfo::AddMisspelling(Integer StartOffs, Integer Length) {
  if (!WordPaintList) WordPaintList = std::make_unique<TZTWordPainterList>();
  WordPaintList->Add(new TZTWordMisspellPainter(StartOffs, Length));
}

void TCustomZTItemInfo::ClearLiveSpellingResult() {
  ItemState.Exclude(ztisSpellChecked);
  if (!WordPaintList) return;
  // Walking backwards keeps the indexes still to be visited valid after a Delete; the other loops
  // that delete do the same.
  for (Integer i = WordPaintList->Count() - 1; i >= 0; --i)
    if (IsMisspellPainter(WordPaintList->GetItems(i))) WordPaintList->Delete(i);
  if (WordPaintList->Count() == 0) WordPaintList.reset();
}

void TCustomZTItemInfo::ClearWordPainters(Integer Index) {
  ItemState.Exclude(ztisSpellChecked);
  if (!WordPaintList) return;
  if (Index <= 1) {
    WordPaintList.reset();
    return;
  }
  for (Integer i = WordPaintList->Count() - 1; i >= 0; --i)
    if (WordPaintList->GetItems(i)->EndOffs() > Index) WordPaintList->Delete(i);
  if (WordPaintList->Count() == 0) WordPaintList.reset();
}

bool TCustomZTItemInfo::AdjustWordPaintersOnInsert(Integer Index, std::u16string_view Text, char16_t ch,
                                                   TCustomZTData* ZTData) {
  const bool delimiter = ZTData && ZTData->IsDelimiterW(ch);
  bool afterApostrophe = false;
  if (!delimiter && Index >= 2 && static_cast<Integer>(Text.size()) >= Index - 1)
    afterApostrophe = IsApostrophe(Text[static_cast<std::size_t>(Index - 2)]);
  // The extension sets how far past its end a word still reacts. For a word at 3 with EndOffs 7, a
  // delimiter typed at 7 leaves it alone, a letter at 7 removes it, and a letter at 8 removes it
  // only when an apostrophe stands at 7.
  const Integer extension = afterApostrophe ? 2 : (delimiter ? 0 : 1);
  bool result = delimiter;
  if (!WordPaintList) return result;
  for (Integer i = WordPaintList->Count() - 1; i >= 0; --i) {
    TZTWordPainter* p = WordPaintList->GetItems(i);
    if (Index >= p->EndOffs() + extension) continue;
    // A letter typed directly before a word joins it and removes the painter, while a delimiter
    // there only shifts it: at Index 3, a word starting at 3 moves to 4.
    if (p->StartOffs < Index + (delimiter ? 0 : 1)) {
      WordPaintList->Delete(i);
      result = true;
    } else {
      ++p->StartOffs;
    }
  }
  if (WordPaintList->Count() == 0) WordPaintList.reset();
  return result;
}

bool TCustomZTItemInfo::AdjustWordPaintersOnDelete(Integer Index, Integer Count) {
  if (!WordPaintList || Count <= 0) return false;
  const Integer deletedEnd = Index + Count;  // first character after the deleted range
  bool result = false;
  for (Integer i = WordPaintList->Count() - 1; i >= 0; --i) {
    TZTWordPainter* p = WordPaintList->GetItems(i);
    // A word whose EndOffs equals Index goes on to removal, because the deletion may join it to
    // the text that follows.
    if (p->EndOffs() < Index) continue;  // before the range, not touching it
    if (p->StartOffs > deletedEnd) {     // after the range, the character before it kept
      p->StartOffs -= Count;
      continue;
    }
    result = true;
    if (p->StartOffs >= Index && p->StartOffs < deletedEnd && p->EndOffs() > deletedEnd) {
      // The deletion took the word's start: what is left of it starts at the deletion point.
      p->Length = p->EndOffs() - deletedEnd;
      p->StartOffs = Index;
    } else {
      // Reached by words wholly inside the range, cut in their middle or tail, or touching either
      // edge of it.
      WordPaintList->Delete(i);
    }
  }
  if (WordPaintList->Count() == 0) WordPaintList.reset();
  return result;
}

bool TCustomZTItemInfo::GetMisspelling(Integer Offs, Integer& MisOffs, Integer& MisLength) const {
  if (!WordPaintList) return false;
  for (Integer i = WordPaintList->Count() - 1; i >= 0; --i) {
    const TZTWordPainter* p = WordPaintList->GetItems(i);
    // The end is inclusive here, so a position just after the last letter still finds the word;
    // IsMisspelled excludes it. For a word at 3 with length 4, offset 7 matches only here.
    if (IsMisspellPainter(p) && p->StartOffs <= Offs && Offs <= p->EndOffs()) {
      MisOffs = p->StartOffs;
      MisLength = p->Length;
      return true;
    }
  }
  return false;
}

bool TCustomZTItemInfo::IsMisspelled(Integer Index) const {
  if (!WordPaintList) return false;
  for (Integer i = 0; i < WordPaintList->Count(); ++i) {
    const TZTWordPainter* p = WordPaintList->GetItems(i);
    if (IsMisspellPainter(p) && p->StartOffs <= Index && Index < p->EndOffs()) return true;
  }
  return false;
}

bool TCustomZTItemInfo::ValidateMisspelledWord(std::u16string_view AItemText, std::u16string_view AWord) {
  if (!WordPaintList) return false;
  bool result = false;
  for (Integer i = WordPaintList->Count() - 1; i >= 0; --i) {
    const TZTWordPainter* p = WordPaintList->GetItems(i);
    if (!IsMisspellPainter(p) || p->StartOffs < 1 || p->Length < 0) continue;
    const auto start = static_cast<std::size_t>(p->StartOffs - 1);
    const auto length = static_cast<std::size_t>(p->Length);
    // The range test comes first, so substr is never called with a start beyond the text. The
    // comparison is exact, including case, and every matching painter is removed, not just one.
    if (start + length > AItemText.size() || AItemText.substr(start, length) != AWord) continue;
    WordPaintList->Delete(i);
    result = true;
  }
  if (WordPaintList->Count() == 0) WordPaintList.reset();
  return result;
}

}  // namespace zt
