/*
 * Keeps an ordered vector of text and object pairs and converts it to and from line text, comma
 * text, streams and files. Compare is the one definition of order and equality, so searching,
 * sorting, duplicate handling and name lookup all follow the case setting. While sorted_ is set,
 * items_ must stay ordered by Compare, because Find then searches by halves. Bulk input is built
 * as a separate vector and handed to ReplaceItems, which sorts it and applies the duplicate rule
 * before it takes the place of the old entries.
 */
#include "platform/rtl/string_list.h"

#include <algorithm>
#include <utility>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/format.h"

namespace platform {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Folds A to Z only. Bytes from 0x80 up come back unchanged, so non-ASCII letters in UTF-8 text
// match only when their bytes are identical.
unsigned char LowerAscii(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

// Control characters and the space separate unquoted entries of comma text.
bool IsCommaTextBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

// An empty entry needs no quotes here, since the commas beside it mark its place; CommaText
// handles a lone empty entry itself.
bool NeedsQuotes(std::string_view s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return IsCommaTextBlank(c) || c == '"' || c == ','; });
}

[[noreturn]] void SortedListError() { throw EStringListError("Operation not allowed on sorted list"); }

}  // namespace

// Compares byte by byte as unsigned values, so bytes from 0x80 up sort after ASCII. Folding is to
// lower case, which puts '_' (95) before 'a' (97); folding to upper case would reverse that and
// change the order of sorted lists.
int TStringList::Compare(std::string_view a, std::string_view b) const {
  std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(a[i]);
    auto cb = static_cast<unsigned char>(b[i]);
    if (!caseSensitive_) {
      ca = LowerAscii(ca);
      cb = LowerAscii(cb);
    }
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  // With a common prefix the shorter string comes first: "ab" sorts before "abc".
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

void TStringList::CheckIndex(Integer index) const {
  if (index < 0 || index >= Count()) throw EStringListError(Format("List index out of bounds (%d)", {index}));
}

// The reference points into the list, so a later insertion, deletion or reload can leave it
// dangling.
const std::string& TStringList::Get(Integer index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].text;
}

void TStringList::Put(Integer index, std::string s) {
  // Replacing text in place could break the order that Find relies on. This test comes before the
  // index check, so a sorted list reports the sorted error even for a bad index.
  if (sorted_) SortedListError();
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].text = std::move(s);
}

TObject* TStringList::Objects(Integer index) const {
  CheckIndex(index);
  return items_[static_cast<std::size_t>(index)].object;
}

// Allowed on a sorted list, because the object plays no part in the order.
void TStringList::PutObject(Integer index, TObject* object) {
  CheckIndex(index);
  items_[static_cast<std::size_t>(index)].object = object;
}

// A sorted list inserts at the sorted place; an equal entry is then handled by Duplicates,
// and accepted duplicates go after the entries equal to them.
Integer TStringList::Add(std::string s, TObject* object) {
  if (!sorted_) {
    items_.push_back(Item{std::move(s), object});
    return Count() - 1;
  }
  Integer index;
  if (Find(s, index)) {
    switch (duplicates_) {
      // The existing entry keeps its own object; the one passed in is dropped, and the caller gets
      // the index of the old entry.
      case TDuplicates::dupIgnore: return index;
      case TDuplicates::dupError: throw EStringListError("String list does not allow duplicates");
      // Find gave the first equal entry, so step past the whole run: adding "b" to a, b, b, c
      // moves index from 1 to 3.
      case TDuplicates::dupAccept:
        while (index < Count() && Compare(items_[static_cast<std::size_t>(index)].text, s) == 0) ++index;
        break;
    }
  }
  items_.insert(items_.begin() + index, Item{std::move(s), object});
  return index;
}

void TStringList::Insert(Integer index, std::string s, TObject* object) {
  if (sorted_) SortedListError();
  // Unlike CheckIndex this accepts index == Count, which appends.
  if (index < 0 || index > Count()) throw EStringListError(Format("List index out of bounds (%d)", {index}));
  items_.insert(items_.begin() + index, Item{std::move(s), object});
}

// Needs no sorted check, since removing an entry leaves the others in order.
void TStringList::Delete(Integer index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}

void TStringList::Exchange(Integer index1, Integer index2) {
  if (sorted_) SortedListError();
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(items_[static_cast<std::size_t>(index1)], items_[static_cast<std::size_t>(index2)]);
}

