// The item list of the list controls and the item drawing they share.
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"
#include "platform/ui/std_draw.h"
#include "platform/ui/std_lists.h"

namespace platform {
namespace {

// Only a to z change ('a' 97 becomes 'A' 65); accented letters must match exactly.
char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

}  // namespace

void TControlItems::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count()) throw EStringListError(Format("List index out of bounds (%d)", {index}));
}

const std::u16string& TControlItems::Get(Integer index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].text;
}

void TControlItems::Put(Integer index, std::u16string s) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].text = std::move(s);
  // The item keeps its object and data; only the text is replaced.
  Notify(TChange::Changed, index);
}

TObject* TControlItems::Objects(Integer index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].object;
}

void TControlItems::PutObject(Integer index, TObject* object) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].object = object;
}

std::int64_t TControlItems::Data(Integer index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].data;
}

void TControlItems::SetData(Integer index, std::int64_t data) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].data = data;
  // A combo box answers this by closing its dropped list, even though only the data changed.
  Notify(TChange::Changed, index);
}

Integer TControlItems::Add(std::u16string s, TObject* object) {
  Insert(Count(), std::move(s), object);
  // The new item is the last one, so its index is the count less one.
  return Count() - 1;
}

void TControlItems::Insert(Integer index, std::u16string s, TObject* object) {
  // Does not use CheckIndex because index == Count() is valid here and appends.
  if (index < 0 || index > Count()) throw EStringListError(Format("List index out of bounds (%d)", {index}));
  items_.insert(items_.begin() + index, Item{std::move(s), object, 0});
  // Sent after the vector has changed, so a listener already sees the new count and items.
  Notify(TChange::Inserted, index);
}

void TControlItems::Delete(Integer index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
  Notify(TChange::Deleted, index);
}

void TControlItems::Clear() {
  items_.clear();
  Notify(TChange::Cleared, -1);
}

void TControlItems::SetStrings(const std::vector<std::u16string>& strings) {
  items_.clear();
  items_.reserve(strings.size());
  for (const auto& s : strings) items_.push_back(Item{s, nullptr, 0});
  // A full replacement is reported as Cleared even when there are new items, so listeners drop
  // their selection. Objects and data start again as null and 0.
  Notify(TChange::Cleared, -1);
}

std::vector<std::u16string> TControlItems::Strings() const {
  std::vector<std::u16string> strings;
  strings.reserve(items_.size());
  for (const Item& item : items_) strings.push_back(item.text);
  return strings;
}

// Finds the first match, ignoring ASCII case: "black" finds "Black". Comparing the lengths first
// also keeps s[k] in range.
Integer TControlItems::IndexOf(std::u16string_view s) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const std::u16string& t = items_[i].text;
    if (t.size() != s.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < t.size() && same; ++k) same = UpperAscii(t[k]) == UpperAscii(s[k]);
    if (same) return static_cast<Integer>(i);
  }
  return -1;
}

// Keeps an index on the same item after a change. With item 3 selected, an insert at 3 gives 4, a
// delete at 1 gives 2 and a delete at 3 gives -1. An index of -1 stays -1. Cleared returns the
// index unchanged, so the caller must reset it.
Integer FollowItemIndex(Integer itemIndex, TControlItems::TChange change, Integer index) {
  switch (change) {
    case TControlItems::TChange::Inserted:
      return itemIndex >= index ? itemIndex + 1 : itemIndex;
    case TControlItems::TChange::Deleted:
      if (itemIndex == index) return -1;
      return itemIndex > index ? itemIndex - 1 : itemIndex;
    case TControlItems::TChange::Cleared:
    case TControlItems::TChange::Changed:
      break;
  }
  return itemIndex;
}

void DrawListItemText(TCanvas& canvas, const TRect& rect, const std::u16string& text, bool enabled) {
  canvas.FillRect(rect);
  TBrushStyle old = canvas.Brush().Style();
  // A clear brush keeps the text from painting over the filled background; the old style is put
  // back at the end.
  canvas.Brush().SetStyle(bsClear);
  // Measures a fixed sample, so the text height does not depend on the item. Row 16 and text 13
  // give an offset of 1.
  Integer y = rect.top + (rect.Height() - canvas.TextHeight(u"Wg")) / 2;
  if (enabled) {
    canvas.TextRect(rect, rect.left + 2, y, text);
  } else {
    TColor oldColor = canvas.Font().Color();
    canvas.Font().SetColor(clGrayText);
    canvas.TextRect(rect, rect.left + 2, y, text);
    canvas.Font().SetColor(oldColor);
  }
  canvas.Brush().SetStyle(old);
}

Integer FindItemByChar(const TControlItems& items, Integer from, WideChar ch) {
  Integer n = items.Count();
  if (n == 0 || ch < u' ') return -1;
  char16_t want = UpperAscii(static_cast<char16_t>(ch));
  for (Integer k = 1; k <= n; ++k) {
    // Goes once round the list and tries the current item last: with 5 items and from 2 the order
    // is 3, 4, 0, 1, 2. From -1 it begins at 0.
    Integer i = ((from < 0 ? -1 : from) + k) % n;
    const std::u16string& t = items[i];
    if (!t.empty() && UpperAscii(t[0]) == want) return i;
  }
  return -1;
}

}  // namespace platform
