/*
 * Keeps the lines in a variant that is empty, one string in place, or a vector. Readers go through
 * Strings(), which shows the three forms as one span; changes that need a vector go through
 * Many(), which converts to it first. Loading runs from file to stream to SetTextStr, which
 * replaces the whole list.
 */
#include "export/core/support/wide_strings.h"

#include <algorithm>
#include <utility>

namespace ox {
namespace {

char16_t UpperAscii(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool SameAsciiCase(const UnicodeString& a, const UnicodeString& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return UpperAscii(x) == UpperAscii(y); });
}

}  // namespace

// The span points into strings_ itself, so it holds only until the list next changes.
std::span<const UnicodeString> TWideStrings::Strings() const {
  if (const auto* one = std::get_if<UnicodeString>(&strings_)) return {one, 1};
  if (const auto* many = std::get_if<std::vector<UnicodeString>>(&strings_)) return *many;
  return {};
}

std::vector<UnicodeString>& TWideStrings::Many() {
  if (auto* one = std::get_if<UnicodeString>(&strings_)) {
    // The string is moved to a local vector first, because assigning to strings_ destroys the
    // string that one points to.
    std::vector<UnicodeString> many;
    many.push_back(std::move(*one));
    strings_ = std::move(many);
  } else if (std::holds_alternative<std::monostate>(strings_)) {
    strings_ = std::vector<UnicodeString>();
  }
  return std::get<std::vector<UnicodeString>>(strings_);
}

Integer TWideStrings::Add(UnicodeString s) {
  if (std::holds_alternative<std::monostate>(strings_))
    strings_ = std::move(s);
  else
    Many().push_back(std::move(s));
  return Count() - 1;
}

void TWideStrings::Insert(Integer index, const UnicodeString& s) {
  if (index < 0 || index > Count()) return;
  if (index == Count()) {
    Add(s);
    return;
  }
  std::vector<UnicodeString>& many = Many();
  many.insert(many.begin() + index, s);
}

void TWideStrings::Delete(Integer index) {
  if (index < 0 || index >= Count()) return;
  // Clearing instead of erasing returns the list to its empty form, so the next Add stores its
  // string in place again.
  if (Count() == 1) {
    Clear();
    return;
  }
  std::vector<UnicodeString>& many = Many();
  many.erase(many.begin() + index);
}

UnicodeString TWideStrings::Get(Integer index) const {
  const std::span<const UnicodeString> strings = Strings();
  return index >= 0 && index < Count() ? strings[static_cast<std::size_t>(index)] : UnicodeString();
}

void TWideStrings::Put(Integer index, const UnicodeString& s) {
  if (index >= 0 && index < Count()) {
    // A list cut down from two lines to one is still a vector, so the form is tested here and not
    // the count.
    if (auto* one = std::get_if<UnicodeString>(&strings_))
      *one = s;
    else
      Many()[static_cast<std::size_t>(index)] = s;
  } else if (index == Count()) {
    Add(s);
  }
}

Integer TWideStrings::IndexOf(const UnicodeString& s) const {
  const std::span<const UnicodeString> strings = Strings();
  const auto it = std::find(strings.begin(), strings.end(), s);
  return it == strings.end() ? -1 : static_cast<Integer>(it - strings.begin());
}

Integer TWideStrings::IndexOfIgnoreCase(const UnicodeString& s) const {
  const std::span<const UnicodeString> strings = Strings();
  for (std::size_t i = 0; i < strings.size(); ++i)
    if (SameAsciiCase(strings[i], s)) return static_cast<Integer>(i);
  return -1;
}

void TWideStrings::SetTextStr(const UnicodeString& text) {
  Clear();
  std::size_t start = 0;
  // "a", CR, LF, LF, "b" gives "a", an empty line and "b": the pair counts as one terminator, the
  // second LF as another.
  while (start < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == UnicodeString::npos) end = text.size();
    Add(text.substr(start, end - start));
    if (end < text.size()) {
      const bool crlf = text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n';
      end += crlf ? 2 : 1;
    }
    start = end;
  }
}

void TWideStrings::LoadFromStream(platform::TStream& stream) {
  const platform::Int64 rest = std::max<platform::Int64>(0, stream.Size() - stream.Position());
  std::string bytes(static_cast<std::size_t>(rest), '\0');
  // A short read cuts the buffer to the bytes received, so no zero padding turns into text.
  bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), rest)));
  UnicodeString text(bytes.size() / 2, u'\0');
  // The low byte comes first: 41 00 is U+0041. The unsigned casts stop a byte such as E9 from
  // sign-extending over the high byte.
  for (std::size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  SetTextStr(text);
}

void TWideStrings::LoadFromFile(const std::string& fileName) {
  platform::TFileStream stream(fileName, platform::fmOpenRead | platform::fmShareDenyWrite);
  LoadFromStream(stream);
}

}  // namespace ox
