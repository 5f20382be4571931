// Text search. Texts are compared as sequences of search characters: UTF-16 units in Unicode
// mode, bytes (held one per unit) in 8-bit mode; item texts of the other form are converted
// first and positions converted back into the item's own offsets.
#include "layout/text_search.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/text/item_text.h"
#include "layout/draw_item_lookup.h"
#include "layout/scroll_into_view.h"
#include "layout/selection.h"
#include "platform/rtl/codepage.h"
#include "platform/rtl/sysutils.h"

namespace zt {
namespace {

using Units = std::u16string;

Units BytesToUnits(std::string_view bytes) {
  Units u;
  u.reserve(bytes.size());
  for (unsigned char c : bytes) u.push_back(c);
  return u;
}

std::string UnitsToBytes(const Units& u) {
  std::string s;
  s.reserve(u.size());
  for (char16_t c : u) s.push_back(static_cast<char>(c));
  return s;
}

class TSearch {
 public:
  TSearch(TCustomZTFormattedData& data, bool down, bool matchCase, bool wholeWord, bool unicode)
      : data_(data), down_(down), matchCase_(matchCase), wholeWord_(wholeWord), unicode_(unicode),
        codePage_(data.GetDefaultCodePage()) {}

  void SetPattern(const TZTRawByteString& s) { pattern_ = Upper(unicode_ ? RawToUnicode(s) : BytesToUnits(s)); }
  bool PatternEmpty() const { return pattern_.empty(); }
  bool PatternIsTab() const { return pattern_ == u"\t"; }

  // The item's text in search form (upper-cased unless matching case).
  Units ItemText(Integer itemNo) {
    TCustomZTItemInfo* item = data_.GetItem(itemNo);
    const std::string& raw = item->ItemText;
    const bool itemUnicode = item->ItemOptions.IsUnicode();
    Units t;
    if (unicode_)
      t = itemUnicode ? RawToUnicode(raw) : RawToUnicode(AnsiToRawUnicode(ItemCodePage(itemNo), raw));
    else
      t = BytesToUnits(itemUnicode ? RawUnicodeToAnsi(codePage_, raw) : raw);
    return Upper(t);
  }

  // 1-based position of the pattern in t (0: none), forward or the last one.
  Integer Find(const Units& t, Integer itemNo) const {
    if (down_) return FindForward(t, 0, itemNo);
    Integer last = 0;
    for (std::size_t from = 0;;) {
      const Integer p = FindForward(t, from, itemNo);
      if (p == 0) return last;
      last = p;
      from = static_cast<std::size_t>(p);  // one character after the start of the occurrence
    }
  }

  // Item offsets of a match at 1-based position p (in search characters) of t, the item's
  // search text from its start.
  void ItemOffsets(Integer itemNo, const Units& t, Integer p, Integer& start, Integer& end) const {
    const bool itemUnicode = data_.GetItem(itemNo)->ItemOptions.IsUnicode();
    const Units prefix = t.substr(0, static_cast<std::size_t>(p - 1));
    if (unicode_ == itemUnicode) {
      start = p;
      end = p + static_cast<Integer>(pattern_.size());
    } else if (unicode_) {  // an 8-bit item searched as UTF-16
      const Cardinal cp = ItemCodePage(itemNo);
      start = static_cast<Integer>(platform::WideToAnsi(prefix, cp).size()) + 1;
      end = start + static_cast<Integer>(platform::WideToAnsi(pattern_, cp).size());
    } else {  // a Unicode item searched as 8-bit text
      start = static_cast<Integer>(platform::AnsiToWide(UnitsToBytes(prefix), codePage_).size()) + 1;
      end = start + static_cast<Integer>(platform::AnsiToWide(UnitsToBytes(pattern_), codePage_).size());
    }
  }

