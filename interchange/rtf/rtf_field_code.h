// Small helpers over the text of field instructions, shared by the reader and the import.
#pragma once

#include <string>
#include <string_view>

namespace zt {

// Without the control characters and spaces at both ends.
inline std::u16string TrimFieldCode(std::u16string_view s) {
  std::size_t first = 0, last = s.size();
  while (first < last && s[first] <= u' ') ++first;
  while (last > first && s[last - 1] <= u' ') --last;
  return std::u16string(s.substr(first, last - first));
}

// Whether s starts with `word` (upper-case ASCII), compared in upper case.
inline bool FieldCodeStartsWith(std::u16string_view s, std::u16string_view word) {
  if (s.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    char16_t c = s[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    if (c != word[i]) return false;
  }
  return true;
}

// The instruction trimmed and without a leading backslash: what its field word starts.
inline std::u16string FieldInstruction(std::u16string_view code) {
  std::u16string s = TrimFieldCode(code);
  if (!s.empty() && s[0] == u'\\') s.erase(0, 1);
  return s;
}

}  // namespace zt
