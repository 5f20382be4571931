// The linear view of a viewer's document.
#include "viewer/linear_positions.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

#include "foundation/text/item_text.h"
#include "layout/selection.h"
#include "model/zt_item.h"
#include "viewer/viewer.h"

namespace zt {

namespace {

// Only the text extractor tells a tab from the other non-text items; for measuring, each of them
// is one character.
constexpr Integer ztsnTabItem = -12;

bool StartsLine(TCustomZTData& doc, Integer i) { return doc.IsFromNewLine(i); }

// The nested documents of an item (the ones edited in place when a cell is being edited).
template <class F>
bool ForEachSubDocument(TCustomZTItemInfo* item, F f) {
  // The callback returns true to stop the walk, and that true becomes the result. The state
  // carries the place from one GetSubZTData call to the next, so it has to live as long as the
  // loop.
  std::unique_ptr<TZTStoreSubZTData> state;
  for (platform::TPersistent* p = item->GetSubZTData(state, ztdFirst); p; p = item->GetSubZTData(state, ztdNext)) {
    auto* sub = dynamic_cast<TCustomZTData*>(p);
    if (sub && f(*sub->GetZTData())) return true;
  }
  return false;
}

bool HasSubDocuments(TCustomZTItemInfo* item) {
  std::unique_ptr<TZTStoreSubZTData> state;
  return item->GetSubZTData(state, ztdFirst) != nullptr;
}

// The item text as UTF-16.
std::u16string TextOf(TCustomZTData& doc, Integer itemNo) {
  TCustomZTItemInfo* item = doc.GetItem(itemNo);
  return ItemTextToString(item->ItemText, item->ItemOptions.IsUnicode(), doc.GetItemCodePage(itemNo));
}

// Characters (UTF-16) before item offset offs of a text item.
Integer OffsetToChars(TCustomZTData& doc, Integer itemNo, Integer offs) {
  TCustomZTItemInfo* item = doc.GetItem(itemNo);
  if (item->ItemOptions.IsUnicode()) return offs - 1;
  // Item offsets start at 1, so offs - 1 bytes lie before the offset. They are converted and the
  // UTF-16 units counted: with two double-byte characters in front, offset 5 gives 4 bytes and 2
  // characters. Offset 0 is treated as an empty prefix.
  const std::string prefix = item->ItemText.substr(0, static_cast<std::size_t>(std::max<Integer>(offs - 1, 0)));
  return static_cast<Integer>(AnsiToRawUnicode(doc.GetItemCodePage(itemNo), prefix).size() / 2);
}

// Adds to pos the distance from the start of cur to the wanted place. In the target document that
// is the earlier items plus the offset in the item; elsewhere it descends into nested documents.
// On false pos has moved over the whole of cur and means nothing, which is why the nested call
// below counts in its own subPos.
bool FindInDoc(TCustomZTData& cur, TCustomZTData* target, Integer itemNo, Integer offs, Integer& pos) {
  if (&cur == target) {
    for (Integer i = 0; i < itemNo; ++i) pos += MeasureLinearItem(cur, i);
    pos += LinearOffsetInItem(cur, itemNo, offs);
    return true;
  }
  for (Integer i = 0; i < cur.ItemCount(); ++i) {
    TCustomZTItemInfo* item = cur.GetItem(i);
    if (!HasSubDocuments(item)) {
      pos += MeasureLinearItem(cur, i);
      continue;
    }
    if (StartsLine(cur, i)) pos += ZTLinearBreakLength;
    const bool found = ForEachSubDocument(item, [&](TCustomZTData& sub) {
      pos += ZTLinearBreakLength;
      Integer subPos = 0;
      if (FindInDoc(sub, target, itemNo, offs, subPos)) {
        pos += subPos - ZTLinearBreakLength;  // the sub-document's first item counts no break
        return true;
      }
      // Measuring a document counts a break for its first item when that item starts a line. The
      // break before the nested document is added separately above, so one is taken off here.
      // Cells "ab" and "c" then add 1 + 3 - 1 = 3 and 1 + 2 - 1 = 2.
      pos += MeasureLinearDocument(sub) - ZTLinearBreakLength;
      return false;
    });
    if (found) return true;
    pos += ZTLinearBreakLength;
  }
  return false;
}

// Walks the items while pos counts down to the characters left, so in the item that matches, pos
// is the distance into it. The document's leading break is not part of these positions, unlike
// those of FindInDoc.
bool FindPos(TCustomZTData& doc, Integer& pos, TCustomZTData*& outDoc, Integer& itemNo, Integer& offs) {
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    TCustomZTItemInfo* item = doc.GetItem(i);
    if (HasSubDocuments(item)) {
      if (i > 0 && StartsLine(doc, i)) {
        pos -= ZTLinearBreakLength;
        // Exactly on the far side of the break: the place is before the whole item, not inside its
        // first nested document.
        if (pos == 0) {
          outDoc = &doc;
          itemNo = i;
          offs = 0;
          return true;
        }
      }
      const bool found = ForEachSubDocument(item, [&](TCustomZTData& sub) {
        pos -= ZTLinearBreakLength;
        return FindPos(sub, pos, outDoc, itemNo, offs);
      });
      if (found) return true;
      // One character left after the last nested document is the closing break, so the place is
      // behind the item. For a table that opens the document with cells "ab" and "c", position 6
      // goes 6-1=5, past "ab" 3, 3-1=2, past "c" 1, and ends here; position 4 lands before "c"
      // instead.
      if (pos == ZTLinearBreakLength) {
        outDoc = &doc;
        itemNo = i;
        offs = 1;
        return true;
      }
      pos -= ZTLinearBreakLength;
      continue;
    }
    Integer l = MeasureLinearItem(doc, i);
    if (i == 0 && StartsLine(doc, i)) l -= ZTLinearBreakLength;
    // The comparison includes equality, so a boundary belongs to the earlier item. With "ab" and
    // "cd" on separate lines, position 2 is the end of "ab" (offset 3); position 3 leaves 1, the
    // break takes it to 0, and the answer is offset 1 of "cd".
    if (l >= pos) {
      if (i > 0 && StartsLine(doc, i)) pos -= ZTLinearBreakLength;
      outDoc = &doc;
      itemNo = i;
      offs = item->StyleNo < 0 ? pos : CharsToItemOffset(doc, i, pos) + 1;
      // The clamp also covers a pos below 0, which arises when position 0 is asked of a document
      // that opens with a table: the break before the first cell takes it to -1 and the start of
      // that cell is answered.
      offs = std::clamp(offs, doc.GetOffsBeforeItem(i), doc.GetOffsAfterItem(i));
      return true;
    }
    pos -= l;
  }
  return false;
}

// Appends the linear text of doc while collecting; the counter r runs down to the range ends.
class TLinearExtractor {
 public:
  // The counter first holds the characters to skip and later the characters to take. Start 2 and
  // length 3 on "abcdef" skip "ab", collect "cde" and stop at "f".
  TLinearExtractor(Integer start, Integer length) : r_(start), length_(length) {}
  // False when the range is complete.
  bool Walk(TCustomZTData& doc) {
    // Breaks are produced only for items after the first, so the range uses the same positions as
    // FindPos, without the leading break.
    for (Integer i = 0; i < doc.ItemCount(); ++i) {
      TCustomZTItemInfo* item = doc.GetItem(i);
      if (i > 0 && StartsLine(doc, i) && !Break()) return false;
      if (HasSubDocuments(item)) {
        // The callback's true means that the range is complete, which ends the walk over the
        // nested documents and then the whole walk. Otherwise the closing break of the item
        // follows.
        const bool stopped = ForEachSubDocument(item, [&](TCustomZTData& sub) { return !Break() || !Walk(sub); });
        if (stopped || !Break()) return false;
      } else if (item->StyleNo >= 0) {
        const std::u16string t = TextOf(doc, i);
        for (std::size_t k = 0; k < t.size(); ++k)
          if (!Char(t[k])) return false;
      } else if (!Char(item->StyleNo == ztsnTabItem ? u'\t' : ZTLinearPlaceholder)) {
        return false;
      }
    }
    return true;
  }
  std::u16string Result() const { return text_; }