  // ---- The multi-item buffer: consecutive items of one line.
  void BufferClear() {
    chunks_.clear();
    firstOffs_ = -1;
  }
  bool BufferEmpty() const { return chunks_.empty(); }
  Integer BufferFirstItem() const { return chunks_.empty() ? -1 : chunks_.front().itemNo; }
  // fromOffs: where the first chunk starts in its item (the first part of the start item).
  void BufferAppend(Integer itemNo, Units text, Integer fromOffs) {
    if (chunks_.empty()) firstOffs_ = fromOffs;
    chunks_.push_back({itemNo, std::move(text)});
  }
  void BufferPrepend(Integer itemNo, Units text, Integer fromOffs) {
    chunks_.insert(chunks_.begin(), {itemNo, std::move(text)});
    firstOffs_ = fromOffs;
  }
  // Searches the buffer; a match is selected. The buffer is emptied when nothing matched.
  bool SearchBuffer() {
    if (chunks_.empty()) return false;
    Units all;
    for (const Chunk& c : chunks_) all += c.text;
    const Integer p = Find(all, chunks_.front().itemNo);
    if (p == 0) {
      BufferClear();
      return false;
    }
    const Integer e = p + static_cast<Integer>(pattern_.size());
    Integer startItem = -1, startOffs = 0, endItem = -1, endOffs = 0, chunkStart = 1;
    for (std::size_t k = 0; k < chunks_.size(); ++k) {
      const Chunk& c = chunks_[k];
      const Integer chunkEnd = chunkStart + static_cast<Integer>(c.text.size());
      if (startItem < 0 && p < chunkEnd) {
        startItem = c.itemNo;
        startOffs = ChunkOffset(c, p - chunkStart + 1, k == 0);
      }
      if (endItem < 0 && e <= chunkEnd) {
        endItem = c.itemNo;
        endOffs = ChunkOffset(c, e - chunkStart + 1, k == 0);
        break;
      }
      chunkStart = chunkEnd;
    }
    if (startItem < 0 || endItem < 0) return false;
    Select(startItem, startOffs, endItem, endOffs);
    return true;
  }

  void Select(Integer startItemNo, Integer startOffs, Integer endItemNo, Integer endOffs) {
    auto* target = dynamic_cast<TCustomZTFormattedData*>(data_.Edit());
    if (!target) target = &data_;
    target->SrchSelectIt(startItemNo, startOffs, endItemNo, endOffs, !down_);
  }

 private:
  struct Chunk {
    Integer itemNo;
    Units text;  // a tab item: one tab character
  };

  Cardinal ItemCodePage(Integer itemNo) const {
    return data_.GetStyleCodePage(data_.GetActualStyle(*data_.GetItem(itemNo)));
  }

  Units Upper(const Units& t) const {
    if (matchCase_) return t;
    if (unicode_) return platform::UpperCaseW(t);
    const std::string bytes = platform::WideToAnsi(platform::UpperCaseW(platform::AnsiToWide(UnitsToBytes(t), codePage_)),
                                                   codePage_);
    return bytes.size() == t.size() ? BytesToUnits(bytes) : t;
  }

  bool IsDelimiter(char16_t c, Integer itemNo) const {
    if (unicode_) return data_.IsDelimiterW(c);
    return data_.IsDelimiterA(static_cast<char>(c), ItemCodePage(itemNo));
  }

  // The first occurrence at or after index `from` (0-based), 1-based relative to t; with whole
  // words, the rest starting at `from` counts as a text of its own.
  Integer FindForward(const Units& t, std::size_t from, Integer itemNo) const {
    std::size_t at = from;
    while (true) {
      const std::size_t q = t.find(pattern_, at);
      if (q == Units::npos) return 0;
      const std::size_t qe = q + pattern_.size();
      if (!wholeWord_ || ((q == from || IsDelimiter(t[q - 1], itemNo)) && (qe >= t.size() || IsDelimiter(t[qe], itemNo))))
        return static_cast<Integer>(q) + 1;
      at = qe;  // candidates do not overlap
    }
  }

  // The item offset of 1-based position pos inside chunk c.
  Integer ChunkOffset(const Chunk& c, Integer pos, bool first) const {
    TCustomZTItemInfo* item = data_.GetItem(c.itemNo);
    if (item->StyleNo < 0) return pos - 1;  // a tab: offsets 0 and 1
    Integer start = 0, end = 0;
    ItemOffsets(c.itemNo, c.text, pos, start, end);
    if (first && firstOffs_ > 1) start += firstOffs_ - 1;
    return start;
  }

