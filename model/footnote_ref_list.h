// The footnotes printed at the bottom of one page, as pagination collects them: their printing
// documents, not owned (the printable viewer's footnote list owns them). Items split over pages
// (tables) add the footnotes their parts reference; the printing layer defines the lookups,
// which need the footnote documents (viewer/note_printing.cpp).
#pragma once

#include <vector>

#include "platform/rtl/types.h"

namespace zt {

using platform::Integer;

class TZTFootnotePtblZTData;
class TZTFootnoteItemInfo;

// Empty: the page has no footnotes.
class TZTFootnoteRefList {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  TZTFootnotePtblZTData* operator[](Integer index) const { return items_[static_cast<std::size_t>(index)]; }
  void Add(TZTFootnotePtblZTData* doc) { items_.push_back(doc); }
  void Clear() { items_.clear(); }
  // Removes the entry of a footnote item (searching from the end); nothing when absent.
  void DeleteByFootnote(const TZTFootnoteItemInfo* footnote);
  // The index of the entry of a footnote item (searching from the end); -1 when absent.
  Integer GetFootnoteIndex(const TZTFootnoteItemInfo* footnote) const;
  // Ascending by the footnotes' sequence counters.
  void Sort();

 private:
  std::vector<TZTFootnotePtblZTData*> items_;
};

}  // namespace zt