 private:
  // Before every produced character: the range starts or ends when the counter reached 0.
  bool Reached() {
    if (r_ > 0) return true;
    if (collecting_) return false;
    collecting_ = true;
    // A length below 1 becomes a count that is not expected to run out, so the text is taken up to
    // its end.
    r_ = length_ < 1 ? INT_MAX : length_;
    return true;
  }
  bool Char(char16_t c) {
    if (!Reached()) return false;
    --r_;
    if (collecting_) text_ += c;
    return true;
  }
  bool Break() {
    if (!Reached()) return false;
    r_ -= ZTLinearBreakLength;
    if (collecting_) text_ += ZTLinearBreakLength == 1 ? u"\r" : u"\r\n";
    return true;
  }
  Integer r_, length_;
  bool collecting_ = false;
  std::u16string text_;
};

}  // namespace

Integer MeasureLinearItem(TCustomZTData& doc, Integer itemNo) {
  Integer n = StartsLine(doc, itemNo) ? ZTLinearBreakLength : 0;
  TCustomZTItemInfo* item = doc.GetItem(itemNo);
  if (item->StyleNo >= 0) return n + static_cast<Integer>(TextOf(doc, itemNo).size());
  if (!HasSubDocuments(item)) return n + 1;
  // Each nested document brings its first item's break, which stands for the break before that
  // document. An item that starts a line and holds "ab" and "c" measures 1 + 3 + 2 + 1 = 7.
  ForEachSubDocument(item, [&](TCustomZTData& sub) {
    n += MeasureLinearDocument(sub);
    return false;
  });
  return n + ZTLinearBreakLength;
}