// Copies strings and objects; this list keeps its own Sorted, CaseSensitive and Duplicates.
void TStringList::Assign(const TStringList& source) {
  if (&source == this) return;
  // Works on a copy, so the source stays as it is while the copy is sorted and thinned out under
  // this list's settings.
  ReplaceItems(std::vector<Item>(source.items_));
}

// Replaces every entry at once: one sort instead of one insertion per entry. On a
// duplicate that Duplicates forbids the list is left as it was.
void TStringList::ReplaceItems(std::vector<Item> items) {
  if (sorted_) {
    auto less = [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; };
    // Stability matters for duplicates: equal entries keep their incoming order, so the first one
    // given survives below, as it would with repeated Add calls. With case ignored, b, A, a
    // becomes A, b.
    std::stable_sort(items.begin(), items.end(), less);
    auto equal = [this](const Item& a, const Item& b) { return Compare(a.text, b.text) == 0; };
    if (duplicates_ == TDuplicates::dupError) {
      // Equal entries are neighbours after the sort, so comparing adjacent pairs finds every
      // duplicate. The throw comes before items_ is touched.
      if (std::adjacent_find(items.begin(), items.end(), equal) != items.end()) {
        throw EStringListError("String list does not allow duplicates");
      }
    } else if (duplicates_ == TDuplicates::dupIgnore) {
      items.erase(std::unique(items.begin(), items.end(), equal), items.end());
    }
  }
  items_ = std::move(items);
}

Integer TStringList::IndexOf(std::string_view s) const {
  Integer index;
  return Find(s, index) ? index : -1;
}

// Sorted: the first entry equal to s, or where s would go. Unsorted: the first equal entry,
// or Count when there is none.
bool TStringList::Find(std::string_view s, Integer& index) const {
  if (sorted_) {
    // Valid only while items_ is ordered under the current case setting, which is why
    // SetCaseSensitive sorts again.
    auto it = std::lower_bound(items_.begin(), items_.end(), s,
                               [this](const Item& item, std::string_view value) { return Compare(item.text, value) < 0; });
    index = static_cast<Integer>(it - items_.begin());
    return it != items_.end() && Compare(it->text, s) == 0;
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (Compare(items_[i].text, s) == 0) {
      index = static_cast<Integer>(i);
      return true;
    }
  }
  index = Count();
  return false;
}

// Searches linearly even when sorted, because the order is by whole entry and not by name. Entries
// without '=' never match.
Integer TStringList::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::string_view text = items_[i].text;
    std::size_t eq = text.find('=');
    if (eq != std::string_view::npos && Compare(text.substr(0, eq), name) == 0) return static_cast<Integer>(i);
  }
  return -1;
}

std::string TStringList::Names(Integer index) const {
  const std::string& text = Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(0, eq);
}

// Splits at the first '=', so "a=b=c" has the name "a" and the value "b=c". An entry without '='
// gives an empty string.
std::string TStringList::ValueFromIndex(Integer index) const {
  const std::string& text = Get(index);
  std::size_t eq = text.find('=');
  return eq == std::string::npos ? std::string() : text.substr(eq + 1);
}

