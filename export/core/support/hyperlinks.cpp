#include "export/core/support/hyperlinks.h"

#include <algorithm>

#include "export/core/support/doc_utils.h"
#include "export/core/support/export_constants.h"
#include "platform/rtl/sysutils.h"

namespace ox {

namespace {

bool IsLetterOrDigit(char16_t c) { return platform::IsCharAlphaNumericW(c); }

bool IsMailNameChar(char16_t c) { return IsLetterOrDigit(c) || c == u'-' || c == u'.' || c == u'_'; }

bool IsLinkChar(char16_t c) { return IsLetterOrDigit(c) || std::u16string_view(u"%&+-./:=?_@").find(c) != std::u16string_view::npos; }

}  // namespace

void ExtractHyperlink(const UnicodeString& Text, Integer& Pos, UnicodeString& Link) {
  Link.clear();
  const Integer length = static_cast<Integer>(Text.size());
  const Integer from = std::max<Integer>(Pos, 1);  // 1-based start of the searched part
  if (from >= length) return;
  // 0-based positions inside S, the searched part without the text's last character.
  const UnicodeString S = platform::LowerCaseW(Text.substr(static_cast<std::size_t>(from - 1),
                                                           static_cast<std::size_t>(length - from)));
  const std::size_t none = S.size();
  std::size_t start = none;
  bool isPath = false;
  for (std::size_t m = 0; m < LinkMarkers.size(); ++m) {
    std::size_t at = S.find(LinkMarkers[m]);
    if (at == UnicodeString::npos || at + 1 >= none) continue;
    if (m < 3) {
      if (at < start) start = at, isPath = false;
    } else if (m == 3) {
      // An e-mail address needs a dot after the at sign, before the link found so far.
      const std::size_t dot = S.find(u'.', at + 1);
      if (dot == UnicodeString::npos || dot > start) continue;
      while (at > 0 && IsMailNameChar(S[at - 1])) --at;
      if (at < start) start = at, isPath = false;
    } else {
      if (at == 0) continue;  // the drive letter lies before Pos
      if (at - 1 < start) start = at - 1, isPath = true;
    }
  }
  if (start == none) return;
  // The end is looked for in the whole text, so that a link at its end keeps its last character.
  const std::size_t first = static_cast<std::size_t>(from - 1) + start;
  const std::u16string_view rest = std::u16string_view(Text).substr(first);
  std::size_t size = 0;
  if (isPath) {
    const Integer pathEnd = FindPathEnd(UnicodeString(rest));
    size = pathEnd > 0 ? static_cast<std::size_t>(pathEnd) - 1 : std::min(rest.find(u' '), rest.size());
  } else {
    while (size < rest.size() && IsLinkChar(rest[size])) ++size;
  }
  Pos = static_cast<Integer>(first) + 1;
  Link = UnicodeString(rest.substr(0, size));
}

}  // namespace ox
