// A list of UTF-16 strings (the lines of text items), index 0 first. Reads outside the list
// give an empty string and writes outside it do nothing, so callers need no range checks.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/rtl/streams.h"
#include "platform/rtl/types.h"

namespace ox {

using platform::Integer;
using platform::UnicodeString;

class TWideStrings {
 public:
  Integer Count() const { return static_cast<Integer>(Strings().size()); }
  Integer Add(UnicodeString s);
  // 0 <= index < Count inserts before the entry at index, index == Count appends, any other
  // index does nothing.
  void Insert(Integer index, const UnicodeString& s);
  void Delete(Integer index);
  void Clear() { strings_ = std::monostate(); }
  // The string at index; empty outside 0 .. Count - 1.
  UnicodeString Get(Integer index) const;
  // Replaces the string at index < Count, appends at index == Count, otherwise nothing.
  void Put(Integer index, const UnicodeString& s);
  Integer IndexOf(const UnicodeString& s) const;
  // Letters A to Z compare without case; every other unit exactly.
  Integer IndexOfIgnoreCase(const UnicodeString& s) const;
  // Clears and splits `text` into lines at CR, LF or CR LF; a terminator at the very end adds
  // no empty line.
  void SetTextStr(const UnicodeString& text);
  // The rest of the stream as UTF-16LE code units (an odd last byte is dropped).
  void LoadFromStream(platform::TStream& stream);
  void LoadFromFile(const std::string& fileName);

  std::span<const UnicodeString> Strings() const;

 private:
  // The list as a vector, moving a single line into it.
  std::vector<UnicodeString>& Many();

  // Nearly every text item has one line: it lives in place, and only a second one moves the
  // lines into a vector of their own.
  std::variant<std::monostate, UnicodeString, std::vector<UnicodeString>> strings_;
};

}  // namespace ox
