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

Integer TWideStrings::Add(UnicodeString s) {
  strings_.push_back(std::move(s));
  return Count() - 1;
}

void TWideStrings::Insert(Integer index, const UnicodeString& s) {
  if (index < 0 || index > Count()) return;
  strings_.insert(strings_.begin() + index, s);
}

void TWideStrings::Delete(Integer index) {
  if (index < 0 || index >= Count()) return;
  strings_.erase(strings_.begin() + index);
}

UnicodeString TWideStrings::Get(Integer index) const {
  return index >= 0 && index < Count() ? strings_[static_cast<std::size_t>(index)] : UnicodeString();
}

void TWideStrings::Put(Integer index, const UnicodeString& s) {
  if (index >= 0 && index < Count())
    strings_[static_cast<std::size_t>(index)] = s;
  else if (index == Count())
    strings_.push_back(s);
}

Integer TWideStrings::IndexOf(const UnicodeString& s) const {
  const auto it = std::find(strings_.begin(), strings_.end(), s);
  return it == strings_.end() ? -1 : static_cast<Integer>(it - strings_.begin());
}

Integer TWideStrings::IndexOfIgnoreCase(const UnicodeString& s) const {
  for (Integer i = 0; i < Count(); ++i)
    if (SameAsciiCase(strings_[static_cast<std::size_t>(i)], s)) return i;
  return -1;
}

void TWideStrings::SetTextStr(const UnicodeString& text) {
  strings_.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of(u"\r\n", start);
    if (end == UnicodeString::npos) end = text.size();
    strings_.push_back(text.substr(start, end - start));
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
  bytes.resize(static_cast<std::size_t>(stream.Read(bytes.data(), rest)));
  UnicodeString text(bytes.size() / 2, u'\0');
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