Integer MeasureLinearDocument(TCustomZTData& doc) {
  Integer n = 0;
  for (Integer i = 0; i < doc.ItemCount(); ++i) n += MeasureLinearItem(doc, i);
  return n;
}

Integer CharsToItemOffset(TCustomZTData& doc, Integer itemNo, Integer count) {
  TCustomZTItemInfo* item = doc.GetItem(itemNo);
  if (item->StyleNo < 0 || item->ItemOptions.IsUnicode()) return count;
  // The longest byte prefix that converts to at most count characters (a binary search: the
  // character count of a prefix grows with its length; a cut lead byte counts as a character,
  // so the longest prefix ends on a character boundary).
  Integer lo = 0, hi = static_cast<Integer>(item->ItemText.size());
  while (lo < hi) {
    // Rounding up makes mid greater than lo, so lo = mid always advances and the loop ends. For
    // two double-byte characters and count 1: mid 2 gives 1 character, lo becomes 2; mid 3 gives
    // 2, hi becomes 2; the answer is 2 bytes.
    const Integer mid = (lo + hi + 1) / 2;
    if (OffsetToChars(doc, itemNo, mid + 1) <= count)
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

Integer LinearOffsetInItem(TCustomZTData& doc, Integer itemNo, Integer offs) {
  TCustomZTItemInfo* item = doc.GetItem(itemNo);
  const Integer brk = StartsLine(doc, itemNo) ? ZTLinearBreakLength : 0;
  if (item->StyleNo >= 0) return brk + OffsetToChars(doc, itemNo, offs);
  // A non-text item has no places inside it: a positive offset is behind the item with all its
  // nested text, and any other is just after its break.
  return offs > 0 ? MeasureLinearItem(doc, itemNo) : brk;
}

Integer LinearPositionInDocument(TCustomZTData& doc, Integer itemNo, Integer offs) {
  Integer pos = 0;
  for (Integer i = 0; i < itemNo; ++i) pos += MeasureLinearItem(doc, i);
  return pos + LinearOffsetInItem(doc, itemNo, offs);
}

bool LinearPositionToItemInDocument(TCustomZTData& doc, Integer pos, Integer& itemNo, Integer& offs) {
  for (Integer i = 0; i < doc.ItemCount(); ++i) {
    const Integer length = MeasureLinearItem(doc, i);
    // A position equal to the length stays in this item, as its end.
    if (pos > length) {
      pos -= length;
      continue;
    }
    const Integer brk = StartsLine(doc, i) ? ZTLinearBreakLength : 0;
    // A position on the break itself counts as the start of the item.
    const Integer in = std::max<Integer>(pos - brk, 0);
    itemNo = i;
    if (doc.GetItem(i)->StyleNo >= 0)
      offs = CharsToItemOffset(doc, i, in) + 1;
    else
      offs = in > 0 ? doc.GetOffsAfterItem(i) : doc.GetOffsBeforeItem(i);
    offs = std::clamp(offs, doc.GetOffsBeforeItem(i), doc.GetOffsAfterItem(i));
    return true;
  }
  return false;
}

bool ItemToLinear(TCustomZentrova& viewer, TCustomZTData* doc, Integer itemNo, Integer offs, Integer& pos) {
  pos = 0;
  return FindInDoc(*viewer.ZTData, doc, itemNo, offs, pos);
}

bool LinearToItem(TCustomZentrova& viewer, Integer pos, TCustomZTData*& doc, Integer& itemNo, Integer& offs) {
  doc = nullptr;
  return FindPos(*viewer.ZTData, pos, doc, itemNo, offs);
}

void ReadLinearSelection(TCustomZentrova& viewer, Integer& selStart, Integer& selLength) {
  selStart = selLength = 0;
  // The selection belongs to the innermost chosen document, so the chain of chosen documents is
  // followed to its end first.
  TCustomZTData* doc = viewer.ZTData;
  while (TCustomZTData* chosen = doc->GetChosenZTData()) doc = chosen->GetZTData();
  auto* fdoc = dynamic_cast<TCustomZTFormattedData*>(doc);
  if (!fdoc) return;
  Integer s = -1, so = 0, e = -1, eo = 0;
  GetSelectionBounds(*fdoc, s, so, e, eo, false);
  if (s < 0) return;
  Integer startPos = 0, endPos = 0;
  ItemToLinear(viewer, doc, s, so, startPos);
  ItemToLinear(viewer, doc, e, eo, endPos);
  // ItemToLinear counts the root's leading break, which the edit messages and LinearToItem do not.
  // With "b" selected in "ab" the ends are 2 and 3, so the start is 1 and the length 1; the
  // difference needs no correction.
  selStart = startPos - ZTLinearBreakLength;
  selLength = endPos - startPos;
}

void WriteLinearSelection(TCustomZentrova& viewer, Integer selStart, Integer selLength) {
  TCustomZTData *d1 = nullptr, *d2 = nullptr;
  Integer i1 = -1, o1 = 0, i2 = -1, o2 = 0;
  if (!LinearToItem(viewer, selStart, d1, i1, o1) || !LinearToItem(viewer, selStart + selLength, d2, i2, o2) ||
      d1 != d2)
    return;
  // The bounds go to the document that Edit returns, which need not be the object the search
  // found.
  auto* target = dynamic_cast<TCustomZTFormattedData*>(d1->Edit());
  if (!target) return;
  SetSelectionBounds(*target, i1, o1, i2, o2);
  target->Invalidate();
}

std::u16string ExtractLinearText(TCustomZentrova& viewer, Integer rangeStart, Integer rangeLength) {
  if (rangeLength == 0) return u"";
  TLinearExtractor x(rangeStart, rangeLength);
  x.Walk(*viewer.ZTData);
  return x.Result();
}

bool HandleLinearMessage(TCustomZentrova& viewer, platform::TMessage& message) {
  switch (message.Msg) {
    case platform::EM_GETSEL: {
      Integer selStart = 0, selLength = 0;
      ReadLinearSelection(viewer, selStart, selLength);
      // The length is negative when the selection's second bound lies before its first, so the
      // ends are put in order here.
      const Integer start = std::min(selStart, selStart + selLength);
      const Integer end = std::max(selStart, selStart + selLength);
      if (message.WParam) *reinterpret_cast<std::int32_t*>(message.WParam) = start;
      if (message.LParam) *reinterpret_cast<std::int32_t*>(message.LParam) = end;
      message.Result = (start > 0xFFFF || end > 0xFFFF) ? -1 : ((end << 16) | start);
      return true;
    }
    case platform::EM_SETSEL: {
      const auto start = static_cast<Integer>(message.WParam), end = static_cast<Integer>(message.LParam);
      // Start -1 removes the selection, 0 with end -1 selects everything, and other pairs are
      // linear positions.
      if (start == -1)
        viewer.ZTData->Deselect(nullptr, true);
      else if (start == 0 && end == -1)
        viewer.ZTData->SelectAll();
      else
        WriteLinearSelection(viewer, start, end - start);
      viewer.Invalidate();
      return true;
    }
    case platform::EM_GETTEXTRANGE: {
      message.Result = 0;
      auto* range = reinterpret_cast<TZTTextRange*>(message.LParam);
      if (!range || !range->lpstrText) return true;
      // Without a BufferSize the range itself gives the room: cpMin 3 and cpMax 8 make 6, five
      // characters and the null. An open-ended range then has no known room and copies nothing.
      const Integer capacity =
          range->BufferSize > 0 ? range->BufferSize : (range->cpMax >= 0 ? range->cpMax - range->cpMin + 1 : 0);
      if (capacity < 1) return true;
      const std::u16string text =
          ExtractLinearText(viewer, range->cpMin, range->cpMax < 0 ? -1 : range->cpMax - range->cpMin);
      // One place is kept for the terminating null, which the returned count leaves out.
      const auto n = static_cast<std::size_t>(std::min<Integer>(static_cast<Integer>(text.size()), capacity - 1));
      std::copy_n(text.data(), n, range->lpstrText);
      range->lpstrText[n] = 0;
      message.Result = static_cast<platform::LRESULT>(n);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace zt