  TCustomZTFormattedData& data_;
  bool down_, matchCase_, wholeWord_, unicode_;
  Cardinal codePage_;
  Units pattern_;
  std::vector<Chunk> chunks_;
  Integer firstOffs_ = -1;
};

bool IsShownText(TCustomZTFormattedData& data, Integer itemNo) {
  return data.GetItem(itemNo)->StyleNo >= 0 && !data.IsItemHiddenInView(itemNo);
}

// Searches the sub-documents of item itemNo from `first` on, then in the search direction; the
// first that finds chooses itself in the item. Only a chosen sub-document is searched from its
// selection: the ones after it are searched whole, from the end the search enters them at.
bool SearchSubDocuments(TCustomZTFormattedData& data, Integer itemNo, TZTSubZTDataPos first, bool down,
                        bool matchCase, bool wholeWord, bool unicode, bool multiItem, bool smartStart,
                        const TZTRawByteString& s) {
  TCustomZTItemInfo* item = data.GetItem(itemNo);
  std::unique_ptr<TZTStoreSubZTData> state;
  bool fromStart = first != ztdChosenDown && first != ztdChosenUp;
  for (platform::TPersistent* sub = item->GetSubZTData(state, first); sub;
       sub = item->GetSubZTData(state, down ? ztdNext : ztdPrev), fromStart = true) {
    auto* doc = dynamic_cast<TCustomZTFormattedData*>(sub);
    if (doc && SearchTextR(*doc, down, matchCase, wholeWord, fromStart, unicode, multiItem, smartStart, s)) {
      item->ChooseSubZTData(state.get());
      return true;
    }
    if (!state) return false;  // the item cannot say where the next one is
  }
  return false;
}

}  // namespace

void TCustomZTFormattedData::SrchStart(bool down, bool fromStart, bool smartStart, Integer& strt, Integer& offs) {
  if (fromStart) {
    if (down) {
      strt = GetFirstShownItemNo();
      offs = strt >= 0 ? GetOffsBeforeItem(strt) : 0;
    } else {
      strt = GetLastShownItemNo();
      offs = strt >= 0 ? GetOffsAfterItem(strt) + 1 : 0;
    }
    return;
  }
  if (SelectionExists(*this, true, false)) {
    Integer startNo = 0, startOffs = 0, endNo = 0, endOffs = 0;
    if (!smartStart) {
      GetSelectionBounds(*this, startNo, startOffs, endNo, endOffs, false);
      strt = endNo;
      offs = endOffs;
    } else {
      GetSelectionBounds(*this, startNo, startOffs, endNo, endOffs, true);
      if (down) {
        strt = startNo;
        offs = startOffs + 1;
        if (startOffs >= GetOffsAfterItem(startNo) && startNo + 1 < ItemCount()) {
          strt = startNo + 1;
          offs = GetOffsBeforeItem(strt) + 1;
        }
      } else {
        strt = endNo;
        offs = endOffs - 1;
        if (endOffs <= GetOffsBeforeItem(endNo) && endNo > 0) {
          strt = endNo - 1;
          offs = GetOffsAfterItem(strt) - 1;
        }
      }
    }
  } else if (down) {
    strt = GetFirstItemVisible();
    offs = strt >= 0 ? GetOffsBeforeItem(strt) : 0;
  } else {
    strt = GetLastItemVisible();
    offs = strt >= 0 ? GetOffsAfterItem(strt) + 1 : 0;
  }
  if (strt < 0) strt = 0;
}

void TCustomZTFormattedData::SrchSelectIt(Integer startItemNo, Integer startOffs, Integer endItemNo, Integer endOffs,
                                          bool invert) {
  BeforeSelectionChange();
  DeselectPartiallySelectedItem(nullptr);
  if (invert)
    RestoreSelBounds(*this, endItemNo, startItemNo, endOffs, startOffs);
  else
    RestoreSelBounds(*this, startItemNo, endItemNo, startOffs, endOffs);
  ShowDrawItem(*this, FSelStartNo);
  Invalidate();
  DoOnSelection(true);
  DoSelect();
}

bool SearchTextR(TCustomZTFormattedData& data, bool down, bool matchCase, bool wholeWord, bool fromStart,
                 bool unicode, bool multiItem, bool smartStart, const TZTRawByteString& s) {
  if (s.empty() || data.ItemCount() == 0) return false;
  if (unicode && s.size() % 2 != 0) return false;
  TSearch search(data, down, matchCase, wholeWord, unicode);
  search.SetPattern(s);
  if (search.PatternEmpty()) return false;
  auto subDocs = [&](Integer itemNo, TZTSubZTDataPos first) {
    return SearchSubDocuments(data, itemNo, first, down, matchCase, wholeWord, unicode, multiItem, smartStart, s);
  };

  TCustomZTItemInfo* entered = nullptr;
  if (!fromStart) {
    entered = data.GetChosenItem();
    if (!entered) entered = data.FPartialSelectedItem;
    if (entered) {
      const Integer itemNo = data.GetItemNo(entered);
      if (itemNo >= 0 && subDocs(itemNo, down ? ztdChosenDown : ztdChosenUp)) return true;
    }
  }
  Integer strt = 0, offs = 0;
  data.SrchStart(down, fromStart, smartStart, strt, offs);
  if (strt < 0 || strt >= data.ItemCount()) return false;

  Integer next = strt;  // the first item of the walk
  if (entered && data.GetItem(strt) == entered) {
    next = down ? strt + 1 : strt - 1;
    if (next < 0 || next >= data.ItemCount()) return false;
  } else if (IsShownText(data, strt)) {
    // Only the part of the start item in the search direction.
    const Units whole = search.ItemText(strt);
    const Integer before = std::clamp<Integer>(offs, 1, static_cast<Integer>(whole.size()) + 1) - 1;
    if (multiItem) {
      if (down)
        search.BufferAppend(strt, whole.substr(static_cast<std::size_t>(before)), before + 1);
      else
        search.BufferPrepend(strt, whole.substr(0, static_cast<std::size_t>(before)), 1);
    } else {
      const Units part = whole.substr(down ? static_cast<std::size_t>(before) : 0,
                                      down ? Units::npos : static_cast<std::size_t>(before));
      if (const Integer p = search.Find(part, strt)) {
        const Integer at = down ? before + p : p;
        Integer start = 0, end = 0;
        search.ItemOffsets(strt, whole, at, start, end);
        search.Select(strt, start, strt, end);
        return true;
      }
    }
    next = down ? strt + 1 : strt - 1;
  }

  // One item of the walk: True when it gave the match.
  auto visit = [&](Integer i) {
    TCustomZTItemInfo* item = data.GetItem(i);
    auto addToBuffer = [&](Units text, Integer fromOffs) {
      down ? search.BufferAppend(i, std::move(text), fromOffs) : search.BufferPrepend(i, std::move(text), fromOffs);
    };
    if (item->StyleNo == ztsnTab) {
      if (multiItem) {
        addToBuffer(u"\t", 0);
        return false;
      }
      if (!search.PatternIsTab()) return false;
      search.Select(i, 0, i, 1);
      return true;
    }
    if (item->StyleNo < 0) return (multiItem && search.SearchBuffer()) || subDocs(i, down ? ztdFirst : ztdLast);
    if (multiItem) {
      addToBuffer(search.ItemText(i), 1);
      return false;
    }
    const Units t = search.ItemText(i);
    const Integer p = search.Find(t, i);
    if (p == 0) return false;
    Integer start = 0, end = 0;
    search.ItemOffsets(i, t, p, start, end);
    search.Select(i, start, i, end);
    return true;
  };

  if (down) {
    for (Integer i = next; i < data.ItemCount(); ++i) {
      if (data.IsItemHiddenInView(i)) continue;
      if (multiItem && data.IsShownFromNewLine(i) && search.SearchBuffer()) return true;
      if (visit(i)) return true;
    }
    return multiItem && search.SearchBuffer();
  }
  if (multiItem && search.BufferFirstItem() >= 0 && data.IsShownFromNewLine(search.BufferFirstItem()) &&
      search.SearchBuffer())
    return true;
  for (Integer i = next; i >= 0; --i) {
    if (data.IsItemHiddenInView(i)) continue;
    if (visit(i)) return true;
    if (multiItem && (data.IsShownFromNewLine(i) || i == 0) && search.SearchBuffer()) return true;
  }
  return false;
}

}  // namespace zt
