// Lists of 8-bit strings with optional objects, name=value access and sorting.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/object.h"
#include "platform/rtl/streams.h"

namespace platform {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

// Index errors raise EStringListError "List index out of bounds (%d)"; Put, Insert and
// Exchange on a sorted list raise EStringListError "Operation not allowed on sorted list".
class TStringList : public TObject {
 public:
  Integer Count() const { return static_cast<Integer>(items_.size()); }
  const std::string& Get(Integer index) const;
  const std::string& operator[](Integer index) const { return Get(index); }
  void Put(Integer index, std::string s);
  TObject* Objects(Integer index) const;
  void PutObject(Integer index, TObject* object);  // the list does not own objects

  Integer Add(std::string s, TObject* object = nullptr);
  void Insert(Integer index, std::string s, TObject* object = nullptr);
  void Delete(Integer index);
  void Clear() { items_.clear(); }
  void Exchange(Integer index1, Integer index2);
  void Assign(const TStringList& source);

  // Case-insensitive (ASCII) unless CaseSensitive is set; binary search when sorted.
  Integer IndexOf(std::string_view s) const;
  // Sorted lists: the first equal entry or the insertion place. Unsorted: a linear search,
  // index Count when absent.
  bool Find(std::string_view s, Integer& index) const;
  Integer IndexOfName(std::string_view name) const;

  // "name=value" entries.
  std::string Names(Integer index) const;
  std::string ValueFromIndex(Integer index) const;
  std::string Values(std::string_view name) const;
  void SetValue(std::string_view name, std::string_view value);  // empty value deletes

  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);
  void Sort();
  bool CaseSensitive() const { return caseSensitive_; }
  void SetCaseSensitive(bool caseSensitive);
  TDuplicates Duplicates() const { return duplicates_; }
  void SetDuplicates(TDuplicates d) { duplicates_ = d; }

  // Lines joined by CR LF, each ended by it; setting splits at CR LF, LF or CR.
  std::string Text() const;
  void SetText(std::string_view text);
  // Entries separated by commas, quoted when they hold spaces, commas or quotes.
  std::string CommaText() const;
  void SetCommaText(std::string_view text);

  // Loading reads from the stream's position to its end and skips a UTF-8 byte order mark.
  void LoadFromStream(TStream& stream);
  void SaveToStream(TStream& stream) const;
  void LoadFromFile(const std::string& fileName);
  void SaveToFile(const std::string& fileName) const;

 private:
  struct Item {
    std::string text;
    TObject* object = nullptr;
  };
  int Compare(std::string_view a, std::string_view b) const;
  void CheckIndex(Integer index) const;
  void ReplaceItems(std::vector<Item> items);
  void SetTextSkippingBom(std::string_view bytes);

  std::vector<Item> items_;
  bool sorted_ = false;
  bool caseSensitive_ = false;
  TDuplicates duplicates_ = TDuplicates::dupIgnore;
};

}  // namespace platform