// A missing name and an entry with nothing after '=' both give an empty string; use IndexOfName to
// tell them apart.
std::string TStringList::Values(std::string_view name) const {
  Integer index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

// A sorted list re-adds the changed entry so that it keeps its sorted place.
void TStringList::SetValue(std::string_view name, std::string_view value) {
  Integer index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  // Built in full before the list changes, since name and value are views that may point into one
  // of its entries.
  std::string entry;
  entry.reserve(name.size() + 1 + value.size());
  entry.append(name).append(1, '=').append(value);
  if (index < 0) {
    Add(std::move(entry));
  } else if (sorted_) {
    // Fetch the object before Delete removes the item that holds it.
    TObject* object = items_[static_cast<std::size_t>(index)].object;
    Delete(index);
    Add(std::move(entry), object);
  } else {
    items_[static_cast<std::size_t>(index)].text = std::move(entry);
  }
}

void TStringList::SetSorted(bool sorted) {
  if (sorted == sorted_) return;
  // Sorts before the flag is set. Entries that are already equal are kept, whatever Duplicates
  // says, and switching the flag off leaves the order as it is.
  if (sorted) Sort();
  sorted_ = sorted;
}

// Can also be called on an unsorted list, which is ordered once and stays unsorted for later
// additions.
void TStringList::Sort() {
  std::stable_sort(items_.begin(), items_.end(),
                   [this](const Item& a, const Item& b) { return Compare(a.text, b.text) < 0; });
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  if (caseSensitive == caseSensitive_) return;
  caseSensitive_ = caseSensitive;
  // The old order may be wrong under the new rule: A, b, B is in order with case ignored, but
  // case-sensitive order is A, B, b.
  if (sorted_) Sort();
}

std::string TStringList::Text() const {
  std::size_t total = 0;
  // The 2 is for the CR LF after each entry, so the reserved size is exact.
  for (const Item& item : items_) total += item.text.size() + 2;
  std::string text;
  text.reserve(total);
  for (const Item& item : items_) text.append(item.text).append("\r\n");
  return text;
}

void TStringList::SetText(std::string_view text) {
  std::vector<Item> items;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t start = i;
    while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
    // An empty line gives an empty entry, but a line end that closes the text adds none:
    // "a\r\n\r\nb\r\n" gives a, an empty entry and b.
    items.push_back(Item{std::string(text.substr(start, i - start)), nullptr});
    if (i < text.size()) i += (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
  }
  ReplaceItems(std::move(items));
}

std::string TStringList::CommaText() const {
  // Without the quotes the result would be empty text, which SetCommaText reads as no entries at
  // all.
  if (items_.size() == 1 && items_[0].text.empty()) return "\"\"";
  std::string result;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i > 0) result += ',';
    const std::string& s = items_[i].text;
    if (!NeedsQuotes(s)) {
      result += s;
      continue;
    }
    result += '"';
    for (char c : s) {
      // A quote inside is written twice: a"b becomes "a""b".
      if (c == '"') result += '"';
      result += c;
    }
    result += '"';
  }
  return result;
}

// Entries are separated by commas or blanks; a quoted entry may hold both, with doubled
// quotes for a quote. A comma that ends the text adds an empty entry.
void TStringList::SetCommaText(std::string_view text) {
  std::vector<Item> items;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n && IsCommaTextBlank(text[i])) ++i;
  // Each pass reads one entry, then blanks and at most one comma. An entry that starts at a comma
  // is empty, and the comma is consumed further down, so every pass moves forward.
  while (i < n) {
    std::string entry;
    if (text[i] == '"') {
      ++i;
      // Without a closing quote the entry runs to the end of the text.
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            entry += '"';
            i += 2;
          } else {
            ++i;
            break;
          }
        } else {
          entry += text[i++];
        }
      }
    } else {
      std::size_t start = i;
      while (i < n && !IsCommaTextBlank(text[i]) && text[i] != ',') ++i;
      entry.assign(text.substr(start, i - start));
    }
    items.push_back(Item{std::move(entry), nullptr});
    while (i < n && IsCommaTextBlank(text[i])) ++i;
    if (i < n && text[i] == ',') {
      // The loop would stop after this comma, so the last empty entry is added here: "a,," gives a
      // and two empty entries.
      if (i + 1 == n) items.push_back(Item{});
      ++i;
      while (i < n && IsCommaTextBlank(text[i])) ++i;
    }
  }
  ReplaceItems(std::move(items));
}

void TStringList::SetTextSkippingBom(std::string_view bytes) {
  // substr shortens itself to the text, so input of fewer than three bytes simply does not match.
  if (bytes.substr(0, kUtf8Bom.size()) == kUtf8Bom) bytes.remove_prefix(kUtf8Bom.size());
  SetText(bytes);
}

// Reads from the stream's position to its end.
void TStringList::LoadFromStream(TStream& stream) {
  // Collects all bytes before splitting, because a CR LF pair or the byte order mark may fall
  // across two reads. If a read throws, the list is still unchanged.
  std::string bytes;
  std::string chunk(64 * 1024, '\0');
  for (;;) {
    Int64 n = stream.Read(chunk.data(), static_cast<Int64>(chunk.size()));
    if (n <= 0) break;
    bytes.append(chunk.data(), static_cast<std::size_t>(n));
  }
  SetTextSkippingBom(bytes);
}

void TStringList::SaveToStream(TStream& stream) const { stream.WriteString(Text()); }

void TStringList::LoadFromFile(const std::string& fileName) { SetTextSkippingBom(ReadFileBytes(fileName)); }

void TStringList::SaveToFile(const std::string& fileName) const { WriteFileReplacing(fileName, Text()); }

}  // namespace platform
